// The maker rules of the manufacturer terminal catalogues and the check of a choice the
// maker no longer recommends, over a small catalogue: which check a choice needs, what
// the maker's message says, and what each answer of the two check dialogs does.
#include "catpicker_fixture.h"

#include "dialogs/catpicker_binding.h"
#include "cp1250.h"
#include "terminal_catalogue_writer.h"
#include "terminals/terminal_maker_check.h"
#include "win32_automation.h"

using namespace modulekit;

using namespace catpicker_test;

namespace {

constexpr int kRecommendedList = 1408;

struct Answer {
  int button = IDOK;
  int row = -1;                                // replacement row chosen before the button
  std::vector<std::vector<std::string>> rows;  // what the replacement list showed
  std::string title, message, advice, shownName;
};
Answer g_answer;

int CheckAnswer(HWND dialog, const char*, void*) {
  char text[256] = {};
  GetWindowTextA(dialog, text, sizeof text);
  g_answer.title = cp1250::ToUtf8(text);
  AutomationGetText(dialog, 32102, text, sizeof text);
  g_answer.message = text;
  AutomationGetText(dialog, 32103, text, sizeof text);
  g_answer.advice = text;
  if (HWND list = GetDlgItem(dialog, kRecommendedList)) {
    const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
      std::vector<std::string> cells;
      for (int column = 0; column < 8; ++column) {
        char cell[64] = {};
        ListView_GetItemText(list, row, column, cell, sizeof cell);
        cells.push_back(cell);
      }
      g_answer.rows.push_back(cells);
    }
    if (g_answer.row >= 0) {
      EXPECT_TRUE(AutomationSelect(dialog, kRecommendedList, g_answer.row));
    }
    AutomationGetText(dialog, 10411, text, sizeof text);
    g_answer.shownName = text;
  }
  AutomationClick(dialog, g_answer.button);
  return AUTOMATION_DIALOG_DONE;
}

class TerminalMakerCheckTest : public CatpickerTest {
 protected:
  void SetUp() override {
    CatpickerTest::SetUp();
    ResourcesInstall();
    g_answer = Answer{};
    for (const char* name : {"TerminalOutModedCheckBox", "TerminalRecomendedCheckBox"})
      AutomationAnswerDialog(name, CheckAnswer, nullptr);
    Write();
    ASSERT_EQ(Bind(records_.host.get(), records_.ell.get()), 1);
    ASSERT_GE(MsfDataBaseOpen(kOwnUnit, "C:\\Kozponti\\", kTerminalCatalogueType, "Sorkapoc", kTerminalIdentification, 0), 0);
  }
  void TearDown() override {
    DataBaseUnitCloseQuiet(kOwnUnit);
    for (const char* name : {"TerminalOutModedCheckBox", "TerminalRecomendedCheckBox"})
      AutomationAnswerDialog(name, nullptr, nullptr);
    ResourcesRelease();
    SetSubMainAdress(nullptr);
    CatpickerTest::TearDown();
  }
  static void Type(int16_t type, int16_t kind, const char* name, uint8_t life,
                   std::vector<std::pair<int32_t, const char*>> replacements, uint8_t rail = 0, uint8_t functions = 0) {
    TerminalElement(kOwnUnit, 2, type, name, 3);
    ASSERT_EQ(DataBaseSegmensWrite(kOwnUnit, 2, type, 2, &kind, 2), 0);
    TerminalTypeData data{};
    std::memcpy(data.nominalCurrent, "24", 2);
    const float x = 5.2f;
    std::memcpy(&data.size[0], &x, 4);
    data.rail = rail;
    data.functions = functions;
    data.lifeCycle = life;
    for (size_t i = 0; i < replacements.size(); ++i) {
      const int32_t number = replacements[i].first;
      std::memcpy(&data.replacements[i].type, &number, 4);
      std::memcpy(data.replacements[i].name, replacements[i].second, std::strlen(replacements[i].second));
    }
    ASSERT_EQ(DataBaseSegmensWrite(kOwnUnit, 2, type, 3, &data, sizeof data), 0);
  }
  static void Flagged(int level, int element, const char* name, int segment, int size, int at) {
    TerminalElement(kOwnUnit, level, element, name, segment);
    std::vector<uint8_t> data(static_cast<size_t>(size), 0);
    data[static_cast<size_t>(at)] = 1;
    ASSERT_EQ(DataBaseSegmensWrite(kOwnUnit, level, element, segment, data.data(), size), 0);
  }
  // Kind "UK": "UK 5" outmoded with the replacements "ST 4" and a type that is gone,
  // "UK 10" outmoded with an empty first slot, "UK 16" with an outmoded code. Kind "ST":
  // "ST 4" on TS 35, breakable. Accessory 30 outmoded with its outmoded article 110;
  // accessory 31 with that article.
  static void Write() {
    const int16_t levels[5] = {2, 8, 64, 128, 0};
    Catalogues().requestKind = kCatalogueSwitchingPoints;
    ASSERT_EQ(MsfDataBaseCreate(kOwnUnit, "C:\\Kozponti\\", "Sorkapoc", levels, kTerminalIdentification), 0);
    TerminalList(kOwnUnit, 0, 1, false, {{1, "UK"}, {2, "ST"}});
    TerminalElement(kOwnUnit, 1, 1, "UK", 1);
    TerminalElement(kOwnUnit, 1, 2, "ST", 1);
    TerminalList(kOwnUnit, 1, 1, false, {{10, "UK 5"}, {11, "UK 10"}, {12, "UK 16"}});
    TerminalList(kOwnUnit, 1, 2, false, {{20, "ST 4"}});
    Type(10, 1, "UK 5", 2, {{20, "ST 4"}, {50, "OLD 1"}});
    Type(11, 1, "UK 10", 1, {{0, ""}, {20, "ST 4"}});
    Type(12, 1, "UK 16", 0, {});
    Type(20, 2, "ST 4", 0, {}, 2, 0x02);
    TerminalList(kOwnUnit, 2, 20, true, {{100, "3031212"}});
    TerminalElement(kOwnUnit, 3, 100, "3031212", 4);
    Flagged(3, 101, "X1", 4, kTerminalCodeDataSize, 117);
    Flagged(2, 30, "AP 1", 3, 183, 1);
    Flagged(2, 31, "AP 2", 3, 183, 0);
    Flagged(3, 110, "9500", 4, 415, 105);
    DataBaseUnitClose(kOwnUnit);
  }
  static TerminalCheckSubject Subject(int tab, int16_t type, int16_t code, int32_t maker = 1, int32_t level = 3) {
    TerminalCheckSubject s;
    s.unit = kOwnUnit;
    s.tab = tab;
    s.maker = maker;
    s.makerLevel = level;
    s.catalogueName = "Weidmuller";
    TerminalSelectionRecord& r = tab == 0 ? s.terminal : s.accessory;
    r.kind = 1;
    r.type = type;
    r.code = code;
    std::strcpy(r.kindName, "UK");
    std::strcpy(r.typeName, tab == 0 ? (type == 12 ? "UK 16" : "UK 5") : (type == 30 ? "AP 1" : "AP 2"));
    std::strcpy(r.codeName, tab == 0 ? "X1" : "9500");
    return s;
  }
};

TEST(TerminalMakerRules, MakersAreKnownByTheirCatalogueNamesAndNamedInTheirOwnWay) {
  const std::vector<std::pair<const char*, int32_t>> names = {
      {"Weidmuller", 1}, {"WAGO", 2}, {"Phoenix_Contact", 3}, {"Next", 4}, {"weidmuller", -1}, {"", 5}, {"Saját", -1}};
  for (auto [name, maker] : names) EXPECT_EQ(MakerNumberOfName(name), maker) << name;
  EXPECT_EQ(cp1250::ToUtf8(MakerDisplayName(1, "Weidmuller").c_str()), "Weidmüller");
  EXPECT_EQ(MakerDisplayName(3, "Phoenix_Contact"), "Phoenix Contact");
  EXPECT_EQ(MakerDisplayName(9, "Sajat_Katalogus"), "Sajat_Katalogus");
  MakerZeroNameSet("Egyeb");
  EXPECT_EQ(MakerDisplayName(0, "X"), "Egyeb");

  EXPECT_EQ(MakerRailText(3, 2, 0, "-"), "NS 35");
  EXPECT_EQ(MakerRailText(3, 1, 0, "-"), "-");
  EXPECT_EQ(MakerRailText(1, 2, 0x02, "-"), "TS 35-");
  EXPECT_EQ(MakerRailText(2, 1, 0, "_"), "TS 32");
  EXPECT_EQ(MakerRailText(1, 0, 0, "_"), "_");

  EXPECT_EQ(ManufacturerHelpTopic(0, 1, 3), 100);
  EXPECT_EQ(ManufacturerHelpTopic(1, 2, 3), 121);
  EXPECT_EQ(ManufacturerHelpTopic(0, 3, 3), 140);
  EXPECT_EQ(ManufacturerHelpTopic(1, 3, 0), 101);
}

TEST(TerminalMakerRules, EachMakerHasItsOwnOnlineCataloguePage) {
  struct Case {
    int32_t maker;
    const char* code;
    std::string begins, ends;  // empty: no page
  };
  const Case cases[] = {
      {1, "102000", "https://", "ObjectID=1020000000"},  // a short code gets "0000"
      {1, "1020000000", "https://", "ObjectID=1020000000"},
      {2, "2002-1201", "https://www.wago.com/", "wago.com/"},
      {3, "3004362", "https://", "q=3004362&type=product"},
      {0, "3004362", "", ""},
      {4, "3004362", "", ""},
      {-1, "3004362", "", ""},
  };
  for (const Case& c : cases) {
    const std::string address = MakerOnlineAddress(c.maker, c.code);
    if (c.begins.empty()) {
      EXPECT_EQ(address, "") << c.maker;
      continue;
    }
    EXPECT_EQ(address.rfind(c.begins, 0), 0u) << address;
    ASSERT_GE(address.size(), c.ends.size());
    EXPECT_EQ(address.substr(address.size() - c.ends.size()), c.ends) << address;
  }
}

TEST_F(TerminalMakerCheckTest, EachChoiceGetsTheCheckOfWhatItsMakerNoLongerRecommends) {
  struct Case {
    TerminalCheckSubject subject;
    int32_t mode;
    const char* why;
  };
  const std::vector<Case> cases = {
      {Subject(0, 10, 100), kCheckTypeReplaced, "outmoded type with replacements"},
      {Subject(0, 11, -1), kCheckType, "an empty first slot hides the later ones"},
      {Subject(0, 12, 101), kCheckCode, "outmoded code of a sound type"},
      {Subject(0, 20, 100), kCheckNone, "sound type and code"},
      {Subject(1, 30, 110), kCheckAccessory, "the accessory before its article number"},
      {Subject(1, 31, 110), kCheckArticle, "outmoded article number"},
      {Subject(0, 10, 100, 2, 1), kCheckNone, "old header: only maker 1 is checked"},
      {Subject(0, 10, 100, 1, 1), kCheckTypeReplaced, "old header, maker 1"},
      {Subject(0, 10, 100, 4, 3), kCheckNone, "maker without checks"},
      {Subject(0, 10, 100, -1, 3), kCheckNone, "no maker"},
  };
  for (const Case& c : cases) {
    TerminalTypeData data;
    EXPECT_EQ(TerminalCheckModeOf(c.subject, &data), c.mode) << c.why;
  }
}

TEST_F(TerminalMakerCheckTest, TheMessageNamesTheMakerAndTheItem) {
  EXPECT_EQ(cp1250::ToUtf8(TerminalCheckMessage(kCheckCode, Subject(0, 12, 101)).c_str()),
            "A 'Weidmüller' a kiválasztott: [UK 16] - [X1] sorkapocs kódszámot a továbbiakban már nem ajánlja "
            "használatra!");
  EXPECT_EQ(cp1250::ToUtf8(TerminalCheckMessage(kCheckArticle, Subject(1, 31, 110)).c_str()),
            "A 'Weidmüller' a kiválasztott: [AP 2] - [9500] tartozék kódszámot a továbbiakban már nem ajánlja "
            "használatra!");
  EXPECT_EQ(cp1250::ToUtf8(TerminalCheckAdvice(kCheckArticle)), "Válasszon helyette másik tartozék kódszámot!");
  EXPECT_EQ(TerminalCheckAdvice(kCheckType), nullptr);

  // Through the dialog: its title and texts.
  TerminalCheckSubject subject = Subject(0, 12, 101);
  g_answer.button = IDCANCEL;
  EXPECT_EQ(TerminalMakerCheck(nullptr, &subject), 1);
  EXPECT_EQ(g_answer.title, "Sorkapocs adatbázis: 'Weidmüller' üzenete:");
  EXPECT_NE(g_answer.message.find("'Weidmüller' a kiválasztott: [UK 16] - [X1] sorkapocs kódszámot"), std::string::npos);
  EXPECT_EQ(g_answer.advice, "Válasszon helyette másik sorkapocs kódszámot!");
}

TEST_F(TerminalMakerCheckTest, TheOutmodedDialogTakesTheItemAnywayOrGoesBack) {
  for (auto [button, result] : {std::pair{IDOK, 0}, std::pair{IDCANCEL, 1}}) {
    TerminalCheckSubject subject = Subject(1, 30, 110);
    g_answer = Answer{};
    g_answer.button = button;
    EXPECT_EQ(TerminalMakerCheck(nullptr, &subject), result) << button;
    EXPECT_NE(g_answer.message.find("[AP 1] tartozék típust"), std::string::npos);
    EXPECT_EQ(g_answer.advice, "Válasszon helyette másik típust!");
  }
  TerminalCheckSubject sound = Subject(0, 20, 100);
  g_answer = Answer{};
  EXPECT_EQ(TerminalMakerCheck(nullptr, &sound), 0);
  EXPECT_TRUE(g_answer.title.empty()) << "no dialog for a sound choice";
}

TEST_F(TerminalMakerCheckTest, TheRecommendedDialogListsTheReplacementsAndJumpsToTheChosenOne) {
  TerminalCheckSubject subject = Subject(0, 10, 100);
  g_answer.button = IDOK;
  EXPECT_EQ(TerminalMakerCheck(nullptr, &subject), 1);
  ASSERT_EQ(g_answer.rows.size(), 2u);
  EXPECT_EQ(g_answer.rows[0], (std::vector<std::string>{"ST 4", "TS 35-", "24", "", "", "  5.20", "  0.00", "  0.00"}));
  EXPECT_EQ(g_answer.rows[1], (std::vector<std::string>{"OLD 1", "?", "?", "?", "?", "?", "?", "?"}));
  EXPECT_EQ(g_answer.shownName, "ST 4");
  // "ST 4" lies in the other kind: the selection moves there with the type's first code.
  EXPECT_EQ(+subject.terminal.kind, 2);
  EXPECT_STREQ(subject.terminal.kindName, "ST");
  EXPECT_EQ(+subject.terminal.type, 20);
  EXPECT_EQ(+subject.terminal.code, 100);
  EXPECT_STREQ(subject.terminal.codeName, "3031212");

  // A replacement that is gone: nothing moves, the dialog stays.
  subject = Subject(0, 10, 100);
  g_answer = Answer{};
  g_answer.row = 1;
  EXPECT_EQ(TerminalMakerCheck(nullptr, &subject), 1);
  EXPECT_EQ(g_answer.shownName, "ST 4") << "an unreadable type leaves the shown data";
  EXPECT_EQ(+subject.terminal.type, 10);
  EXPECT_EQ(+subject.terminal.kind, 1);

  // Taken anyway, or back to the catalogue.
  for (auto [button, result] : {std::pair{1515, 0}, std::pair{IDCANCEL, 1}}) {
    subject = Subject(0, 10, 100);
    g_answer = Answer{};
    g_answer.button = button;
    EXPECT_EQ(TerminalMakerCheck(nullptr, &subject), result) << button;
    EXPECT_EQ(+subject.terminal.type, 10);
  }
}

}  // namespace

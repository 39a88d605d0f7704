// The fitting plans' wire stamp table over field 1 of the sample: the rows in the order of
// the types' numbers with each type's fitting mark in the middle of the mark column, the
// table's height and row lines, the types of the place alone once a generation has
// collected them, and the command through its dialog: the place switch refused before a
// generation, a typed width clamped, the table placed at the point and its settings in
// the user settings file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../../../modulelib/fittingplans/tests/fitting_fixture.h"
#include "../../../modulelib/singleline/tests/buffer_records.h"
#include "base_state.h"
#include "command_sequencer.h"
#include "fittingplans/fitting_plans.h"
#include "frame/user_settings.h"
#include "record_api.h"
#include "stores/field_records.h"
#include "title_blocks.h"
#include "win32_automation.h"
#include "win32_ini.h"
#include "wire_stamp_table.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using namespace fitting_test;

constexpr const char* kUserIni = "C:\\Data\\User.ini";

struct Type {
  int number;
  const char* name;
  const char* mark;  // the text mark; empty: no mark
};

struct Drawn {
  std::vector<PlacedText> texts;
  std::vector<std::vector<double>> lines;
};

// The texts (in UTF-8) and polylines of the paste buffer (0) or of the page shown (1).
Drawn Records(int which) {
  const BufferRecordsRead read = BufferRecords(which);
  Drawn d{{}, read.points};
  for (const BufferText& t : read.texts) d.texts.push_back({cp1250::ToUtf8(t.text), t.x, t.y});
  return d;
}

class WireStampTableTest : public FittingFieldTest {
 protected:
  void SetUp() override {
    FittingFieldTest::SetUp();
    resources_ = FittingResourcesLoad();
    ASSERT_NE(resources_, nullptr);
    SettingsFileSet(kUserIni);
    singleline::SinglWire() = singleline::SinglWireData{};
    singleline::SinglWire().kind = &WireStampTableKind();
    fittingplans::UsedWireTypeFlags() = fittingplans::UsedWireTypes{};
  }
  void TearDown() override {
    AutomationAnswerDialog("VezetekBelyegBox", nullptr, nullptr);
    ProcessClear();
    SettingsDefaultFile();
    FittingResourcesFree(resources_);
    FittingFieldTest::TearDown();
  }
  // The field's wire types in the given order of list positions, each with a text mark.
  static void TypesStore(const std::vector<Type>& types) {
    FieldRecordStore& f = FieldRecords();
    std::memset(&f.wireTypes, 0, sizeof f.wireTypes);
    f.wireTypes.count = static_cast<int16_t>(types.size());
    for (size_t i = 0; i < types.size(); ++i) {
      WireTypeEntry& e = f.wireTypes.entry[i];
      e.number = static_cast<uint8_t>(types[i].number);
      Put(e.name, sizeof e.name, types[i].name);
      if (!*types[i].mark) continue;
      uint8_t* raw = reinterpret_cast<uint8_t*>(&e);
      std::memcpy(raw + 35, types[i].mark, std::strlen(types[i].mark));
      raw[44] = 2;
      TextAttrib mark{};
      mark.paperSize = 1;
      mark.width = 1.0;
      mark.height = 2.0;
      mark.angle = 90;
      std::memcpy(raw + 93, &mark, sizeof mark);
    }
    f.wireTypesChanged = 1;
    ASSERT_EQ(WireTypesWrite(), 0);
  }
  static std::vector<std::string> Names(const Drawn& d) {
    std::vector<std::string> names;
    for (const PlacedText& t : d.texts) names.push_back(t.text);
    return names;
  }
  HMODULE resources_ = nullptr;
};

// Four types stored out of number order: the rows follow the numbers, each mark stands
// upright in the middle of the 30-wide mark column; 5 + 4 x 5 = 25 high with the row
// lines at -10, -15 and -20.
TEST_F(WireStampTableTest, TheRowsFollowTheNumbersWithEachTypesFittingMark) {
  TypesStore({{3, "NYY-J", "c"}, {1, "H07V-K", "a"}, {4, "JB-YY", ""}, {2, "H05V-U", "b"}});
  singleline::SinglWireSettingsRead();
  ASSERT_TRUE(singleline::SinglWireTypesTake());
  singleline::SinglWire().settings.autoNameWidth = 0;
  singleline::SinglWireTableBuild();
  const singleline::SinglWireData& d = singleline::SinglWire();
  EXPECT_DOUBLE_EQ(d.tableWidth, 50.0 + 30.0);
  EXPECT_DOUBLE_EQ(d.tableHeight, -25.0);
  const Drawn drawn = Records(0);
  EXPECT_EQ(Names(drawn), (std::vector<std::string>{"Vezetékek:......", "H07V-K", "a", "H05V-U", "b", "NYY-J", "c",
                                                    "JB-YY"}));
  ASSERT_GE(drawn.texts.size(), 3u);
  EXPECT_DOUBLE_EQ(drawn.texts[2].x, 50.0 + 15.0);
  EXPECT_DOUBLE_EQ(drawn.texts[2].y, -7.5);
  std::vector<double> rowLines;
  for (const std::vector<double>& l : drawn.lines)
    if (l.size() == 4 && l[0] == 0 && l[2] == 80.0 && l[1] == l[3]) rowLines.push_back(l[1]);
  EXPECT_EQ(rowLines, (std::vector<double>{-5.0, -10.0, -15.0, -20.0})) << "the header line, then the rows'";
}

// Only the place's types: all of them while no generation collected the place's usage,
// those used once it did, and none but the header when none of them is used.
TEST_F(WireStampTableTest, ThePlaceSwitchListsTheTypesTheGenerationFound) {
  TypesStore({{1, "H07V-K", "a"}, {2, "H05V-U", "b"}});
  singleline::SinglWireSettingsRead();
  ASSERT_TRUE(singleline::SinglWireTypesTake());
  ASSERT_EQ(singleline::SinglWire().onlyThisPlace, 1);
  EXPECT_EQ(singleline::SinglWireRowsListed().size(), 2u) << "usage not known";
  fittingplans::UsedWireTypes& used = fittingplans::UsedWireTypeFlags();
  used.valid = 1;
  used.flag[1] = 1;  // list position 1: number 2
  EXPECT_EQ(singleline::SinglWireRowsListed(), (std::vector<size_t>{1}));
  used.flag[1] = 0;
  singleline::SinglWireTableBuild();
  EXPECT_DOUBLE_EQ(singleline::SinglWire().tableHeight, -5.0);
  EXPECT_DOUBLE_EQ(singleline::SinglWire().tableWidth, 3.0 + 30.0) << "automatic width of no names";
  EXPECT_EQ(Records(0).texts.size(), 1u);
  singleline::SinglWire().onlyThisPlace = 0;
  EXPECT_EQ(singleline::SinglWireRowsListed().size(), 2u);
}

struct Seen {
  UINT placeChecked = BST_CHECKED;
  int32_t placeOn = 1;
  int button = IDOK;
};

int Answered(HWND dialog, const char*, void* data) {
  auto* seen = static_cast<Seen*>(data);
  AutomationClick(dialog, 1617);
  seen->placeOn = singleline::SinglWire().onlyThisPlace;
  seen->placeChecked = IsDlgButtonChecked(dialog, 1617);
  AutomationSetText(dialog, 12016, "500");
  AutomationClick(dialog, seen->button);
  return AUTOMATION_DIALOG_DONE;
}

// The switch stays off before a generation (the shell's test sees its message); 500 typed as the mark width is taken as
// 200; OK places the table at the point and writes what changed under its own sections.
TEST_F(WireStampTableTest, TheCommandPlacesTheTableAndKeepsItsSettings) {
  TypesStore({{1, "H07V-K", "a"}});
  WritePrivateProfileStringA("MountingWireTable", "WireSignWidht", "*", kUserIni);
  Seen seen;
  AutomationAnswerDialog("VezetekBelyegBox", Answered, &seen);
  WireStampTableCommand();
  EXPECT_EQ(seen.placeOn, 0);
  EXPECT_EQ(seen.placeChecked, static_cast<UINT>(BST_UNCHECKED));
  EXPECT_DOUBLE_EQ(singleline::SinglWire().settings.signWidth, 200.0);
  BaseState& base = *TitleBlockHost()->BaseStateRecord;
  base.PointStatus = 1;
  base.PointHistory[0] = 100.0;
  base.PointHistory[1] = 200.0;
  CommandProcessing();
  const Drawn page = Records(1);
  EXPECT_EQ(Names(page), (std::vector<std::string>{"Vezetékek:......", "H07V-K", "a"}));
  ASSERT_FALSE(page.lines.empty());
  EXPECT_DOUBLE_EQ(page.lines[0][0], 100.0);
  EXPECT_DOUBLE_EQ(page.lines[0][1], 200.0);
  char text[32] = {};
  GetPrivateProfileStringA("MountingWireTable", "WireSignWidht", "", text, sizeof text, kUserIni);
  EXPECT_DOUBLE_EQ(std::atof(text), 200.0);
  EXPECT_EQ(GetPrivateProfileIntA("MountingWireTable", "OnlyThisPlace", 9, kUserIni), 0);
  EXPECT_EQ(GetPrivateProfileStringA("SinglWireTable", "WireSignWidht", "", text, sizeof text, kUserIni), 0u);
}

// The values show "%.2f" with the drawing's unit text right after them, the unit text is
// let go when the dialog ends; a move of the dialog is stored as it stands, also left of
// the drawing window.
TEST_F(WireStampTableTest, TheValuesCarryTheUnitTextAndAMoveIsStoredAsItStands) {
  TypesStore({{1, "H07V-K", "a"}});
  struct Shown {
    std::string width, unit;
    POINT moved{};
  } shown;
  AutomationAnswerDialog("VezetekBelyegBox", [](HWND dialog, const char*, void* data) {
    auto* s = static_cast<Shown*>(data);
    char text[32] = {};
    GetDlgItemTextA(dialog, 12016, text, sizeof text);
    s->width = text;
    s->unit = singleline::SinglWire().unitText;
    POINT origin{0, 0};
    ClientToScreen(ModuleMainWindow(), &origin);
    SetWindowPos(dialog, nullptr, origin.x - 40, origin.y + 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    s->moved = POINT{singleline::SinglWire().settings.dialogX, singleline::SinglWire().settings.dialogY};
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, &shown);
  WireStampTableCommand();
  ASSERT_FALSE(shown.unit.empty());
  EXPECT_EQ(shown.width, "30.00" + shown.unit);
  EXPECT_STREQ(singleline::SinglWire().unitText, "") << "let go after the dialog";
  EXPECT_EQ(shown.moved.x, -40);
  EXPECT_EQ(shown.moved.y, 10);
}

// Cancel places and writes nothing; a "*" in the settings keeps the built-in width.
TEST_F(WireStampTableTest, CancelLeavesThePageAndTheSettingsAlone) {
  TypesStore({{1, "H07V-K", "a"}});
  WritePrivateProfileStringA("MountingWireTable", "WireSignWidht", "*", kUserIni);
  singleline::SinglWireSettingsRead();
  EXPECT_DOUBLE_EQ(singleline::SinglWire().settings.signWidth, 30.0);
  const size_t before = Records(1).texts.size();
  Seen seen;
  seen.button = IDCANCEL;
  AutomationAnswerDialog("VezetekBelyegBox", Answered, &seen);
  WireStampTableCommand();
  EXPECT_EQ(ProcessParam(ProcessParamGet())->StepCount, 0);
  EXPECT_EQ(Records(1).texts.size(), before);
  char text[32] = {};
  GetPrivateProfileStringA("MountingWireTable", "WireSignWidht", "", text, sizeof text, kUserIni);
  EXPECT_STREQ(text, "*");
}

}  // namespace

// The accessory rows of the list of all terminals over a manufacturer catalogue: one row
// per article number and per kind or accessory without children, their cells, the
// accessory and number filters, the sources that give no accessories, a walk stopped
// half-way; and an accessory taken on the accessory tab of "ListaWeidmullerData_Box",
// answered as a user would.
#include "list_dialog_fixture.h"

#include <cstring>
#include <string>
#include <vector>

#include "terminals/accessory_list.h"
#include "terminals/manufacturer_terminals.h"
#include "terminals/terminal_maker_check.h"
#include "cp1250.h"
#include "terminal_catalogue_writer.h"
#include "terminals/terminal_list.h"
#include "terminals/terminal_selection.h"
#include "win32_automation.h"

using namespace modulekit;

using namespace catpicker;
using namespace catpicker_test;

namespace {

class AccessoryListTest : public CatpickerTest {
 public:
  void SetUp() override {
    CatpickerTest::SetUp();
    records_.ell->KeepRunning = 1;
  }
  // Terminal kind "UK"; accessory kinds "Hidak" (accessories "WQV 2" with article number
  // 1053660000 in red polyamide, and "wqv 3" without numbers) and "Jelölők" without
  // accessories. `header`: the catalogue has a manufacturer header.
  static void CatalogueWrite(bool header, int32_t unit = kOwnUnit) {
    const int16_t levels[5] = {2, 8, 64, 128, 0};
    Catalogues().requestKind = kCatalogueSwitchingPoints;
    ASSERT_EQ(MsfDataBaseCreate(unit, "C:\\Gyartoi\\", header ? "Weidmuller" : "Sajat", levels,
                                kTerminalIdentification),
              0);
    ASSERT_EQ(DataBaseSetSegmens(unit, 0, 1, 4), 0);
    TerminalList(unit, 0, 1, false, {{1, "UK"}});
    if (header) {
      const char text[18] = "Manufacturer 1.00";
      const int32_t maker = 1;
      ASSERT_EQ(DataBaseSegmensWrite(unit, 0, 1, 3, text, sizeof text), 0);
      ASSERT_EQ(DataBaseSegmensWrite(unit, 0, 1, 4, &maker, sizeof maker), 0);
    }
    TerminalElement(unit, 1, 1, "UK", 1);
    const std::string markers = cp1250::FromUtf8("Jelölők");
    TerminalList(unit, 0, 2, false, {{2, "Hidak"}, {3, markers.c_str()}});
    TerminalElement(unit, 1, 2, "Hidak", 1);
    TerminalElement(unit, 1, 3, markers.c_str(), 1);
    TerminalList(unit, 1, 2, false, {{40, "WQV 2"}, {41, "wqv 3"}});
    TerminalElement(unit, 2, 40, "WQV 2", 3);
    TerminalElement(unit, 2, 41, "wqv 3", 3);
    TerminalList(unit, 2, 40, true, {{120, "1053660000"}});
    TerminalElement(unit, 3, 120, "1053660000", 4);
    char material[15] = {};
    std::memcpy(material, "WM-1053660000", 13);
    ASSERT_EQ(DataBaseSegmensWrite(unit, 3, 120, 1, material, sizeof material), 0);
    uint8_t data[kAccessoryNumberDataSize] = {};
    const std::string colour = cp1250::FromUtf8("piros");
    std::memcpy(data, colour.data(), colour.size());
    std::memcpy(data + 24, "PA 66", 5);
    std::memcpy(data + 48, "2 x 5,1", 7);
    ASSERT_EQ(DataBaseSegmensWrite(unit, 3, 120, 4, data, sizeof data), 0);
  }
};

TEST_F(AccessoryListTest, ACatalogueGivesOneRowPerNumberAndPerChildlessKindAndAccessoryThroughTheFilters) {
  CatalogueWrite(true);
  std::vector<AccessoryListItem> rows;
  ASSERT_TRUE(AccessoryListBuild(kOwnUnit, &rows));
  ASSERT_EQ(rows.size(), 3u) << "the terminals under root element 1 are not accessories";
  EXPECT_EQ(rows[0].number, 120);
  EXPECT_STREQ(rows[0].material, "WM-1053660000");
  EXPECT_EQ(AccessoryRowCells(rows[0]), 7);
  EXPECT_EQ(AccessoryRowText(rows[0], 1), "Hidak");
  EXPECT_EQ(AccessoryRowText(rows[0], 2), "WQV 2");
  EXPECT_EQ(AccessoryRowText(rows[0], 3), "1053660000");
  EXPECT_EQ(AccessoryRowText(rows[0], 4), "piros");
  EXPECT_EQ(AccessoryRowText(rows[0], 5), "PA 66");
  EXPECT_EQ(AccessoryRowText(rows[0], 6), "2 x 5,1");
  EXPECT_EQ(AccessoryRowText(rows[0], 7), "-?");
  EXPECT_EQ(rows[1].accessory, 41);
  EXPECT_EQ(rows[1].number, -1);
  EXPECT_EQ(AccessoryRowCells(rows[1]), 3) << "an accessory without numbers stops after its name";
  EXPECT_EQ(rows[2].accessory, -1);
  EXPECT_EQ(cp1250::ToUtf8(AccessoryRowText(rows[2], 1).c_str()), "Jelölők");
  EXPECT_EQ(AccessoryRowCells(rows[2]), 2) << "a kind without accessories shows the source and the kind";

  struct Case {
    const char* what;
    bool accessoryOn, numberOn;
    const char *accessory, *number;
    bool exact;
    std::vector<bool> passes;
  };
  const Case cases[] = {
      {"none", false, false, "", "", false, {true, true, true}},
      {"accessory text, case ignored", true, false, "wqv", "", false, {true, true, false}},
      {"accessory text, case told", true, false, "wqv", "", true, {false, true, false}},
      {"number text hides rows without number", false, true, "", "10536", false, {true, false, false}},
      {"a text kept while its filter is off", false, false, "xyz", "xyz", false, {true, true, true}},
      {"switched on without text", true, true, "", "", false, {true, true, true}},
  };
  for (const Case& c : cases) {
    AccessoryListFilters f;
    f.accessoryOn = c.accessoryOn;
    f.numberOn = c.numberOn;
    std::strcpy(f.accessory, c.accessory);
    std::strcpy(f.number, c.number);
    for (size_t i = 0; i < rows.size(); ++i)
      EXPECT_EQ(AccessoryRowPasses(rows[i], f, c.exact), c.passes[i]) << c.what << " row " << i;
  }
}

TEST_F(AccessoryListTest, OnlyAManufacturerCatalogueWithAHeaderGivesAccessories) {
  std::vector<AccessoryListItem> rows;
  CatalogueWrite(false);
  EXPECT_TRUE(AccessorySourceLoad(kOwnUnit, true, &rows));
  EXPECT_TRUE(rows.empty()) << "no manufacturer header";
  DataBaseUnitCloseQuiet(kOwnUnit);

  CatalogueWrite(true);
  EXPECT_TRUE(AccessorySourceLoad(kOwnUnit, false, &rows));
  EXPECT_TRUE(rows.empty()) << "an own source never shows accessories";
  EXPECT_TRUE(AccessorySourceLoad(kOwnUnit, true, &rows));
  EXPECT_EQ(rows.size(), 3u);
}

TEST_F(AccessoryListTest, AWalkStoppedByTheKeepRunningWordLeavesNoRows) {
  CatalogueWrite(true);
  records_.ell->KeepRunning = 0;
  std::vector<AccessoryListItem> rows;
  EXPECT_FALSE(AccessorySourceLoad(kOwnUnit, true, &rows));
  EXPECT_TRUE(rows.empty());
  records_.ell->KeepRunning = 1;
  EXPECT_TRUE(AccessorySourceLoad(kOwnUnit, true, &rows));
  EXPECT_EQ(rows.size(), 3u);
}

constexpr int32_t kMakerUnit = 21;

struct Seen {
  std::vector<std::string> terminals, accessories;
  bool okEnabled = false;
  std::string material;
};
Seen g_seen;

class AccessoryTabTest : public ListDialogTest {
 protected:
  void SetUp() override {
    g_seen = Seen{};
    ListSetUp("ListaWeidmullerData_Box", [](HWND dialog, const char*, void*) {
      ListLoadWait(TerminalListLoading);
      g_seen.terminals = ListRowsRead(dialog, 3);
      EXPECT_TRUE(AutomationSelect(dialog, 1651, 1));
      ListLoadWait(TerminalListLoading);
      g_seen.accessories = ListRowsRead(dialog, 7);
      HWND page = ListPageOf(dialog);
      EXPECT_TRUE(AutomationSelect(page, 1402, 0));
      char text[32] = {};
      AutomationGetText(page, 1221, text, sizeof text);
      g_seen.material = text;
      g_seen.okEnabled = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != 0;
      AutomationClick(dialog, g_seen.okEnabled ? IDOK : IDCANCEL);
      return AUTOMATION_DIALOG_DONE;
    });
    AccessoryListTest::CatalogueWrite(true, kMakerUnit);
    records_.Manufacturer(kKindTerminals, 0, "Weidmuller", kMakerUnit);
    records_.table->Kind[kKindTerminals].Qualified = 1;
    records_.table->Kind[kKindTerminals].Select = 1;
    Shell().manufacturerReopen = [](HWND, int32_t, int32_t, int32_t*) { return kMakerUnit; };
  }
  void TearDown() override {
    DataBaseUnitCloseQuiet(kMakerUnit);
    ListDialogTest::TearDown();
  }
  int32_t Select(TerminalResult* result, int32_t accessoryMode) {
    EXPECT_EQ(Bind(records_.host.get(), records_.ell.get()), 1);
    return TerminalSelect(nullptr, -1, -1, kFlagManufacturer, nullptr, result, accessoryMode);
  }
};

TEST_F(AccessoryTabTest, AnArticleNumberIsTakenOnTheAccessoryTabOnlyWhenTheCallerTakesAccessories) {
  TerminalResult result;
  ASSERT_EQ(Select(&result, 1), 1);
  EXPECT_EQ(g_seen.terminals, std::vector<std::string>{"Weidmuller|UK|"}) << "the terminal tab lists the terminals";
  ASSERT_EQ(g_seen.accessories.size(), 3u);
  EXPECT_EQ(g_seen.accessories[0], "Weidmuller|Hidak|WQV 2|1053660000|piros|PA 66|2 x 5,1");
  EXPECT_EQ(g_seen.accessories[1], "Weidmuller|Hidak|wqv 3||||");
  EXPECT_EQ(g_seen.material, "WM-1053660000");
  EXPECT_EQ(result.type, 40);
  EXPECT_EQ(result.code, 120);
  EXPECT_STREQ(result.codeName, "1053660000");

  // Browsed, not taken: OK stays off and the dialog is left with "Eldob".
  g_seen = Seen{};
  result = TerminalResult{};
  EXPECT_EQ(Select(&result, 0), 0);
  EXPECT_EQ(g_seen.accessories.size(), 3u);
  EXPECT_FALSE(g_seen.okEnabled);
}

}  // namespace

namespace {

// Two maker catalogues listed together: "Phoenix_Contact" (slot 0) and "WAGO" (slot 1),
// each with a manufacturer header, the run started on the first.
struct MakerSeen {
  std::string tipAtStart, tipAfterPick;
  int32_t topicAtStart = -1, topicAfterPick = -1;
  std::vector<std::string> rowsAll, rowsAfterLast;
  LRESULT comboAfterLast = -1;
  bool lastRadio = false;
  bool comboBack = false;   // after the pick, the combo goes to the first maker alone
  std::string tipAfterCombo;
  int32_t topicAfterCombo = -1;
};
MakerSeen g_maker;

std::string TabTip(HWND dialog) {
  NMTTDISPINFOA info{};
  info.hdr.hwndFrom = TabCtrl_GetToolTips(GetDlgItem(dialog, 1651));
  info.hdr.idFrom = 0;
  info.hdr.code = TTN_NEEDTEXTA;
  SendMessageA(dialog, WM_NOTIFY, 1651, reinterpret_cast<LPARAM>(&info));
  return cp1250::ToUtf8(info.lpszText ? info.lpszText : info.szText);
}

int32_t HelpTopic() {
  const ManufacturerTerminalRun& m = ManufacturerTerminals();
  return ManufacturerHelpTopic(0, m.maker, m.makerLevel);
}

class MakerListTest : public ListDialogTest {
 protected:
  void SetUp() override {
    g_maker = MakerSeen{};
    ListSetUp("ListaWeidmullerData_Box", [](HWND dialog, const char*, void*) {
      ListLoadWait(TerminalListLoading);
      g_maker.tipAtStart = TabTip(dialog);
      g_maker.topicAtStart = HelpTopic();
      g_maker.rowsAll = ListRowsRead(dialog, 2);
      HWND page = ListPageOf(dialog);
      EXPECT_TRUE(AutomationSelect(page, 1402, 1));  // the WAGO row
      g_maker.tipAfterPick = TabTip(dialog);
      g_maker.topicAfterPick = HelpTopic();
      if (g_maker.comboBack) {
        HWND combo = GetDlgItem(dialog, 1111);
        const LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
          if (SendMessageA(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == 1) {
            EXPECT_TRUE(AutomationSelect(dialog, 1111, static_cast<int>(i)));
          }
        }
        ListLoadWait(TerminalListLoading);
        g_maker.tipAfterCombo = TabTip(dialog);
        g_maker.topicAfterCombo = HelpTopic();
      }
      if (g_maker.lastRadio) {
        AutomationClick(dialog, 32331);
        ListLoadWait(TerminalListLoading);
        g_maker.rowsAfterLast = ListRowsRead(dialog, 2);
        HWND combo = GetDlgItem(dialog, 1111);
        g_maker.comboAfterLast =
            SendMessageA(combo, CB_GETITEMDATA, static_cast<WPARAM>(SendMessageA(combo, CB_GETCURSEL, 0, 0)), 0);
      }
      AutomationClick(dialog, IDCANCEL);
      return AUTOMATION_DIALOG_DONE;
    });
    for (int32_t slot : {0, 1}) {
      MakerCatalogueWrite(kMakerUnit + slot);
      records_.Manufacturer(kKindTerminals, slot, slot == 0 ? "Phoenix_Contact" : "WAGO", kMakerUnit + slot);
    }
    QualifiedKindState& state = records_.table->Kind[kKindTerminals];
    state.Qualified = 1;
    state.SelectedSlot = 0;
    std::strcpy(state.Name, "Phoenix_Contact");
    state.Select = 1;
    state.SelectFromAll = 1;
    Shell().manufacturerReopen = [](HWND, int32_t, int32_t slot, int32_t*) { return kMakerUnit + slot; };
  }
  // One kind "UK" under a manufacturer header of level 1.
  static void MakerCatalogueWrite(int32_t unit) {
    const int16_t levels[5] = {2, 8, 64, 128, 0};
    Catalogues().requestKind = kCatalogueSwitchingPoints;
    ASSERT_EQ(MsfDataBaseCreate(unit, "C:\\Gyartoi\\", unit == kMakerUnit ? "Phoenix" : "Wago", levels,
                                kTerminalIdentification),
              0);
    ASSERT_EQ(DataBaseSetSegmens(unit, 0, 1, 4), 0);
    TerminalList(unit, 0, 1, false, {{1, "UK"}});
    const char text[18] = "Manufacturer 1.00";
    const int32_t level = 1;
    ASSERT_EQ(DataBaseSegmensWrite(unit, 0, 1, 3, text, sizeof text), 0);
    ASSERT_EQ(DataBaseSegmensWrite(unit, 0, 1, 4, &level, sizeof level), 0);
    TerminalElement(unit, 1, 1, "UK", 1);
  }
  void TearDown() override {
    DataBaseUnitCloseQuiet(kMakerUnit);
    DataBaseUnitCloseQuiet(kMakerUnit + 1);
    ListDialogTest::TearDown();
  }
  int32_t Select() {
    EXPECT_EQ(Bind(records_.host.get(), records_.ell.get()), 1);
    TerminalResult result;
    return TerminalSelect(nullptr, -1, -1, kFlagManufacturer, nullptr, &result, 0);
  }
};

}  // namespace

// The help topic and the tab tips follow the maker of the catalogue the run opened, and
// then the maker of the row's catalogue.
TEST_F(MakerListTest, HelpAndTabTipsNameTheMakerOfTheStartAndOfThePickedRow) {
  EXPECT_EQ(Select(), 0);
  EXPECT_EQ(g_maker.rowsAll, (std::vector<std::string>{"Phoenix_Contact|UK", "WAGO|UK"}));
  EXPECT_EQ(g_maker.tipAtStart.rfind("'Phoenix Contact' ", 0), 0u) << g_maker.tipAtStart;
  EXPECT_EQ(g_maker.topicAtStart, 140);
  EXPECT_EQ(g_maker.tipAfterPick.rfind("'WAGO' ", 0), 0u) << g_maker.tipAfterPick;
  EXPECT_EQ(g_maker.topicAfterPick, 120);
}

// Another source chosen in the combo names its maker in the tips and the help before any
// of its rows is picked.
TEST_F(MakerListTest, TheTipsAndHelpFollowTheMakerChosenInTheSourceCombo) {
  g_maker.comboBack = true;
  EXPECT_EQ(Select(), 0);
  EXPECT_EQ(g_maker.tipAfterPick.rfind("'WAGO' ", 0), 0u) << g_maker.tipAfterPick;
  EXPECT_EQ(g_maker.tipAfterCombo.rfind("'Phoenix Contact' ", 0), 0u) << g_maker.tipAfterCombo;
  EXPECT_EQ(g_maker.topicAfterCombo, 140);
}

// "Az utóljára kiválasztott elem" in the all-sources mode: the remembered maker becomes
// the one source again, though a row of another maker was picked, and the combo shows it.
TEST_F(MakerListTest, TheLastSelectionRadioListsTheRememberedMakerOnly) {
  g_maker.lastRadio = true;
  EXPECT_EQ(Select(), 0);
  EXPECT_EQ(g_maker.rowsAfterLast, (std::vector<std::string>{"Phoenix_Contact|UK"}));
  EXPECT_EQ(g_maker.comboAfterLast, 1) << "the item of slot 0 after the all-sources item";
  EXPECT_EQ(records_.table->Kind[kKindTerminals].SelectFromAll, 0);
}

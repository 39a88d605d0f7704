// The strip list's part popups on a strip X2 of the place H01: which popup a cell
// opens (or the beep of a click where none belongs), the rows it covers, the runs'
// ranges, and what a pick, a removal, a state or a width does to the strip's records
// on OK, cancel and the closing question, through the popups' real templates.
#include "../dialogs/strip_popups.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "../model/catalogue_browser.h"
#include "cost_record_fixture.h"
#include "cp1250.h"
#include "platform_paths.h"
#include "terminalcatalogue/strip_check.h"
#include "terminalcatalogue/strip_editor_settings.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "volmarkmain.h"
#include "win32_automation.h"
#include "win32_commctrl.h"

using namespace modulekit;

namespace {

constexpr int kColumnWidth = 20;
constexpr int kColumns = 15;

int g_answer = IDNO;
std::vector<int> g_boxes;
int32_t BoxRecord(HWND, HINSTANCE, int32_t id, const char*, int32_t, int32_t) {
  g_boxes.push_back(id);
  return g_answer;
}

int Beeps() {
  int n = 0;
  for (int at = AutomationLogFind(AUTOMATION_BEEP, nullptr, 0); at >= 0;
       at = AutomationLogFind(AUTOMATION_BEEP, nullptr, at + 1))
    ++n;
  return n;
}

// What a popup's handler saw while it was open.
struct Seen {
  std::string name;
  int first = -1, last = -1;
  bool marked = false;
  bool partnerMarked = false;  // the first row of the range, a bridge's partner
};
std::vector<Seen> g_seen;
std::function<void(HWND)> g_act;  // what the user does in the popup
std::function<void(HWND)> g_pick;  // what the user picks in the catalogue browser

int PopupSeen(HWND dialog, const char* name, void*) {
  Seen seen{name, terminalcatalogue::PopupWork().firstRow, terminalcatalogue::PopupWork().lastRow, false};
  const int row = terminalcatalogue::PopupWork().hoveredRow;
  seen.marked = (terminalcatalogue::CurrentStrip().rows->rows[row].flags & connectionplace::kRowEdited) != 0;
  const int first = terminalcatalogue::PopupWork().firstRow;
  seen.partnerMarked = first >= 0 && (terminalcatalogue::CurrentStrip().rows->rows[first].flags & connectionplace::kRowEdited) != 0;
  g_seen.push_back(seen);
  if (g_act) g_act(dialog);
  return AUTOMATION_DIALOG_DONE;
}
int BrowserPicks(HWND dialog, const char*, void*) {
  if (g_pick) g_pick(dialog);
  return AUTOMATION_DIALOG_DONE;
}

class StripPopupsTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    AutomationReset();
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(MODULE_COMMON_RC, windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    terminalcatalogue::TerminalCatalogueBind(&host_, resources_, BoxRecord);
    // The catalogue of a strip without a maker: the parts the browser answers with.
    const int16_t levels[5] = {16, 16, 64, 64, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(terminalcatalogue::kNoListsUnit, "C:\\Data\\Sorkapoc.Msf", levels), 0);
    for (int item = 7; item <= 9; ++item) {
      ASSERT_EQ(DataBaseSetSegmens(terminalcatalogue::kNoListsUnit, 3, item, 4), 0);
      terminalcatalogue::NominalDataRecord nominal{};
      std::snprintf(nominal.colour, sizeof nominal.colour, "%s %i", "szürke"_cp.c_str(), item);
      const double size[2] = {item / 2.0, 40.0};  // width and height of the part
      std::memcpy(nominal.kept72, size, sizeof size);
      ASSERT_EQ(DataBaseSegmensWrite(terminalcatalogue::kNoListsUnit, 3, item, 4, &nominal, sizeof nominal), 0);
    }
    g_boxes.clear();
    g_seen.clear();
    g_act = nullptr;
    g_pick = nullptr;
    g_answer = IDNO;
    for (const char* name : {"Empty", "Elvalaszto", "Elvalaszto_PCX", "Lamella", "Lamella_PCX", "Rovidzar",
                             "Rovidzar_PCX", "Sin", "Sin_PCX", "Sorkapocs", "Keszulek", "Modul", "Modul_PCX", "Ures"})
      AutomationAnswerDialog(name, PopupSeen, nullptr);
    AutomationAnswerDialog("WeidmullerDataBox", BrowserPicks, nullptr);
    terminalcatalogue::TerminalState().current = terminalcatalogue::TerminalStateDefaults();
    terminalcatalogue::TerminalState().current.isWorkArea = 1;
    terminalcatalogue::StripTables() = terminalcatalogue::StripEditorTables{};
    terminalcatalogue::PopupWork() = terminalcatalogue::PopupWorkState{};
    terminalcatalogue::CatalogueBrowser().editorMaker = 0;
    rows_ = std::make_unique<connectionplace::TerminalStripRowList>();
    accessories_ = std::make_unique<terminalcatalogue::StripAccessoryRecord>();
    std::memset(rows_.get(), 0, sizeof *rows_);
    std::memset(accessories_.get(), 0, sizeof *accessories_);
    terminalcatalogue::CurrentStrip() = terminalcatalogue::StripUnderCheck{};
    terminalcatalogue::CurrentStrip().rows = rows_.get();
    terminalcatalogue::CurrentStrip().accessories = accessories_.get();
    terminalcatalogue::CurrentStrip().stripName = "X2";
    terminalcatalogue::CurrentStrip().placeName = "H01";
    editor_ = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 800, 400, nullptr, nullptr, nullptr,
                              nullptr);
    list_ = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED, 0, 0, 780,
                            380, editor_, nullptr, nullptr, nullptr);
    desc_.columnCount = kColumns;
    for (int c = 0; c < kColumns; ++c) desc_.currentWidths[c] = kColumnWidth;
  }
  void TearDown() override {
    DestroyWindow(editor_);
    DataBaseUnitClose(terminalcatalogue::kNoListsUnit);
    terminalcatalogue::CurrentStrip() = terminalcatalogue::StripUnderCheck{};
    terminalcatalogue::TerminalCatalogueBind(nullptr, nullptr);
    FreeLibrary(resources_);
    AutomationReset();
    SegbaseTest::TearDown();
  }
  connectionplace::TerminalStripRow& Add(char kind, const char* name) {
    connectionplace::TerminalStripRow& row = rows_->rows[rows_->count++];
    row = connectionplace::TerminalStripRow{};
    row.kind = kind;
    std::strcpy(row.designation, name);
    row.width = 5.0;
    return row;
  }
  // The cell of `column` in `row` as the editor hands it over.
  void Cell(int row, int column, int beep) {
    terminalcatalogue::StripCellPopupRequest(editor_, list_, &desc_, column * kColumnWidth + kColumnWidth / 2, 5, 0, row * 10, 600,
                          row * 10 + 10, row, beep);
  }
  terminalcatalogue::AccessoryPart& Slot(int row, int slot) { return accessories_->rows[row][slot]; }

  ApplDllVezMu host_{};
  HINSTANCE resources_ = nullptr;
  std::unique_ptr<connectionplace::TerminalStripRowList> rows_;
  std::unique_ptr<terminalcatalogue::StripAccessoryRecord> accessories_;
  HWND editor_ = nullptr, list_ = nullptr;
  ListControlDesc desc_{};
};

TEST_F(StripPopupsTest, EachCellOpensThePopupOfItsPartOrBeepsWhenClickedWhereNoneBelongs) {
  Add(connectionplace::kRowTerminal, "-X2:1");
  connectionplace::TerminalStripRow& two = Add(connectionplace::kRowTerminal, "-X2:2");
  two.bridge1 = connectionplace::kBridgeToPrevious, two.busbar1 = 1, two.lamella = 1;
  connectionplace::TerminalStripRow& three = Add(connectionplace::kRowTerminal, "-X2:3");
  three.bridge1 = connectionplace::kBridgeToNext, three.busbar1 = 3, three.lamella = 2, three.bridge2 = connectionplace::kBridgeToNext;
  Slot(2, 3).bits = 0x01;
  connectionplace::TerminalStripRow& four = Add(connectionplace::kRowTerminal, "-X2:4");
  four.busbar1 = 2, four.lamella = 3, four.busbar2 = 1;
  for (char kind : {connectionplace::kRowSeparator, connectionplace::kRowEndPlate, connectionplace::kRowEndBracket, connectionplace::kRowDevice, connectionplace::kRowEmptyPart, connectionplace::kRowPartEnd})
    Add(kind, "");
  struct Case {
    int row, column, beep;
    const char* popup;  // "" none
    int first, last, beeps;
  };
  const Case cases[] = {
      {0, 8, 1, "", -1, -1, 1},            // no bridge: a click beeps
      {0, 8, 0, "", -1, -1, 0},            // the resting cursor stays silent
      {1, 8, 0, "Rovidzar", 0, 1, 0},      // 'f': the row before is the partner
      {2, 8, 0, "Rovidzar", 3, 2, 0},      // any other code: the row after
      {2, 12, 0, "Rovidzar", 3, 2, 0},     // the second bridge
      {1, 9, 0, "Sin", 1, 3, 0},           // busbar codes 1, 3, 2
      {3, 11, 0, "Sin", 3, 3, 0},          // the second busbar
      {2, 10, 0, "Lamella", 1, 3, 0},      // lamella codes 1, 2, 3
      {2, 13, 0, "Elvalaszto", 2, 2, 0},   // the fitted separator in use
      {0, 13, 1, "", -1, -1, 1},           // none fitted
      {0, 14, 0, "Modul", 0, 0, 0},
      {0, 3, 0, "Sorkapocs", 0, 0, 0},
      {4, 2, 0, "Elvalaszto", 4, 4, 0},
      {5, 2, 0, "Elvalaszto", 5, 5, 0},
      {6, 2, 0, "Elvalaszto", 6, 6, 0},
      {7, 2, 0, "Keszulek", 7, 7, 0},
      {8, 2, 0, "Ures", 8, 8, 0},
      {9, 2, 1, "", -1, -1, 1},            // a part end has no popup
      {10, 2, 1, "", -1, -1, 0},           // beyond the rows nothing, not even a beep
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + "/" + std::to_string(c.column));
    g_seen.clear();
    AutomationLogClear();
    Cell(c.row, c.column, c.beep);
    EXPECT_EQ(Beeps(), c.beeps);
    if (!*c.popup) {
      EXPECT_TRUE(g_seen.empty());
      continue;
    }
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].name, c.popup);
    EXPECT_EQ(g_seen[0].first, c.first);
    EXPECT_EQ(g_seen[0].last, c.last);
    EXPECT_TRUE(g_seen[0].marked) << "the row is shown under edit";
    EXPECT_TRUE(g_seen[0].partnerMarked) << "and the rows the popup stands for";
    EXPECT_EQ(rows_->rows[c.first].flags & connectionplace::kRowEdited, 0);
    EXPECT_EQ(rows_->rows[c.row].flags & connectionplace::kRowEdited, 0) << "and no longer afterwards";
    EXPECT_EQ(terminalcatalogue::PopupWork().openWindow, nullptr);
  }
  // Between two columns no column takes the point.
  g_seen.clear();
  terminalcatalogue::StripCellPopupRequest(editor_, list_, &desc_, 3 * kColumnWidth, 5, 0, 0, 600, 10, 0, 1);
  EXPECT_TRUE(g_seen.empty());
}

TEST_F(StripPopupsTest, MakersAfterTheFirstTakeTheirOwnTemplatesOfTheAccessoryPopups) {
  struct Case {
    int maker, column;
    const char* popup;
  };
  const Case cases[] = {
      {2, 10, "Lamella_PCX"}, {3, 14, "Modul_PCX"}, {2, 3, "Sorkapocs"},
      {1, 10, "Lamella"},     {0, 14, "Modul"},
  };
  for (const Case& c : cases) {
    rows_->count = 0;
    connectionplace::TerminalStripRow& row = Add(connectionplace::kRowTerminal, "-X2:1");
    row.lamella = 1;
    row.item = 12;
    row.makerNumber = static_cast<uint8_t>(c.maker);
    g_seen.clear();
    Cell(0, c.column, 0);
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].name, c.popup) << c.maker;
  }
  // A separator takes the maker of the nearest terminal before it, up to a part end.
  rows_->count = 0;
  Add(connectionplace::kRowTerminal, "-X2:1").makerNumber = 2;
  rows_->rows[0].item = 3;
  Add(connectionplace::kRowPartEnd, "");
  Add(connectionplace::kRowSeparator, "");
  Add(connectionplace::kRowTerminal, "-X2:2").makerNumber = 3;
  rows_->rows[3].item = 4;
  g_seen.clear();
  Cell(2, 2, 0);
  ASSERT_EQ(g_seen.size(), 1u);
  EXPECT_EQ(g_seen[0].name, "Elvalaszto_PCX");
  EXPECT_EQ(terminalcatalogue::StripTables().currentUnit, -1) << "the popup's unit is let go";
}

TEST_F(StripPopupsTest, RunsReachAsFarAsTheirCodesJoinTheRows) {
  struct Case {
    uint8_t codes[3];
    int hovered, first, last;
  };
  const Case cases[] = {
      {{1, 3, 2}, 0, 0, 2}, {{1, 3, 2}, 2, 0, 2}, {{10, 30, 20}, 1, 0, 2}, {{2, 3, 1}, 1, 1, 1},
  };
  for (const Case& c : cases) {
    rows_->count = 0;
    for (uint8_t code : c.codes) Add(connectionplace::kRowTerminal, "-X2").busbar1 = code;
    int first = -1, last = -1;
    terminalcatalogue::BusbarOneRange(*rows_, c.hovered, &first, &last);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(last, c.last);
  }
  // A lamella run asked for the same item stops at a row with another one.
  rows_->count = 0;
  for (uint8_t code : {1, 2, 2, 3}) Add(connectionplace::kRowTerminal, "-X2").lamella = code;
  for (int r = 0; r < 4; ++r) Slot(r, 0).refs[0].item = r < 3 ? 7 : 8;
  int first = -1, last = -1;
  terminalcatalogue::LamellaRange(*rows_, accessories_.get(), 1, &first, &last, 1);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 2);
  terminalcatalogue::LamellaRange(*rows_, accessories_.get(), 1, &first, &last, 0);
  EXPECT_EQ(last, 3);
}

// The browser answers with a bridge, lamella or busbar set (items 7, 8, 9).
void PickSet(int page) {
  g_pick = [page](HWND browser) {
    terminalcatalogue::FunctionSlot& slot = terminalcatalogue::CatalogueBrowser().slots[page - 2];
    for (int c = 0; c < 3; ++c) slot.groups[c] = 5, slot.types[c] = 6, slot.items[c] = static_cast<int16_t>(7 + c);
    EndDialog(browser, 1);
  };
}

TEST_F(StripPopupsTest, ALamellaPickedForARunGivesEveryRowTheSpanAndOnlyAnAcceptedOneIsKept) {
  for (uint8_t code : {1, 2, 2, 2, 3}) Add(connectionplace::kRowTerminal, "-X2").lamella = code;
  PickSet(3);
  // Cancel after the pick, and no to the closing question, leave the records alone.
  g_act = [](HWND popup) {
    AutomationClick(popup, 1422);
    AutomationClick(popup, IDCANCEL);
  };
  Cell(2, 10, 0);
  g_act = [this](HWND popup) {
    AutomationClick(popup, 1422);
    terminalcatalogue::StripPopupCloseOnLeave(editor_);
  };
  Cell(2, 10, 0);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0], 1357);
  for (int r = 0; r < 5; ++r) EXPECT_EQ(Slot(r, 0).refs[0].item, 0) << r;
  // OK keeps it: span 5 everywhere, run bits 7 at the run's start and 6 after it.
  g_act = [](HWND popup) {
    AutomationClick(popup, 1422);
    char ok[64] = {};
    AutomationGetText(popup, IDOK, ok, sizeof ok);
    EXPECT_STREQ(ok, "Átvesz");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(popup, 507)));
    char nominal[64] = {};
    AutomationGetText(popup, 32108, nominal, sizeof nominal);
    EXPECT_STREQ(nominal, "szürke 8") << "the second component's texts from its catalogue item";
    AutomationClick(popup, IDOK);
  };
  Cell(2, 10, 0);
  for (int r = 0; r < 5; ++r) {
    EXPECT_EQ(Slot(r, 0).refs[0].item, 7) << r;
    EXPECT_EQ(Slot(r, 0).refs[2].item, 9) << r;
    EXPECT_EQ(Slot(r, 0).runRows, 5) << r;
    EXPECT_EQ(Slot(r, 0).runBits, r == 0 ? 7 : 6) << r;
  }
  EXPECT_EQ(Slot(2, 0).bits & 0x11, 0x11) << "in use and changed";
}

TEST_F(StripPopupsTest, ABusbarRunTakesItsRunBitsFromEachRowsCodeAndABridgeItsPartner) {
  for (uint8_t code : {1, 3, 4, 2}) Add(connectionplace::kRowTerminal, "-X2").busbar1 = code;
  PickSet(4);
  g_answer = IDYES;
  g_act = [this](HWND popup) {
    AutomationClick(popup, 1422);
    terminalcatalogue::StripPopupCloseOnLeave(editor_);  // yes: keep it
  };
  Cell(1, 9, 0);
  const int expected[4] = {7, 6, 0, 6};
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(Slot(r, 2).runRows, 4) << r;
    EXPECT_EQ(Slot(r, 2).runBits, expected[r]) << r;
  }
  // A bridge to the row before: the partner gets the set and keeps its own run data.
  rows_->rows[3].bridge1 = connectionplace::kBridgeToPrevious;
  Slot(2, 1).runBits = 4, Slot(2, 1).runRows = 9;
  PickSet(2);
  g_act = [](HWND popup) {
    AutomationClick(popup, 1422);
    AutomationClick(popup, IDOK);
  };
  Cell(3, 8, 0);
  EXPECT_EQ(Slot(3, 1).refs[1].item, 8);
  EXPECT_EQ(Slot(2, 1).refs[1].item, 8);
  EXPECT_EQ(Slot(2, 1).runBits, 4);
  EXPECT_EQ(Slot(2, 1).runRows, 9);
  EXPECT_EQ(Slot(1, 1).refs[0].item, 0) << "the row after is no partner";
}

TEST_F(StripPopupsTest, AnEndPlatePickedBecomesTheRowAndTheRailDialogKeepsOnlyAConfirmedRail) {
  Add(connectionplace::kRowTerminal, "-X2:1");
  connectionplace::TerminalStripRow& plate = Add(connectionplace::kRowEndPlate, "");
  plate.flags = 0x08 | 0x02;  // marked by the check, with an error
  PickSet(5);
  g_act = [](HWND popup) {
    char heading[64] = {};
    AutomationGetText(popup, 1110, heading, sizeof heading);
    EXPECT_STREQ(heading, "Véglap..............");
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(popup, 32106)));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(popup, 505)));
    AutomationClick(popup, 1422);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(popup, 505))) << "a new part has no error";
    AutomationClick(popup, IDOK);
  };
  Cell(1, 2, 0);
  const connectionplace::TerminalStripRow& row = rows_->rows[1];
  EXPECT_EQ(row.kind, connectionplace::kRowEndPlate);
  EXPECT_EQ(row.item, 7);
  EXPECT_EQ(row.group, 5);
  EXPECT_DOUBLE_EQ(row.width, 3.5) << "bytes 72-87 of the item's nominal data";
  EXPECT_DOUBLE_EQ(row.height, 40.0);
  EXPECT_EQ(row.flags & 0x1F, 0x10 | 0x01) << "changed and in use; mark 2 and the error cleared";

  // The strip's rail: a pick confirmed with OK goes to the record's head.
  accessories_->head.rail = 2;
  const auto railPick = [](HWND popup) {
    char kind[16] = {};
    AutomationGetText(popup, 32107, kind, sizeof kind);
    EXPECT_STREQ(kind, "TS 35");
    AutomationClick(popup, 1422);
  };
  PickSet(10);
  std::function<void(HWND)> cancel = [&](HWND popup) {
    railPick(popup);
    AutomationClick(popup, IDCANCEL);
  };
  AutomationAnswerDialog("Elvalaszto", [](HWND popup, const char*, void* act) {
    (*static_cast<std::function<void(HWND)>*>(act))(popup);
    return AUTOMATION_DIALOG_DONE;
  }, &cancel);
  EXPECT_EQ(terminalcatalogue::StripRailDialog(editor_), 0);
  EXPECT_EQ(accessories_->head.railItem.item, 0);
  std::function<void(HWND)> ok = [&](HWND popup) {
    railPick(popup);
    AutomationClick(popup, IDOK);
  };
  AutomationAnswerDialog("Elvalaszto", [](HWND popup, const char*, void* act) {
    (*static_cast<std::function<void(HWND)>*>(act))(popup);
    return AUTOMATION_DIALOG_DONE;
  }, &ok);
  EXPECT_EQ(terminalcatalogue::StripRailDialog(editor_), 1);
  EXPECT_EQ(accessories_->head.railItem.item, 7);
  EXPECT_EQ(accessories_->head.railState & 0x11, 0x11);
}

TEST_F(StripPopupsTest, RemovingAModuleClearsEveryAccessoryOfItsTerminal) {
  Add(connectionplace::kRowTerminal, "-X2:1");
  for (int s = 0; s < terminalcatalogue::kAccessorySlots; ++s) Slot(0, s).bits = 0x01, Slot(0, s).refs[0].item = static_cast<int16_t>(s + 1);
  g_act = [](HWND popup) {
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(popup, 1425)));
    AutomationClick(popup, 1425);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(popup, 1425)));
    AutomationClick(popup, IDOK);
  };
  Cell(0, 14, 0);
  for (int s = 0; s < terminalcatalogue::kAccessorySlots; ++s) {
    EXPECT_EQ(Slot(0, s).refs[0].item, 0) << s;
    EXPECT_EQ(Slot(0, s).bits, s == 4 ? 0x10 : 0) << s;
  }
}

TEST_F(StripPopupsTest, AnEmptyPartsWidthIsHeldToItsRangeAndADeviceStateSetBackIsNoChange) {
  connectionplace::TerminalStripRow& empty = Add(connectionplace::kRowEmptyPart, "");
  empty.width = 20.0;
  g_act = [](HWND popup) {
    AutomationSetText(popup, 16042, "2500");
    char text[32] = {};
    AutomationGetText(popup, 16042, text, sizeof text);
    EXPECT_STREQ(text, "1800.0");
    const int before = Beeps();
    AutomationClick(popup, 16043);
    EXPECT_EQ(Beeps(), before + 1) << "the upper bound";
    AutomationGetText(popup, 16042, text, sizeof text);
    EXPECT_STREQ(text, "1800.0");
    AutomationClick(popup, IDOK);
  };
  AutomationLogClear();
  Cell(0, 2, 0);
  EXPECT_GE(Beeps(), 2);
  EXPECT_DOUBLE_EQ(rows_->rows[0].width, 1800.0);
  EXPECT_NE(rows_->rows[0].flags & connectionplace::kRowChanged, 0);
  g_act = [](HWND popup) {
    AutomationSetText(popup, 16042, "-3");
    char text[32] = {};
    AutomationGetText(popup, 16042, text, sizeof text);
    EXPECT_STREQ(text, " 0.0");
    AutomationClick(popup, IDCANCEL);
  };
  Cell(0, 2, 0);
  EXPECT_DOUBLE_EQ(rows_->rows[0].width, 1800.0) << "cancelled";

  connectionplace::TerminalStripRow& device = Add(connectionplace::kRowDevice, "-K1");
  device.group = 2;
  g_act = [](HWND popup) {
    AutomationClick(popup, 32121);
    char ok[64] = {};
    AutomationGetText(popup, IDOK, ok, sizeof ok);
    EXPECT_STREQ(ok, "Átvesz");
    AutomationClick(popup, 32122);
    char shell[64] = {};
    ElSysString(153, shell, sizeof shell);
    char back[64] = {};
    GetDlgItemTextA(popup, IDOK, back, sizeof back);
    EXPECT_STREQ(back, shell);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(popup, 507)));
    AutomationClick(popup, 32123);
    AutomationClick(popup, IDOK);
  };
  Cell(1, 2, 0);
  EXPECT_EQ(rows_->rows[1].group, 3);
  EXPECT_NE(rows_->rows[1].flags & connectionplace::kRowChanged, 0);
}

TEST_F(StripPopupsTest, TheHoverOpensAPopupOnlyAfterTheCursorRestedOverARow) {
  Add(connectionplace::kRowTerminal, "-X2:1");
  LVCOLUMNA column{};
  column.mask = LVCF_WIDTH;
  column.cx = kColumns * kColumnWidth;
  SendMessageA(list_, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
  LVITEMA item{};
  item.mask = LVIF_TEXT;
  item.pszText = const_cast<char*>("-X2:1");
  SendMessageA(list_, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  RECT bounds{};
  ASSERT_TRUE(ListView_GetItemRect(list_, 0, &bounds, LVIR_BOUNDS));
  POINT at{3 * kColumnWidth + 5, (bounds.top + bounds.bottom) / 2};
  ClientToScreen(list_, &at);
  SetCursorPos(at.x, at.y);
  terminalcatalogue::StripHoverCursorTrack(MAKELPARAM(HTCLIENT, WM_MOUSEMOVE), editor_);
  EXPECT_EQ(AutomationTimerInterval(editor_, terminalcatalogue::kStripHoverTimer), static_cast<UINT>(terminalcatalogue::TerminalState().current.workTime));
  SetCursorPos(at.x + 1, at.y);
  terminalcatalogue::StripHoverTimerCheck(editor_, list_, &desc_);
  EXPECT_TRUE(g_seen.empty()) << "the cursor moved since";
  SetCursorPos(at.x, at.y);
  terminalcatalogue::StripHoverTimerCheck(editor_, list_, &desc_);
  ASSERT_EQ(g_seen.size(), 1u);
  EXPECT_EQ(g_seen[0].name, "Sorkapocs");
  EXPECT_EQ(AutomationTimerInterval(editor_, terminalcatalogue::kStripHoverTimer), 0u) << "the popup stops the timer";
  // The same place again does not start it anew.
  terminalcatalogue::StripHoverCursorTrack(MAKELPARAM(HTCLIENT, WM_MOUSEMOVE), editor_);
  EXPECT_EQ(AutomationTimerInterval(editor_, terminalcatalogue::kStripHoverTimer), 0u);
  terminalcatalogue::TerminalState().current.isWorkArea = 0;
  SetCursorPos(at.x + 4, at.y);
  terminalcatalogue::StripHoverCursorTrack(MAKELPARAM(HTCLIENT, WM_MOUSEMOVE), editor_);
  EXPECT_EQ(AutomationTimerInterval(editor_, terminalcatalogue::kStripHoverTimer), 0u) << "hover popups off";
}

// Every popup's cost button opens the cost entry on the item's cost record: it shows the
// stored price and listing text, and a price typed there is stored in that record. The
// device popup prices the device's catalogue type (level 4 of the device catalogue).
TEST_F(StripPopupsTest, EveryCostButtonShowsAndStoresTheItemsOwnCostRecord) {
  host_.EditAllowed = 1;
  terminalcatalogue::CostEntryChanged() = 0;
  // The device -K1 of the field, of type 5 in the device catalogue the popup opens.
  constexpr int kField = 1, kDevices = 2;
  const int16_t fieldLevels[5] = {4, 16, 16, 16, 16};
  ASSERT_EQ(DataBaseUnitNewOpen(kField, "C:\\Data\\Mezo.Dat", fieldLevels), 0);
  FieldUnit() = FieldUnitState{};
  FieldUnit().unit = kField;
  std::memset(&Apparatus().record, 0, sizeof(ApparatusRecord));
  ApparatusRecordDefaults(1, 0, 0);
  std::strcpy(Apparatus().record.designation, "-K1");
  Apparatus().record.typeNumber = 5;
  ASSERT_EQ(ApparatusRecordWrite(kField, 1, 1, 0, 0), 0);
  ASSERT_EQ(DataBaseUnitNewOpen(kDevices, "C:\\Data\\Keszulek.Msf", fieldLevels), 0);
  terminalcatalogue::StripTables().makers[0].catalogueUnit = terminalcatalogue::kNoListsUnit;

  struct Case {
    const char* what;
    int unit, level, element;
    std::function<void()> open;
  };
  const auto popupCost = [this](int row, int column, int button) {
    g_act = [button](HWND popup) {
      AutomationClick(popup, button);
      AutomationClick(popup, IDCANCEL);
    };
    Cell(row, column, 0);
  };
  const Case cases[] = {
      {"terminal", terminalcatalogue::kNoListsUnit, 3, 7, [&] { popupCost(0, 3, 1220); }},
      {"first lamella component", terminalcatalogue::kNoListsUnit, 3, 8, [&] { popupCost(0, 10, 32121); }},
      {"device", kDevices, 4, 5, [&] { popupCost(1, 2, 1220); }},
      {"rail", terminalcatalogue::kNoListsUnit, 3, 9,
       [&] {
         static std::function<void(HWND)> act;
         act = [](HWND popup) {
           AutomationClick(popup, 1220);
           AutomationClick(popup, IDCANCEL);
         };
         AutomationAnswerDialog("Elvalaszto", [](HWND popup, const char*, void*) {
           act(popup);
           return AUTOMATION_DIALOG_DONE;
         }, nullptr);
         terminalcatalogue::StripRailDialog(editor_);
       }},
  };
  connectionplace::TerminalStripRow& terminal = Add(connectionplace::kRowTerminal, "-X2:1");
  terminal.item = 7;
  terminal.lamella = 1;
  Slot(0, 0).bits = 0x01;
  Slot(0, 0).refs[0].item = 8;
  Add(connectionplace::kRowDevice, "-K1").type = 1;
  accessories_->head.railItem.item = 9;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CostRecordStore(c.unit, c.level, c.element);
    CostEntrySeen& seen = CostEntryAnswerWith("30");
    c.open();
    ExpectPriceTaken(seen, c.unit, c.level, c.element, 30.0);
  }
  EXPECT_TRUE(g_boxes.empty()) << "no database error";
  DataBaseUnitClose(kDevices);
  DataBaseUnitClose(kField);
  FieldUnit() = FieldUnitState{};
}

}  // namespace

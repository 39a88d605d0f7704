// The mounting-place dialogs: the matching of the edited graphics against the stored
// standards, the standards list's operations, and the defaults of new places through
// command 13854 (the pages typed into, OK keeping them in the module and its files,
// Cancel keeping nothing).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "cablerun_commands.h"
#include "drawing_fixture.h"
#include "frame/module_globals.h"
#include "drawing_settings_record.h"
#include "moduleentry/example_windows.h"
#include "base/analysis_settings.h"
#include "base/state_files.h"
#include "places/place_attrib_dialog.h"
#include "base/place_element.h"
#include "places/place_standard_dialog.h"
#include "stores/field_database.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

namespace fs = std::filesystem;

PlaceStandard Standard(uint8_t frameStyle, uint16_t flags) {
  PlaceStandard s{};
  std::memcpy(s.graphics.version, "V10.0", 6);
  s.graphics.frameStyle = frameStyle;
  s.graphics.labelFlags = flags;
  s.graphics.badgeDiameter = 8;
  return s;
}

class PlaceMatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kept_ = PlaceEdit();
    PlaceEdit().working = PlaceStandardList{};
    PlaceEdit().working.count = 3;
    PlaceEdit().working.standards[0] = Standard(1, kLabelDesignation);
    PlaceEdit().working.standards[1] = Standard(5, kLabelBadge | kLabelNumeric);
    PlaceEdit().working.standards[2] = Standard(6, kLabelDesignation);
  }
  void TearDown() override { PlaceEdit() = kept_; }
  PlaceAttribEditState kept_;
};

TEST_F(PlaceMatchTest, APlacesOwnLabelAndTextPositionDoNotKeepItFromItsStandard) {
  PlaceStandard& current = PlaceEdit().standard;
  current = Standard(5, kLabelBadge | kLabelNumeric);
  std::memcpy(current.graphics.labelText, "17", 3);
  current.graphics.labelNumber = 17;
  current.graphics.textX = 12.5;
  current.graphics.textY = -3;
  current.graphics.standardLink = 0x80;
  MatchPlaceStandard();
  EXPECT_EQ(PlaceEdit().working.selected, 1);
  EXPECT_EQ(current.graphics.standardLink, 0x82);  // linked to 'B'
  // A real difference (the badge's diameter) is no match: the link keeps no number.
  current.graphics.badgeDiameter = 9;
  MatchPlaceStandard();
  EXPECT_EQ(PlaceEdit().working.selected, -1);
  EXPECT_EQ(current.graphics.standardLink, 0x80);
  // Unlinked graphics keep a link byte of 0 even when a standard equals them.
  current.graphics.badgeDiameter = 8;
  current.graphics.standardLink = 0x05;
  MatchPlaceStandard();
  EXPECT_EQ(PlaceEdit().working.selected, 1);
  EXPECT_EQ(current.graphics.standardLink, 0);
}

TEST_F(PlaceMatchTest, ACountOutOfRangeIsBroughtIntoTheList) {
  PlaceEdit().working.count = 40;
  PlaceEdit().working.selected = 70;
  PlaceEdit().standard = Standard(9, 0);
  MatchPlaceStandard();
  EXPECT_EQ(PlaceEdit().working.count, 16);
  EXPECT_EQ(PlaceEdit().working.selected, -1);
}

TEST(PlaceStandardList, InsertRefusesAFullListAndAStoredStandard) {
  PlaceStandardList list{};
  for (int i = 0; i < 16; ++i) ASSERT_EQ(PlaceStandardListInsert(list, i, Standard(static_cast<uint8_t>(i), 0)), 1);
  EXPECT_EQ(list.count, 16);
  EXPECT_EQ(PlaceStandardListInsert(list, 0, Standard(99, 0)), 0);
  EXPECT_EQ(list.count, 16);
  ASSERT_EQ(PlaceStandardListDelete(list, 15), 1);
  EXPECT_EQ(list.selected, 14);  // the index stays inside the list
  // The standard stored at 3 is refused and selected instead.
  EXPECT_EQ(PlaceStandardListInsert(list, 0, Standard(3, 0)), 0);
  EXPECT_EQ(list.selected, 3);
  EXPECT_EQ(list.count, 15);
  // A stored standard carries neither link nor label number.
  PlaceStandard linked = Standard(50, 0);
  linked.graphics.standardLink = 0x83;
  linked.graphics.labelNumber = 4;
  ASSERT_EQ(PlaceStandardListInsert(list, 2, linked), 1);
  EXPECT_EQ(list.standards[2].graphics.frameStyle, 50);
  EXPECT_EQ(list.standards[2].graphics.standardLink, 0);
  EXPECT_EQ(list.standards[2].graphics.labelNumber, 0);
  EXPECT_EQ(list.standards[3].graphics.frameStyle, 2);
}

TEST(PlaceStandardList, MoveAndDeleteKeepTheOthersInOrder) {
  PlaceStandardList list{};
  for (int i = 0; i < 4; ++i) PlaceStandardListInsert(list, i, Standard(static_cast<uint8_t>(10 + i), 0));
  ASSERT_EQ(PlaceStandardListMove(list, 0, 2), 1);
  const uint8_t afterMove[] = {11, 12, 10, 13};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(list.standards[i].graphics.frameStyle, afterMove[i]) << i;
  EXPECT_EQ(list.selected, 2);
  EXPECT_EQ(PlaceStandardListMove(list, 1, 4), 0);
  ASSERT_EQ(PlaceStandardListDelete(list, 0), 1);
  EXPECT_EQ(list.count, 3);
  EXPECT_EQ(list.standards[0].graphics.frameStyle, 12);
  EXPECT_EQ(list.standards[3].graphics.frameStyle, 0);
  EXPECT_EQ(PlaceStandardListDelete(list, 3), 0);
}

// Command 13854 with the module's own dialog and pages.
class PlaceDefaultsCommandTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    AutomationReset();
    keptPlanning_ = ChannelPlanningSettingsRecord();
    keptLook_ = PlaceSettingsRecord();
    keptList_ = PlaceStandards();
    ChannelPlaningDefaults(ChannelPlanningSettingsRecord());
    PlaceSettingsRecord() = PlaceBuiltInStandard();
    // The dialog opens on the page it showed last, which an earlier test may have left.
    keptPage_ = PlaceEdit().page;
    PlaceEdit().page = 0;
    keptProject_ = FieldProject();
    std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
    std::strcpy(FieldProject().projectName, "Places");
    fs::create_directories(Linux("Places.All"));
  }
  void TearDown() override {
    AutomationReset();
    ChannelPlanningSettingsRecord() = keptPlanning_;
    PlaceSettingsRecord() = keptLook_;
    PlaceStandards() = keptList_;
    PlaceEdit().page = keptPage_;
    FieldProject() = keptProject_;
    DrawingTest::TearDown();
  }
  void Run() {
    const ModuleCommand* command = CableCommandOf(13854);
    ASSERT_NE(command, nullptr);
    command->feature(nullptr, 13854, 0);
    EXPECT_GE(AutomationLogFind(0, "PozicionAttribBox", 0), 0);
  }
  ChanelPlanningSettings keptPlanning_;
  PlaceStandard keptLook_;
  PlaceStandardList keptList_;
  int32_t keptPage_ = 0;
  FieldProjectState keptProject_;
};

struct Typed {
  int end = IDOK;  // the button that ends the dialog
  int tabs = 0;
  std::string name, kind, sizeX;
  bool pickShown = true;
  bool pickSymbolEnabled = true;
  bool stateShown = true;
};

int TypeDefaults(HWND dialog, const char*, void* context) {
  auto* t = static_cast<Typed*>(context);
  t->tabs = static_cast<int>(SendMessageA(GetDlgItem(dialog, 1651), TCM_GETITEMCOUNT, 0, 0));
  t->pickShown = IsWindowVisible(GetDlgItem(dialog, 7)) != FALSE;
  // Page 0: badge mode, filled frame.
  AutomationClick(dialog, 4005);
  AutomationClick(dialog, 32103);
  // Page 1: the sample's sizes are not shown; the height and the allowance typed.
  AutomationSelect(dialog, 1651, 1);
  char text[64] = "";
  AutomationGetText(dialog, 32124, text, sizeof text);
  t->name = text;
  AutomationGetText(dialog, 32122, text, sizeof text);
  t->kind = text;
  t->pickSymbolEnabled = IsWindowEnabled(AutomationControl(dialog, 1616)) != FALSE;
  t->stateShown = IsWindowVisible(AutomationControl(dialog, 32125)) != FALSE;
  AutomationGetText(dialog, 32103, text, sizeof text);
  t->sizeX = text;
  AutomationSetText(dialog, 9035, "1500");
  AutomationSetText(dialog, 9038, "9000");  // above twice the sample's height: the limit
  // The rotation page is the third of the sample mode: 90 degrees shown.
  AutomationSelect(dialog, 1651, 2);
  AutomationClick(dialog, 20011);
  AutomationClick(dialog, t->end);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(PlaceDefaultsCommandTest, OkKeepsTheDefaultsOfNewPlacesAndWritesTheirFiles) {
  Typed typed;
  AutomationAnswerDialog("PozicionAttribBox", TypeDefaults, &typed);
  Run();
  EXPECT_EQ(typed.tabs, 4);  // no symbol page for the defaults
  EXPECT_FALSE(typed.pickShown);
  EXPECT_EQ(typed.name, "<?>");
  EXPECT_EQ(typed.kind, "<?>");
  EXPECT_FALSE(typed.pickSymbolEnabled) << "no catalogue symbol for the defaults";
  EXPECT_FALSE(typed.stateShown);
  EXPECT_EQ(typed.sizeX, "<?>");
  const ChanelPlanningSettings& planning = ChannelPlanningSettingsRecord();
  EXPECT_DOUBLE_EQ(planning.NewPlaceElevation, 1500);
  EXPECT_DOUBLE_EQ(planning.NewPlaceEndAllowance, 5400);
  EXPECT_DOUBLE_EQ(planning.NewPlaceAngle, 270);  // held negated
  EXPECT_TRUE(PlaceSettingsRecord().graphics.labelFlags & kLabelBadge);
  EXPECT_EQ(PlaceSettingsRecord().graphics.frameStyle, 5);
  EXPECT_EQ(ChannelStateFilePath(kPlaceStandardFile, 0), "C:\\Data\\Places.All\\ChanelPlaceGrafik.Sta");
  EXPECT_TRUE(fs::exists(Linux("Places.All/ChanelPlaceGrafik.Sta")));
  EXPECT_TRUE(fs::exists(Linux("Places.All/ChanelPlaceSablon.Sta")));
}

TEST_F(PlaceDefaultsCommandTest, CancelKeepsNothing) {
  Typed typed;
  typed.end = IDCANCEL;
  AutomationAnswerDialog("PozicionAttribBox", TypeDefaults, &typed);
  Run();
  EXPECT_DOUBLE_EQ(ChannelPlanningSettingsRecord().NewPlaceElevation, 0);
  EXPECT_EQ(std::memcmp(&PlaceSettingsRecord(), &PlaceBuiltInStandard(), sizeof(PlaceStandard)), 0);
}

// The standards dialog from the standards page: the badge look stored as a new standard
// through the new-entry row, then chosen back by a place of another look.
struct StandardsRun {
  int choose = 0;     // the page's button: 4007 stores, 4006 chooses
  int row = -1;       // the row picked in the standards dialog
  int rows = -1;      // the rows it showed
  bool badge = true;  // the look switched to badge mode first
};

int PickRow(HWND dialog, const char*, void* context) {
  auto* r = static_cast<StandardsRun*>(context);
  r->rows = static_cast<int>(SendMessageA(GetDlgItem(dialog, 2049), LVM_GETITEMCOUNT, 0, 0));
  AutomationSelect(dialog, 2049, r->row);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

int StandardsPage(HWND dialog, const char*, void* context) {
  auto* r = static_cast<StandardsRun*>(context);
  if (r->badge) AutomationClick(dialog, 4005);
  AutomationSelect(dialog, 1651, 3);
  AutomationClick(dialog, r->choose);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(PlaceDefaultsCommandTest, AStoredLookIsOfferedAsANewStandardAndChosenBack) {
  PlaceStandards() = PlaceStandardList{};
  PlaceStandards().count = 1;  // the built-in look
  PlaceStandards().standards[0] = PlaceBuiltInStandard();
  StandardsRun store{4007, 1};
  AutomationAnswerDialog("KabelPlaceStandardBox", PickRow, &store);
  AutomationAnswerDialog("PozicionAttribBox", StandardsPage, &store);
  Run();
  EXPECT_EQ(store.rows, 2);  // the stored one and the new-entry row
  ASSERT_EQ(PlaceStandards().count, 2);
  EXPECT_TRUE(PlaceStandards().standards[1].graphics.labelFlags & kLabelBadge);
  EXPECT_EQ(PlaceStandards().standards[1].graphics.standardLink, 0);

  // Back in designation mode the place takes standard B, the badge look, from the list.
  StandardsRun choose{4006, 1};
  choose.badge = false;
  PlaceSettingsRecord().graphics.labelFlags = kLabelDesignation;
  AutomationAnswerDialog("KabelPlaceStandardBox", PickRow, &choose);
  AutomationAnswerDialog("PozicionAttribBox", StandardsPage, &choose);
  Run();
  EXPECT_EQ(choose.rows, 2);  // choosing offers no new-entry row
  EXPECT_TRUE(PlaceSettingsRecord().graphics.labelFlags & kLabelBadge);
  EXPECT_EQ(PlaceStandards().count, 2);
}

// The symbol page of a listed place: its preview is the box example window, with the
// zoom and scroll keys of that window and a key that fits the symbol again.
struct SymbolPreview {
  bool shown = false;
  int drawn = 0;  // pixels unlike the top-left one after a line went into the paste buffer
  double fitted[4] = {}, zoomed[4] = {}, moved[4] = {}, refitted[4] = {};
};

int LookAtTheSymbolPreview(HWND dialog, const char*, void* context) {
  auto* p = static_cast<SymbolPreview*>(context);
  AutomationSelect(dialog, 1651, 2);
  BoxExampleState& b = BoxExample();
  p->shown = b.window != nullptr && IsWindowVisible(b.window);
  if (p->shown) {
    // A line across the symbol's place in the paste buffer, as a symbol's graphics lie
    // there. Painted, the view takes the window's proportions.
    DrawingDataAdress(0);
    const LineAttrib line{0, 7, 4};
    const double points[4] = {-150, 0, 150, 0};
    SetLine(&line, 2, points);
    record_write(REC_POLYLINE);
    DrawingDataAdress(1);
    InvalidateRect(b.window, nullptr, FALSE);
    UpdateWindow(b.window);
    RECT client{};
    GetClientRect(b.window, &client);
    const COLORREF background = GetPixel(b.dc, 0, 0);
    for (int y = 0; y < client.bottom; ++y)
      for (int x = 0; x < client.right; ++x) p->drawn += GetPixel(b.dc, x, y) != background;
    std::memcpy(p->fitted, b.view, sizeof p->fitted);
    SendMessageA(b.window, WM_KEYDOWN, VK_F7, 0);
    std::memcpy(p->zoomed, b.view, sizeof p->zoomed);
    SendMessageA(b.window, WM_KEYDOWN, VK_LEFT, 0);
    std::memcpy(p->moved, b.view, sizeof p->moved);
    SendMessageA(b.window, WM_KEYDOWN, VK_HOME, 0);
    std::memcpy(p->refitted, b.view, sizeof p->refitted);
  }
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(PlaceDefaultsCommandTest, TheSymbolPageShowsItsSymbolInTheBoxExampleWithItsKeys) {
  PlaceTableFree();
  PlaceEntry* entry = PlaceEntryAppend();
  ASSERT_NE(entry, nullptr);
  entry->data.graphics = PlaceBuiltInStandard().graphics;
  ++PlaceTable().count;
  PlaceTable().selected = 0;
  const double scale = ModuleGlobalsRecord().host->DrawingSettingsRecord->DrawingScale;
  SymbolPreview seen;
  AutomationAnswerDialog("PozicionAttribBox", LookAtTheSymbolPreview, &seen);
  EditPlaceAttributes(nullptr);
  ASSERT_TRUE(seen.shown);
  EXPECT_GT(seen.drawn, 0) << "the preview draws the paste buffer";
  // Fitted to the least extent widened by 100 on every side, at the page's scale.
  EXPECT_LE(seen.fitted[0], -300);
  EXPECT_GE(seen.fitted[2], 300);
  const double width = seen.fitted[2] - seen.fitted[0];
  EXPECT_NEAR(seen.zoomed[2] - seen.zoomed[0], width * 1.25, 1e-6) << "F7 enlarges the view";
  EXPECT_NEAR(seen.moved[0], seen.zoomed[0] - (seen.zoomed[2] - seen.zoomed[0]) / 4, 1e-6) << "left moves it";
  // Home fits the view to what the paste buffer holds now: the line, 150 + 100 each way.
  EXPECT_DOUBLE_EQ(seen.refitted[0], -250);
  EXPECT_DOUBLE_EQ(seen.refitted[2], 250);
  EXPECT_DOUBLE_EQ(seen.refitted[1], -seen.refitted[3]);
  EXPECT_EQ(BoxExample().window, nullptr) << "the window goes with the page";
  EXPECT_EQ(ModuleGlobalsRecord().host->DrawingSettingsRecord->DrawingScale, scale);
  EXPECT_EQ(ModuleGlobalsRecord().host->ModuleDrawDC, nullptr);
  PlaceTableFree();
}

}  // namespace

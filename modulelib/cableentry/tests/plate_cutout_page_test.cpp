// The plate cut-out page of the cable entry dialog on its own template from the module's
// resource library: which stored value each size and margin control shows and writes,
// and how a typed plate size is kept while typing and corrected on leaving the edit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cableentry/cable_entry_dialog.h"
#include "cableentry/cable_entry_list.h"
#include "cable_entry_page_fixture.h"
#include "cableentry/layout_scale.h"
#include "cp1250.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "cableentry/gland_table.h"
#include "layout_resources.h"
#include "platform_paths.h"
#include "pointfiles/point_records.h"
#include "sample_place_fixture.h"
#include "stores/project_services.h"
#include "win32_automation.h"
#include "appl_dll_vez_mu.h"
#include "base_host.h"
#include "highlight.h"
#include "win32_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class PlateCutoutPage : public CableEntryPageTest {
 protected:
  void SetUp() override {
    CableEntryPageTest::SetUp();
    PlateCutoutAttrib& p = cableentry::GlandTable().plate;
    p = PlateCutoutAttrib{};
    std::memcpy(p.version, "V10.0", 6);
    p.locks = 0;
    p.width = 600;   // offset 338, bounded by the margins at 370 and 378
    p.height = 400;  // offset 346, bounded by the margins at 354 and 362
    p.top = 10;
    p.bottom = 20;
    p.right = 30;
    p.left = 40;
    p.gap = 5;
  }
  HWND Open() { return CableEntryPageTest::Open("Tomszelence_IV_Box", cableentry::MountingPlateDlgProc); }
  // The control's own visibility: the test's page itself is never shown.
  bool Shown(int id) { return (GetWindowLongA(GetDlgItem(page_, id), GWL_STYLE) & WS_VISIBLE) != 0; }
};

TEST_F(PlateCutoutPage, EachSizeControlShowsAndWritesItsOwnStoredValue) {
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(Text(32105), "600.00mm");
  EXPECT_EQ(Text(32405), "600.00mm");
  EXPECT_EQ(Text(32106), "400.00mm");
  EXPECT_EQ(Text(32406), "400.00mm");
  ASSERT_TRUE(AutomationSetText(page_, 32105, "700"));
  Leave(32105);
  EXPECT_DOUBLE_EQ(cableentry::GlandTable().plate.width, 700);
  EXPECT_DOUBLE_EQ(cableentry::GlandTable().plate.height, 400) << "the other dimension was overwritten";
}

TEST_F(PlateCutoutPage, EachMarginTextShowsItsOwnStoredValue) {
  ASSERT_NE(Open(), nullptr);
  const struct {
    int id;
    const char* value;
  } cases[] = {{32401, "10.00mm"}, {32402, "20.00mm"}, {32403, "40.00mm"}, {32404, "30.00mm"}};
  for (const auto& c : cases)
    EXPECT_NE(Text(c.id).find(c.value), std::string::npos) << c.id << " shows " << Text(c.id);
}

TEST_F(PlateCutoutPage, ATypedSizeIsKeptWhileTypingAndRaisedToItsMinimumOnLeaving) {
  ASSERT_NE(Open(), nullptr);
  const struct {
    int id;
    double PlateCutoutAttrib::*value;
    const char* typed;
    double kept, left;
    int beeps;
  } cases[] = {
      // 40 + 30 margins + 2 x 5 edge + 1
      {32105, &PlateCutoutAttrib::width, "12", 12, 81, 1},
      // 10 + 20 margins + 2 x 5 edge + 1
      {32106, &PlateCutoutAttrib::height, "3", 3, 41, 1},
      {32106, &PlateCutoutAttrib::height, "20000", 10000, 10000, 1},
      {32105, &PlateCutoutAttrib::width, "500", 500, 500, 0},
  };
  for (const auto& c : cases) {
    AutomationLogClear();
    ASSERT_TRUE(AutomationSetText(page_, c.id, c.typed));
    EXPECT_DOUBLE_EQ(PackedGet(cableentry::GlandTable().plate, c.value), c.kept) << c.id << " typed " << c.typed;
    EXPECT_EQ(Beeps(), 0) << "a beep while typing";
    Leave(c.id);
    EXPECT_DOUBLE_EQ(PackedGet(cableentry::GlandTable().plate, c.value), c.left) << c.id << " left at " << c.typed;
    EXPECT_EQ(Beeps(), c.beeps) << c.id << " " << c.typed;
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.2fmm", c.left);
    EXPECT_EQ(Text(c.id), shown);
  }
}

// A cut-out larger than the plate cannot be laid out: the preview says so with a beep,
// and the page's own drawing scale is the same after the preview as before it.
TEST_F(PlateCutoutPage, ThePreviewBeepsForACutoutThatDoesNotFitAndKeepsThePagesScale) {
  ASSERT_EQ(cableentry::CableEntryListAlloc(), 0);
  ASSERT_EQ(cableentry::GlandTableRowsAlloc(), 0);
  cableentry::GlandTableSettingsDefault(cableentry::GlandTable().current);
  cableentry::CableEntryList& list = *cableentry::CableEntries().list;
  cableentry::CableEntry& e = list.entries[list.count++];
  e = cableentry::CableEntry{};
  e.outerDiameter = 200;
  e.cableStatus = 1;
  e.cutoutDiameter = 900;
  e.fourthMeasure = 900;
  e.glandGroup = 1;
  e.glandItem = 1;
  ApplDllVezMu* host = ModuleHost();
  DrawingSettings* drawing = host ? host->DrawingSettingsRecord : nullptr;
  if (drawing) drawing->DrawingScale = 2.0;
  ASSERT_NE(Open(), nullptr);
  AutomationLogClear();
  DRAWITEMSTRUCT item{};
  item.CtlID = 1673;
  item.itemAction = ODA_DRAWENTIRE;
  item.hwndItem = GetDlgItem(page_, 1673);
  SendMessageA(page_, WM_DRAWITEM, 1673, reinterpret_cast<LPARAM>(&item));
  EXPECT_GE(Beeps(), 1) << "the preview drew a cut-out larger than the plate without a word";
  if (drawing) {
    EXPECT_DOUBLE_EQ(drawing->DrawingScale, 2.0);
  }
  cableentry::CableEntryStateRelease(1);
  cableentry::CableEntryListFree();
}

TEST_F(PlateCutoutPage, TheGoToPageButtonLeadsToThePlansPageAndIsOffThere) {
  cableentry::GlandTableState& t = cableentry::GlandTable();
  t.planPlaced = true;
  t.planPage = 2;
  CurrentFieldState().pageNumber = 1;
  ASSERT_NE(Open(), nullptr);
  HWND button = GetDlgItem(page_, 10504);
  EXPECT_TRUE(IsWindowEnabled(button)) << "the plan stands on another page";
  EXPECT_NE(Text(10504).find('2'), std::string::npos) << Text(10504);
  AutomationLogClear();
  ASSERT_TRUE(AutomationClick(page_, 10504));
  EXPECT_EQ(CurrentFieldState().pageNumber, 2);
  EXPECT_FALSE(IsWindowEnabled(button)) << "the plan stands on the current page now";
  EXPECT_EQ(Text(10504), cp1250::ToUtf8(ModuleString(1545).c_str()));
  EXPECT_EQ(Beeps(), 0);
  // Without a plan standing the command only beeps.
  t.planPlaced = false;
  SendMessageA(page_, WM_COMMAND, MAKEWPARAM(10504, BN_CLICKED), 0);
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(CurrentFieldState().pageNumber, 2);
  t.planPage = 0;
}

TEST_F(PlateCutoutPage, AMarginIsTypedWithinItsPlateAndStepped) {
  ASSERT_NE(Open(), nullptr);
  PlateCutoutAttrib& p = cableentry::GlandTable().plate;
  // The top margin lies across the 400 mm: at most 400 - 20 - 2 x 5 - 1.
  ASSERT_TRUE(AutomationSetText(page_, 32101, "-"));
  EXPECT_DOUBLE_EQ(p.top, 10) << "a minus sign alone is not a value";
  AutomationLogClear();
  ASSERT_TRUE(AutomationSetText(page_, 32101, "500"));
  EXPECT_DOUBLE_EQ(p.top, 500) << "kept while typing";
  Leave(32101);
  EXPECT_DOUBLE_EQ(p.top, 369);
  EXPECT_EQ(Beeps(), 1);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page_, 32201))) << "up at the bound";
  ASSERT_TRUE(AutomationClick(page_, 32301));
  EXPECT_DOUBLE_EQ(p.top, 368.5) << "a step is half a millimetre";
  EXPECT_EQ(Text(32101), "368.50mm");
  // The left margin (offset 378) lies across the 600 mm and leaves with at least 1.
  ASSERT_TRUE(AutomationSetText(page_, 32103, "0"));
  Leave(32103);
  EXPECT_DOUBLE_EQ(p.left, 1);
  EXPECT_EQ(Beeps(), 2);
  ASSERT_TRUE(AutomationClick(page_, 32203));
  EXPECT_DOUBLE_EQ(p.left, 1.5);
  // A step of the height up.
  ASSERT_TRUE(AutomationClick(page_, 32205));
  EXPECT_DOUBLE_EQ(p.width, 600.5);
  EXPECT_EQ(Text(32133), "600.50mm");
}

TEST_F(PlateCutoutPage, FixedSizesAndMarginsShowTheirTextsAndRefuseSteps) {
  cableentry::GlandTable().plate.locks = 3;
  ASSERT_NE(Open(), nullptr);
  for (int id : {32105, 32106, 32101, 32104, 32205, 32301})
    EXPECT_FALSE(Shown(id)) << id;
  for (int id : {32405, 32406, 32401, 32404}) EXPECT_TRUE(Shown(id)) << id;
  AutomationLogClear();
  SendMessageA(page_, WM_COMMAND, MAKEWPARAM(32205, BN_CLICKED), 0);
  SendMessageA(page_, WM_COMMAND, MAKEWPARAM(32301, BN_CLICKED), 0);
  EXPECT_EQ(Beeps(), 2);
  EXPECT_DOUBLE_EQ(cableentry::GlandTable().plate.width, 600);
  EXPECT_DOUBLE_EQ(cableentry::GlandTable().plate.top, 10);
}

// Own settings off: the template comes in and the place's settings wait; back on, the
// template keeps what was current and the place's settings return.
TEST_F(PlateCutoutPage, OwnSettingsAndTheTemplateSwapAndTheTemplateButtonsFollow) {
  cableentry::GlandTableState& t = cableentry::GlandTable();
  int32_t on = 1;
  std::memcpy(t.plate.unused6 + 8, &on, sizeof on);
  t.plateTemplate = t.plate;
  t.plateTemplate.gap = 9;
  ASSERT_NE(Open(), nullptr);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page_, 4006)));
  ASSERT_TRUE(AutomationClick(page_, 4005));
  EXPECT_DOUBLE_EQ(t.plate.gap, 9) << "the template's settings";
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page_, 4006)));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page_, 4007)));
  t.plate.gap = 7;  // changed while the template is in use
  ASSERT_TRUE(AutomationClick(page_, 4004));
  EXPECT_DOUBLE_EQ(t.plate.gap, 5) << "the place's own settings came back";
  EXPECT_DOUBLE_EQ(t.plateTemplate.gap, 7) << "the template took what was current";
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page_, 4007)));
  ASSERT_TRUE(AutomationClick(page_, 4007));
  EXPECT_DOUBLE_EQ(t.plate.gap, 7);
  t.plate.gap = 3;
  ASSERT_TRUE(AutomationClick(page_, 4006));
  EXPECT_DOUBLE_EQ(t.plateTemplate.gap, 3);
}


// A place's own plate settings do not follow the designer to the next place: the copy
// that own settings bring back is taken from what stands at the place the dialog reads.
TEST_F(PlateCutoutPage, OwnPlateSettingsOfOnePlaceDoNotComeBackAtTheNext) {
  cableentry::GlandTableState& t = cableentry::GlandTable();
  int32_t on = 1;
  std::memcpy(t.plate.unused6 + 8, &on, sizeof on);
  t.plate.gap = 12;  // the first place's own settings
  t.plateTemplate = t.plate;
  t.plateTemplate.gap = 9;
  const int32_t off = 0;
  std::memcpy(t.plateTemplate.unused6 + 8, &off, sizeof off);
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(AutomationClick(page_, 4005));
  DestroyWindow(page_);
  page_ = nullptr;
  // The next place: nothing of its own stands, it opens on the template.
  t.plate = t.plateTemplate;
  t.placedPlate = t.plate;
  t.planPlaced = false;
  cableentry::PlacedObjectsLoad(nullptr);
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(AutomationClick(page_, 4004));
  EXPECT_DOUBLE_EQ(t.plate.gap, 9) << "the first place's own settings came back at the second";
}

// The table page's own settings switched on and off leave the placed table's settings
// alone, which the state texts compare with; back on, the own settings return.
TEST_F(PlateCutoutPage, TheTablesOwnSettingsLeaveThePlacedSettingsAlone) {
  ASSERT_EQ(cableentry::CableEntryListAlloc(), 0);
  ASSERT_EQ(cableentry::GlandTableRowsAlloc(), 0);
  cableentry::GlandTableState& t = cableentry::GlandTable();
  cableentry::GlandTableSettingsDefault(t.current);
  t.current.ownSettings = 0;
  t.current.headHeight = 5;
  t.templateSettings = t.current;
  t.placed = t.current;
  t.placed.ownSettings = 1;
  t.placed.headHeight = 11;
  cableentry::PlacedObjectsLoad(nullptr);  // as the dialog reads the place's data
  owner_ = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 900, 500, nullptr, nullptr, nullptr, nullptr);
  page_ = CreateDialogParamA(resources_, "Tomszelence_III_Box", owner_, cableentry::GlandTableSettingsDlgProc, 0);
  ASSERT_NE(page_, nullptr);
  ASSERT_TRUE(AutomationClick(page_, 4004));
  EXPECT_DOUBLE_EQ(t.current.headHeight, 11) << "the placed table's settings";
  t.current.headHeight = 9;  // the place's own settings edited
  ASSERT_TRUE(AutomationClick(page_, 4005));
  EXPECT_DOUBLE_EQ(t.current.headHeight, 5) << "the template";
  EXPECT_DOUBLE_EQ(t.placed.headHeight, 11) << "what stands is not what was edited";
  ASSERT_TRUE(AutomationClick(page_, 4004));
  EXPECT_DOUBLE_EQ(t.current.headHeight, 9) << "the own settings return";
  EXPECT_DOUBLE_EQ(t.placed.headHeight, 11);
  cableentry::CableEntryListFree();
}

// The table page's go-to button leads to the page of the table's current part, where
// the part becomes the table's placement, and the page tool bar follows.
TEST_F(PlateCutoutPage, TheTablesGoToButtonLeadsToTheCurrentPartsPage) {
  ASSERT_EQ(cableentry::CableEntryListAlloc(), 0);
  ASSERT_EQ(cableentry::GlandTableRowsAlloc(), 0);
  cableentry::GlandTableState& t = cableentry::GlandTable();
  cableentry::GlandTableSettingsDefault(t.current);
  t.tablePlaced = true;
  t.tablePage = 2;
  cableentry::PlacedGlandTablePart first{}, second{};
  first.page = 2;
  second.page = 3;
  second.index = 1;
  second.x = 40;
  t.placedParts = {first, second};
  t.currentPart = 1;
  CurrentFieldState().pageNumber = 1;
  static int toolbars;
  toolbars = 0;
  ProjectServiceProcs& services = ProjectServices();
  const auto keptToolbar = services.setPageToolbarButtons;
  services.setPageToolbarButtons = [] { ++toolbars; };
  owner_ = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 900, 500, nullptr, nullptr, nullptr, nullptr);
  page_ = CreateDialogParamA(resources_, "Tomszelence_III_Box", owner_, cableentry::GlandTableSettingsDlgProc, 0);
  ASSERT_NE(page_, nullptr);
  HWND button = GetDlgItem(page_, 10504);
  EXPECT_TRUE(IsWindowEnabled(button));
  EXPECT_NE(Text(10504).find('3'), std::string::npos) << "the current part's page: " << Text(10504);
  AutomationLogClear();
  ASSERT_TRUE(AutomationClick(page_, 10504));
  EXPECT_EQ(CurrentFieldState().pageNumber, 3);
  EXPECT_EQ(t.tablePage, 3);
  EXPECT_DOUBLE_EQ(t.tableX, 40);
  EXPECT_EQ(toolbars, 1) << "the page tool bar";
  EXPECT_FALSE(IsWindowEnabled(button));
  EXPECT_EQ(Text(10504), cp1250::ToUtf8(ModuleString(1545).c_str()));
  EXPECT_EQ(Beeps(), 0);
  services.setPageToolbarButtons = keptToolbar;
  t.tablePlaced = false;
  t.placedParts.clear();
  t.tablePage = 0;
  cableentry::CableEntryListFree();
}

// The size and margin pictures come from the electrical library's resources: green
// arrows where the value may be edited, plain ones where the cabinet fixes it.
TEST_F(PlateCutoutPage, TheSizeAndMarginPicturesFollowWhatMayBeEdited) {
  char path[4096];
  ASSERT_GT(PlatformWindowsPath(TARVO_BUILD_ROOT "/TarvoWin32/Volmark/VolmarkMainRc.dll", path, sizeof path), 0u);
  HMODULE electrical = LoadLibraryA(path);
  ASSERT_NE(electrical, nullptr);
  ell_->ResourceInstance = electrical;
  // A picture's colour in the middle of its arrow row tells green from plain.
  const auto greenAt = [&](int id) {
    const auto bitmap = reinterpret_cast<HBITMAP>(SendDlgItemMessageA(page_, id, STM_GETIMAGE, IMAGE_BITMAP, 0));
    if (!bitmap) return -1;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    int green = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 24; ++x) {
        const COLORREF c = GetPixel(dc, x, y);
        green += GetGValue(c) > 120 && GetRValue(c) < 80 && GetBValue(c) < 80;
      }
    SelectObject(dc, old);
    DeleteDC(dc);
    return green;
  };
  cableentry::GlandTable().plate.locks = 2;  // the margins fixed, the size free
  ASSERT_NE(Open(), nullptr);
  EXPECT_NE(SendDlgItemMessageA(page_, 1701, STM_GETIMAGE, IMAGE_BITMAP, 0), 0) << "the sizes' picture";
  for (int id : {1665, 1666}) EXPECT_GT(greenAt(id), 0) << id;
  for (int id : {20010, 20011, 20012, 20013}) EXPECT_EQ(greenAt(id), 0) << id;
  DestroyWindow(page_);
  page_ = nullptr;
  ell_->ResourceInstance = nullptr;
  FreeLibrary(electrical);
}

// The plan's page reached from the plate page highlights the plan there, and the table
// part standing on the same page with it.
TEST_F(PlateCutoutPage, TheGoToButtonHighlightsThePlanOnItsPage) {
  cableentry::GlandTableState& t = cableentry::GlandTable();
  t.planPlaced = true;
  t.planPage = 2;
  t.planAddress = 0;
  CurrentFieldState().pageNumber = 1;
  ApplDllVezMu* host = &BaseHostInstall();
  SetHighLightElemAdress(0);
  host->CommandRedrawHook = nullptr;
  ASSERT_NE(Open(), nullptr);
  t.planAddress = 8;
  ASSERT_TRUE(AutomationClick(page_, 10504));
  EXPECT_EQ(CurrentFieldState().pageNumber, 2);
  EXPECT_TRUE(host->CommandRedrawHook == HighLightElemRedrawHook) << "nothing highlighted on the plan's page";
  SetHighLightElemAdress(0);
  host->CommandRedrawHook = nullptr;
  t.planPlaced = false;
  t.planPage = 0;
  t.planAddress = 0;
}

// Drawn again in place, the table and the plan leave no redraw hook of the module that
// would draw over them.
TEST_F(PlateCutoutPage, RegeneratingInPlaceClearsTheModulesRedrawHook) {
  cableentry::GlandTableState& t = cableentry::GlandTable();
  // The module's host record, its redraw hook left on by the highlight.
  ApplDllVezMu* host = &BaseHostInstall();
  ModuleGlobalsRecord().host = host;
  struct HostGone {
    ~HostGone() { ModuleGlobalsRecord().host = nullptr; }
  } gone;
  host->CommandRedrawHook = HighLightElemRedrawHook;
  t.placeByPointing = false;
  t.tablePlaced = true;
  t.planPlaced = false;
  t.placedParts.clear();
  EXPECT_EQ(cableentry::GlandTablePlaceCommand(), 0) << "nothing left to point at";
  EXPECT_EQ(host->CommandRedrawHook, nullptr);
  t.tablePlaced = false;
}

// Made larger, the table and plate pages' previews take the room, and what stands under
// a preview follows the bottom edge instead of being covered; the plate page's size and
// margin controls go towards the edges.
TEST_F(PlateCutoutPage, ThePreviewGrowsAndTheRowUnderItFollowsTheBottom) {
  owner_ = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 1200, 800, nullptr, nullptr, nullptr, nullptr);
  HWND tab = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE, 0, 0, 900, 500, owner_, nullptr,
                             nullptr, nullptr);
  ASSERT_NE(tab, nullptr);
  const auto rect = [](HWND page, int id) {
    RECT r{};
    GetWindowRect(GetDlgItem(page, id), &r);
    return r;
  };
  for (int number : {2, 3}) {
    HWND page = cableentry::CableEntryPageCreate(tab, number);
    ASSERT_NE(page, nullptr) << number;
    RECT size{};
    GetClientRect(page, &size);
    const RECT goFirst = rect(page, 10504), previewFirst = rect(page, 1673);
    std::vector<RECT> placed;
    for (int id : {20010, 32104, 20011, 20013, 32102, 4003}) placed.push_back(rect(page, id));
    cableentry::CableEntryPageLayout(page, size.right + 200, size.bottom + 100);
    const RECT preview = rect(page, 1673), go = rect(page, 10504);
    EXPECT_EQ(preview.bottom - previewFirst.bottom, 100) << number;
    EXPECT_EQ(go.top - goFirst.top, 100) << number << ": the go-to button follows the bottom";
    EXPECT_EQ(go.left, goFirst.left) << number << ": in the lower left";
    const std::vector<int> under = number == 2 ? std::vector<int>{10504, 1823, 12006} : std::vector<int>{10504, 4103};
    for (int id : under) EXPECT_GE(rect(page, id).top, preview.bottom) << number << ": " << id << " is not covered";
    if (number == 3) {
      // The margins' row reaches the right edge with its last group, the first stays.
      EXPECT_EQ(rect(page, 20010).left - placed[0].left, 200) << "the right margin's picture";
      EXPECT_EQ(rect(page, 32104).left - placed[1].left, 200) << "and its edit";
      EXPECT_EQ(rect(page, 20011).left, placed[2].left) << "the top margin stays at the left";
      const int bottom = rect(page, 20013).left - placed[3].left;
      EXPECT_GT(bottom, 0);
      EXPECT_LT(bottom, 200);
      EXPECT_EQ(rect(page, 32102).left - placed[4].left, bottom) << "an edit goes with its picture";
      EXPECT_EQ(rect(page, 4003).left - placed[5].left, 200) << "the placement radios go right";
    }
    DestroyWindow(page);
  }
}

}  // namespace

// A typed cabinet gives the plate its size: the gland plate lies across the cabinet's
// width (record 2451), the record's width at offset 338 that the shell's plan draws
// across, and runs back along its depth (record 2339), the height at 346.
TEST_F(PlateCutoutPage, ATypedCabinetGivesThePlateItsWidthAndDepth) {
  uint8_t* cabinet = reinterpret_cast<uint8_t*>(&PlaceAparats().entries[0]);
  const int16_t type = 3;
  const double depth = 1200, width = 750;
  std::memcpy(cabinet + 2, &type, sizeof type);        // record 2149
  std::memcpy(cabinet + 192, &depth, sizeof depth);    // record 2339
  std::memcpy(cabinet + 304, &width, sizeof width);    // record 2451
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(AutomationClick(page_, 4004));
  EXPECT_EQ(cableentry::GlandTable().plate.locks & 1, 1);
  EXPECT_DOUBLE_EQ(cableentry::GlandTable().plate.width, 750);
  EXPECT_DOUBLE_EQ(cableentry::GlandTable().plate.height, 1200);
  EXPECT_EQ(Text(32405), "750.00mm") << "the plate width";
  EXPECT_EQ(Text(32133), "750.00mm");
  EXPECT_EQ(Text(32406), "1200.00mm") << "the plate height";
  EXPECT_EQ(Text(32131), "1200.00mm");
}

// The views list's front view row: the grey "no cabinet type" row follows the cabinet's
// type number, not a type text left behind; a typed cabinet's row shows its placement and,
// with the cabinet's mark byte (record 2471) set, the "*" after it.
// A cabinet with two side views and no view for its plate plan: the page gives the plan a
// third view of its own after them, leaves the two named as they were, and marks the
// plan's row, the last one.
TEST_F(PlateCutoutPage, ThePlansOwnViewFollowsTheSideViewsAndKeepsTheirNames) {
  uint8_t* layout = PlaceAparats().layout;
  std::memset(layout, 0, 2043);
  layout[0] = 2;  // record 8: two side views in slots 1 and 2 of 157 bytes from record 9
  std::strcpy(reinterpret_cast<char*>(layout + 1 + 157), "A oldal");
  std::strcpy(reinterpret_cast<char*>(layout + 1 + 2 * 157), "B oldal");
  ASSERT_NE(Open(), nullptr);
  EXPECT_STREQ(reinterpret_cast<const char*>(layout + 1 + 157), "A oldal");
  EXPECT_STREQ(reinterpret_cast<const char*>(layout + 1 + 2 * 157), "B oldal");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(layout + 1 + 3 * 157)),
            cp1250::FromUtf8("Lemez kivágásterv elhelyezéséhez --->"));
  EXPECT_EQ(layout[0], 3);
  EXPECT_EQ(layout[2042], 12) << "the plan's view is the last one";
  EXPECT_EQ(cableentry::CabinetPlanView(), 3);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP surface = CreateCompatibleBitmap(screen, 560, 16);
  HGDIOBJ old = SelectObject(dc, surface);
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_LISTVIEW;
  item.CtlID = 10201;
  item.hDC = dc;
  item.rcItem = RECT{0, 0, 560, 16};
  for (UINT row : {2u, 3u}) {
    item.itemID = row;
    SendMessageA(page_, WM_DRAWITEM, 10201, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(GetPixel(dc, 555, 1) == static_cast<COLORREF>(0xE2F6E2), row == 3) << "row " << row;
  }
  SelectObject(dc, old);
  DeleteObject(surface);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
}

TEST_F(PlateCutoutPage, TheFrontViewRowFollowsTheTypeNumberAndShowsTheCabinetsMark) {
  PlaceAparatEntry& cabinet = PlaceAparats().entries[0];
  uint8_t* bytes = reinterpret_cast<uint8_t*>(&cabinet);
  std::snprintf(cabinet.typeText, sizeof cabinet.typeText, "%s", "AE 1060");
  cabinet.typeElement = 0;  // record 2149: no type
  cabinet.page = 3;
  cabinet.x = 100;
  cabinet.y = 50;
  bytes[324] = 0;  // record 2471
  ASSERT_NE(Open(), nullptr);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP surface = CreateCompatibleBitmap(screen, 560, 16);
  HGDIOBJ old = SelectObject(dc, surface);
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_LISTVIEW;
  item.CtlID = 10201;
  item.itemID = 0;
  item.hDC = dc;
  item.rcItem = RECT{0, 0, 560, 16};
  const auto paint = [&] { SendMessageA(page_, WM_DRAWITEM, 10201, reinterpret_cast<LPARAM>(&item)); };
  // The ink of the placement column (x 206 to 406) on the row's background.
  const auto placementInk = [&] {
    const COLORREF back = GetPixel(dc, 555, 1);
    int ink = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 206; x < 406; ++x) ink += GetPixel(dc, x, y) != back;
    return ink;
  };
  paint();
  EXPECT_EQ(GetPixel(dc, 555, 1), static_cast<COLORREF>(0xC0C0C0)) << "a cabinet without a type number";
  cabinet.typeElement = 4;
  cabinet.typeText[0] = '\0';
  paint();
  EXPECT_EQ(GetPixel(dc, 555, 1), GetSysColor(COLOR_WINDOW)) << "a typed cabinet, whatever its type text";
  const int plain = placementInk();
  EXPECT_GT(plain, 0) << "the cabinet's placement";
  bytes[324] = 1;
  paint();
  EXPECT_GT(placementInk(), plain) << "the cabinet's mark after its placement";
  SelectObject(dc, old);
  DeleteObject(surface);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
}

// The gland table page of the cable entry dialog on its own template from the module's
// resource library: the row heights, the column blocks and widths with their limits and
// beeps, the attribute and template buttons, the factory settings, the height the
// preview builds the table for, and the parts selector's rows.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_host.h"
#include "cableentry/cable_entry_dialog.h"
#include "cableentry/cable_entry_list.h"
#include "cable_entry_page_fixture.h"
#include "cp1250.h"
#include "frame/frame_tools.h"
#include "frame/module_shell.h"
#include "cableentry/gland_table.h"
#include "highlight.h"
#include "layout_resources.h"
#include "platform_paths.h"
#include "sample_place_fixture.h"
#include "stores/project_services.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

class GlandTablePage : public CableEntryPageTest {
 protected:
  void SetUp() override {
    CableEntryPageTest::SetUp();
    ASSERT_EQ(cableentry::CableEntryListAlloc(), 0);
    ASSERT_EQ(cableentry::GlandTableRowsAlloc(), 0);
    cableentry::GlandTableState& t = cableentry::GlandTable();
    cableentry::GlandTableSettingsDefault(t.current);
    t.templateSettings = t.current;
    t.placed = t.current;
    t.tablePlaced = false;
    t.placedParts.clear();
    t.parts.clear();
    t.currentPart = 0;
    CurrentFieldState().pageNumber = 1;
  }
  void TearDown() override {
    if (page_) DestroyWindow(page_);
    page_ = nullptr;
    cableentry::GlandTable().tablePlaced = false;
    cableentry::GlandTable().placedParts.clear();
    cableentry::GlandTable().parts.clear();
    cableentry::CableEntryStateRelease(0);
    cableentry::CableEntryListFree();
    CableEntryPageTest::TearDown();
  }
  HWND Open() { return CableEntryPageTest::Open("Tomszelence_III_Box", cableentry::GlandTableSettingsDlgProc); }
  bool Enabled(int id) { return IsWindowEnabled(GetDlgItem(page_, id)) != 0; }
};

TEST_F(GlandTablePage, ARowHeightIsTypedWithinItsLimitsAndStepped) {
  ASSERT_NE(Open(), nullptr);
  cableentry::GlandTableSettings& s = cableentry::GlandTable().current;
  const struct {
    int edit;
    double cableentry::GlandTableSettings::*value;
    const char* typed;
    double kept, left;
    int typingBeeps, leavingBeeps;
  } cases[] = {
      {12024, &cableentry::GlandTableSettings::headHeight, "0.5", 1, 2, 1, 1},
      {12027, &cableentry::GlandTableSettings::rowHeight, "0.5", 1, 2, 1, 1},
      {12027, &cableentry::GlandTableSettings::rowHeight, "45", 45, 30, 0, 1},
      {12024, &cableentry::GlandTableSettings::headHeight, "7.5", 7.5, 7.5, 0, 0},
  };
  for (const auto& c : cases) {
    AutomationLogClear();
    ASSERT_TRUE(AutomationSetText(page_, c.edit, c.typed));
    EXPECT_DOUBLE_EQ(PackedGet(s, c.value), c.kept) << c.edit << " typed " << c.typed;
    EXPECT_EQ(Beeps(), c.typingBeeps) << c.edit << " typed " << c.typed;
    if (c.kept == 1) {
      EXPECT_NE(Text(c.edit).find("1.00"), std::string::npos) << Text(c.edit);
    }
    Leave(c.edit);
    EXPECT_DOUBLE_EQ(PackedGet(s, c.value), c.left) << c.edit << " left at " << c.typed;
    EXPECT_EQ(Beeps(), c.typingBeeps + c.leavingBeeps) << c.edit << " " << c.typed;
    char shown[16];
    std::snprintf(shown, sizeof shown, "%6.2f", c.left);
    EXPECT_EQ(Text(c.edit).rfind(shown, 0), 0u) << Text(c.edit);
  }
  // Half a unit a step; a step out of 2-30 only beeps.
  s.rowHeight = 29.5;
  AutomationLogClear();
  Press(12028);
  EXPECT_DOUBLE_EQ(s.rowHeight, 30);
  Press(12028);
  EXPECT_DOUBLE_EQ(s.rowHeight, 30);
  EXPECT_EQ(Beeps(), 1);
  EXPECT_FALSE(Enabled(12028)) << "up at 30";
  s.headHeight = 2;
  Press(12026);
  EXPECT_DOUBLE_EQ(s.headHeight, 2);
  EXPECT_EQ(Beeps(), 2);
  Press(12025);
  EXPECT_DOUBLE_EQ(s.headHeight, 2.5);
  EXPECT_TRUE(Enabled(12026));
}

TEST_F(GlandTablePage, TheBlockCountIsFixedWithinOneToThree) {
  ASSERT_NE(Open(), nullptr);
  cableentry::GlandTableSettings& s = cableentry::GlandTable().current;
  EXPECT_FALSE(Enabled(12011)) << "the count follows the page by default";
  ASSERT_TRUE(AutomationClick(page_, 12010));
  EXPECT_EQ(s.blocksAuto, 0);
  EXPECT_TRUE(Enabled(12011));
  AutomationLogClear();
  ASSERT_TRUE(AutomationSetText(page_, 12011, "5"));
  EXPECT_EQ(s.blockCount, 3);
  EXPECT_EQ(Text(12011), "3");
  EXPECT_EQ(Beeps(), 1);
  Press(12012);
  EXPECT_EQ(s.blockCount, 3);
  EXPECT_EQ(Beeps(), 2) << "up at 3";
  Press(12013);
  EXPECT_EQ(s.blockCount, 2);
  ASSERT_TRUE(AutomationClick(page_, 12009));
  EXPECT_EQ(s.blocksAuto, 1);
  EXPECT_FALSE(Enabled(12011));
  EXPECT_FALSE(Enabled(12012));
}

TEST_F(GlandTablePage, AColumnWidthIsEditedOnlyWhileWidthsAreFixedAndTheColumnShown) {
  ASSERT_NE(Open(), nullptr);
  cableentry::GlandTableSettings& s = cableentry::GlandTable().current;
  // Column 2 (the cable designation): its edit 32206, up 32306, down 32406.
  EXPECT_EQ(Text(32206), "-") << "widths follow the texts";
  EXPECT_FALSE(Enabled(32206));
  ASSERT_TRUE(AutomationClick(page_, 12015));
  EXPECT_EQ(s.widthsAuto, 0);
  EXPECT_TRUE(Enabled(32206));
  EXPECT_EQ(Text(32206).rfind(" 26.00", 0), 0u) << Text(32206);
  AutomationLogClear();
  ASSERT_TRUE(AutomationSetText(page_, 32206, "-"));
  EXPECT_DOUBLE_EQ(s.columns[2].width, 26) << "a minus sign alone is not a value";
  ASSERT_TRUE(AutomationSetText(page_, 32206, "3"));
  EXPECT_DOUBLE_EQ(s.columns[2].width, 3) << "kept while typing";
  EXPECT_EQ(Beeps(), 0);
  Leave(32206);
  EXPECT_DOUBLE_EQ(s.columns[2].width, 5);
  EXPECT_EQ(Beeps(), 1);
  EXPECT_FALSE(Enabled(32406)) << "down at 5";
  Press(32306);
  EXPECT_DOUBLE_EQ(s.columns[2].width, 5.5);
  ASSERT_TRUE(AutomationSetText(page_, 32206, "500"));
  Leave(32206);
  EXPECT_DOUBLE_EQ(s.columns[2].width, 120);
  EXPECT_EQ(Beeps(), 2);
  // A column left out has no width to edit.
  ASSERT_TRUE(AutomationClick(page_, 32105));
  EXPECT_EQ(s.columns[2].shown, 0);
  EXPECT_EQ(Text(32206), "-");
  EXPECT_FALSE(Enabled(32306));
}

int LineAndTextAnswer(HWND box, const char*, void*) {
  AutomationClick(box, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

// The head and data texts keep their own alignment after the text attribute dialog,
// the lines take the line attribute dialog's choice.
TEST_F(GlandTablePage, TheAttributeButtonsOpenTheGraphicBasesDialogs) {
  char path[4096];
  ASSERT_GT(PlatformWindowsPath(TARVO_BUILD_ROOT "/TarvoWin32/Drawcore32Rc.dll", path, sizeof path), 0u);
  HMODULE base = LoadLibraryA(path);
  ASSERT_NE(base, nullptr);
  ApplDllVezMu* host = &BaseHostInstall();
  const HINSTANCE kept = host->BaseResourceInstance;
  host->BaseResourceInstance = base;
  cableentry::GlandTableSettings& s = cableentry::GlandTable().current;
  s.headText.alignment = 0;
  s.dataText.alignment = 0;
  ASSERT_NE(Open(), nullptr);
  AutomationAnswerDialog("SetTextAttribBox", LineAndTextAnswer, nullptr);
  AutomationAnswerDialog("SetLineAttribBox", LineAndTextAnswer, nullptr);
  Press(12021);
  Press(12022);
  Press(12020);
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "SetTextAttribBox", 0), 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "SetLineAttribBox", 0), 0);
  EXPECT_EQ(s.headText.alignment, 4);
  EXPECT_EQ(s.dataText.alignment, 3);
  host->BaseResourceInstance = kept;
  FreeLibrary(base);
}

TEST_F(GlandTablePage, TheTemplateButtonsWorkOnlyOnTheOwnSettings) {
  cableentry::GlandTableState& t = cableentry::GlandTable();
  ASSERT_NE(Open(), nullptr);
  for (int id : {4006, 4007})
    EXPECT_NE(SendDlgItemMessageA(page_, id, BM_GETIMAGE, IMAGE_ICON, 0), 0) << id << " has no icon";
  EXPECT_FALSE(Enabled(4006));
  AutomationLogClear();
  Press(4006);
  EXPECT_EQ(Beeps(), 1);
  t.ownCopy = t.current;
  t.ownCopy.headHeight = 11;
  ASSERT_TRUE(AutomationClick(page_, 4004));
  EXPECT_TRUE(Enabled(4006));
  EXPECT_TRUE(Enabled(4007));
  Press(4006);
  EXPECT_DOUBLE_EQ(t.templateSettings.headHeight, 11) << "the own settings stored as the template";
  t.current.headHeight = 6;
  Press(4007);
  EXPECT_DOUBLE_EQ(t.current.headHeight, 11) << "the template taken back";
  EXPECT_EQ(t.current.ownSettings, 1);
}

TEST_F(GlandTablePage, TheFactorySettingsDrawTheDataLinesInColourOne) {
  cableentry::GlandTableState& t = cableentry::GlandTable();
  t.current.dataLine = LineAttrib{3, 3, 3};
  ASSERT_NE(Open(), nullptr);
  Press(4001);
  const LineAttrib data = t.current.dataLine, head = t.current.headLine;
  EXPECT_EQ(data.lineType, 0);
  EXPECT_EQ(data.color, 1);
  EXPECT_EQ(data.width, 1);
  EXPECT_EQ(head.color, 0);
  EXPECT_EQ(head.width, 4);
}

// A table that does not begin on the first page has a later page's extra height for
// its rows, whether or not it is divided.
TEST_F(GlandTablePage, TheUndividedTableIsBuiltForTheHeightOfItsFirstPage) {
  cableentry::GlandTableState& t = cableentry::GlandTable();
  const struct {
    int32_t page;
    double height;
  } cases[] = {{1, t.firstHeight}, {2, t.firstHeight + t.nextHeight}};
  for (const auto& c : cases) {
    CurrentFieldState().pageNumber = c.page;
    ASSERT_NE(Open(), nullptr);
    EXPECT_DOUBLE_EQ(t.tableAvailable, c.height) << "page " << c.page;
    DestroyWindow(page_);
    DestroyWindow(owner_);
    page_ = owner_ = nullptr;
  }
}

// The module's own "Select" strip holds a picture for a part standing as it was built
// (cell 7), not an empty cell.
TEST_F(GlandTablePage, TheStripHasAPictureForAPartStandingAsBuilt) {
  HBITMAP strip = LoadBitmapA(resources_, "Select");
  ASSERT_NE(strip, nullptr);
  BITMAP info{};
  ASSERT_NE(GetObjectA(strip, sizeof info, &info), 0);
  const int side = info.bmHeight;
  ASSERT_GE(info.bmWidth, 8 * side);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, strip);
  const COLORREF corner = GetPixel(dc, 7 * side, 0);
  int others = 0;
  for (int y = 0; y < side; ++y)
    for (int x = 7 * side; x < 8 * side; ++x) others += GetPixel(dc, x, y) != corner;
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(strip);
  EXPECT_GT(others, side) << "cell 7 is drawn";
}

// The module's own "Select" strip, drawn by the parts selector as the command loads it:
// each state shows its own picture (a dashed outline for a part not placed, the green
// tick for one standing as built, the yellow warning triangle for one that differs),
// and cell 4 is the lamp of a switched-on device in the table application list. The
// module library's shared strip holds a small panel, a box and a name tag there.
TEST_F(GlandTablePage, TheModulesOwnStripShowsEachStateItsPicture) {
  ASSERT_NE(Open(), nullptr);
  ImageStrip& strip = ModuleImageStrip();
  const ImageStrip kept = strip;
  strip = ImageStrip{nullptr, 0};
  ASSERT_TRUE(ModuleImageStripLoad(resources_, "Select"));
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP surface = CreateCompatibleBitmap(screen, 400, 16);
  HGDIOBJ old = SelectObject(dc, surface);
  cableentry::GlandTablePartEntry part{};
  part.page = 2;
  cableentry::GlandTable().parts = {part};
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_COMBOBOX;
  item.CtlID = cableentry::kGlandPartCombo;
  item.itemData = 1;
  item.hDC = dc;
  item.rcItem = RECT{0, 0, 400, 16};
  const COLORREF shade = RGB(96, 96, 96), tick = RGB(0, 128, 0), warning = RGB(255, 220, 0);
  // The picture starts one pixel in: a pixel of each picture that no other one has there.
  const struct {
    uint8_t state;
    int x, y;
    COLORREF colour;
    const char* what;
  } cases[] = {{0, 4, 2, shade, "a part not placed"},
               {3, 4, 2, shade, "a part of an unknown state counts as not placed"},
               {1, 7, 11, tick, "a part standing as built"},
               {2, 6, 12, warning, "a part standing that differs"}};
  for (const auto& c : cases) {
    cableentry::GlandTable().parts[0].state = c.state;
    SendMessageA(page_, WM_DRAWITEM, cableentry::kGlandPartCombo, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(GetPixel(dc, c.x, c.y), c.colour) << c.what;
    for (const auto& other : cases) {
      if (other.colour == c.colour) continue;
      EXPECT_NE(GetPixel(dc, other.x, other.y), other.colour) << c.what;
    }
  }
  DrawImageStripCell(dc, 0, 0, 0, 16, 4);
  EXPECT_EQ(GetPixel(dc, 7, 8), RGB(0, 200, 0)) << "the lamp of a switched-on device";
  SelectObject(dc, old);
  DeleteObject(surface);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  ModuleImageStripRelease();
  strip = kept;
}

// The selector's row of a part standing on page 4: its state picture from the module's
// picture strip at the left, the long row text reaching far right, the grey of a focused row.
TEST_F(GlandTablePage, APartsRowShowsItsStatePictureAndRowsOnGrey) {
  cableentry::GlandTableState& t = cableentry::GlandTable();
  cableentry::GlandTablePartEntry part{};
  part.page = 4;
  part.state = 1;
  part.first = 0;
  part.last = 11;
  ASSERT_NE(Open(), nullptr);
  t.parts = {part, part};
  HDC screen = GetDC(nullptr);
  // A strip of ten cells, each of a colour of its own, in place of the "Select" strip
  // the command loads: the cell copied tells which picture was drawn.
  const auto cellColour = [](int i) { return RGB(20 * i, 255 - 20 * i, 100); };
  HDC source = CreateCompatibleDC(screen);
  HBITMAP select = CreateCompatibleBitmap(screen, 160, 16);
  HGDIOBJ oldSource = SelectObject(source, select);
  for (int i = 0; i < 10; ++i) {
    HBRUSH brush = CreateSolidBrush(cellColour(i));
    const RECT cell{16 * i, 0, 16 * i + 16, 16};
    FillRect(source, &cell, brush);
    DeleteObject(brush);
  }
  SelectObject(source, oldSource);
  ImageStrip& strip = ModuleImageStrip();
  const ImageStrip kept = strip;
  strip = ImageStrip{select, 16};
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP surface = CreateCompatibleBitmap(screen, 400, 16);
  HGDIOBJ old = SelectObject(dc, surface);
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_COMBOBOX;
  item.CtlID = cableentry::kGlandPartCombo;
  item.itemID = 0;
  item.itemData = 1;
  item.itemState = ODS_FOCUS;
  item.hDC = dc;
  item.rcItem = RECT{0, 0, 400, 16};
  SendMessageA(page_, WM_DRAWITEM, cableentry::kGlandPartCombo, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(GetPixel(dc, 8, 8), cellColour(7)) << "the picture of a part showing its rows";
  t.parts[0].state = 2;
  SendMessageA(page_, WM_DRAWITEM, cableentry::kGlandPartCombo, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(GetPixel(dc, 8, 8), cellColour(9)) << "the picture of a part showing other rows";
  EXPECT_EQ(GetPixel(dc, 398, 1), static_cast<COLORREF>(0xC0C0C0)) << "the focused row's grey";
  int inkFarRight = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 200; x < 396; ++x) inkFarRight += GetPixel(dc, x, y) != static_cast<COLORREF>(0xC0C0C0);
  EXPECT_GT(inkFarRight, 0) << "the rows' text \"Táblázat sorok:1.-től - 12.-ig\" reaches past x 200";
  DeleteDC(source);
  SelectObject(dc, old);
  DeleteObject(surface);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  strip = kept;
  DeleteObject(select);
}

// Going to the table's page highlights the cut-out plan standing there with it.
TEST_F(GlandTablePage, TheGoToButtonHighlightsThePlanStandingWithTheTable) {
  cableentry::GlandTableState& t = cableentry::GlandTable();
  cableentry::PlacedGlandTablePart part{};
  part.page = 3;
  t.tablePlaced = true;
  t.placedParts = {part};
  t.planPlaced = true;
  t.planPage = 3;
  t.planAddress = 8;
  ApplDllVezMu* host = &BaseHostInstall();
  SetHighLightElemAdress(0);
  host->CommandRedrawHook = nullptr;
  ASSERT_NE(Open(), nullptr);
  AutomationLogClear();
  ASSERT_TRUE(AutomationClick(page_, 10504));
  EXPECT_EQ(CurrentFieldState().pageNumber, 3);
  EXPECT_TRUE(host->CommandRedrawHook == HighLightElemRedrawHook) << "the plan on the table's page is not highlighted";
  EXPECT_EQ(Beeps(), 0);
  SetHighLightElemAdress(0);
  host->CommandRedrawHook = nullptr;
  t.planPlaced = false;
  t.planPage = 0;
  t.planAddress = 0;
}

}  // namespace

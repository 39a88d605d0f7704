// The element tool window: the hover timer's arming, the search on its own thread over
// a copy of the drawing (which leaves the window thread's record walk and element work
// area alone and hands its result back by a posted WM_TIMER), the choice among the
// elements under the cursor and the dialog it opens.
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "../../render/tests/render_fixture.h"
#include "cp1250.h"
#include "db_elem.h"
#include "coordinates.h"
#include "designation.h"
#include "element_tool.h"
#include "identify.h"
#include "point_input.h"
#include "record_render.h"
#include "selection_lists.h"
#include "work_area_window.h"

namespace {

class ElementToolTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    std::strcpy(host_->InstallationRoot, "C:\\");
    UseUnitView();
    UseArialFont();
    BaseResourcesLoad();
    for (size_t i = 0; i < std::size(host_->DrawingSettingsRecord->Layers.States); ++i) host_->DrawingSettingsRecord->Layers.States[i] = 1;
    *PointInputStateRecord() = PointInputState{};
    host_->GorgetoKerekZoom = 0;
    host_->MouseModeBits = 0x40;
    host_->FindToolDelay = 8000;
    host_->ElementToolSearchState = 0;
    SetScreenDrawFlag(0);
  }
  void TearDown() override {
    ClearGrafikAreaTools();
    SetScreenDrawFlag(1);
    RenderTest::TearDown();
  }
  int32_t Append(uint8_t type) {
    SetWriteLayer(1);
    const int32_t at = get_record_adress(1001);
    EXPECT_EQ(record_write(type), 1);
    return at;
  }
  int32_t WriteLine(double x1, double y1, double x2, double y2) {
    LineAttrib a{0, 1, 0};
    const double points[4] = {x1, y1, x2, y2};
    SetLine(&a, 2, points);
    return Append(REC_POLYLINE);
  }
  int32_t WriteText(double x, double y, const char* text) {
    TextAttrib a{};
    a.height = 6;
    a.width = 4;
    const double position[2] = {x, y};
    SetText(&a, static_cast<int32_t>(std::strlen(text)), position, text);
    return Append(REC_TEXT);
  }
  int32_t WriteSymbol(double x, double y) {
    SymbolAttrib a{2, 1, 0, 1, 0, 20, 10};
    const double position[2] = {x, y};
    const double angle = 0;
    SetSymbol(&a, position, &angle);
    return Append(REC_SYMBOL);
  }
  // The pixel of a user point of the unit view (y grows upwards).
  static LPARAM PixelOf(double x, double y) {
    return MAKELPARAM(static_cast<int>(x), static_cast<int>(80 - y));
  }
  // Hover at a point and let the timer fire: the search starts on its thread.
  void HoverAndSearch(double x, double y) {
    ElemToolTimerArm(PixelOf(x, y));
    ElemToolTimer();
  }
  // The search thread's result message, as the window's queue receives it.
  bool WaitForResult() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    MSG msg;
    while (std::chrono::steady_clock::now() < until) {
      if (PeekMessageA(&msg, window_, WM_TIMER, WM_TIMER, PM_REMOVE) &&
          msg.wParam == WORK_AREA_ELEMENT_TOOL_TIMER)
        return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
  std::string ToolTitle() {
    // The tool is the one visible window that holds the attribute list 14001.
    char title[128] = {};
    EnumWindows([](HWND w, LPARAM out) -> BOOL {
      if (!IsWindowVisible(w) || !GetDlgItem(w, 14001)) return TRUE;
      GetWindowTextA(w, reinterpret_cast<char*>(out), 128);
      return FALSE;
    }, reinterpret_cast<LPARAM>(title));
    return title;
  }
};

TEST_F(ElementToolTest, TheSearchLeavesTheWindowThreadsRecordAndWorkAreaAlone) {
  const int32_t line = WriteLine(10, 40, 90, 40);
  const int32_t text = WriteText(45, 39, "Abc");
  // The window thread stands on the line with the line in its work area.
  ReadRecordAdress(line);
  const int32_t count = state().PointCount;
  const double firstX = state().PointList[0][0];

  HoverAndSearch(50, 40);
  EXPECT_EQ(host_->ElementToolSearchState, 1);
  // Meanwhile the window thread walks the drawing itself, as a redraw would.
  for (int i = 0; i < 200; ++i) {
    rewind_record();
    while (next_record(251, 1) != REC_TERMINATOR) {
    }
  }
  ReadRecordAdress(line);
  ASSERT_TRUE(WaitForResult());
  // The search has read nothing into the window thread's work area or cursor.
  EXPECT_EQ(get_record_adress(1002), line);
  EXPECT_EQ(+state().PointCount, count);
  EXPECT_EQ(+state().PointList[0][0], firstX);

  // The result reaches the window thread by the timer message: the text lying on the
  // line is the element found, read and shown.
  ElemToolTimer();
  EXPECT_EQ(host_->ElementToolSearchState, 2);
  EXPECT_EQ(GetIndentJel(), text);
  EXPECT_NE(host_->ElementToolWindow, nullptr);
  EXPECT_EQ(ToolTitle(), cp1250::FromUtf8("Szöveg"));
  ClearGrafikAreaTools();
  EXPECT_EQ(host_->ElementToolWindow, nullptr);
  EXPECT_EQ(host_->ElementToolSearchState, 0);
}

TEST_F(ElementToolTest, ASymbolInAGroupOpensTheToolForTheGroup) {
  const double frame[4] = {0, 0, 100, 80};
  const double reference[3] = {0, 0, 0};
  // The group is made from what the paste buffer holds.
  DrawingDataAdress(0);
  WriteSymbol(50, 40);
  DbElemHeaderReset();
  DbElemFrameSet(frame, reference);
  RecordsToDbElem(7);
  DbElemPlaceAtLayer(1);
  DrawingDataAdress(1);
  int32_t group = 0, symbol = 0;
  rewind_record();
  for (uint8_t t = next_record(252, 1); t; t = next_record(252, 1)) {
    if (t == REC_GROUP_START && !group) group = get_record_adress(1002);
    if (t == REC_SYMBOL && !symbol) symbol = get_record_adress(1002);
  }
  ASSERT_GT(group, 0);
  HoverAndSearch(52, 41);
  ASSERT_TRUE(WaitForResult());
  ElemToolTimer();
  EXPECT_EQ(GetIndentJel(), group);
  EXPECT_EQ(GetIndentJelInDb(), symbol);
  EXPECT_EQ(ToolTitle(), cp1250::FromUtf8("Elemcsoport"));
  // The group drawn highlighted, its start is the current record again for the lists.
  EXPECT_EQ(get_record_adress(1002), group);
}

// A symbol of kind 1 has its own title; string 60 stays the status line's label.
TEST_F(ElementToolTest, ASymbolOfKindOneIsTitledAsASymbol) {
  SymbolAttrib a{2, 1, 0, 1, 0, 20, 10};
  const double position[2] = {50, 40};
  const double angle = 0;
  SetSymbol(&a, position, &angle);
  const int32_t symbol = Append(REC_POINT_SYMBOL);
  HoverAndSearch(50, 40);
  ASSERT_TRUE(WaitForResult());
  ElemToolTimer();
  EXPECT_EQ(GetIndentJel(), symbol);
  EXPECT_EQ(ToolTitle(), cp1250::FromUtf8("Szimbólum (1)"));
  ClearGrafikAreaTools();
  char label[32] = {};
  LoadStringA(static_cast<HINSTANCE>(host_->BaseResourceInstance), 60, label, sizeof label);
  EXPECT_STREQ(label, cp1250::FromUtf8("Utolsó pont:").c_str());
}

TEST_F(ElementToolTest, NothingUnderTheCursorShowsNothing) {
  WriteLine(10, 10, 90, 10);
  HoverAndSearch(50, 60);
  ASSERT_TRUE(WaitForResult());
  ElemToolTimer();
  EXPECT_EQ(host_->ElementToolSearchState, 0);
  EXPECT_EQ(host_->ElementToolWindow, nullptr);
}

TEST_F(ElementToolTest, AResultArrivingAfterTheToolWasClosedIsNotShown) {
  WriteLine(10, 40, 90, 40);
  HoverAndSearch(50, 40);
  ClearGrafikAreaTools();
  // Whether or not the stopped search still posts, nothing comes up.
  WaitForResult();
  host_->ElementToolSearchState = 1;
  ElemToolTimer();
  EXPECT_EQ(host_->ElementToolWindow, nullptr);
}

// The hover point is armed inside the work area, borders included, and a move to the
// same pixel leaves the tool (and a search under way) alone; a move elsewhere closes it.
TEST_F(ElementToolTest, ArmingFollowsTheWorkAreaAndThePixel) {
  struct Case {
    int x, y;
    bool armed;
  } cases[] = {{50, 40, true}, {100, 80, true}, {0, 0, true}, {101, 40, false}, {50, 81, false}};
  for (const Case& c : cases) {
    ClearGrafikAreaTools();
    ElemToolTimerArm(MAKELPARAM(c.x, c.y));
    host_->ElementToolSearchState = 1;
    ElemToolTimerArm(MAKELPARAM(c.x, c.y));
    EXPECT_EQ(host_->ElementToolSearchState, c.armed ? 1 : 0) << c.x << "," << c.y;
  }
  // Without the hover option nothing is armed.
  host_->MouseModeBits = 0;
  ClearGrafikAreaTools();
  ElemToolTimerArm(MAKELPARAM(50, 40));
  host_->ElementToolSearchState = 1;
  ElemToolTimerArm(MAKELPARAM(50, 40));
  EXPECT_EQ(host_->ElementToolSearchState, 0);
}

// In menu mode the selection is described: several selected elements get the one-line
// popup, and without the selection option nothing comes up.
TEST_F(ElementToolTest, SeveralSelectedElementsShowThePopupInMenuMode) {
  const int32_t a = WriteLine(10, 10, 90, 10), b = WriteLine(10, 20, 90, 20), c = WriteLine(10, 30, 90, 30);
  DesignationElemListaReset();
  for (int32_t address : {a, b, c}) DesignationElemListaAdd(REC_POLYLINE, address, 0);
  host_->GorgetoKerekZoom = 1;
  host_->MouseModeBits = 0x1 | 0x40;
  ElemToolTimer();
  EXPECT_EQ(host_->ElementToolWindow, nullptr);
  EXPECT_FALSE(FindWindowA("TarvoWorkAreaTool", nullptr));
  host_->MouseModeBits = 0x1 | 0x40 | 0x80;
  ElemToolTimer();
  EXPECT_NE(host_->ElementToolWindow, nullptr);
  HWND popup = FindWindowA("TarvoWorkAreaTool", nullptr);
  ASSERT_TRUE(popup);
  EXPECT_EQ(host_->ElementToolWindow, popup);
  EXPECT_TRUE(IsWindowVisible(popup));
  ClearGrafikAreaTools();
  EXPECT_FALSE(IsWindow(popup));
  EXPECT_EQ(host_->ElementToolWindow, nullptr);
  DesignationElemListaReset();
}

// In menu mode the floating selection cursor follows the mouse: resting it on a line finds
// the line, although the last point entered (the last click) lies elsewhere.
TEST_F(ElementToolTest, InMenuModeTheSearchLooksUnderTheRestingCursor) {
  const LPARAM at = PixelOf(50, 40);
  double x = 0, y = 0;
  PointFromSreenToUser(LOWORD(at), HIWORD(at), &x, &y, 0);
  const int32_t line = WriteLine(10, y, 90, y);
  host_->GorgetoKerekZoom = 1;
  host_->MouseModeBits = 0x1 | 0x40;
  host_->CursorTrack = 5;  // the catch radius of menu mode, in pixels
  state().PointMod = 0;
  state().PointHistory[0] = x;
  state().PointHistory[1] = y - 30;
  // The mouse move as the idle handler passes it on: the cursor drawn, the timer armed.
  DrawFloatingDesignationCursor(LOWORD(at), HIWORD(at), 0);
  ElemToolTimerArm(at);
  ElemToolTimer();
  ASSERT_TRUE(WaitForResult());
  ElemToolTimer();
  EXPECT_EQ(GetIndentJel(), line);
  EXPECT_NE(host_->ElementToolWindow, nullptr);
  ClearGrafikAreaTools();
}

// A first list longer than the rows that fit is cut and gets room for its scroll bar;
// a second list of more than 14 rows shows 14.
TEST_F(ElementToolTest, ToolDialogListsAreCutToTheirRowLimits) {
  HWND dialog = CreateWindowExA(0, "RenderTestMain", "", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr, nullptr,
                                nullptr);
  auto list = [dialog](int id, int columns) {
    HWND l = CreateWindowExA(0, "SysListView32", "", WS_CHILD | LVS_REPORT, 0, 0, 200, 100, dialog,
                             reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
    for (int c = 0; c < columns; ++c) {
      LVCOLUMNA col{};
      col.mask = LVCF_WIDTH;
      col.cx = 50;
      SendMessageA(l, LVM_INSERTCOLUMNA, c, reinterpret_cast<LPARAM>(&col));
    }
    for (int r = 0; r < 40; ++r) {
      LVITEMA item{};
      item.iItem = r;
      SendMessageA(l, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
    return l;
  };
  HWND first = list(14001, 2), second = list(14011, 2);
  ListControlDesc d1{}, d2{};
  d1.columnCount = d2.columnCount = 2;
  d1.rowCount = 40;
  d2.rowCount = 20;
  host_->WorkAreaRect = RECT{0, 0, 100, 10000};
  ToolDialogBoxMeretreIgazit(dialog, first, &d1, second, &d2);
  RECT row{};
  row.left = LVIR_LABEL;
  SendMessageA(first, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
  const int rowHeight = row.bottom - row.top;
  RECT r1{}, r2{};
  GetWindowRect(first, &r1);
  GetWindowRect(second, &r2);
  RECT header{};
  GetWindowRect(ListView_GetHeader(first), &header);
  // The header's own height, or where the first row starts below it.
  const int headerHeight = header.bottom > header.top ? header.bottom - header.top : row.top;
  const int limit = rowHeight >= 19 ? 10000 / rowHeight : 30;
  const int shown = 40 > limit ? limit : 40;
  EXPECT_EQ(r1.bottom - r1.top, rowHeight * shown + 2 * (row.left > 0 ? row.left : 0) + headerHeight);
  if (shown < 40) {
    EXPECT_EQ(r1.right - r1.left, 100 + 2 * (row.left > 0 ? row.left : 0) + GetSystemMetrics(SM_CXVSCROLL));
  }
  EXPECT_EQ(r2.bottom - r2.top, headerHeight + 14 * rowHeight + 2 * (row.left > 0 ? row.left : 0) +
                                    GetSystemMetrics(SM_CXHSCROLL));
  DestroyWindow(dialog);
}

// A first list with fewer rows than the limit shows every one of them: its height counts
// the header above the rows, so the last row is not hidden behind the list's edge.
TEST_F(ElementToolTest, AShortFirstListShowsItsLastRow) {
  HWND dialog = CreateWindowExA(0, "RenderTestMain", "", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr, nullptr,
                                nullptr);
  HWND list = CreateWindowExA(0, "SysListView32", "", WS_CHILD | LVS_REPORT, 0, 0, 200, 40, dialog,
                              reinterpret_cast<HMENU>(static_cast<intptr_t>(14001)), nullptr, nullptr);
  for (int c = 0; c < 2; ++c) {
    LVCOLUMNA col{};
    col.mask = LVCF_WIDTH;
    col.cx = 50;
    SendMessageA(list, LVM_INSERTCOLUMNA, c, reinterpret_cast<LPARAM>(&col));
  }
  constexpr int kRows = 6;
  for (int r = 0; r < kRows; ++r) {
    LVITEMA item{};
    item.iItem = r;
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  }
  ListControlDesc desc{};
  desc.columnCount = 2;
  desc.rowCount = kRows;
  host_->WorkAreaRect = RECT{0, 0, 100, 10000};
  ToolDialogBoxMeretreIgazit(dialog, list, &desc, nullptr, nullptr);
  RECT last{};
  last.left = LVIR_BOUNDS;
  SendMessageA(list, LVM_GETITEMRECT, kRows - 1, reinterpret_cast<LPARAM>(&last));
  RECT client{};
  GetClientRect(list, &client);
  EXPECT_GT(last.bottom, last.top);
  EXPECT_LE(last.bottom, client.bottom);
  DestroyWindow(dialog);
}

// A module that shows its own tool window keeps it in the host record's slot: the base's
// clearing of its tools destroys that window as it does its own.
TEST_F(ElementToolTest, ClearingTheToolsDestroysTheWindowAModulePutInTheSlot) {
  HWND module = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(module);
  host_->ElementToolWindow = module;
  ClearGrafikAreaTools();
  EXPECT_FALSE(IsWindow(module));
  EXPECT_EQ(host_->ElementToolWindow, nullptr);
  // With the tools switched off by the application the window stays.
  module = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  host_->ElementToolWindow = module;
  host_->MouseModeBits |= 0x100;
  ClearGrafikAreaTools();
  EXPECT_TRUE(IsWindow(module));
  host_->MouseModeBits &= ~0x100;
  ClearGrafikAreaTools();
  EXPECT_FALSE(IsWindow(module));
}

}  // namespace

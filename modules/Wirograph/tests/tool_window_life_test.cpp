// The element tool windows as windows: the main window of a logical element with its two
// lists, a detail window opened by a button row with its target button, the close rules
// between them, the widths system command 1006 gives back, and a detail window whose
// files cannot be opened closing at once.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "attributes/wirograph_attribute_lists.h"
#include "base_state.h"
#include "element_tool.h"
#include "attributes/element_tool_open.h"
#include "attributes/tool_windows.h"
#include "frame/elem_tool_window.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "platform_paths.h"
#include "pointfiles/point_records.h"
#include "win32_automation.h"
#include "win32_commctrl.h"
#include "win32_system.h"
#include "win32_user.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class ToolWindowLife : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    char windows[4096];
    const std::string library = std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Volmark/WirographRc.dll";
    ASSERT_GT(PlatformWindowsPath(library.c_str(), windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    main_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
    host_ = std::make_unique<ApplDllVezMu>();
    host_->MainWindowHandle = main_;
    host_->FindToolBrush = 0xe0ffff;
    host_->WorkAreaRect = RECT{0, 0, 800, 600};
    ModuleGlobalsRecord().host = host_.get();
    ToolListRecordsReset();
    ToolShown() = ToolShownElement{};
    ToolShown().kind = 107;
  }
  void TearDown() override {
    if (HWND w = ElemToolWindowHandle(); w && IsWindow(w)) DestroyWindow(w);
    ToolSubWindowClose();
    DestroyWindow(main_);
    ModuleGlobalsRecord().host = nullptr;
    ModuleResourceInstance() = nullptr;
    if (resources_) FreeLibrary(resources_);
    ToolListRecordsReset();
    AutomationReset();
  }
  HINSTANCE resources_ = nullptr;
  HWND main_ = nullptr;
  std::unique_ptr<ApplDllVezMu> host_;
};

TEST_F(ToolWindowLife, ADetailWindowClosesAloneAndGoesWithTheMainWindow) {
  HWND tool = CircuitToolWindowCreate(107);
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(ElemToolWindowHandle(), tool);
  EXPECT_EQ(host_->ElementToolWindow, tool) << "the host record holds the window";
  EXPECT_NE(ToolWindows().mainList, nullptr);
  EXPECT_NE(ToolWindows().secondList, nullptr);
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(tool, kToolSecondList)));

  ToolSubWindowOpen(tool, kRowButton | kRowBox);
  HWND box = ToolWindows().subWindow;
  ASSERT_NE(box, nullptr);
  HWND target = GetDlgItem(box, kToolTargetButton);
  ASSERT_NE(target, nullptr);
  EXPECT_FALSE(IsWindowEnabled(target));
  // Its list shows the seven columns of a device without optical data.
  EXPECT_EQ(ToolListRecord(kListDoboz).columnCount, 7);
  // A double click without a target only beeps.
  ToolTargetDoubleClick(box);
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, "", 0), 0);

  SendMessageA(box, WM_KEYDOWN, VK_END, 0);
  EXPECT_FALSE(IsWindow(box));
  EXPECT_EQ(ToolWindows().subWindow, nullptr);
  EXPECT_TRUE(IsWindow(tool));

  ToolSubWindowOpen(tool, kRowButton | kRowCores);
  HWND cores = ToolWindows().subWindow;
  ASSERT_NE(cores, nullptr);
  DestroyWindow(tool);
  EXPECT_FALSE(IsWindow(cores));
  EXPECT_EQ(ElemToolWindowHandle(), nullptr);
  EXPECT_EQ(host_->ElementToolWindow, nullptr);
}

// The graphic base closes the work area's tool window when the user clicks into the
// drawing or a target button jumps elsewhere: the module's window in that slot goes, and
// its detail window with it, as its own Esc would close them.
TEST_F(ToolWindowLife, TheBaseClearingItsToolsClosesTheModulesWindows) {
  host_->RecordLength = APPL_DLL_VEZ_MU_LENGTH;
  std::strcpy(host_->VersionText, APPL_DLL_VEZ_MU_VERSION);
  ASSERT_EQ(SetSubMainAdress(host_.get()), 0);
  HWND tool = CircuitToolWindowCreate(107);
  ASSERT_NE(tool, nullptr);
  ToolSubWindowOpen(tool, kRowButton | kRowCores);
  HWND cores = ToolWindows().subWindow;
  ASSERT_NE(cores, nullptr);
  ClearGrafikAreaTools();
  EXPECT_FALSE(IsWindow(tool));
  EXPECT_FALSE(IsWindow(cores));
  EXPECT_EQ(host_->ElementToolWindow, nullptr);
  EXPECT_EQ(ElemToolWindowHandle(), nullptr);
  EXPECT_EQ(ToolWindows().subWindow, nullptr);
  // The base no longer reads a record that goes with this test.
  static ApplDllVezMu kept{};
  kept.RecordLength = APPL_DLL_VEZ_MU_LENGTH;
  std::strcpy(kept.VersionText, APPL_DLL_VEZ_MU_VERSION);
  SetSubMainAdress(&kept);
}

// An element shown while another's window is open: the old window goes first, its close
// clearing the hover or selection it was opened with, not those of the element shown now.
TEST_F(ToolWindowLife, TheOldWindowsCloseLeavesTheNewElementsHoverAndSelection) {
  ASSERT_EQ(OpenElementToolWindow(107, 0, 1), 1);
  HWND hovered = ElemToolWindowHandle();
  ASSERT_NE(hovered, nullptr);
  host_->ElementToolSearchState = 3;
  ASSERT_EQ(OpenElementToolWindow(107, 0, 0), 1);
  EXPECT_FALSE(IsWindow(hovered));
  HWND selected = ElemToolWindowHandle();
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(ToolShown().selection, 1);
  EXPECT_EQ(ToolShown().hover, 0);
  EXPECT_EQ(host_->ElementToolSearchState, 0);

  ASSERT_EQ(OpenElementToolWindow(107, 0, 1), 1);
  EXPECT_FALSE(IsWindow(selected));
  EXPECT_EQ(ToolShown().hover, 1);
  EXPECT_EQ(ToolShown().selection, 0);
  EXPECT_NE(ElemToolWindowHandle(), nullptr);
}

TEST_F(ToolWindowLife, RestoringTheWidthsGivesTheBuiltInOnes) {
  HWND tool = CircuitToolWindowCreate(107);
  ASSERT_NE(tool, nullptr);
  HWND list = ToolWindows().mainList;
  ListView_SetColumnWidth(list, 0, 150);
  ASSERT_EQ(ListView_GetColumnWidth(list, 0), 150);
  SendMessageA(tool, WM_SYSCOMMAND, kToolRestoreWidths, 0);
  EXPECT_EQ(ListView_GetColumnWidth(list, 0), 80);
  EXPECT_EQ(ListView_GetColumnWidth(list, 1), 174);
}

TEST_F(ToolWindowLife, ARowWithoutADetailWindowBeepsAndTheTerminalWindowWithoutItsFilesCloses) {
  HWND tool = CircuitToolWindowCreate(104);
  ASSERT_NE(tool, nullptr);
  ToolSubWindowOpen(tool, kRowButton);
  EXPECT_EQ(ToolWindows().subWindow, nullptr);
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, "", 0), 0);
  ToolSubWindowOpen(tool, kRowButton | kRowTerminal);
  EXPECT_EQ(ToolWindows().subWindow, nullptr);
  EXPECT_EQ(ToolWindows().terminalBitmap, nullptr);
  EXPECT_TRUE(IsWindow(tool));
}

// Paints every row of the list as the list control does, through the window's
// WM_DRAWITEM.
void PaintRows(HWND owner, HWND list, int32_t id) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP picture = CreateCompatibleBitmap(screen, 300, 40);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, picture);
  const int32_t rows = static_cast<int32_t>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  for (int32_t row = 0; row < rows; ++row) {
    LVITEMA lv{};
    lv.mask = LVIF_PARAM;
    lv.iItem = row;
    SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&lv));
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_LISTVIEW;
    item.CtlID = static_cast<UINT>(id);
    item.itemID = static_cast<UINT>(row);
    item.itemData = static_cast<ULONG_PTR>(lv.lParam);
    item.hwndItem = list;
    item.hDC = dc;
    item.rcItem = {0, 0, 300, 36};
    SendMessageA(owner, WM_DRAWITEM, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&item));
  }
  SelectObject(dc, old);
  DeleteObject(picture);
  DeleteDC(dc);
}

TEST_F(ToolWindowLife, ShowingTheElementsSymbolAttributesLeavesTheDrawingsCurrentOnesAlone) {
  auto base = std::make_unique<BaseState>();
  const SymbolAttrib current{2, 7, 1, 0x0000ff, 3, 2.5, 2.5};
  base->SymbolAttribSetting = current;
  host_->BaseStateRecord = base.get();
  const SymbolAttrib a{4, 12, 0, 0x00ff00, 1, 5.0, 5.0}, b{1, 3, 2, 0xff0000, 2, 1.0, 1.0};
  std::memcpy(ToolListState().ToolSymbolAttribA, &a, sizeof a);
  std::memcpy(ToolListState().ToolSymbolAttribB, &b, sizeof b);
  auto unchanged = [&] {
    const SymbolAttrib now = base->SymbolAttribSetting;
    return std::memcmp(&now, &current, sizeof now) == 0;
  };

  HWND tool = CircuitToolWindowCreate(107);
  ASSERT_NE(tool, nullptr);
  for (uint32_t row : {kRowSymbolA, kRowSymbolB}) {
    SCOPED_TRACE(row);
    ToolSubWindowOpen(tool, kRowButton | row);
    HWND sub = ToolWindows().subWindow;
    ASSERT_NE(sub, nullptr);
    ASSERT_GT(SendMessageA(ToolWindows().subList, LVM_GETITEMCOUNT, 0, 0), 0);
    PaintRows(sub, ToolWindows().subList, kToolMainList);
    EXPECT_TRUE(unchanged());
    ToolSubWindowClose();
  }
  // The main list's rows of the two blocks borrow them the same way.
  ListView_DeleteAllItems(ToolWindows().mainList);
  for (uint32_t row : {kRowSymbolA, kRowSymbolB}) {
    LVITEMA lv{};
    lv.mask = LVIF_TEXT | LVIF_PARAM;
    lv.iItem = 0;
    lv.pszText = const_cast<char*>("");
    lv.lParam = static_cast<LPARAM>(row | kRowButton);
    SendMessageA(ToolWindows().mainList, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&lv));
  }
  PaintRows(tool, ToolWindows().mainList, kToolMainList);
  EXPECT_TRUE(unchanged());
  host_->BaseStateRecord = nullptr;
}

// A row of the terminal window shows the terminal's picture from the row mark strip
// "SorLec" in its first column: a terminal on a rail looks different there from one
// without, on the tool colour elsewhere.
TEST_F(ToolWindowLife, ATerminalRowShowsTheTerminalsPicture) {
  ConnectionPointTable& table = ConnectionPoints();
  // The table is large: kept and emptied on the heap.
  const auto kept = std::make_unique<ConnectionPointTable>(table);
  std::memset(&table, 0, sizeof table);
  table.count = 2;
  table.entries[0].inUse = 1;
  table.entries[1].inUse = 1;
  reinterpret_cast<uint8_t*>(&table.entries[1].sub[0])[7] = 4;  // its rail's code
  ListControlDesc& record = ToolListRecord(kListTerminal);
  auto paint = [&](int32_t slot) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP picture = CreateCompatibleBitmap(screen, 82, 20);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, picture);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_LISTVIEW;
    item.CtlID = static_cast<UINT>(record.controlId);
    item.itemID = static_cast<UINT>(slot);
    item.hDC = dc;
    item.rcItem = {0, 0, 82, 20};
    TerminalPointRowDraw(&item, &record);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 82; ++x) pixels.push_back(GetPixel(dc, x, y));
    SelectObject(dc, old);
    DeleteObject(picture);
    DeleteDC(dc);
    return pixels;
  };
  const std::vector<COLORREF> plain = paint(0), railed = paint(1);
  table = *kept;
  EXPECT_NE(plain, railed) << "the rail's stripe is drawn";
  EXPECT_EQ(plain[0], host_->FindToolBrush) << "the row stands on the tool colour";
}

}  // namespace

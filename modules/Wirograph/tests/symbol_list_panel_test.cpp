// The symbol list panel of the device modify dialog: the button opens it beside its
// owner with one row per slot of the current device, the selected slot chosen, and a
// second press closes it again; for the part exchange an empty slot of a device without
// type stands for the exchanged symbol.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "devices/device_modify_dialog.h"
#include "frame/module_globals.h"
#include "devices/symbol_list_panel.h"
#include "frame/module_shell.h"
#include "platform_paths.h"
#include "plans/device_data_dialog.h"
#include "plans/device_edit.h"
#include "plans/device_placement.h"
#include "plans/device_signs.h"
#include "plans/device_symbol_grid.h"
#include "stores/apparatus.h"
#include "win32_gdi.h"
#include "win32_user.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class SymbolListPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    char windows[4096];
    const std::string library = std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Volmark/WirographRc.dll";
    ASSERT_GT(PlatformWindowsPath(library.c_str(), windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    owner_ = CreateWindowExA(0, "Static", "", WS_POPUP, 100, 100, 400, 300, nullptr, nullptr, nullptr, nullptr);
    ApparatusStore& s = Apparatus();
    std::memset(&s.record, 0, sizeof s.record);
    std::memset(&s.symbols, 0, sizeof s.symbols);
    s.record.typeNumber = 1;
    s.record.symbolCount = 3;
    for (int i = 0; i < 3; ++i) s.symbols.symbol[i].symbolNumber = static_cast<int16_t>(10 + i);
    s.symbols.symbol[1].placed = 1;
    DeviceEdit().symbolRow = 2;
    DevicePlacingState().symbolNumber = 10;
  }
  void TearDown() override {
    DevicePlacingState().symbolNumber = 0;
    CloseSymbolListWindow();
    DestroyWindow(owner_);
    ModuleResourceInstance() = nullptr;
    FreeLibrary(resources_);
  }
  HMODULE resources_ = nullptr;
  HWND owner_ = nullptr;
};

TEST_F(SymbolListPanel, OpensUnderItsOwnerWithTheDevicesSlotsAndClosesAgain) {
  ToggleSymbolListWindow(owner_);
  HWND panel = DeviceWindows().symbolList;
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(DeviceSymbolGrid().rowCount, 3);
  HWND list = GetDlgItem(panel, 31102);
  EXPECT_EQ(SendMessageA(list, CB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessageA(list, CB_GETCURSEL, 0, 0), 2);
  RECT owner{}, at{};
  GetWindowRect(owner_, &owner);
  GetWindowRect(panel, &at);
  EXPECT_EQ(at.left, owner.left);
  EXPECT_EQ(at.top, owner.bottom);
  EXPECT_GE(at.right - at.left, owner.right - owner.left);
  // The panel only shows the slots: even with a symbol of the device left from a placing,
  // no slot is marked as one to choose; free slots take the free colour, placed ones the
  // plain colour and their page reference.
  const SymbolGridState& grid = DeviceSymbolGrid();
  for (int i = 0; i < 3; ++i) {
    const std::string text(grid.rows[i].name, strnlen(grid.rows[i].name, sizeof grid.rows[i].name));
    EXPECT_EQ(text.find("-V"), std::string::npos) << i << " " << text;
    EXPECT_EQ(text.find(" :") != std::string::npos, i == 1) << i << " " << text;
  }
  EXPECT_EQ(grid.colours[0], grid.unplacedColour);
  EXPECT_EQ(grid.colours[1], 1);
  EXPECT_EQ(grid.colours[2], grid.unplacedColour);
  // A slot chosen in the list becomes the device dialogs' slot.
  SendMessageA(list, CB_SETCURSEL, 0, 0);
  SendMessageA(panel, WM_COMMAND, MAKEWPARAM(31102, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  EXPECT_EQ(DeviceEdit().symbolRow, 0);
  ToggleSymbolListWindow(owner_);
  EXPECT_EQ(DeviceWindows().symbolList, nullptr);
}

// One row of the panel's list as the panel paints it: the colour in the row's corner.
COLORREF PanelRowColour(HWND panel, int row, UINT state) {
  HWND window = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 200, 16, nullptr, nullptr, nullptr, nullptr);
  HDC dc = GetDC(window);
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_COMBOBOX;
  item.CtlID = 31102;
  item.hwndItem = GetDlgItem(panel, 31102);
  item.itemID = static_cast<UINT>(row);
  item.itemData = static_cast<ULONG_PTR>(row);
  item.itemState = state;
  item.hDC = dc;
  item.rcItem = RECT{0, 0, 200, 16};
  SendMessageA(panel, WM_DRAWITEM, 31102, reinterpret_cast<LPARAM>(&item));
  const COLORREF colour = GetPixel(dc, 198, 1);
  ReleaseDC(window, dc);
  DestroyWindow(window);
  return colour;
}

RECT PanelChild(HWND panel, int id) {
  RECT r{};
  GetWindowRect(GetDlgItem(panel, id), &r);
  MapWindowPoints(nullptr, panel, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

TEST_F(SymbolListPanel, ThePaletteStandsAboveItsCaptionAndTheOwnerDrawnListOfStateRows) {
  ToggleSymbolListWindow(owner_);
  HWND panel = DeviceWindows().symbolList;
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(GetWindowLongA(GetDlgItem(panel, 31102), GWL_STYLE) & CBS_OWNERDRAWFIXED);
  const RECT first = PanelChild(panel, 31000), last = PanelChild(panel, 31015);
  EXPECT_EQ(first.left, 10);
  EXPECT_EQ(first.top, 2);
  const RECT caption = PanelChild(panel, 31101), list = PanelChild(panel, 31102), ok = PanelChild(panel, IDOK);
  EXPECT_GT(caption.top, last.bottom);
  EXPECT_GT(list.top, caption.bottom);
  EXPECT_GE(ok.top, list.bottom);
  RECT client{};
  GetClientRect(panel, &client);
  EXPECT_LE(ok.bottom, client.bottom) << "the panel holds what the layout placed";
  // The rows are the device's slots as the structure previews show them: the placed
  // slot in the neutral placed grey, the selected slot in the current row's blue, a free
  // slot in the window colour.
  EXPECT_EQ(PanelRowColour(panel, 1, 0), RGB(192, 192, 192));
  EXPECT_EQ(PanelRowColour(panel, 2, 0), RGB(0, 120, 215));
  EXPECT_EQ(PanelRowColour(panel, 0, 0), GetSysColor(COLOR_WINDOW));
  ToggleSymbolListWindow(owner_);
}

// A main window too short for the panel under its owner: the owner moves up, at most to
// the screen's top, and the box terminal list beside it follows, reaching down to the
// panel's bottom.
TEST_F(SymbolListPanel, APanelThatWouldLeaveTheMainWindowLiftsItsOwnerAndTheBoxList) {
  HWND main = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 800, 450, nullptr, nullptr, nullptr, nullptr);
  HWND box = CreateWindowExA(0, "Static", "", WS_POPUP, 500, 100, 200, 300, nullptr, nullptr, nullptr, nullptr);
  ApplDllVezMu host{};
  host.MainWindowHandle = main;
  ApplDllVezMu* previous = ModuleGlobalsRecord().host;
  ModuleGlobalsRecord().host = &host;
  DeviceWindows().boxList = box;
  ToggleSymbolListWindow(owner_);
  HWND panel = DeviceWindows().symbolList;
  ASSERT_NE(panel, nullptr);
  RECT owner{}, at{}, list{};
  GetWindowRect(owner_, &owner);
  GetWindowRect(panel, &at);
  GetWindowRect(box, &list);
  ASSERT_GT(at.bottom - at.top, 150) << "the panel is taller than the room under its owner";
  EXPECT_EQ(owner.top, 0);
  EXPECT_EQ(at.top, owner.bottom);
  EXPECT_EQ(list.top, 0) << "moved by as much as the owner";
  EXPECT_EQ(list.left, 500);
  EXPECT_EQ(list.bottom, at.bottom);
  ToggleSymbolListWindow(owner_);
  DeviceWindows().boxList = nullptr;
  ModuleGlobalsRecord().host = previous;
  DestroyWindow(box);
  DestroyWindow(main);
}

TEST_F(SymbolListPanel, AnEmptySlotOfADeviceWithoutTypeStandsForTheExchangedSymbol) {
  ApparatusStore& s = Apparatus();
  s.record.typeNumber = 0;
  s.symbols.symbol[2].symbolNumber = 0;
  ReloadCurrentDeviceState(nullptr, 0, 1, 0, 0);
  const SymbolGridState& grid = DeviceSymbolGrid();
  SymbolListTextsForExchange(2, "Kontaktor", 2);
  EXPECT_EQ(std::string(grid.rows[2].name, strnlen(grid.rows[2].name, sizeof grid.rows[2].name)), "Kontakto,30,31");
  EXPECT_EQ(grid.selectedId, 1);
  SymbolListTextsForExchange(0, "Kontaktor", 2);
  EXPECT_EQ(grid.selectedId, 2) << "a slot with a symbol keeps its own key";
}

// Slot 0 free of the same symbol, slot 1 placed of another frame's, slot 2 free of the
// same frame; slot 1 is the exchanged one.
TEST_F(SymbolListPanel, TheExchangeColoursTellEachSlotsClassAndTheExchangedSlot) {
  ReloadCurrentDeviceState(nullptr, 0, 1, 0, 0);
  const uint8_t classes[3] = {1, 255, 2};
  const SymbolGridState& grid = DeviceSymbolGrid();
  SymbolListTextsForExchange(0, "", 0, classes, -1);
  EXPECT_EQ(grid.colours[0], static_cast<int32_t>(RGB(186, 255, 186)));
  EXPECT_EQ(grid.colours[1], static_cast<int32_t>(RGB(255, 84, 84)));
  EXPECT_EQ(grid.colours[2], static_cast<int32_t>(RGB(185, 255, 85)));
  SymbolListTextsForExchange(0, "", 0, classes, 1);
  EXPECT_EQ(grid.colours[1], static_cast<int32_t>(RGB(255, 192, 92)));
  for (int i = 0; i < 3; ++i) {
    const std::string text(grid.rows[i].name, strnlen(grid.rows[i].name, sizeof grid.rows[i].name));
    EXPECT_EQ(text.find("-V"), std::string::npos) << "no choice marks: " << text;
  }
}

}  // namespace

// The symbol list panel: the device's slots with their state texts in the palette and the
// list, placed under the dialog that opened it.
#include "devices/symbol_list_panel.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "devices/device_data.h"
#include "devices/symbol_state_list.h"
#include "frame/module_shell.h"
#include "moduleentry/example_windows.h"
#include "parts/device_palette.h"
#include "plans/device_data_dialog.h"
#include "plans/device_edit.h"
#include "plans/device_signs.h"
#include "plans/device_symbol_grid.h"
#include "stores/apparatus.h"
#include "ui/shared_window_routines.h"
#include "win32_gdi.h"
#include "win32_user.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kFirstCell = 31000, kLastCell = 31015, kSlotList = 31102;
// The palette's layout of the panel: the caption, the list and the buttons under the grid.
constexpr int32_t kPanelPaletteLayout = 3, kPaletteX = 10, kPaletteY = 2;

// Under the owner's bottom edge at its left edge, at least as wide as the owner. An owner that would push the panel below the main
// window's client area moves up (not above the screen's top) and the panel with it; the
// box terminal list beside the owner follows and reaches down to the panel's bottom.
void Place(HWND panel) {
  DeviceDialogWindows& w = DeviceWindows();
  HWND owner = GetParent(panel);
  // The owner records its rectangle as it moves; the window itself says the same.
  RECT o = w.dialogRect, p{};
  if (owner) GetWindowRect(owner, &o);
  if (!GetWindowRect(panel, &p)) return;
  const int32_t width = std::max<int32_t>(p.right - p.left, o.right - o.left), height = p.bottom - p.top;
  int32_t missing = 0;
  RECT client{};
  const ApplDllVezMu* host = ModuleHost();
  if (host && host->MainWindowHandle && GetClientRect(host->MainWindowHandle, &client)) {
    POINT bottom{0, client.bottom};
    ClientToScreen(host->MainWindowHandle, &bottom);
    missing = std::clamp<int32_t>(o.bottom + height - bottom.y, 0, std::max<int32_t>(o.top, 0));
  }
  if (missing > 0 && owner) {
    SetWindowPos(owner, nullptr, o.left, o.top - missing, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    o.top -= missing;
    o.bottom -= missing;
    w.dialogRect = o;
  }
  SetWindowPos(panel, nullptr, o.left, o.bottom, width, height, SWP_NOZORDER);
  RECT box{};
  if (missing > 0 && w.boxList && GetWindowRect(w.boxList, &box)) {
    // The list's WM_SIZE lays its list and OK button out again.
    MoveWindow(w.boxList, box.left, box.top - missing, box.right - box.left, o.bottom + height - (box.top - missing),
               TRUE);
  }
}

void SlotsShow(HWND panel) {
  HWND list = GetDlgItem(panel, kSlotList);
  SendMessageA(list, CB_RESETCONTENT, 0, 0);
  const SymbolGridState& grid = DeviceSymbolGrid();
  const int32_t count = std::clamp<int32_t>(grid.rowCount, 0, kApparatusSymbols);
  for (int32_t i = 0; i < count; ++i) {
    const std::string text(grid.rows[i].name, strnlen(grid.rows[i].name, sizeof grid.rows[i].name));
    const LRESULT item = SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    SendMessageA(list, CB_SETITEMDATA, static_cast<WPARAM>(item), i);
  }
  const int32_t selected = DeviceEdit().symbolRow;
  SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(selected >= 0 && selected < count ? selected : -1), 0);
}

// The slot made the selected one (its key the selected key), the palette scrolled to it
// and drawn again when the selection changed; the list shows the selected slot.
void SlotSelect(HWND panel, int32_t slot) {
  const int32_t count = std::clamp<int32_t>(DeviceSymbolGrid().rowCount, 0, kApparatusSymbols);
  if (slot < 0 || slot >= count) {
    MessageBeep(MB_OK);
    SlotsShow(panel);
    return;
  }
  if (slot != DeviceEdit().symbolRow) {
    DeviceEdit().symbolRow = slot;
    PaletteSelectEntry(slot, panel);
    PaletteRefresh(panel);
  }
  SlotsShow(panel);
}

void PanelInit(HWND panel) {
  LayoutSymbolButtonGrid(panel, kPanelPaletteLayout, kPaletteX, kPaletteY);
  SymbolListPanelReload();
  const int32_t slot = DeviceEdit().symbolRow;
  if (slot >= 0) PaletteSelectEntry(slot, panel);
  PaletteRefresh(panel);
  SlotsShow(panel);
  SetDeviceListScrollPos();
  Place(panel);
}

}  // namespace

void SymbolListTextsPlain() { BuildDevicePlainTexts(); }

void SymbolListTextsForPlacing(int32_t slot) { BuildDeviceGridTexts(slot); }

namespace {

constexpr int32_t kEmptyRow = 2;

int32_t ExchangeRowColour(uint8_t exchangeClass, bool placed) {
  switch (exchangeClass) {
    case 1: return placed ? RGB(156, 255, 156) : RGB(186, 255, 186);
    case 2: return placed ? RGB(155, 255, 55) : RGB(185, 255, 85);
    case 4: return placed ? RGB(200, 255, 174) : RGB(230, 255, 204);
    default: return placed ? RGB(255, 84, 84) : RGB(255, 128, 128);
  }
}

}  // namespace

void SymbolListTextsForExchange(int32_t slot, const char* symbolName, int32_t connections, const uint8_t* classes,
                                int32_t exchangeSlot) {
  BuildDevicePlainTexts();
  SymbolGridState& grid = DeviceSymbolGrid();
  const ApparatusStore& s = Apparatus();
  const int32_t count = std::clamp<int32_t>(grid.rowCount, 0, kApparatusSymbols);
  for (int32_t i = 0; i < count; ++i) {
    const ApparatusSymbolRecord& part = s.symbols.symbol[i];
    grid.colours[i] = part.symbolNumber <= 0 || grid.rows[i].number > 31999
                          ? kEmptyRow
                          : ExchangeRowColour(classes ? classes[i] : 255, part.placed > 0);
  }
  const auto exchangedColour = [&] {
    if (exchangeSlot >= 0 && exchangeSlot < count) grid.colours[exchangeSlot] = RGB(255, 192, 92);
  };
  if (slot < 0 || slot >= count) {
    grid.selectedId = -1;
    return exchangedColour();
  }
  if (s.record.typeNumber > 0 || s.symbols.symbol[slot].symbolNumber > 0) {
    grid.selectedId = slot + 2;
    return exchangedColour();
  }
  std::string text(symbolName ? symbolName : "", symbolName ? strnlen(symbolName, 8) : 0);
  for (int32_t i = 0; i < std::min<int32_t>(connections, 6); ++i) text += "," + std::to_string(10 * (slot + 1) + i);
  text.resize(std::min(text.size(), sizeof grid.rows[slot].name - 1));
  std::memset(grid.rows[slot].name, 0, sizeof grid.rows[slot].name);
  std::memcpy(grid.rows[slot].name, text.data(), text.size());
  grid.rows[slot].number = 1;
  grid.colours[slot] = grid.unplacedColour;
  grid.selectedId = 1;
  exchangedColour();
}

void SymbolListPanelReload() {
  // The grid of the device's rows as the device dialogs set it up; the selected slot stays.
  DeviceEditState& d = DeviceEdit();
  const int32_t slot = d.symbolRow;
  ReloadCurrentDeviceState(nullptr, 0, 1, 0, 0);
  d.symbolRow = slot;
  SymbolListTextsPlain();
  SymbolGridState& grid = DeviceSymbolGrid();
  ResetSymbolGrid(slot >= 0 && slot < grid.rowCount ? grid.rows[slot].number : -1);
}

INT_PTR CALLBACK SymbolListPanelDlgProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      PanelInit(panel);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id == IDOK || id == IDCANCEL) {
        CloseSymbolListWindow();
        return TRUE;
      }
      if (id == kSlotList && HIWORD(wParam) == CBN_SELCHANGE) {
        SlotSelect(panel, static_cast<int32_t>(SendDlgItemMessageA(panel, kSlotList, CB_GETCURSEL, 0, 0)));
        return TRUE;
      }
      if (id >= kFirstCell && id <= kLastCell) {
        SlotSelect(panel, DeviceSymbolGrid().firstRow + (id - kFirstCell));
        return TRUE;
      }
      return FALSE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item) return FALSE;
      if (item->CtlID == static_cast<UINT>(kSlotList)) {
        DeviceSymbolStateList(item, kListPreview);
        return TRUE;
      }
      if (item->CtlID < static_cast<UINT>(kFirstCell) || item->CtlID > static_cast<UINT>(kLastCell)) return FALSE;
      PaletteCellDrawItem(panel, static_cast<int32_t>(item->CtlID), item);
      return TRUE;
    }
    case WM_SETCURSOR: {
      HWND under = reinterpret_cast<HWND>(wParam);
      SymbolPaletteSlotCaption(under, panel);
      // The enlarged example follows the pointer over the buttons only.
      if (LOWORD(lParam) == HTCLIENT && HIWORD(lParam) == WM_MOUSEMOVE) PaletteHoverSet(panel, under);
      else ZoomExampleHoverSet(panel, nullptr, 0, 0);
      return FALSE;
    }
    case WM_TIMER:
      if (wParam != kZoomExampleTimer) return FALSE;
      PaletteZoomTimer(panel);
      return TRUE;
    case WM_VSCROLL:
      ListScrollByCommand(static_cast<int32_t>(wParam), panel);
      return TRUE;
    case WM_DESTROY:
      KillTimer(panel, kZoomExampleTimer);
      ZoomExampleHoverSet(panel, nullptr, 0, 0);
      return FALSE;
    default: return FALSE;
  }
}

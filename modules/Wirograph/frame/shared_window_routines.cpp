// The module's names of the window routines it shares with the module library.
#include "frame/shared_window_routines.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "devices/symbol_position.h"
#include "frame/frame_utils.h"
#include "frame/geometry.h"
#include "frame/module_entry.h"
#include "frame/symbol_palette.h"
#include "frame/user_settings.h"
#include "frame/xml_file.h"
#include "output_targets.h"
#include "record_api.h"
#include "highlight.h"
#include "appl_dll_vez_mu.h"
#include "message_box.h"
#include "win32_commctrl.h"
#include "win32_user.h"

namespace {

HWND g_opener = nullptr;

// The paste buffer drawn highlighted on the screen at the rubber point (the point comes
// from the rubber band itself), the drawing buffer current again afterwards.
void PasteBufferHighlightedShow(double, double, double) {
  DrawingDataAdress(0);
  ScreenON();
  RubberPasteRedraw();
  ScreenOFF();
  SetDrawLight();
  DrawingDataAdress(1);
}

constexpr char kCellEditorClass[] = "ListControlTextWnd";
constexpr UINT kCellEditorClassStyles = 2059;
constexpr int32_t kCellLineHeight = 14, kCellEditHeight = 15;

// The editor's popup while it is open, and whether its window class is registered.
struct CellEditor {
  HWND popup = nullptr;
  HWND edit = nullptr;
  bool registered = false;
};
CellEditor g_cellEditor;

// The class of the graphic base's list editor, with its window procedure: registered
// again when it cannot be (unregistered first), and a stop box when it still cannot.
bool CellEditorClassRegister(HWND owner) {
  if (g_cellEditor.registered) return true;
  WNDCLASSA wc{};
  wc.style = kCellEditorClassStyles;
  wc.lpfnWndProc = ListControlTextWndProc;
  const ApplDllVezMu* host = ModuleHost();
  wc.hInstance = host ? host->BaseResourceInstance : nullptr;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  wc.lpszClassName = kCellEditorClass;
  if (!RegisterClassA(&wc)) {
    UnregisterClassA(kCellEditorClass, wc.hInstance);
    if (!RegisterClassA(&wc)) {
      BaseMessageBox(owner, "Window create ERROR!!!", "Create ListControlTextWnd", MB_ICONSTOP);
      return false;
    }
  }
  g_cellEditor.registered = true;
  return true;
}

// The line of the cell in screen coordinates: the row's rectangle moved by the widths of
// the columns before it and by the lines above.
RECT CellLineRect(HWND list, const ListControlDesc& record, int32_t column, int32_t line) {
  RECT row{};
  ListView_GetItemRect(list, record.currentRow, &row, LVIR_BOUNDS);
  int32_t offset = 0;
  for (int32_t i = 0; i < column && i < LIST_CONTROL_MAX_COLUMNS; ++i) offset += record.currentWidths[i];
  const int32_t width = column >= 0 && column < LIST_CONTROL_MAX_COLUMNS ? record.currentWidths[column] : 0;
  POINT at{row.left + offset, row.top + kCellLineHeight * line};
  ClientToScreen(list, &at);
  return RECT{at.x, at.y, at.x + width, at.y + kCellEditHeight};
}

void EditorTextTake(char* text, int32_t maxLength) {
  GetWindowTextA(g_cellEditor.edit, text, maxLength + 1);
}

}  // namespace

void CircuitDialogOpenerSet(HWND opener) { g_opener = opener; }

void FitCircuitDialogFrameToClient(HWND dialog) { FitDialogFrameToAnchor(dialog, g_opener); }

void LayoutSymbolButtonGrid(HWND dialog, int32_t layout, int32_t x, int32_t y) {
  SymbolPaletteLayout(dialog, layout, x, y);
}

void DrawIndexedCellFrame(HWND window, int32_t cell) {
  if (cell < 0 || cell >= kSymbolPaletteCells) return;
  SymbolPaletteCell& c = SymbolPalette().cells[cell];
  if (c.symbol < 0) return;
  SymbolPaletteCellSunkenDraw(window, cell);
  c.drawn = 0;
}

void ShowSelectedCellCaption(int32_t buttonId, HWND dialog) {
  SymbolPaletteNameShow(GetDlgItem(dialog, buttonId), dialog);
}

void ForceSettingsWriteOff() { SettingsForceWriteOff(); }
void ForceSettingsWriteOn() { SettingsForceWriteOn(); }
void XmlRawAttributesOn() { XmlRawAttributesSet(); }

void PostOkCommand(HWND window) { PostMessageA(window, WM_COMMAND, IDOK, 0); }

BOOL circuit::ModuleDllEntry(HINSTANCE instance, DWORD reason, void* reserved) {
  ::ModuleDllEntry(instance, reason, reserved);
  return TRUE;
}

void circuit::RubberBandStep(int32_t mode) { SymbolPasteRubberWith(mode, "PLANWISE.001", PasteBufferHighlightedShow); }

void ListCellTextEdit(HWND owner, HWND list, ListControlDesc* record, int32_t column, char* text,
                      int32_t maxLength, int32_t itemId, int32_t line, int32_t selectAll, HFONT font) {
  if (!list || !record || !text || maxLength < 0) return;
  if (!CellEditorClassRegister(owner)) return;
  if (g_cellEditor.popup && IsWindow(g_cellEditor.popup)) DestroyWindow(g_cellEditor.popup);
  const RECT cell = CellLineRect(list, *record, column, line);
  const int32_t width = cell.right - cell.left, height = cell.bottom - cell.top;
  const int32_t frame = GetSystemMetrics(SM_CXDLGFRAME);
  g_cellEditor.popup = CreateWindowExA(0, kCellEditorClass, "", WS_POPUP | WS_VISIBLE | WS_BORDER,
                                       cell.left - 1 - frame, cell.top - 1, width + 2, height + 2, list, nullptr,
                                       nullptr, nullptr);
  if (!g_cellEditor.popup) return;
  g_cellEditor.edit = CreateWindowExA(0, "edit", text, WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 0, 0,
                                      width, height, g_cellEditor.popup, nullptr, nullptr, nullptr);
  if (!g_cellEditor.edit) {
    DestroyWindow(g_cellEditor.popup);
    g_cellEditor.popup = nullptr;
    return;
  }
  const std::string kept(text, strnlen(text, static_cast<size_t>(maxLength)));
  HFONT useFont = font ? font : reinterpret_cast<HFONT>(SendMessageA(owner, WM_GETFONT, 0, 0));
  if (useFont) SendMessageA(g_cellEditor.edit, WM_SETFONT, reinterpret_cast<WPARAM>(useFont), 0);
  SendMessageA(g_cellEditor.edit, EM_LIMITTEXT, static_cast<WPARAM>(maxLength), 0);
  SendMessageA(g_cellEditor.edit, EM_SETSEL, selectAll ? 0 : static_cast<WPARAM>(maxLength), maxLength);
  SetFocus(g_cellEditor.edit);
  std::string shown = kept;
  MSG msg;
  while (IsWindow(g_cellEditor.popup) && GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == WM_KEYDOWN && msg.hwnd == g_cellEditor.edit) {
      if (msg.wParam == VK_RETURN || msg.wParam == VK_UP || msg.wParam == VK_DOWN) {
        EditorTextTake(text, maxLength);
        DestroyWindow(g_cellEditor.popup);
        continue;
      }
      if (msg.wParam == VK_ESCAPE) {
        DestroyWindow(g_cellEditor.popup);
        std::memcpy(text, kept.c_str(), kept.size() + 1);
        if (itemId > 0) SetDlgItemTextA(owner, itemId, text);
        continue;
      }
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    // What was typed goes into the text (and the owner's item) as it is typed.
    if (!IsWindow(g_cellEditor.edit)) continue;
    char now[1024] = {};
    GetWindowTextA(g_cellEditor.edit, now, std::min<int>(maxLength + 1, sizeof now));
    if (shown == now) continue;
    shown = now;
    std::memcpy(text, shown.c_str(), shown.size() + 1);
    if (itemId > 0) SetDlgItemTextA(owner, itemId, text);
  }
  g_cellEditor.popup = nullptr;
  g_cellEditor.edit = nullptr;
}

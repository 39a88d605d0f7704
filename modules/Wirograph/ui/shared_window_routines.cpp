// The module's names of the window routines it shares with the module library.
#include "ui/shared_window_routines.h"

#include <algorithm>
#include <iterator>
#include <cstring>
#include <string>

#include "frame/frame_utils.h"
#include "frame/geometry.h"
#include "moduleentry/module_entry.h"
#include "symbols/symbol_palette.h"
#include "dialog_place.h"
#include "plans/device_symbol_grid.h"
#include "frame/user_settings.h"
#include "frame/xml_file.h"
#include "output_targets.h"
#include "record_api.h"
#include "highlight.h"
#include "appl_dll_vez_mu.h"
#include "message_box.h"
#include "win32_commctrl.h"
#include "win32_string.h"
#include "win32_user.h"

using namespace modulekit;
using namespace modulelib;

namespace {

// The item of a long job's box that says the job was stopped.
constexpr int kEscapeText = 1670;

HWND g_opener = nullptr;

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

namespace {

constexpr int32_t kGridColumns = 4;
constexpr int32_t kGridWidth = kGridColumns * kSymbolPaletteCellWidth;
constexpr int32_t kGridHeight = 4 * kSymbolPaletteCellHeight;
constexpr int32_t kCaptionHeight = 20, kComboHeight = 24, kRowHeight = 26, kGap = 4, kEdge = 6;
constexpr int32_t kFrameInset = 6;
// The palette's scroll bar: the library's control, or the device symbol grid's in the
// dialogs of devices.
constexpr int kGridScrollBars[] = {kSymbolPaletteScrollBar, 31103};

// What goes under the caption and the combo: a frame round a check box first, then a
// row of controls, some others hidden.
struct GridLayoutRow {
  int frame = 0, frameCheck = 0;
  int controls[6] = {};
  int hidden[2] = {};
};
const GridLayoutRow kGridRows[8] = {
    {},
    {32101, 10408, {1690, IDCANCEL, IDOK}, {2082, 2102}},
    {},  // Cancel and OK beside the caption and the combo
    {0, 0, {IDCANCEL, IDOK}, {}},
    {32101, 10412, {IDCANCEL, IDOK, 2082}, {}},
    {0, 0, {IDCANCEL, 10414, IDOK}, {}},
    {32101, 10408, {1690, IDCANCEL, 2102, IDOK, 2082, 32103}, {}},
    {0, 0, {7, IDCANCEL, IDOK}, {}},
};

RECT ChildRect(HWND dialog, HWND child) {
  RECT r{};
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

void Place(HWND dialog, int id, int32_t x, int32_t y, int32_t width, int32_t height) {
  if (HWND control = GetDlgItem(dialog, id)) MoveWindow(control, x, y, width, height, TRUE);
}

// A push button shares the row's width; check boxes and other controls keep their own.
bool PushButton(HWND control) {
  char name[16] = {};
  GetClassNameA(control, name, sizeof name);
  if (lstrcmpiA(name, "Button") != 0) return false;
  const LONG kind = GetWindowLongA(control, GWL_STYLE) & 0x0F;
  return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON;
}

// The row from (x, y), `width` wide: the frame with its check first, then the controls
// the dialog has.
void GridRowPlace(HWND dialog, const GridLayoutRow& row, int32_t x, int32_t y, int32_t width) {
  HWND frame = row.frame ? GetDlgItem(dialog, row.frame) : nullptr;
  HWND check = row.frameCheck ? GetDlgItem(dialog, row.frameCheck) : nullptr;
  if (frame && check) {
    const RECT own = ChildRect(dialog, check);
    const int32_t checkWidth = own.right - own.left, checkHeight = std::min<int32_t>(own.bottom - own.top, kRowHeight);
    const int32_t frameWidth = checkWidth + 2 * kFrameInset;
    MoveWindow(frame, x, y, frameWidth, kRowHeight, TRUE);
    MoveWindow(check, x + kFrameInset, y + (kRowHeight - checkHeight) / 2, checkWidth, checkHeight, TRUE);
    x += frameWidth + kGap;
    width -= frameWidth + kGap;
  }
  HWND controls[6] = {};
  int32_t pushes = 0, fixed = 0, count = 0;
  for (int id : row.controls) {
    HWND control = id ? GetDlgItem(dialog, id) : nullptr;
    if (!control) continue;
    controls[count++] = control;
    if (PushButton(control)) {
      ++pushes;
    } else {
      const RECT own = ChildRect(dialog, control);
      fixed += own.right - own.left;
    }
  }
  if (count == 0) return;
  const int32_t share = pushes ? std::max<int32_t>((width - fixed - (count - 1) * kGap) / pushes, 0) : 0;
  for (int32_t k = 0; k < count; ++k) {
    const RECT own = ChildRect(dialog, controls[k]);
    const int32_t w = PushButton(controls[k]) ? share : own.right - own.left;
    const int32_t h = PushButton(controls[k]) ? kRowHeight : std::min<int32_t>(own.bottom - own.top, kRowHeight);
    MoveWindow(controls[k], x, y + (kRowHeight - h) / 2, w, h, TRUE);
    x += w + kGap;
  }
}

// The dialog sized round its visible controls and kept on the screen.
void DialogFitToControls(HWND dialog) {
  RECT used{};
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    // The dialog itself is not shown yet while it initialises: the controls' own style says.
    if (!(GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE)) continue;
    const RECT r = ChildRect(dialog, child);
    used.right = std::max(used.right, r.right);
    used.bottom = std::max(used.bottom, r.bottom);
  }
  RECT frame{}, inside{};
  GetWindowRect(dialog, &frame);
  GetClientRect(dialog, &inside);
  const int32_t width = used.right + kEdge + (frame.right - frame.left) - inside.right;
  const int32_t height = used.bottom + kEdge + (frame.bottom - frame.top) - inside.bottom;
  int32_t left = frame.left, top = frame.top;
  MoveDialogBoxToPoint(&left, &top, width, height);
  MoveWindow(dialog, left, top, width, height, TRUE);
}

// The combo or list 31102 with the names of the palette's entries, the selected one chosen.
void GridNamesFill(HWND dialog, bool list) {
  const SymbolGridState& grid = DeviceSymbolGrid();
  HWND names = GetDlgItem(dialog, kSymbolPaletteNameList);
  if (!names) return;
  SendMessageA(names, list ? LB_RESETCONTENT : CB_RESETCONTENT, 0, 0);
  int32_t selected = -1;
  const int32_t count = std::clamp<int32_t>(grid.rowCount, 0, static_cast<int32_t>(std::size(grid.rows)));
  for (int32_t i = 0; i < count; ++i) {
    const std::string name(grid.rows[i].name, strnlen(grid.rows[i].name, sizeof grid.rows[i].name));
    SendMessageA(names, list ? LB_ADDSTRING : CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    if (grid.rows[i].number == grid.selectedId) selected = i;
  }
  SendMessageA(names, list ? LB_SETCURSEL : CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

}  // namespace

void LayoutSymbolButtonGrid(HWND dialog, int32_t layout, int32_t x, int32_t y) {
  if (!dialog) return;
  SymbolPaletteState& palette = SymbolPalette();
  for (int i = 0; i < kSymbolPaletteCells; ++i) {
    SymbolPaletteCell& c = palette.cells[i];
    c.buttonId = kSymbolPaletteFirstButton + i;
    const int32_t left = x + (i % kGridColumns) * kSymbolPaletteCellWidth;
    const int32_t top = y + (i / kGridColumns) * kSymbolPaletteCellHeight;
    c.rect = RECT{left, top, left + kSymbolPaletteCellWidth, top + kSymbolPaletteCellHeight};
    // A button the template already holds is moved; a missing one is made.
    c.button = GetDlgItem(dialog, c.buttonId);
    if (c.button) {
      MoveWindow(c.button, left, top, kSymbolPaletteCellWidth, kSymbolPaletteCellHeight, TRUE);
      ShowWindow(c.button, SW_SHOW);
    } else {
      c.button = CreateWindowExA(0, "button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, left, top,
                                 kSymbolPaletteCellWidth, kSymbolPaletteCellHeight, dialog,
                                 reinterpret_cast<HMENU>(static_cast<intptr_t>(c.buttonId)), nullptr, nullptr);
    }
  }
  int32_t barWidth = GetSystemMetrics(SM_CXVSCROLL);
  palette.scrollBar = nullptr;
  for (int id : kGridScrollBars) {
    HWND bar = GetDlgItem(dialog, id);
    if (!bar) continue;
    const RECT own = ChildRect(dialog, bar);
    if (own.right > own.left) barWidth = own.right - own.left;
    MoveWindow(bar, x + kGridWidth, y, barWidth, kGridHeight, TRUE);
    if (id == kSymbolPaletteScrollBar) palette.scrollBar = bar;
  }
  const int32_t width = kGridWidth + barWidth;
  const int32_t under = y + kGridHeight + kGap;
  if (layout < 0 || layout > 7) return;
  if (layout == 0) {
    RECT client{};
    GetClientRect(dialog, &client);
    const int32_t listX = x + width + kGap;
    Place(dialog, kSymbolPaletteNameList, listX, y, std::max<int32_t>(client.right - listX - kGap, 0), kGridHeight);
    Place(dialog, kSymbolPaletteNameText, x, under, std::max<int32_t>(client.right - x - kGap, 0), kCaptionHeight);
    GridNamesFill(dialog, true);
    return;
  }
  const int32_t comboY = under + kCaptionHeight + kGap;
  if (layout == 2) {
    const int32_t fieldWidth = width * 3 / 4, buttonX = x + fieldWidth + kGap, buttonWidth = width - fieldWidth - kGap;
    Place(dialog, kSymbolPaletteNameText, x, under, fieldWidth, kCaptionHeight);
    Place(dialog, IDCANCEL, buttonX, under, buttonWidth, kCaptionHeight);
    Place(dialog, kSymbolPaletteNameList, x, comboY, fieldWidth, kComboHeight);
    Place(dialog, IDOK, buttonX, comboY, buttonWidth, kComboHeight);
  } else {
    Place(dialog, kSymbolPaletteNameText, x, under, width, kCaptionHeight);
    Place(dialog, kSymbolPaletteNameList, x, comboY, width, kComboHeight);
    const GridLayoutRow& row = kGridRows[layout];
    GridRowPlace(dialog, row, x, comboY + kComboHeight + kGap, width);
    for (int id : row.hidden)
      if (HWND control = id ? GetDlgItem(dialog, id) : nullptr) ShowWindow(control, SW_HIDE);
  }
  DialogFitToControls(dialog);
  GridNamesFill(dialog, false);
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
void XmlRawAttributesOn() { xml::XmlRawAttributesSet(); }

void PostOkCommand(HWND window) { PostMessageA(window, WM_COMMAND, IDOK, 0); }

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

int circuit::EscapePressedCheck(HWND window) {
  MSG message;
  if (!PeekMessageA(&message, window, WM_KEYDOWN, WM_KEYLAST, PM_REMOVE)) return 0;
  if (message.message != WM_KEYDOWN || message.wParam != VK_ESCAPE) return 0;
  if (window) SetDlgItemTextA(window, kEscapeText, "---> ESC !!!");
  return 1;
}

// The module list control on the graphic base's list utilities.
#include "moduleentry/list_editors.h"

#include <cstring>

#include "frame/combo_history.h"
#include "frame/frame_tools.h"
#include "moduleentry/module_entry.h"
#include "list_control.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kEditorChild = 999;
constexpr int32_t kComboLeastWidth = 120;
constexpr int32_t kComboListHeight = 150;

// The editable combo editor: one at a time, as its own message loop runs.
struct ComboTextEditor {
  HWND frame = nullptr;
  HWND combo = nullptr;
  bool running = false;
  bool take = false;
  bool dropList = false;  // the plain list editor: its choice is an entry number
  bool entriesOnly = false;  // only a listed entry is taken, never typed text
  uint8_t choice = 255;
  char chosen[512] = {};
};
ComboTextEditor g_comboText;

void ComboTextTake() {
  ComboTextEditor& e = g_comboText;
  if (e.combo && e.dropList) {
    const LRESULT index = SendMessageA(e.combo, CB_GETCURSEL, 0, 0);
    e.choice = index >= 0 && index < 255 ? static_cast<uint8_t>(index) : 255;
  } else if (e.combo && e.entriesOnly) {
    const LRESULT index = SendMessageA(e.combo, CB_GETCURSEL, 0, 0);
    if (index < 0 ||
        SendMessageA(e.combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0) >= static_cast<LRESULT>(sizeof e.chosen))
      return;
    SendMessageA(e.combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(e.chosen));
  } else if (e.combo) {
    GetWindowTextA(e.combo, e.chosen, sizeof e.chosen);
  }
  e.take = true;
}

void ComboTextClose() {
  ComboTextEditor& e = g_comboText;
  if (e.frame && IsWindow(e.frame)) DestroyWindow(e.frame);
}

LRESULT CALLBACK ComboTextFrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ComboTextEditor& e = g_comboText;
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) != kEditorChild) return 0;
      if (HIWORD(wParam) == CBN_SELCHANGE && e.dropList) {
        ComboTextTake();
        PostMessageA(window, WM_USER, 0, 0);
      } else if (HIWORD(wParam) == CBN_SELCHANGE) {
        const LRESULT index = SendMessageA(e.combo, CB_GETCURSEL, 0, 0);
        if (index >= 0 && SendMessageA(e.combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0) <
                              static_cast<LRESULT>(sizeof e.chosen)) {
          SendMessageA(e.combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(e.chosen));
          e.take = true;
        }
        PostMessageA(window, WM_USER, 0, 0);
      } else if (HIWORD(wParam) == CBN_KILLFOCUS) {
        PostMessageA(window, WM_USER, 0, 0);
      }
      return 0;
    case WM_USER:
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      if (e.frame == window) {
        e.frame = nullptr;
        e.combo = nullptr;
        e.running = false;
      }
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

bool ComboTextClassRegister() {
  static bool registered = false;
  return ModuleWindowClassRegister(registered, "ListControlComboWnd", ComboTextFrameProc, 0, "Window create ERROR!!!",
                                   "Create ListControlComboWnd");
}

}  // namespace

namespace {

// Opens the combo editor's frame and combo box over the cell and runs its loop until it
// closes; false when it could not open.
// With `entriesOnly` the keys take the list's selection alone; without `keysMove` they
// close the editor and neither move to another row nor tell of one.
bool ComboEditorRun(HWND dialog, HWND list, int32_t x, int32_t y, int32_t width, int32_t height, bool dropList,
                    const char* const* entries, int32_t entryCount, uint8_t selected, char* text, int32_t size,
                    const char* section, const char* keyPrefix, const char* iniPath, int32_t row, int32_t rowCount,
                    int32_t* move, bool entriesOnly = false, bool keysMove = true) {
  if (!ComboTextClassRegister()) return false;
  ComboTextEditor& e = g_comboText;
  ComboTextClose();
  e = ComboTextEditor{};
  e.dropList = dropList;
  e.entriesOnly = entriesOnly;
  const int32_t w = width < kComboLeastWidth ? kComboLeastWidth : width;
  const int32_t h = height > 0 ? height : 1;
  e.frame = CreateWindowExA(0, "ListControlComboWnd", "", WS_POPUP | WS_VISIBLE | WS_BORDER, x, y, w, h, list,
                            nullptr, ModuleInstance(), nullptr);
  if (e.frame == nullptr) return false;
  const DWORD style = dropList ? CBS_DROPDOWNLIST : CBS_DROPDOWN | CBS_SORT | CBS_AUTOHSCROLL;
  e.combo = CreateWindowExA(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | style, 0, 0, w, h + kComboListHeight, e.frame,
                            reinterpret_cast<HMENU>(static_cast<intptr_t>(kEditorChild)), ModuleInstance(), nullptr);
  if (e.combo == nullptr) {
    ComboTextClose();
    return false;
  }
  if (HFONT font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0)))
    SendMessageA(e.combo, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  if (dropList) {
    for (int32_t i = 0; i < entryCount; ++i)
      if (entries[i]) SendMessageA(e.combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entries[i]));
    SendMessageA(e.combo, CB_SETCURSEL, selected, 0);
  } else {
    SendMessageA(e.combo, CB_LIMITTEXT, static_cast<WPARAM>(size - 1), 0);
    ComboFillFromIniKeys(e.frame, kEditorChild, section, keyPrefix, iniPath);
    SetWindowTextA(e.combo, text);
  }
  SendMessageA(e.combo, CB_SHOWDROPDOWN, TRUE, 0);
  SetFocus(e.combo);
  e.running = true;
  MSG msg;
  while (e.running && GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == WM_KEYDOWN && e.combo && (msg.hwnd == e.combo || GetParent(msg.hwnd) == e.combo)) {
      switch (msg.wParam) {
        case VK_RETURN:
        case VK_DOWN:
          ComboTextTake();
          ComboTextClose();
          if (!keysMove) continue;
          PostMessageA(list, WM_KEYDOWN, VK_DOWN, 0);
          if (move && row < rowCount - 1) *move = VK_DOWN;
          continue;
        case VK_UP:
          ComboTextTake();
          ComboTextClose();
          if (!keysMove) continue;
          PostMessageA(list, WM_KEYDOWN, VK_UP, 0);
          if (move && row > 0) *move = VK_UP;
          continue;
        case VK_ESCAPE:
          ComboTextClose();
          continue;
        default:
          break;
      }
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  e.running = false;
  return true;
}

// The screen rectangle of a cell of the selected row, as the editors cover it.
RECT CellRect(HWND list, const ListControlDesc* record, int32_t column) {
  RECT r{};
  const int32_t row = record->currentRow < 0 ? 0 : record->currentRow;
  ListView_GetItemRect(list, row, &r, LVIR_BOUNDS);
  int32_t left = r.left;
  for (int32_t i = 0; i < column && i < LIST_CONTROL_MAX_COLUMNS; ++i) left += record->currentWidths[i];
  const int32_t width = column >= 0 && column < LIST_CONTROL_MAX_COLUMNS ? record->currentWidths[column] : 0;
  POINT corner{left, r.top};
  ClientToScreen(list, &corner);
  corner.x -= GetSystemMetrics(SM_CXDLGFRAME) + 1;
  return RECT{corner.x, corner.y, corner.x + width, corner.y + (r.bottom - r.top)};
}

}  // namespace

namespace {

// The chosen text into the buffer: 1 when it differs from what the buffer held.
int32_t ComboTextChosen(char* text, int32_t size) {
  ComboTextEditor& e = g_comboText;
  if (!e.take) return 0;
  e.chosen[size - 1 < static_cast<int32_t>(sizeof e.chosen) ? size - 1 : sizeof e.chosen - 1] = 0;
  if (std::strcmp(e.chosen, text) == 0) return 0;
  std::memset(text, 0, static_cast<size_t>(size));
  std::memcpy(text, e.chosen, std::strlen(e.chosen));
  return 1;
}

}  // namespace

int32_t ListCtrlComboTextEditorRun(HWND dialog, HWND list, int32_t x, int32_t y, int32_t width, int32_t bottom,
                                   char* text, int32_t size, const char* section, const char* keyPrefix,
                                   const char* iniPath, int32_t row, int32_t rowCount, int32_t* move) {
  if (move) *move = 0;
  if (text == nullptr || size < 1) return 0;
  if (!ComboEditorRun(dialog, list, x, y, width, bottom - y, false, nullptr, 0, 255, text, size, section, keyPrefix,
                      iniPath, row, rowCount, move))
    return 0;
  return ComboTextChosen(text, size);
}

int32_t ListCtrlComboChoiceEditorRun(HWND dialog, HWND list, int32_t x, int32_t y, int32_t width, int32_t height,
                                     char* text, int32_t size, const char* section, const char* keyPrefix,
                                     const char* iniPath, int32_t row, int32_t rowCount, int32_t keysMove,
                                     int32_t* move) {
  if (move) *move = 0;
  if (text == nullptr || size < 1) return 0;
  if (!ComboEditorRun(dialog, list, x, y, width, height, false, nullptr, 0, 255, text, size, section, keyPrefix,
                      iniPath, row, rowCount, keysMove ? move : nullptr, true, keysMove != 0))
    return 0;
  return ComboTextChosen(text, size);
}

void ListCtrlTextEditorRun(HWND dialog, HWND list, ListControlDesc* record, int32_t column, char* text,
                           int32_t size, int32_t itemId, int32_t selectAll, HFONT font, int32_t* move) {
  if (move) *move = 0;
  if (record == nullptr || text == nullptr || size < 1) return;
  // The base limits the edit to the length given: one byte stays for the zero.
  ListCellEditOpen(dialog, list, record, column, text, size - 1, itemId, move, selectAll, font);
}

uint8_t ListCtrlComboEditorRun(HWND dialog, HWND list, ListControlDesc* record, int32_t column, uint8_t selected,
                               const char* entry1, const char* entry2, const char* entry3, const char* entry4,
                               const char* entry5, int32_t* move) {
  if (move) *move = 0;
  if (record == nullptr || list == nullptr) return 255;
  const RECT cell = CellRect(list, record, column);
  const char* const entries[5] = {entry1, entry2, entry3, entry4, entry5};
  if (!ComboEditorRun(dialog, list, cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top, true,
                      entries, 5, selected, nullptr, 0, nullptr, nullptr, nullptr, record->currentRow,
                      record->rowCount, move))
    return 255;
  return g_comboText.take ? g_comboText.choice : 255;
}

void ListCtrlDragTrack(WPARAM keys, LPARAM position, int32_t mode) { ListDragTrack(keys, position, mode); }

void ListCtrlDropMarkErase() { ListDragMarkErase(); }

bool ListCtrlDragMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, int32_t mode, int32_t* drop) {
  if (message == WM_MOUSEMOVE) {
    ListCtrlDragTrack(wParam, lParam, mode);
    return false;
  }
  if (message != WM_LBUTTONUP && message != WM_RBUTTONUP) return false;
  // The dialog holds the mouse only while a row is dragged.
  if (GetCapture() != dialog) return false;
  const int32_t row = ListDragEnd(lParam);
  if (drop) *drop = row;
  return true;
}

void ListCtrlButtonBarInit(HWND dialog, ListControlDesc* record, ListColumnEdits* bar, int32_t firstControlId,
                           int32_t dialogFrame) {
  if (record == nullptr || bar == nullptr) return;
  ListColumnEditsInit(dialog, record, bar, firstControlId, dialogFrame ? 0 : 1);
}

int32_t ListCtrlEditsPlace(HWND list, ListControlDesc* record, ListColumnEdits* bar) {
  if (record == nullptr || bar == nullptr) return 0;
  return ListColumnEditsAlign(list, record, bar);
}

void ListCtrlManufacturerCellDraw(HDC dc, RECT* rect, ManufacturerReference reference, int32_t show) {
  char name[36] = {};
  GetManufacturerNameText(reference, show, name, sizeof name);
  TextDrawFitted(dc, name, static_cast<int32_t>(std::strlen(name)), sizeof name, rect,
                 DT_LEFT | DT_SINGLELINE | DT_VCENTER);
}

}  // namespace modulelib

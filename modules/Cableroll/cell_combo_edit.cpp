// The in-place combo box of the cable lists module: a frame window over the cell holding
// a drop-down list, run in a message loop of its own until it closes.
#include "cell_combo_edit.h"

#include <initializer_list>

#include "message_box.h"

namespace {

constexpr char kClassName[] = "ListControlComboWnd";
constexpr int32_t kMinimumWidth = 90;
constexpr int32_t kComboId = 999;
constexpr uint8_t kNothingChosen = 255;

struct CellCombo {
  bool classToRegister = true;
  uint8_t result = kNothingChosen;
  HWND frame = nullptr;
  HWND combo = nullptr;
  bool running = false;
};
CellCombo& State() {
  static CellCombo state;
  return state;
}

bool ClassRegister() {
  CellCombo& s = State();
  if (!s.classToRegister) return true;
  WNDCLASSA wc{};
  wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_SAVEBITS;
  wc.lpfnWndProc = CellComboFrameProc;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  wc.lpszClassName = kClassName;
  if (!RegisterClassA(&wc)) {
    UnregisterClassA(kClassName, nullptr);
    if (!RegisterClassA(&wc)) return false;
  }
  s.classToRegister = false;
  return true;
}

}  // namespace

LRESULT CALLBACK CellComboFrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CellCombo& s = State();
  switch (message) {
    case WM_COMMAND:
      switch (HIWORD(wParam)) {
        case CBN_SELCHANGE: {
          const LRESULT chosen = SendMessageA(reinterpret_cast<HWND>(lParam), CB_GETCURSEL, 0, 0);
          s.result = chosen >= 0 && chosen < kNothingChosen ? static_cast<uint8_t>(chosen) : kNothingChosen;
          PostMessageA(window, WM_DESTROY, 0, 0);
          return 0;
        }
        case CBN_KILLFOCUS:
        case CBN_CLOSEUP: PostMessageA(window, WM_USER, 0, 0); return 0;
        default: return 0;
      }
    case WM_KEYDOWN:
      if (wParam == VK_RETURN || wParam == VK_ESCAPE || wParam == VK_UP || wParam == VK_DOWN)
        PostMessageA(window, WM_USER, 0, 0);
      return 0;
    case WM_USER: DestroyWindow(window); return 0;
    case WM_DESTROY:
      if (window == s.frame) {
        s.frame = nullptr;
        s.combo = nullptr;
        s.running = false;
        // A posted WM_DESTROY does not take the window away by itself.
        if (IsWindow(window)) DestroyWindow(window);
      }
      return 0;
    case WM_PAINT: ValidateRect(window, nullptr); return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

uint8_t ListCellComboEdit(HWND owner, HWND list, ListControlDesc* record, int32_t column, uint8_t current,
                          const char* text0, const char* text1, const char* text2, const char* text3,
                          const char* text4, int32_t* key) {
  CellCombo& s = State();
  s.result = kNothingChosen;
  if (key) *key = 0;
  if (!list || !record) return kNothingChosen;
  if (!ClassRegister()) {
    BaseMessageBox(owner, "Window create ERROR!!!", "Create ListControlComboWnd", 16);
    return kNothingChosen;
  }
  int32_t x = 0;
  for (int32_t i = 0; i < column && i < LIST_CONTROL_MAX_COLUMNS; ++i) x += record->currentWidths[i];
  int32_t width = column >= 0 && column < LIST_CONTROL_MAX_COLUMNS ? record->currentWidths[column] : 0;
  if (width < kMinimumWidth) width = kMinimumWidth;
  RECT label{};
  label.left = LVIR_LABEL;
  SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(record->currentRow), reinterpret_cast<LPARAM>(&label));
  POINT at{label.left + x, label.top};
  ClientToScreen(list, &at);
  const int32_t height = label.bottom - label.top;
  s.frame = CreateWindowExA(0, kClassName, "", WS_POPUP | WS_VISIBLE | WS_BORDER,
                            at.x - GetSystemMetrics(SM_CXDLGFRAME) - 1, at.y - 1, width + 2, height + 6, list, nullptr,
                            nullptr, nullptr);
  if (!s.frame) return kNothingChosen;
  s.combo = CreateWindowExA(0, "combobox", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | CBS_DROPDOWNLIST, 0, 0,
                            width, height + 150, s.frame, reinterpret_cast<HMENU>(kComboId), nullptr, nullptr);
  if (!s.combo) {
    HWND frame = s.frame;
    s.frame = nullptr;
    DestroyWindow(frame);
    return kNothingChosen;
  }
  HWND combo = s.combo;
  if (HFONT font = reinterpret_cast<HFONT>(SendMessageA(owner, WM_GETFONT, 0, 0)))
    SendMessageA(combo, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  for (const char* text : {text0, text1, text2, text3, text4})
    if (text) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  SendMessageA(combo, CB_SETCURSEL, current, 0);
  SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
  SetFocus(combo);
  s.running = true;
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == WM_KEYDOWN && (msg.hwnd == s.frame || msg.hwnd == combo)) {
      switch (msg.wParam) {
        case VK_RETURN:
          PostMessageA(list, WM_KEYDOWN, VK_DOWN, 0);
          if (key && record->currentRow < record->rowCount - 1) *key = VK_DOWN;
          break;
        case VK_ESCAPE:
          if (IsWindow(combo)) DestroyWindow(combo);
          break;
        case VK_DOWN:
          if (IsWindow(combo)) DestroyWindow(combo);
          if (s.frame) DestroyWindow(s.frame);
          PostMessageA(list, WM_KEYDOWN, VK_DOWN, 0);
          if (key && record->currentRow < record->rowCount - 1) *key = VK_DOWN;
          break;
        case VK_UP:
          if (IsWindow(combo)) DestroyWindow(combo);
          if (s.frame) DestroyWindow(s.frame);
          PostMessageA(list, WM_KEYDOWN, VK_UP, 0);
          if (key && record->currentRow > 0) *key = VK_UP;
          break;
        default: break;
      }
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    if (!s.running) break;
  }
  s.running = false;
  return s.result;
}

// The print set-up window a display shows for PrintDlgA and PageSetupDlgA, built of
// the standard controls; headless runs take automation's answers instead.
#include "printer_chooser.h"

#include "cp1250.h"
#include "win32.h"

namespace platform::gdi {
namespace {

constexpr int kList = 100, kPortrait = 101, kLandscape = 102;
constexpr char kClass[] = "TarvoPrinterChooser";

struct Chooser {
  bool done = false;
  bool chosen = false;
};

Chooser* StateOf(HWND window) { return reinterpret_cast<Chooser*>(GetWindowLongPtrA(window, GWLP_USERDATA)); }

LRESULT CALLBACK ChooserProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Chooser* s = StateOf(window);
  switch (message) {
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const bool pick = id == IDOK || (id == kList && HIWORD(wParam) == LBN_DBLCLK);
      if (s && (pick || id == IDCANCEL)) {
        s->chosen = pick && SendDlgItemMessageA(window, kList, LB_GETCURSEL, 0, 0) != LB_ERR;
        s->done = true;
      }
      return 0;
    }
    case WM_CLOSE:
      if (s) s->done = true;
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND Control(HWND parent, const char* cls, const char* text, DWORD style, int id, int x, int y, int w, int h) {
  HWND c = CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                           reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
  SendMessageA(c, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  return c;
}

}  // namespace

std::optional<user::CommonDialogAnswer> PrinterChooserRun(HWND owner, const std::vector<std::string>& printers,
                                                          const std::string& current, int16_t orientation) {
  static const bool registered = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = ChooserProc;
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = kClass;
    return RegisterClassA(&wc) != 0;
  }();
  if (!registered) return std::nullopt;
  HWND top = owner && IsWindow(owner) ? GetAncestor(owner, GA_ROOT) : nullptr;
  RECT screen{0, 0, 1024, 768};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &screen, 0);
  const int width = 360, height = 300;
  HWND window = CreateWindowExA(WS_EX_DLGMODALFRAME, kClass, "Nyomtató beállítása"_cp,
                                WS_POPUP | WS_CAPTION | WS_SYSMENU, (screen.left + screen.right - width) / 2,
                                (screen.top + screen.bottom - height) / 2, width, height, top, nullptr, nullptr, nullptr);
  if (!window) return std::nullopt;
  Chooser state;
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&state));
  Control(window, "STATIC", "Nyomtató (PDF-nyomtató vagy a rendszer CUPS-nyomtatója):"_cp, 0, -1, 12, 10, 330, 18);
  HWND list = Control(window, "LISTBOX", "", WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY, kList, 12, 30, 330,
                      150);
  for (size_t i = 0; i < printers.size(); ++i) {
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(printers[i].c_str()));
    if (cp1250::EqualNoCase(printers[i], current)) SendMessageA(list, LB_SETCURSEL, i, 0);
  }
  if (SendMessageA(list, LB_GETCURSEL, 0, 0) == LB_ERR) SendMessageA(list, LB_SETCURSEL, 0, 0);
  Control(window, "STATIC", "Tájolás:"_cp, 0, -1, 12, 190, 80, 18);
  Control(window, "BUTTON", "Álló"_cp, BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, kPortrait, 100, 188, 80, 20);
  Control(window, "BUTTON", "Fekvő"_cp, BS_AUTORADIOBUTTON, kLandscape, 190, 188, 80, 20);
  CheckRadioButton(window, kPortrait, kLandscape, orientation == DMORIENT_LANDSCAPE ? kLandscape : kPortrait);
  Control(window, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, IDOK, 150, 228, 90, 26);
  Control(window, "BUTTON", "Mégse"_cp, BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, 252, 228, 90, 26);
  const bool ownerWasEnabled = top && IsWindowEnabled(top);
  if (ownerWasEnabled) EnableWindow(top, FALSE);
  ShowWindow(window, SW_SHOW);
  SetFocus(list);
  MSG msg;
  while (!state.done && IsWindow(window)) {
    const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got <= 0) {
      if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (!IsDialogMessageA(window, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  std::optional<user::CommonDialogAnswer> answer;
  if (state.chosen) {
    user::CommonDialogAnswer a;
    a.cancel = false;
    const LRESULT at = SendMessageA(list, LB_GETCURSEL, 0, 0);
    if (at >= 0 && static_cast<size_t>(at) < printers.size()) a.path = printers[static_cast<size_t>(at)];
    a.orientation = IsDlgButtonChecked(window, kLandscape) == BST_CHECKED ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    answer = a;
  }
  if (ownerWasEnabled) EnableWindow(top, TRUE);
  DestroyWindow(window);
  if (top) SetActiveWindow(top);
  return answer;
}

}  // namespace platform::gdi

// Message boxes on a display: a small modal window with the text and the buttons of
// the box's type, in Hungarian, answered by the user with the mouse or the keyboard
// (Enter presses the focused button, Escape cancels where the box can be cancelled,
// Tab and the arrows move between the buttons). Headless boxes never come here.
#include <algorithm>
#include <string>
#include <vector>

#include "display.h"
#include "cp1250.h"
#include "standard_icons.h"
#include "win32.h"

namespace platform::user {
namespace {

// MessageBoxWindowRun creates its window by this name, so RegisterBoxClass has to run first.
constexpr char kClassName[] = "TarvoMessageBoxWindow";
constexpr int kMargin = 12;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 24;
constexpr int kButtonGap = 8;
constexpr int kTextWidthLimit = 420;
constexpr int kIconSize = kStandardIconSize;

// It lives on the stack of MessageBoxWindowRun and the window holds only a pointer to it, so the
// window must be gone before that call returns.
struct BoxState {
  std::string text;
  std::vector<int> buttons;
  int result = 0;
  bool done = false;
  bool cancellable = false;
  StandardIcon icon = StandardIcon::kNone;
};

// Measuring and painting both start the text here, so the measured width matches what is drawn.
int TextLeft(const BoxState& s) { return s.icon != StandardIcon::kNone ? 2 * kMargin + kIconSize : kMargin; }

std::string ButtonText(int id) {
  switch (id) {
    case IDOK: return "OK";
    case IDCANCEL: return "Mégse"_cp.c_str();
    case IDABORT: return "Megszakítás"_cp.c_str();
    case IDRETRY: return "Újra"_cp.c_str();
    case IDIGNORE: return "Kihagyás"_cp.c_str();
    case IDYES: return "Igen";
    case IDNO: return "Nem";
    case IDTRYAGAIN: return "Újrapróbálkozás"_cp.c_str();
    case IDCONTINUE: return "Folytatás"_cp.c_str();
  }
  return "?";
}

// Null until MessageBoxWindowRun stores the pointer: messages sent while the window is being
// created find no state, hence the null checks of the callers.
BoxState* StateOf(HWND box) { return reinterpret_cast<BoxState*>(GetWindowLongPtrA(box, GWLP_USERDATA)); }

// The first answer wins and later ones are ignored. The window is only marked here; the loop in
// MessageBoxWindowRun sees the mark and destroys it.
void Finish(HWND box, int result) {
  BoxState* s = StateOf(box);
  if (!s || s->done) return;
  s->result = result;
  s->done = true;
}

LRESULT CALLBACK BoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  BoxState* s = StateOf(box);
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(box, &ps);
      RECT client;
      GetClientRect(box, &client);
      FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
      if (s) {
        HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
        StandardIconPaint(dc, kMargin, kMargin, s->icon);
        // The text area ends where the buttons begin, one margin and one button height above the
        // bottom.
        RECT text{TextLeft(*s), kMargin, client.right - kMargin, client.bottom - kMargin - kButtonHeight};
        // The break and prefix flags must match those of the measuring call, or lines wrap
        // differently from the size computed. DT_NOPREFIX shows an ampersand as itself.
        DrawTextA(dc, s->text.c_str(), -1, &text, DT_WORDBREAK | DT_NOPREFIX);
        SelectObject(dc, old);
      }
      EndPaint(box, &ps);
      return 0;
    }
    case WM_COMMAND:
      // Only a click carrying the id of one of the box's own buttons can become the answer.
      if (s && HIWORD(wParam) == BN_CLICKED &&
          std::find(s->buttons.begin(), s->buttons.end(), int(LOWORD(wParam))) != s->buttons.end())
        Finish(box, LOWORD(wParam));
      return 0;
    case WM_CLOSE:
      // The close box of the frame works as Escape does.
      if (s && s->cancellable) Finish(box, s->buttons.size() == 1 ? s->buttons[0] : IDCANCEL);
      // Returning without DefWindowProcA matters: it would destroy the window, even for a box that
      // cannot be cancelled.
      return 0;
  }
  return DefWindowProcA(box, message, wParam, lParam);
}

void RegisterBoxClass() {
  // The static initializer registers the class once per process, however many boxes are opened.
  static const bool registered = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = BoxProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    return RegisterClassA(&wc) != 0;
  }();
  (void)registered;
}

// The keys a box answers itself; true when the key was used.
bool BoxKey(HWND box, BoxState& s, const MSG& m) {
  if (m.message != WM_KEYDOWN) return false;
  HWND focus = GetFocus();
  // 0 means that no child of the box has the focus; Enter and Space are then used up without an
  // answer.
  const int focused = (focus && GetParent(focus) == box) ? GetDlgCtrlID(focus) : 0;
  switch (m.wParam) {
    case VK_RETURN:
    case VK_SPACE:
      if (focused) Finish(box, focused);
      return true;
    case VK_ESCAPE:
      // A lone button gives its own id, so Escape on an OK box answers IDOK, not IDCANCEL.
      if (s.cancellable) Finish(box, s.buttons.size() == 1 ? s.buttons[0] : IDCANCEL);
      return true;
    case VK_TAB:
    case VK_LEFT:
    case VK_RIGHT: {
      const bool back = m.wParam == VK_LEFT || (m.wParam == VK_TAB && GetKeyState(VK_SHIFT) < 0);
      auto at = std::find(s.buttons.begin(), s.buttons.end(), focused);
      int index = at == s.buttons.end() ? 0 : int(at - s.buttons.begin());
      const int n = int(s.buttons.size());
      // Adding n - 1 steps back without going negative: with three buttons, back from index 0
      // gives (0 + 2) % 3 = 2, the last one.
      index = (index + (back ? n - 1 : 1)) % n;
      SetFocus(GetDlgItem(box, s.buttons[size_t(index)]));
      return true;
    }
  }
  return false;
}

}  // namespace

// Runs its own message loop and returns the chosen button id, or defaultButton when the box ends
// unanswered. count must be at least 1, since the key handling divides by the number of buttons.
int MessageBoxWindowRun(HWND owner, std::string_view text, std::string_view caption, UINT type,
                        const int* buttons, int count, int defaultButton) {
  RegisterBoxClass();
  HWND top = owner ? GetAncestor(owner, GA_ROOT) : GetActiveWindow();
  BoxState state;
  state.text.assign(text);
  state.icon = StandardIconOfBox(type);
  state.buttons.assign(buttons, buttons + count);
  // A Yes/No box has neither a single button nor Cancel, so Escape and the close box leave it
  // open.
  state.cancellable = count == 1 || std::find(buttons, buttons + count, IDCANCEL) != buttons + count;

  // The text decides the width, up to a limit where it wraps.
  RECT measure{0, 0, kTextWidthLimit, 0};
  // The box does not exist yet, so the screen's device context measures the text, with the font
  // BoxProc paints in.
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, GetStockObject(DEFAULT_GUI_FONT));
  DrawTextA(screen, state.text.c_str(), -1, &measure, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  const int buttonsWidth = count * kButtonWidth + (count - 1) * kButtonGap;
  const int textLeft = TextLeft(state);
  // Without an icon, a text 100 wide over three buttons gives max(100, 3 * 88 + 2 * 8) + 24 = 304.
  const int clientWidth = std::max<int>(int(measure.right - measure.left) + textLeft - kMargin, buttonsWidth) + 2 * kMargin;
  const int iconHeight = state.icon != StandardIcon::kNone ? kIconSize : 0;
  const int textHeight = std::max<int>(int(measure.bottom - measure.top), iconHeight);
  // The three margins lie above the text, between text and buttons, and below the buttons.
  const int clientHeight = textHeight + 3 * kMargin + kButtonHeight;
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  RECT frame{0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&frame, style, FALSE, WS_EX_DLGMODALFRAME);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  RECT around{};
  if (!top || !GetWindowRect(top, &around)) SystemParametersInfoA(SPI_GETWORKAREA, 0, &around, 0);
  const int x = around.left + (around.right - around.left - width) / 2;
  const int y = around.top + (around.bottom - around.top - height) / 2;

  const std::string title(caption);
  HWND box = CreateWindowExA(WS_EX_DLGMODALFRAME, kClassName, title.c_str(), style, x, y, width,
                             height, top, nullptr, GetModuleHandleA(nullptr), nullptr);
  // Nothing has been disabled yet, so there is nothing to undo here.
  if (!box) return defaultButton;
  // Set before the box is shown, so that its first paint finds the text and icon.
  SetWindowLongPtrA(box, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&state));
  HWND defaultControl = nullptr;
  int bx = (clientWidth - buttonsWidth) / 2;
  for (int i = 0; i < count; ++i) {
    const bool isDefault = buttons[i] == defaultButton;
    // For a child window the menu argument is its id, which WM_COMMAND and GetDlgCtrlID later give
    // back.
    HWND b = CreateWindowExA(0, "BUTTON", ButtonText(buttons[i]).c_str(),
                             WS_CHILD | WS_VISIBLE | WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
                             bx, clientHeight - kMargin - kButtonHeight, kButtonWidth, kButtonHeight, box,
                             reinterpret_cast<HMENU>(static_cast<intptr_t>(buttons[i])),
                             GetModuleHandleA(nullptr), nullptr);
    if (isDefault) defaultControl = b;
    bx += kButtonWidth + kButtonGap;
  }

  // Modal to the owner's top-level window, as MessageBox is.
  const bool disabledOwner = top && IsWindowEnabled(top) && !EnableWindow(top, FALSE);
  ShowWindow(box, SW_SHOW);
  if (defaultControl) SetFocus(defaultControl);
  MSG m;
  bool quit = false;
  int quitCode = 0;
  while (!state.done && IsWindow(box)) {
    // No window filter: the thread's other windows still get their paints and timers while the box
    // is open.
    const BOOL got = GetMessageA(&m, nullptr, 0, 0);
    if (got <= 0) {
      quit = got == 0;
      quitCode = static_cast<int>(m.wParam);
      break;
    }
    // Keys arrive at the focused button, a child of the box, rather than at the box itself.
    const bool ours = m.hwnd == box || (m.hwnd && IsChild(box, m.hwnd));
    if (ours && BoxKey(box, state, m)) continue;
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
  // Only an owner disabled by this call is enabled again, so one already disabled by an outer
  // dialog stays so. It comes before DestroyWindow, or Windows could activate some other window
  // instead.
  if (disabledOwner) EnableWindow(top, TRUE);
  if (IsWindow(box)) DestroyWindow(box);
  if (top && IsWindow(top)) SetActiveWindow(top);
  // A quit ends the box with its default answer and stays for the loop outside.
  if (quit) PostQuitMessage(quitCode);
  return state.done ? state.result : defaultButton;
}

}  // namespace platform::user

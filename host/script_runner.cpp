// Carrying out host scripts: each step posts what a user would cause, then handles
// messages until the queue is empty; message boxes and dialogs that open meanwhile
// are answered by the platform's automation with what earlier steps registered.
#include "script_runner.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

#include "cp1250.h"
#include "platform_paths.h"
#include "win32_automation.h"
#include "win32_commctrl.h"
#include "win32_gdi_capture.h"

namespace {

// A queue that keeps refilling itself for this long is a runaway, not a busy step.
constexpr DWORD kIdleLimitMs = 30000;

bool IsWindowsPath(const std::string& path) {
  return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

// A script path as a Linux path: "C:\..." through the drive, anything else as it is
// (relative to the current folder).
std::string LinuxPathOf(const std::string& path) {
  if (!IsWindowsPath(path)) return path;
  return PlatformMapPathStr(cp1250::FromUtf8(path).c_str());
}

// A script path as the Windows path the system uses (CP1250).
std::string WindowsPathOf(const std::string& path) {
  if (IsWindowsPath(path)) return cp1250::FromUtf8(path);
  char buffer[4096];
  const size_t n = PlatformWindowsPath(path.c_str(), buffer, sizeof buffer);
  return std::string(buffer, n);
}

const char* ActionName(DialogActionKind kind) {
  switch (kind) {
    case DialogActionKind::SetText: return "set";
    case DialogActionKind::Click: return "click";
    case DialogActionKind::Select: return "select";
    case DialogActionKind::Drag: return "drag a row of";
    case DialogActionKind::DoubleClick: return "double-click a row of";
    case DialogActionKind::RightClick: return "right-click a row of";
    case DialogActionKind::Point: return "click a point of";
    case DialogActionKind::RightPoint: return "right-click a point of";
    case DialogActionKind::Until: return "find enabled";
    case DialogActionKind::Rows: return "find the rows of";
    case DialogActionKind::Shows: return "find the text of";
    case DialogActionKind::RowShows: return "find the row text of";
    case DialogActionKind::Save: return "save the image of";
    case DialogActionKind::Wait: return "wait";
    case DialogActionKind::Menu: return "choose the menu entry";
    case DialogActionKind::SystemMenu: return "choose the system menu entry";
    case DialogActionKind::ClickEvery: return "click every button of";
  }
  return "?";
}

// Handles the thread's waiting messages (the dialog's paints, what its worker posts)
// until `done` says so or the queue is empty; false when the queue keeps busy for too
// long or the program is ending (its quit message is left for the runner).
template <class Done>
bool DialogMessagesRun(Done done) {
  const DWORD start = GetTickCount();
  MSG msg;
  while (!done()) {
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return true;
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return false;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    if (GetTickCount() - start > kIdleLimitMs) return false;
  }
  return true;
}

// A dialog that was shown and is hidden again has ended (its worker closed it): a user
// waiting for one of its controls stops waiting then, not after the time limit.
class DialogPresence {
 public:
  explicit DialogPresence(HWND dialog) : dialog_(dialog), shown_(IsWindowVisible(dialog) != FALSE) {}
  bool operator()() const { return IsWindow(dialog_) && (!shown_ || IsWindowVisible(dialog_)); }

 private:
  HWND dialog_;
  bool shown_;
};

// As a user waits for a dialog that a worker fills: its messages run until the control
// is enabled.
BOOL ControlEnabledWait(HWND dialog, int control) {
  const DWORD start = GetTickCount();
  const DialogPresence present(dialog);
  auto enabled = [&] { return IsWindowEnabled(AutomationControl(dialog, control)) != FALSE; };
  while (present() && AutomationControl(dialog, control) && DialogMessagesRun(enabled)) {
    if (enabled()) return TRUE;
    if (GetTickCount() - start > kIdleLimitMs) break;
    // What a worker sends is answered at once; the control is looked at again after 2 ms.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 2, QS_ALLINPUT);
  }
  return FALSE;
}

// The rows a list view, tree view, list box or combo box shows, the tabs of a tab
// control; -1 for another control.
int RowsShown(HWND control) {
  if (!control) return -1;
  char name[64] = {};
  GetClassNameA(control, name, sizeof name);
  const std::string kind = name;
  if (kind == WC_LISTVIEWA) return static_cast<int>(SendMessageA(control, LVM_GETITEMCOUNT, 0, 0));
  if (kind == WC_TREEVIEWA) return static_cast<int>(SendMessageA(control, TVM_GETCOUNT, 0, 0));
  if (kind == "ListBox") return static_cast<int>(SendMessageA(control, LB_GETCOUNT, 0, 0));
  if (kind == "ComboBox") return static_cast<int>(SendMessageA(control, CB_GETCOUNT, 0, 0));
  if (kind == WC_TABCONTROLA) return static_cast<int>(SendMessageA(control, TCM_GETITEMCOUNT, 0, 0));
  return -1;
}

// As a user waits for a worker to fill a list or tree: the dialog's messages run until
// the control shows at least `count` rows.
HWND ShownPage(HWND window);

BOOL ControlRowsWait(HWND dialog, int control, int count, bool inPage) {
  const DWORD start = GetTickCount();
  const DialogPresence present(dialog);
  auto target = [&]() -> HWND {
    HWND owner = inPage ? ShownPage(dialog) : dialog;
    return owner ? AutomationControl(owner, control) : nullptr;
  };
  auto filled = [&] { return RowsShown(target()) >= count; };
  // The control may come only with the dialog's first paint (a page made once the
  // dialog has collected what it shows): it is waited for too.
  while (present() && DialogMessagesRun(filled)) {
    if (filled()) return TRUE;
    if (GetTickCount() - start > kIdleLimitMs) break;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 2, QS_ALLINPUT);
  }
  return FALSE;
}

// As a user waits for a worker to finish: the dialog's messages run until the control
// shows the text (UTF-8, as the script has it).
BOOL ControlTextWait(HWND dialog, int control, const std::string& text) {
  const DWORD start = GetTickCount();
  const std::string wanted = cp1250::FromUtf8(text);
  auto shown = [&] {
    char now[512] = {};
    HWND window = AutomationControl(dialog, control);
    if (!window || GetWindowTextA(window, now, sizeof now) < 0) return false;
    // A control's line breaks follow its width, which a script does not spell out.
    std::string text = now;
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }), text.end());
    return wanted == text;
  };
  const DialogPresence present(dialog);
  while (present() && AutomationControl(dialog, control) && DialogMessagesRun(shown)) {
    if (shown()) return TRUE;
    if (GetTickCount() - start > kIdleLimitMs) break;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 2, QS_ALLINPUT);
  }
  return FALSE;
}

// The texts of a list view row, column by column, joined by " | ".
std::string RowText(HWND list, int row) {
  std::string text;
  for (int column = 0;; ++column) {
    LVCOLUMNA shape{};
    shape.mask = LVCF_WIDTH;
    if (column > 0 && !SendMessageA(list, LVM_GETCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&shape)))
      break;
    char cell[512] = {};
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = cell;
    item.cchTextMax = sizeof cell;
    SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    if (column > 0) text += " | ";
    text += cell;
  }
  return text;
}

// As a user waits for a list to show a row: the messages run until row `row` of the list
// view reads the text (at most as long as for a control's text).
BOOL RowTextWait(HWND dialog, int control, int row, const std::string& text) {
  const DWORD start = GetTickCount();
  const std::string wanted = cp1250::FromUtf8(text);
  auto shown = [&] {
    HWND list = AutomationControl(dialog, control);
    return list && row < static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)) && RowText(list, row) == wanted;
  };
  const DialogPresence present(dialog);
  while (present() && AutomationControl(dialog, control) && DialogMessagesRun(shown)) {
    if (shown()) return TRUE;
    if (GetTickCount() - start > kIdleLimitMs) break;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 2, QS_ALLINPUT);
  }
  return FALSE;
}

// A control of the dialog (0: the whole dialog) as it shows once its waiting paints
// are done.
BOOL DialogImageSave(HWND dialog, int control, const std::string& path) {
  HWND window = control == 0 ? dialog : AutomationControl(dialog, control);
  if (!window || !DialogMessagesRun([] { return false; })) return FALSE;
  const std::string file = LinuxPathOf(path);
  return !file.empty() && GdiSaveWindowPng(window, file.c_str());
}

// As a user drags a row of a list view onto another: the row chosen, the drag begun
// (the list tells its parent), the mouse moved over the other row with the left button
// held and let go there. The mouse messages go to the window that took the mouse for
// the drag, else to the list's parent, which then sees a move and a release only.
BOOL RowDrag(HWND window, int control, int from, int to) {
  HWND list = AutomationControl(window, control);
  if (!list || !AutomationSelect(window, control, from)) return FALSE;
  if (to < 0 || to >= static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0))) return FALSE;
  HWND parent = GetParent(list);
  NMLISTVIEW begin{};
  begin.hdr.hwndFrom = list;
  begin.hdr.idFrom = static_cast<UINT_PTR>(control);
  begin.hdr.code = static_cast<UINT>(LVN_BEGINDRAG);
  begin.iItem = from;
  SendMessageA(parent, WM_NOTIFY, static_cast<WPARAM>(control), reinterpret_cast<LPARAM>(&begin));
  SendMessageA(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(to), FALSE);
  RECT row{};
  row.left = LVIR_BOUNDS;
  if (!SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(to), reinterpret_cast<LPARAM>(&row))) return FALSE;
  POINT at{(row.left + row.right) / 2, (row.top + row.bottom) / 2};
  ClientToScreen(list, &at);
  HWND target = GetCapture() ? GetCapture() : parent;
  ScreenToClient(target, &at);
  const LPARAM position = MAKELPARAM(at.x, at.y);
  SendMessageA(target, WM_MOUSEMOVE, MK_LBUTTON, position);
  SendMessageA(target, WM_LBUTTONUP, 0, position);
  return TRUE;
}

// A row of a list view chosen and double-clicked as the mouse does it: the cursor put on
// the row's middle, the row selected, then the button pressed, released, pressed again
// as the double click and released there. The cursor stays where the click was, as a
// mouse does, for what the list's owner asks of it (the cell under the cursor).
BOOL RowDoubleClick(HWND window, int control, int row) {
  HWND list = AutomationControl(window, control);
  if (!list) return FALSE;
  RECT bounds{};
  bounds.left = LVIR_BOUNDS;
  if (SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds))) {
    POINT middle{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
    ClientToScreen(list, &middle);
    SetCursorPos(middle.x, middle.y);
  }
  if (!AutomationSelect(window, control, row)) return FALSE;
  bounds = RECT{};
  bounds.left = LVIR_BOUNDS;
  if (!SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds))) return FALSE;
  const LPARAM at = MAKELPARAM((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
  SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(list, WM_LBUTTONUP, 0, at);
  SendMessageA(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  SendMessageA(list, WM_LBUTTONUP, 0, at);
  return TRUE;
}

// A row of a list view chosen and clicked with the right button as the mouse does it:
// the cursor on the row's middle, the row selected, the button pressed and released
// there (the owner's pop-up menu opens at the cursor).
BOOL RowRightClick(HWND window, int control, int row) {
  HWND list = AutomationControl(window, control);
  if (!list || !AutomationSelect(window, control, row)) return FALSE;
  RECT bounds{};
  bounds.left = LVIR_BOUNDS;
  if (!SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds))) return FALSE;
  POINT middle{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
  const LPARAM at = MAKELPARAM(middle.x, middle.y);
  ClientToScreen(list, &middle);
  SetCursorPos(middle.x, middle.y);
  SendMessageA(list, WM_RBUTTONDOWN, MK_RBUTTON, at);
  SendMessageA(list, WM_RBUTTONUP, 0, at);
  return TRUE;
}

// A click at a pixel of a control (a drawing preview), the cursor moved there first as a
// real mouse moves it; what the click posted (the command a pop-up menu chose) is handled
// before the next action, as a user's next click comes after it.
BOOL PointClick(HWND window, int control, int x, int y, bool right) {
  HWND target = AutomationControl(window, control);
  if (!target) return FALSE;
  POINT screen{x, y};
  ClientToScreen(target, &screen);
  SetCursorPos(screen.x, screen.y);
  const LPARAM at = MAKELPARAM(x, y);
  SendMessageA(target, WM_MOUSEMOVE, 0, at);
  SendMessageA(target, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, right ? MK_RBUTTON : MK_LBUTTON, at);
  SendMessageA(target, right ? WM_RBUTTONUP : WM_LBUTTONUP, 0, at);
  return DialogMessagesRun([] { return false; }) ? TRUE : FALSE;
}

// The page a window shows: its first shown dialog inside it, searched depth first (the
// page of a tab control is a dialog of its own, the window's child or its tab control's).
HWND ShownPage(HWND window) {
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    char name[16] = {};
    if (GetClassNameA(child, name, sizeof name) > 0 && std::strcmp(name, "#32770") == 0) return child;
    if (HWND page = ShownPage(child)) return page;
  }
  return nullptr;
}

// A user's action on a control of the window (or of the page it shows); `wait` is no
// action on a control.
// The popup of `menu` that holds the command, told its opening as a click on the menu
// bar tells it, so that it grays and checks its entries first.
bool MenuPopupOpen(HWND window, HMENU menu, UINT command) {
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    HMENU popup = GetSubMenu(menu, i);
    if (!popup) {
      if (GetMenuItemID(menu, i) == command) return true;
      continue;
    }
    SendMessageA(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(i, FALSE));
    if (MenuPopupOpen(window, popup, command)) return true;
  }
  return false;
}

// A designer's choice of an entry of the window's own menu: only an entry the menu holds,
// enabled once the window has prepared the menu, sends its command.
BOOL MenuChoose(HWND window, UINT command) {
  HMENU menu = GetMenu(window);
  if (!menu) return FALSE;
  SendMessageA(window, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
  if (!MenuPopupOpen(window, menu, command)) return FALSE;
  const UINT state = GetMenuState(menu, command, MF_BYCOMMAND);
  if (state == static_cast<UINT>(-1) || (state & (MF_GRAYED | MF_DISABLED))) return FALSE;
  return PostMessageA(window, WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

// A menu text as a designer reads it: without the access key's '&' ("&&" shows one) and
// the shortcut after a tab.
std::string MenuTextShown(const char* text) {
  std::string shown;
  for (const char* c = text; *c && *c != '\t'; ++c) {
    if (*c == '&' && *++c == '\0') break;
    shown += *c;
  }
  return shown;
}

// The text of a menu's item at a position, as a designer reads it.
std::string MenuItemShown(HMENU menu, int position) {
  char text[256] = {};
  GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
  return MenuTextShown(text);
}

// The entry of the window's menu bar that a designer finds by its popup's and its own
// text (UTF-8), an entry that opens a further menu too. The bar and the popup are told
// their opening first, as a click on the bar tells them, so that the state read
// afterwards is the one the designer sees. False with *what when the bar has no such
// popup or entry.
bool MenuBarEntryOpen(HWND window, const std::string& popupText, const std::string& entryText, HMENU* popup,
                      int* position, std::string* what) {
  HMENU bar = GetMenu(window);
  if (!bar) {
    *what = "the main window has no menu bar";
    return false;
  }
  SendMessageA(window, WM_INITMENU, reinterpret_cast<WPARAM>(bar), 0);
  const std::string wantedPopup = cp1250::FromUtf8(popupText), wantedEntry = cp1250::FromUtf8(entryText);
  for (int i = 0, count = GetMenuItemCount(bar); i < count; ++i) {
    HMENU sub = GetSubMenu(bar, i);
    if (!sub || !cp1250::EqualNoCase(MenuItemShown(bar, i), wantedPopup)) continue;
    SendMessageA(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), MAKELPARAM(i, FALSE));
    for (int j = 0, entries = GetMenuItemCount(sub); j < entries; ++j) {
      if (!cp1250::EqualNoCase(MenuItemShown(sub, j), wantedEntry)) continue;
      *popup = sub;
      *position = j;
      return true;
    }
    *what = "the menu '" + popupText + "' has no entry '" + entryText + "'";
    return false;
  }
  *what = "the menu bar has no menu '" + popupText + "'";
  return false;
}

// A designer's choice of an entry of the window's system menu (the menu of its caption's
// icon): the menu told its opening first, as the platform's menu loop tells it, so that
// the window may gray or add entries; only an entry it then holds enabled reaches the
// window, as WM_SYSCOMMAND with the entry's id, the way the platform sends a system
// menu's choice. What the command posted is handled before the next action.
BOOL SystemMenuChoose(HWND window, UINT command) {
  if (!(GetWindowLongA(window, GWL_STYLE) & WS_SYSMENU)) return FALSE;
  HMENU menu = GetSystemMenu(window, FALSE);
  if (!menu) return FALSE;
  SendMessageA(window, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
  SendMessageA(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, TRUE));
  const UINT state = GetMenuState(menu, command, MF_BYCOMMAND);
  if (state == static_cast<UINT>(-1) || (state & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR))) return FALSE;
  SendMessageA(window, WM_SYSCOMMAND, static_cast<WPARAM>(command), 0);
  return DialogMessagesRun([] { return false; }) ? TRUE : FALSE;
}

BOOL CALLBACK PushButtonCollect(HWND control, LPARAM into) {
  char name[16] = "";
  GetClassNameA(control, name, sizeof name);
  const LONG kind = GetWindowLongA(control, GWL_STYLE) & BS_TYPEMASK;
  if (cp1250::EqualNoCase(name, "Button") &&
      (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON || kind == BS_OWNERDRAW))
    reinterpret_cast<std::vector<HWND>*>(into)->push_back(control);
  return TRUE;
}

// Every push button of the dialog (its pages' too) that is shown and enabled when its
// turn comes, in the order of the template, as a designer trying each would press them;
// OK and Cancel are left for the answer's own last action.
BOOL EveryButtonClick(HWND dialog) {
  std::vector<HWND> buttons;
  EnumChildWindows(dialog, PushButtonCollect, reinterpret_cast<LPARAM>(&buttons));
  for (HWND button : buttons) {
    if (!IsWindow(dialog)) break;
    const int id = GetDlgCtrlID(button);
    if (id == IDOK || id == IDCANCEL || !IsWindow(button) || !IsWindowVisible(button) || !IsWindowEnabled(button))
      continue;
    SendMessageA(button, BM_CLICK, 0, 0);
  }
  return IsWindow(dialog);
}

BOOL ControlAction(HWND window, const DialogAction& action) {
  if (action.kind == DialogActionKind::Rows) return ControlRowsWait(window, action.control, action.row, action.inPage);
  if (action.inPage && action.kind != DialogActionKind::Wait) {
    window = ShownPage(window);
    if (!window) return FALSE;
  }
  switch (action.kind) {
    case DialogActionKind::SetText: return AutomationSetText(window, action.control, action.text.c_str());
    case DialogActionKind::Click: return AutomationClick(window, action.control);
    case DialogActionKind::Select: return AutomationSelect(window, action.control, action.row);
    case DialogActionKind::Drag: return RowDrag(window, action.control, action.row, action.dropRow);
    case DialogActionKind::DoubleClick: return RowDoubleClick(window, action.control, action.row);
    case DialogActionKind::RightClick: return RowRightClick(window, action.control, action.row);
    case DialogActionKind::Point: return PointClick(window, action.control, action.x, action.y, false);
    case DialogActionKind::RightPoint: return PointClick(window, action.control, action.x, action.y, true);
    case DialogActionKind::Until: return ControlEnabledWait(window, action.control);
    case DialogActionKind::Rows: return FALSE;  // waited for above
    case DialogActionKind::Shows: return ControlTextWait(window, action.control, action.text);
    case DialogActionKind::RowShows: return RowTextWait(window, action.control, action.row, action.text);
    case DialogActionKind::Save: return DialogImageSave(window, action.control, action.text);
    case DialogActionKind::Wait: return TRUE;
    case DialogActionKind::Menu: return MenuChoose(window, static_cast<UINT>(action.control));
    case DialogActionKind::SystemMenu: return SystemMenuChoose(window, static_cast<UINT>(action.control));
    case DialogActionKind::ClickEvery: return EveryButtonClick(window);
  }
  return FALSE;
}

// A dialog answered to end by itself runs its own loop, which nothing of the runner's
// would ever leave: one that waits for a user instead (such as a job's progress dialog
// left open with its findings for the designer to read) would hang a headless run for
// good. A watch looks at it while its loop is free; once the dialog has stood unchanged
// (its controls' texts, states, rows and progress) for the limit, it is ended with
// Cancel, as an unanswered dialog is, and the step fails naming it. Time the loop spent
// busy, or under another modal window, counts as work, not as standing.
constexpr DWORD kWaitedDialogIdleMs = 60000;
constexpr UINT kWaitWatchTickMs = 250;
constexpr UINT_PTR kWaitWatchTimer = 0x5754;

struct WaitWatch {
  ScriptRunner::DialogAnswer* answer = nullptr;
  std::string seen;  // what the dialog showed at the last change
  DWORD changed = 0, ticked = 0;
  bool cancelled = false;
};

// Waited dialogs may run on the threads that opened them.
std::mutex g_WaitWatchesLock;
std::map<HWND, WaitWatch>& WaitWatches() {
  static std::map<HWND, WaitWatch> watches;
  return watches;
}

BOOL CALLBACK ControlSeen(HWND control, LPARAM into) {
  std::string& seen = *reinterpret_cast<std::string*>(into);
  char text[512] = "";
  GetWindowTextA(control, text, sizeof text);
  char name[64] = "";
  GetClassNameA(control, name, sizeof name);
  const int rows = RowsShown(control);
  const LRESULT position = std::strcmp(name, PROGRESS_CLASSA) == 0 ? SendMessageA(control, PBM_GETPOS, 0, 0) : 0;
  seen += std::string(text) + '\x1f' + (IsWindowVisible(control) ? 'v' : '-') + (IsWindowEnabled(control) ? 'e' : '-') +
          std::to_string(rows) + '/' + std::to_string(position) + '\x1e';
  return TRUE;
}

std::string DialogSeen(HWND dialog) {
  std::string seen;
  ControlSeen(dialog, reinterpret_cast<LPARAM>(&seen));
  EnumChildWindows(dialog, ControlSeen, reinterpret_cast<LPARAM>(&seen));
  return seen;
}

void CALLBACK WaitWatchTick(HWND dialog, UINT, UINT_PTR, DWORD) {
  const DWORD now = GetTickCount();
  bool cancel = false, end = false;
  {
    const std::lock_guard<std::mutex> lock(g_WaitWatchesLock);
    auto found = WaitWatches().find(dialog);
    if (found == WaitWatches().end()) {
      KillTimer(dialog, kWaitWatchTimer);
      return;
    }
    WaitWatch& watch = found->second;
    const bool late = now - watch.ticked > 8 * kWaitWatchTickMs;
    watch.ticked = now;
    std::string seen = DialogSeen(dialog);
    if (late || !IsWindowEnabled(dialog) || seen != watch.seen) {
      watch.seen = std::move(seen);
      watch.changed = now;
    } else if (watch.cancelled) {
      // It did not end at its Cancel either: headless, nobody else would ever end it.
      end = true;
    } else if (now - watch.changed >= kWaitedDialogIdleMs) {
      watch.cancelled = true;
      cancel = true;
      ScriptRunner::DialogAnswer& answer = *watch.answer;
      answer.failure = "the dialog '" + answer.templateName + "' (line " + std::to_string(answer.line) +
                       ") was to end by itself but stood unchanged for " + std::to_string(kWaitedDialogIdleMs / 1000) +
                       " seconds, waiting for a user: it was ended with Cancel";
    }
  }
  // The dialog's own Cancel may open further boxes: it runs with the watches free.
  if (cancel && !AutomationClick(dialog, IDCANCEL)) SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  if (end) EndDialog(dialog, IDCANCEL);
}

void WaitWatchStart(HWND dialog, ScriptRunner::DialogAnswer* answer) {
  const DWORD now = GetTickCount();
  {
    const std::lock_guard<std::mutex> lock(g_WaitWatchesLock);
    std::map<HWND, WaitWatch>& watches = WaitWatches();
    // The watches of dialogs that have gone (their timers went with them).
    std::erase_if(watches, [](const auto& entry) { return !IsWindow(entry.first); });
    watches[dialog] = WaitWatch{answer, DialogSeen(dialog), now, now, false};
  }
  SetTimer(dialog, kWaitWatchTimer, kWaitWatchTickMs, WaitWatchTick);
}

int AnswerDialogNow(HWND dialog, const char*, void* context) {
  auto* answer = static_cast<ScriptRunner::DialogAnswer*>(context);
  for (const DialogAction& action : answer->actions) {
    if (action.kind == DialogActionKind::Wait) {
      WaitWatchStart(dialog, answer);
      return AUTOMATION_DIALOG_WAIT;
    }
    if (!ControlAction(dialog, action)) {
      answer->failure = "the answer to dialog '" + answer->templateName + "' (line " +
                        std::to_string(answer->line) + ") could not " +
                        ActionName(action.kind) + (action.inPage ? " the page's" : "") + " control " +
                        std::to_string(action.control) +
                        (action.kind == DialogActionKind::Save ? " to " + action.text : "") +
                        (action.kind == DialogActionKind::Shows ? " showing \"" + action.text + "\"" : "");
      return AUTOMATION_DIALOG_DONE;
    }
  }
  return AUTOMATION_DIALOG_DONE;
}

struct ButtonMessages {
  int virtualKey;
  UINT down, up, doubleClick;
};

ButtonMessages MessagesOf(MouseButton button) {
  switch (button) {
    case MouseButton::Right: return {VK_RBUTTON, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK};
    case MouseButton::Middle: return {VK_MBUTTON, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK};
    default: return {VK_LBUTTON, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK};
  }
}

bool KeyDown(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

}  // namespace

ScriptRunner::ScriptRunner(const ScriptTarget& target) : target_(target) {}

ScriptRunner::~ScriptRunner() {
  for (const DialogAnswer& answer : dialogAnswers_)
    AutomationAnswerDialog(answer.templateName.c_str(), nullptr, nullptr);
  // A waited dialog still open keeps running without its watch.
  const std::lock_guard<std::mutex> lock(g_WaitWatchesLock);
  std::erase_if(WaitWatches(), [this](const auto& entry) {
    for (const DialogAnswer& answer : dialogAnswers_)
      if (entry.second.answer == &answer) return true;
    return false;
  });
}

static bool IsAnswer(const ScriptStep& step) {
  return step.verb == ScriptVerb::AnswerBox || step.verb == ScriptVerb::AnswerDialog ||
         step.verb == ScriptVerb::AnswerFile || step.verb == ScriptVerb::AnswerMenu ||
         step.verb == ScriptVerb::AnswerPrinter || step.verb == ScriptVerb::AnswerColour ||
         step.verb == ScriptVerb::AnswerFont;
}

void ScriptRunner::AnswersAhead(const Script& script) {
  std::string ignored;
  for (ahead_ = 0; ahead_ < script.steps.size() && IsAnswer(script.steps[ahead_]); ++ahead_)
    Step(script.steps[ahead_], &ignored);
}

bool ScriptRunner::Run(const Script& script, std::string* error) {
  for (size_t i = ahead_; i < script.steps.size(); ++i) {
    const ScriptStep& step = script.steps[i];
    std::string what;
    bool ok = Step(step, &what);
    // A dialog answered during this step may have failed on one of its controls: that
    // failure, not what the step met after it, says what went wrong.
    for (DialogAnswer& answer : dialogAnswers_) {
      if (answer.failure.empty()) continue;
      what = answer.failure;
      answer.failure.clear();
      ok = false;
    }
    if (!ok) {
      *error = script.fileName + ":" + std::to_string(step.line) + ": " + what;
      PicturesFinish(script, nullptr);
      return false;
    }
  }
  return PicturesFinish(script, error);
}

// The pictures are written while the script goes on; the run ends once they are all
// in their files, and a picture that could not be written fails its step.
bool ScriptRunner::PicturesFinish(const Script& script, std::string* error) {
  char failed[4096] = {};
  const bool written = GdiSavedPngsFinish(failed, sizeof failed) != FALSE;
  std::vector<PendingPicture> pending = std::move(picturesPending_);
  picturesPending_.clear();
  if (written || !error) return written;
  const auto step = std::find_if(pending.begin(), pending.end(),
                                 [&](const PendingPicture& p) { return p.linuxPath == failed; });
  if (step == pending.end()) {
    *error = script.fileName + ": the picture " + failed + " cannot be saved";
  } else {
    *error = script.fileName + ":" + std::to_string(step->line) + ": the image of window '" + step->window +
             "' cannot be saved to " + step->path;
  }
  return false;
}

bool ScriptRunner::PumpUntilIdle() {
  if (quitSeen_) return false;
  const DWORD start = GetTickCount();
  for (;;) {
    // Work on other threads ends with what it posts or sends: the queue is emptied once
    // more after the work was seen ended.
    const bool quiet = !target_.backgroundWork || !target_.backgroundWork(target_.context);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        quitSeen_ = true;
        quitCode_ = static_cast<int>(msg.wParam);
        return false;
      }
      if (!target_.accelerators ||
          !TranslateAcceleratorA(target_.mainWindow, target_.accelerators, &msg)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
      if (GetTickCount() - start > kIdleLimitMs) return false;
    }
    if (quiet) return true;
    if (GetTickCount() - start > kIdleLimitMs) return false;
    // A worker sending to a window is answered at once, not after the pause.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 2, QS_ALLINPUT);
  }
}

// Lets the step's messages run; the end of the program is an outcome, not a failure.
bool ScriptRunner::Settle(std::string* what) {
  if (PumpUntilIdle() || quitSeen_) return true;
  *what = "the message queue did not empty, or the system's background work did not end, within " +
          std::to_string(kIdleLimitMs / 1000) + " seconds";
  return false;
}

bool ScriptRunner::NeedMainWindow(std::string* what) {
  if (!quitSeen_ && target_.mainWindow && IsWindow(target_.mainWindow)) return true;
  *what = "the main window is closed";
  return false;
}

bool ScriptRunner::Step(const ScriptStep& step, std::string* what) {
  switch (step.verb) {
    case ScriptVerb::Command: return Command(step, what);
    case ScriptVerb::Menu: return step.entry.empty() ? Menu(step, what) : MenuBar(step, what);
    case ScriptVerb::Key: return Key(step, what);
    case ScriptVerb::Mouse: return Mouse(step, what);
    case ScriptVerb::AnswerBox:
      AutomationAnswerMessageBox(step.text.c_str(), step.number);
      return true;
    case ScriptVerb::AnswerDialog: return AnswerDialog(step);
    case ScriptVerb::AnswerFile: {
      // One answer for the next file dialog of that kind; an empty path cancels it.
      std::vector<int> clicks;
      for (const DialogAction& action : step.actions) clicks.push_back(action.control);
      AutomationAnswerFileDialogClicking(step.text.c_str(), step.path.empty() ? nullptr : step.path.c_str(),
                                         clicks.data(), static_cast<int>(clicks.size()));
      return true;
    }
    case ScriptVerb::AnswerPrinter:
      // One answer for the next printer dialog, in order.
      AutomationAnswerPrintDialog(step.path == "cancel" ? nullptr : step.text.c_str(), step.number,
                                  step.orientation);
      return true;
    case ScriptVerb::AnswerColour:
      // One answer for the next colour chooser, in order.
      AutomationAnswerChooseColor(static_cast<COLORREF>(step.number));
      return true;
    case ScriptVerb::AnswerFont: {
      // One answer for the next font chooser, in order: the face in the character set.
      LOGFONTA font{};
      const std::string face = cp1250::FromUtf8(step.text);
      std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", face.c_str());
      font.lfCharSet = static_cast<BYTE>(step.number);
      font.lfHeight = -30;
      font.lfWeight = FW_NORMAL;
      AutomationAnswerChooseFont(&font, 0);
      return true;
    }
    case ScriptVerb::AnswerMenu:
      // One answer for the next popup menu, in order; 0 dismisses it.
      AutomationAnswerPopupMenu(static_cast<UINT>(step.number));
      return true;
    case ScriptVerb::ExpectBox:
    case ScriptVerb::ExpectLog: return Expect(step, what);
    case ScriptVerb::ExpectMenu: return step.entry.empty() ? ExpectMenu(step, what) : MenuBar(step, what);
    case ScriptVerb::ExpectTitle: return ExpectTitle(step, what);
    case ScriptVerb::WaitIdle: return Settle(what);
    case ScriptVerb::SavePng: return SavePng(step, what);
    case ScriptVerb::SaveFile: return SaveFile(step, what);
    case ScriptVerb::OpenFile: return OpenFile(step, what);
    case ScriptVerb::Sleep: return Sleep(step, what);
    case ScriptVerb::Window: return Window(step, what);
  }
  *what = "unknown step";
  return false;
}

bool ScriptRunner::Command(const ScriptStep& step, std::string* what) {
  if (!NeedMainWindow(what)) return false;
  PostMessageA(target_.mainWindow, WM_COMMAND, MAKEWPARAM(step.number, 0), 0);
  return Settle(what);
}

bool ScriptRunner::Menu(const ScriptStep& step, std::string* what) {
  if (!NeedMainWindow(what) || !Settle(what)) return false;
  if (!MenuChoose(target_.mainWindow, static_cast<UINT>(step.number))) {
    *what = "the main window's menu has no enabled entry " + std::to_string(step.number);
    return false;
  }
  return Settle(what);
}

bool ScriptRunner::Key(const ScriptStep& step, std::string* what) {
  if (!NeedMainWindow(what)) return false;
  const int vk = step.number;
  // With Alt held, or for Alt itself, Windows sends the system key messages.
  auto post = [&](bool down) {
    const bool system = vk == VK_MENU || KeyDown(VK_MENU);
    AutomationSetKeyState(vk, down ? TRUE : FALSE);
    const UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN)
                              : (system ? WM_SYSKEYUP : WM_KEYUP);
    const LPARAM flags = down ? 1 : static_cast<LPARAM>(0xC0000001u);
    PostMessageA(target_.mainWindow, message, static_cast<WPARAM>(vk), flags);
    return Settle(what);
  };
  if (step.key != KeyAction::Up && !post(true)) return false;
  if (step.key != KeyAction::Down && !post(false)) return false;
  return true;
}

WPARAM ScriptRunner::MouseKeyFlags() const {
  WPARAM flags = 0;
  if (KeyDown(VK_LBUTTON)) flags |= MK_LBUTTON;
  if (KeyDown(VK_RBUTTON)) flags |= MK_RBUTTON;
  if (KeyDown(VK_MBUTTON)) flags |= MK_MBUTTON;
  if (KeyDown(VK_SHIFT)) flags |= MK_SHIFT;
  if (KeyDown(VK_CONTROL)) flags |= MK_CONTROL;
  return flags;
}

bool ScriptRunner::Mouse(const ScriptStep& step, std::string* what) {
  if (!NeedMainWindow(what)) return false;
  int px = static_cast<int>(step.x);
  int py = static_cast<int>(step.y);
  if (step.drawing) {
    if (!target_.drawingToWindow) {
      *what = "drawing coordinates are not available yet: Drawcore32 offers no "
              "PointFromUserToSreen";
      return false;
    }
    if (!target_.drawingToWindow(target_.context, step.x, step.y, &px, &py)) {
      *what = "the drawing point lies outside the work area the window shows";
      return false;
    }
    if (px < -32768 || px > 32767 || py < -32768 || py > 32767) {
      *what = "the drawing point lies outside the pixels a mouse message can carry";
      return false;
    }
  }
  POINT screen{px, py};
  ClientToScreen(target_.mainWindow, &screen);
  SetCursorPos(screen.x, screen.y);
  // A real mouse's messages go to the window under it, in that window's own pixels.
  HWND receiver = target_.mainWindow;
  if (step.child) {
    HWND under = WindowFromPoint(screen);
    if (!under || (under != target_.mainWindow && !IsChild(target_.mainWindow, under))) {
      *what = "another window covers the point of the main window";
      return false;
    }
    receiver = under;
    POINT local = screen;
    ScreenToClient(receiver, &local);
    px = local.x;
    py = local.y;
  }
  const LPARAM position = MAKELPARAM(static_cast<WORD>(px), static_cast<WORD>(py));
  const ButtonMessages button = MessagesOf(step.button);
  // Each message runs before the next changes the button state, so that the handler
  // sees GetKeyState as it was when the message was sent.
  auto post = [&](UINT message, int pressed) {
    if (pressed >= 0) AutomationSetKeyState(button.virtualKey, pressed ? TRUE : FALSE);
    PostMessageA(receiver, message, MouseKeyFlags(), position);
    return Settle(what) && NeedMainWindow(what);
  };
  // A real mouse reaches a new place before its button goes down there.
  const bool moved = position != mousePosition_;
  mousePosition_ = position;
  if (moved && step.mouse != MouseAction::Move && !post(WM_MOUSEMOVE, -1)) return false;
  switch (step.mouse) {
    case MouseAction::Move: return post(WM_MOUSEMOVE, -1);
    case MouseAction::Down: return post(button.down, 1);
    case MouseAction::Up: return post(button.up, 0);
    case MouseAction::Click: return post(button.down, 1) && post(button.up, 0);
    case MouseAction::DoubleClick:
      return post(button.down, 1) && post(button.up, 0) && post(button.doubleClick, 1) &&
             post(button.up, 0);
  }
  return true;
}

bool ScriptRunner::AnswerDialog(const ScriptStep& step) {
  DialogAnswer& answer = dialogAnswers_.emplace_back();
  answer.line = step.line;
  answer.templateName = step.text;
  answer.actions = step.actions;
  AutomationAnswerDialog(answer.templateName.c_str(), AnswerDialogNow, &answer);
  return true;
}

bool ScriptRunner::Expect(const ScriptStep& step, std::string* what) {
  const bool box = step.verb == ScriptVerb::ExpectBox;
  if (AutomationLogFind(box ? AUTOMATION_MESSAGE_BOX : 0, step.text.c_str(), 0) >= 0) return true;
  *what = std::string(box ? "no message box" : "nothing in the automation log") +
          " contains '" + step.text + "'";
  // Say what was there, newest last, to show how the run went instead.
  std::string seen;
  AutomationEvent event;
  for (int i = 0; AutomationLogGet(i, &event); ++i) {
    if (box && event.kind != AUTOMATION_MESSAGE_BOX) continue;
    seen += seen.empty() ? "" : "; ";
    seen += *event.caption ? std::string(event.caption) + ": " : std::string();
    seen += *event.text ? event.text : event.name;
  }
  if (!seen.empty()) *what += " (shown: " + seen + ")";
  return false;
}

// The entry as the designer sees it on opening the menu: the window has prepared the
// pull-down that holds it.
bool ScriptRunner::ExpectMenu(const ScriptStep& step, std::string* what) {
  if (!NeedMainWindow(what) || !Settle(what)) return false;
  HWND main = target_.mainWindow;
  const UINT id = static_cast<UINT>(step.number);
  HMENU menu = GetMenu(main);
  bool held = false;
  if (menu) {
    SendMessageA(main, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    held = MenuPopupOpen(main, menu, id);
  }
  const UINT state = held ? GetMenuState(menu, id, MF_BYCOMMAND) : static_cast<UINT>(-1);
  std::string seen = "absent";
  if (state != static_cast<UINT>(-1)) {
    const bool wanted = step.text == "checked" || step.text == "unchecked";
    seen = wanted ? ((state & MF_CHECKED) ? "checked" : "unchecked")
                  : ((state & (MF_GRAYED | MF_DISABLED)) ? "grayed" : "enabled");
  }
  if (seen == step.text) return Settle(what);
  *what = "the main window's menu entry " + std::to_string(step.number) + " is " + seen + ", not " + step.text;
  return false;
}

bool ScriptRunner::ExpectTitle(const ScriptStep& step, std::string* what) {
  if (!NeedMainWindow(what) || !Settle(what)) return false;
  char title[512] = {};
  GetWindowTextA(target_.mainWindow, title, sizeof title);
  const std::string shown = cp1250::ToUtf8(title);
  if (step.titleBegins ? shown.starts_with(step.text) : shown == step.text) return true;
  *what = "the main window's title is '" + shown + "', not " + (step.titleBegins ? "one that begins '" : "'") +
          step.text + "'";
  return false;
}

bool ScriptRunner::SavePng(const ScriptStep& step, std::string* what) {
  if (!NeedMainWindow(what) || !Settle(what)) return false;
  HWND window = nullptr;
  int id = 0;
  if (step.text == "main") {
    window = target_.mainWindow;
  } else if (std::all_of(step.text.begin(), step.text.end(),
                         [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
    const char* first = step.text.data();
    auto [end, ec] = std::from_chars(first, first + step.text.size(), id);
    if (ec == std::errc() && id <= 65535) window = GetDlgItem(target_.mainWindow, id);
  } else {
    window = FindWindowA(nullptr, cp1250::FromUtf8(step.text).c_str());
  }
  if (!window) {
    *what = "no window '" + step.text + "' to save";
    return false;
  }
  const std::string path = LinuxPathOf(step.path);
  if (path.empty() || !GdiSaveWindowPngLater(window, path.c_str())) {
    *what = "the image of window '" + step.text + "' cannot be saved to " + step.path;
    return false;
  }
  picturesPending_.push_back({step.line, step.text, step.path, path});
  return true;
}

bool ScriptRunner::SaveFile(const ScriptStep& step, std::string* what) {
  if (!NeedMainWindow(what) || !Settle(what)) return false;
  if (!target_.saveDrawing) {
    *what = "saving the drawing is not available yet: Drawcore32 offers no SaveDrawingData";
    return false;
  }
  const std::string path = WindowsPathOf(step.path);
  std::string why;
  if (path.empty() || !target_.saveDrawing(target_.context, path.c_str(), &why)) {
    *what = "the drawing cannot be saved to " + step.path + (why.empty() ? "" : ": " + why);
    return false;
  }
  return Settle(what);
}

bool ScriptRunner::OpenFile(const ScriptStep& step, std::string* what) {
  if (!NeedMainWindow(what) || !Settle(what)) return false;
  if (!target_.openDrawing) {
    *what = "opening a drawing is not available: Drawcore32 offers no LoadDrawingData";
    return false;
  }
  const std::string path = WindowsPathOf(step.path);
  std::string why;
  if (path.empty() || !target_.openDrawing(target_.context, path.c_str(), &why)) {
    *what = "the drawing " + step.path + " cannot be opened" + (why.empty() ? "" : ": " + why);
    return false;
  }
  return Settle(what);
}

bool ScriptRunner::Sleep(const ScriptStep& step, std::string* what) {
  // Timers keep running while the script waits.
  const DWORD start = GetTickCount();
  const DWORD span = static_cast<DWORD>(step.number);
  for (;;) {
    if (!Settle(what)) return false;
    const DWORD passed = GetTickCount() - start;
    if (passed >= span || quitSeen_) return true;
    ::Sleep(std::min<DWORD>(span - passed, 10));
  }
}

bool ScriptRunner::Window(const ScriptStep& step, std::string* what) {
  if (!NeedMainWindow(what) || !Settle(what)) return false;
  HWND window = FindWindowA(nullptr, cp1250::FromUtf8(step.text).c_str());
  if (!window || !IsWindowVisible(window)) {
    *what = "no window '" + step.text + "' is shown";
    return false;
  }
  for (const DialogAction& action : step.actions) {
    if (!ControlAction(window, action)) {
      *what = "window '" + step.text + "' could not " + ActionName(action.kind) + " control " +
              std::to_string(action.control);
      return false;
    }
    if (!Settle(what)) return false;
  }
  return true;
}

// An entry of the main window's menu bar chosen, or its state checked, as the designer
// opens the menu: only an entry shown enabled sends its command.
bool ScriptRunner::MenuBar(const ScriptStep& step, std::string* what) {
  if (!NeedMainWindow(what) || !Settle(what)) return false;
  HMENU popup = nullptr;
  int position = 0;
  if (!MenuBarEntryOpen(target_.mainWindow, step.text, step.entry, &popup, &position, what)) return false;
  const UINT state = GetMenuState(popup, static_cast<UINT>(position), MF_BYPOSITION);
  const bool grayed = (state & (MF_GRAYED | MF_DISABLED)) != 0, checked = (state & MF_CHECKED) != 0;
  const std::string entry = "the entry '" + step.entry + "' of the menu '" + step.text + "'";
  if (step.verb == ScriptVerb::Menu) {
    if (grayed || GetSubMenu(popup, position)) {
      *what = entry + (grayed ? " is grayed" : " opens a menu of its own");
      return false;
    }
    PostMessageA(target_.mainWindow, WM_COMMAND, MAKEWPARAM(GetMenuItemID(popup, position), 0), 0);
    return Settle(what);
  }
  const bool met = step.menuState == MenuEntryState::Enabled ? !grayed
                   : step.menuState == MenuEntryState::Grayed ? grayed
                                                               : checked;
  if (met) return true;
  *what = entry + " is " + (grayed ? "grayed" : "enabled") + (checked ? " and checked" : "");
  return false;
}

// Dialog boxes: templates from a module's resource script turned into a dialog window
// and its controls (dialog units through the dialog font's base units), the dialog
// procedure behind DefDlgProcA, modal dialogs answered by automation, keyboard
// navigation (Tab, Enter for the default button, Escape for Cancel), and the item
// helpers.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <unordered_map>

#include "automation_log.h"
#include "controls.h"
#include "dialogs.h"
#include "display.h"
#include "cp1250.h"
#include "resource_library.h"
#include "window_manager.h"

namespace platform::user {
namespace {

struct DialogInfo {
  bool modal = false;
  bool ended = false;
  INT_PTR result = 0;
  int defId = 0;
  HFONT font = nullptr;
  bool ownFont = false;
  int baseX = 6;   // pixels per 4 horizontal dialog units
  int baseY = 13;  // pixels per 8 vertical dialog units
  HWND lastFocus = nullptr;
  std::string label;  // the template's name, "#123" for a number
  std::optional<MessageBoxDialog> box;  // a program's own message box
};

struct DialogTable {
  std::mutex lock;
  std::unordered_map<HWND, std::shared_ptr<DialogInfo>> dialogs;
};

DialogTable& Dialogs() {
  static DialogTable* table = new DialogTable;
  return *table;
}

std::shared_ptr<DialogInfo> InfoOf(HWND hwnd) {
  DialogTable& t = Dialogs();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.dialogs.find(hwnd);
  return it == t.dialogs.end() ? nullptr : it->second;
}

// The dialog being made on this thread: its procedure and state are attached to the
// window as soon as the window exists, so that the procedure hears the size and place
// the window is given while it is made, before its font, its controls and
// WM_INITDIALOG. It never hears WM_NCCREATE or WM_CREATE.
struct DialogInMaking {
  DLGPROC proc = nullptr;
  std::shared_ptr<DialogInfo> info;
  HWND attached = nullptr;
};
thread_local DialogInMaking* t_making = nullptr;

void AttachDialog(HWND dlg, DialogInMaking& making) {
  {
    DialogTable& t = Dialogs();
    std::lock_guard<std::mutex> guard(t.lock);
    t.dialogs[dlg] = making.info;
  }
  SetWindowLongPtrA(dlg, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(making.proc));
  making.proc = nullptr;
  making.attached = dlg;
}

// Makes the frame of a dialog with its procedure attached from the start. A frame of a
// class of its own whose procedure never reached DefDlgProcA gets it once made.
HWND CreateDialogFrame(DWORD exStyle, LPCSTR className, LPCSTR caption, DWORD style,
                       const POINT& at, int width, int height, HWND parent, HMENU menu,
                       HINSTANCE instance, LPARAM param, DLGPROC proc,
                       std::shared_ptr<DialogInfo> info) {
  DialogInMaking making{proc, std::move(info)};
  DialogInMaking* outer = t_making;
  t_making = &making;
  HWND dlg = CreateWindowExA(exStyle, className, caption, style, at.x, at.y, width, height,
                             parent, menu, instance, reinterpret_cast<LPVOID>(param));
  t_making = outer;
  if (dlg && making.proc) AttachDialog(dlg, making);
  if (!dlg && making.attached) {
    // Refused while being made: the state attached to the dead window goes with it.
    DialogTable& t = Dialogs();
    std::lock_guard<std::mutex> guard(t.lock);
    t.dialogs.erase(making.attached);
  }
  return dlg;
}

int Units(int value, int base, int per) { return (value * base + per / 2) / per; }

bool IsDirectResult(UINT msg) {
  return (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC) || msg == WM_COMPAREITEM ||
         msg == WM_VKEYTOITEM || msg == WM_CHARTOITEM || msg == WM_INITDIALOG ||
         msg == 0x0037 /* WM_QUERYDRAGICON */;
}

bool Tabbable(HWND h) {
  const LONG style = GetWindowLongA(h, GWL_STYLE);
  return (style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

HWND ItemIn(HWND dlg, int id) {
  HWND h = GetDlgItem(dlg, id);
  return h;
}

void PressButton(HWND dlg, int id) {
  HWND button = ItemIn(dlg, id);
  if (button && !IsWindowEnabled(button)) {
    MessageBeep(0);
    return;
  }
  SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

int DefaultId(HWND dlg) {
  const LRESULT def = SendMessageA(dlg, DM_GETDEFID, 0, 0);
  return HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
}

void FocusItem(HWND dlg, HWND item) {
  if (!item) return;
  if (SendMessageA(item, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
    SendMessageA(item, EM_SETSEL, 0, -1);
  SetFocus(item);
  if (auto info = InfoOf(dlg)) info->lastFocus = item;
}

// Controls from the template, in its order (which is the tab order).
bool CreateControls(HWND dlg, const rc::Dialog& d, HINSTANCE instance, DialogInfo& info) {
  for (const rc::DialogControl& c : d.controls) {
    std::string text = c.textOrdinal ? std::string() : c.text;
    HWND ctl = CreateWindowExA(c.exStyle | WS_EX_NOPARENTNOTIFY, c.className.c_str(),
                               text.c_str(), c.style, Units(c.x, info.baseX, 4),
                               Units(c.y, info.baseY, 8), Units(c.cx, info.baseX, 4),
                               Units(c.cy, info.baseY, 8), dlg,
                               reinterpret_cast<HMENU>(static_cast<intptr_t>(c.id)), instance,
                               nullptr);
    if (!ctl) {
      if (d.style & DS_NOFAILCREATE) continue;
      return false;
    }
    if (info.font) SendMessageA(ctl, WM_SETFONT, reinterpret_cast<WPARAM>(info.font), FALSE);
    if (cp1250::EqualNoCase(c.className, "Static") && (c.style & SS_TYPEMASK) == SS_BITMAP) {
      LPCSTR name = c.textOrdinal ? MAKEINTRESOURCEA(c.textOrdinal) : c.text.c_str();
      if (HBITMAP bmp = LoadBitmapA(instance, name))
        SendMessageA(ctl, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bmp));
    }
    if (cp1250::EqualNoCase(c.className, "Static") && (c.style & SS_TYPEMASK) == SS_ICON) {
      LPCSTR name = c.textOrdinal ? MAKEINTRESOURCEA(c.textOrdinal) : c.text.c_str();
      if (HICON icon = LoadIconA(instance, name))
        SendMessageA(ctl, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    }
    if (cp1250::EqualNoCase(c.className, "Button") &&
        (c.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON && info.defId == 0)
      info.defId = c.id;
  }
  return true;
}

}  // namespace

HWND CreateFromTemplate(HINSTANCE instance, LPCSTR name, HWND parent, DLGPROC proc, LPARAM param,
                        bool modal) {
  auto set = ModuleResources(instance);
  const rc::Dialog* d = set && name ? set->script.FindDialog(name) : nullptr;
  if (!d) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  EnsureSystemClasses();
  auto info = std::make_shared<DialogInfo>();
  info->modal = modal;
  info->label = d->name.Label();
  if (d->fontSize > 0) {
    info->font = CreateFontA(-(d->fontSize * 96 + 36) / 72, 0, 0, 0, d->fontWeight ? d->fontWeight : 400,
                             d->fontItalic, 0, 0, static_cast<DWORD>(d->fontCharset), 0, 0, 0, 0,
                             d->fontFace.c_str());
    info->ownFont = info->font != nullptr;
    // The base units of the classic 8-point dialog font, scaled for other sizes.
    info->baseX = std::max(1, (6 * d->fontSize + 4) / 8);
    info->baseY = std::max(1, (13 * d->fontSize + 4) / 8);
  }
  DWORD style = d->style & ~static_cast<DWORD>(WS_VISIBLE);
  const bool child = (style & WS_CHILD) != 0;
  RECT r{0, 0, Units(d->cx, info->baseX, 4), Units(d->cy, info->baseY, 8)};
  AdjustWindowRectEx(&r, style, d->hasMenu, d->exStyle);
  const int width = r.right - r.left, height = r.bottom - r.top;
  POINT at{Units(d->x, info->baseX, 4), Units(d->y, info->baseY, 8)};
  if (!child && parent && !(style & DS_ABSALIGN)) ClientToScreen(parent, &at);
  if (style & DS_CENTER) {
    RECT area = WorkArea();
    if (parent) GetWindowRect(child ? parent : GetAncestor(parent, GA_ROOT), &area);
    at = {area.left + (area.right - area.left - width) / 2,
          area.top + (area.bottom - area.top - height) / 2};
    if (child) {
      at = {(area.right - area.left - width) / 2, (area.bottom - area.top - height) / 2};
    } else {
      // Centred over a small owner near the screen's edge the dialog would reach past it:
      // it stays on the work area, its caption kept on it first.
      const RECT work = WorkArea();
      at.x = std::max(std::min(at.x, work.right - width), work.left);
      at.y = std::max(std::min(at.y, work.bottom - height), work.top);
    }
  }
  HMENU menu = nullptr;
  if (d->hasMenu && !child) {
    const std::string menuName = d->menu.id ? std::string() : d->menu.text;
    menu = LoadMenuA(instance, d->menu.id ? MAKEINTRESOURCEA(d->menu.id) : menuName.c_str());
  }
  HWND dlg = CreateDialogFrame(d->exStyle | WS_EX_CONTROLPARENT,
                               d->className.empty() ? "#32770" : d->className.c_str(),
                               d->caption.c_str(), style, at, width, height, parent, menu,
                               instance, param, proc, info);
  if (!dlg) {
    if (info->ownFont) DeleteObject(info->font);
    if (menu) DestroyMenu(menu);
    return nullptr;
  }
  if (info->font) SendMessageA(dlg, WM_SETFONT, reinterpret_cast<WPARAM>(info->font), FALSE);
  if (!CreateControls(dlg, *d, instance, *info)) {
    DestroyWindow(dlg);
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  HWND first = GetNextDlgTabItem(dlg, nullptr, FALSE);
  if (SendMessageA(dlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param) && IsWindow(dlg))
    FocusItem(dlg, first);
  if (!IsWindow(dlg)) return nullptr;
  if ((d->style & WS_VISIBLE) && !info->ended) ShowWindow(dlg, SW_SHOW);
  return dlg;
}

HWND CreateCodeDialog(HWND parent, DWORD style, const RECT& rect, LPCSTR caption, DLGPROC proc,
                      LPARAM param) {
  EnsureSystemClasses();
  HWND dlg = CreateDialogFrame(WS_EX_CONTROLPARENT, "#32770", caption,
                               style & ~static_cast<DWORD>(WS_VISIBLE), {rect.left, rect.top},
                               rect.right - rect.left, rect.bottom - rect.top, parent, nullptr,
                               nullptr, 0, proc, std::make_shared<DialogInfo>());
  if (!dlg) return nullptr;
  SendMessageA(dlg, WM_INITDIALOG, 0, param);
  return dlg;
}

namespace {

// Handles what is already waiting (the messages a dialog posts itself while opening,
// an automation click), without waiting for more.
void DrainPending(HWND dlg, const DialogInfo& info) {
  MSG m;
  while (!info.ended && PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (m.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(m.wParam));
      return;
    }
    if (!IsDialogMessageA(dlg, &m)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
  }
}

// Between two looks at the dialog the thread waits on its queue, not a fixed pause: the
// other thread's EnableWindow sends WM_ENABLE, and a worker ends the dialog by a message,
// so the change is seen as it comes. The limit only bounds a change that sends nothing.
void AwaitQueueOrPause(DWORD milliseconds) { MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds, QS_ALLINPUT); }

// A dialog under another thread's modal dialog takes no input: nobody could press its
// Cancel until that one is gone, so headless automation waits for it as a user would.
void WaitWhileDisabled(HWND dlg, const DialogInfo& info) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (!info.ended && IsWindow(dlg) && !IsWindowEnabled(dlg) && std::chrono::steady_clock::now() < until) {
    DrainPending(dlg, info);
    if (info.ended || !IsWindow(dlg) || IsWindowEnabled(dlg)) break;
    AwaitQueueOrPause(5);
  }
}

// True when the dialog, still open, takes no input any more within a short while.
bool WaitUntilDisabled(HWND dlg, const DialogInfo& info) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  while (!info.ended && IsWindow(dlg) && IsWindowEnabled(dlg)) {
    if (std::chrono::steady_clock::now() >= until) return false;
    DrainPending(dlg, info);
    if (info.ended || !IsWindow(dlg) || !IsWindowEnabled(dlg)) break;
    AwaitQueueOrPause(2);
  }
  return !info.ended && IsWindow(dlg);
}

void RunUntilEnded(HWND dlg, DialogInfo& info) {
  MSG m;
  while (!info.ended && IsWindow(dlg)) {
    const BOOL got = GetMessageA(&m, nullptr, 0, 0);
    if (got <= 0) {
      // A quit ends the dialog and stays for the loop outside.
      if (got == 0) PostQuitMessage(static_cast<int>(m.wParam));
      info.ended = true;
      info.result = IDCANCEL;
      return;
    }
    if (!IsDialogMessageA(dlg, &m)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
  }
}

}  // namespace
}  // namespace platform::user

using namespace platform::user;

TARVO_EXPORT HWND CreateDialogParamA(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent,
                                     DLGPROC lpDialogFunc, LPARAM dwInitParam) {
  HWND dlg = CreateFromTemplate(hInstance, lpTemplateName, hWndParent, lpDialogFunc, dwInitParam,
                                false);
  if (dlg) {
    auto info = InfoOf(dlg);
    char caption[256];
    GetWindowTextA(dlg, caption, sizeof caption);
    AutomationRecord(AUTOMATION_DIALOG, info ? info->label : "", caption, "", 0, 0);
  }
  return dlg;
}

TARVO_EXPORT INT_PTR DialogBoxParamA(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent,
                                     DLGPROC lpDialogFunc, LPARAM dwInitParam) {
  HWND owner = hWndParent ? GetAncestor(hWndParent, GA_ROOT) : nullptr;
  HWND dlg = CreateFromTemplate(hInstance, lpTemplateName, hWndParent, lpDialogFunc, dwInitParam,
                                true);
  if (!dlg) return -1;
  auto info = InfoOf(dlg);
  // The owner takes no input while its modal dialog is up.
  const bool disabledOwner = owner && IsWindowEnabled(owner) && !EnableWindow(owner, FALSE);
  if (!info->ended) ShowWindow(dlg, SW_SHOW);
  const DialogAnswer answer = AutomationDialogAnswerFor(info->label);
  int next = AUTOMATION_DIALOG_DONE;
  if (info->box && !answer.named) {
    if (!info->ended && !AnswerMessageBoxDialog(dlg, *info->box)) next = AUTOMATION_DIALOG_WAIT;
  } else if (answer.handler && !info->ended) {
    const std::string label = cp1250::ToUtf8(info->label);
    next = answer.handler(dlg, label.c_str(), answer.context);
  } else if (!answer.handler && DisplayTakesInput()) {
    next = AUTOMATION_DIALOG_WAIT;  // on a display the user answers it
  }
  if (!info->ended && IsWindow(dlg)) {
    if (next == AUTOMATION_DIALOG_WAIT) {
      RunUntilEnded(dlg, *info);
    } else {
      DrainPending(dlg, *info);
      for (int round = 0; round < 100 && !info->ended && IsWindow(dlg); ++round) {
        WaitWhileDisabled(dlg, *info);
        if (info->ended || !IsWindow(dlg)) break;
        PressButton(dlg, IDCANCEL);
        DrainPending(dlg, *info);
        // A dialog that keeps going after its Cancel may be waiting for a modal dialog
        // that another thread is just putting over it: that one is answered first.
        if (info->ended || !IsWindow(dlg) || !WaitUntilDisabled(dlg, *info)) break;
      }
      // A dialog that ignores Cancel is closed with it all the same: headless, nobody
      // else would ever close it.
      if (!info->ended) EndDialog(dlg, IDCANCEL);
    }
  }
  char caption[256] = "";
  if (IsWindow(dlg)) GetWindowTextA(dlg, caption, sizeof caption);
  AutomationRecord(AUTOMATION_DIALOG, info->label, caption, "", 0, info->result);
  if (disabledOwner) EnableWindow(owner, TRUE);
  if (IsWindow(dlg)) DestroyWindow(dlg);
  if (owner && IsWindow(owner)) SetActiveWindow(owner);
  return info->result;
}

TARVO_EXPORT BOOL AutomationDialogIsMessageBox(HWND dialog, int textControlId, UINT type,
                                               const AutomationBoxButton* buttons, int count) {
  auto info = InfoOf(dialog);
  if (!info || count < 0 || (count > 0 && !buttons)) return FALSE;
  MessageBoxDialog box;
  box.textControl = textControlId;
  box.type = type;
  box.buttons.assign(buttons, buttons + count);
  info->box = std::move(box);
  return TRUE;
}

TARVO_EXPORT BOOL EndDialog(HWND hDlg, INT_PTR nResult) {
  auto info = InfoOf(hDlg);
  if (!info) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  info->ended = true;
  info->result = nResult;
  ShowWindow(hDlg, SW_HIDE);
  return TRUE;
}

TARVO_EXPORT LRESULT DefDlgProcA(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam) {
  if (Msg == WM_NCCREATE && t_making && t_making->proc) AttachDialog(hDlg, *t_making);
  if (Msg == WM_NCCREATE || Msg == WM_CREATE) return DefWindowProcA(hDlg, Msg, wParam, lParam);
  auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrA(hDlg, DWLP_DLGPROC));
  SetWindowLongPtrA(hDlg, DWLP_MSGRESULT, 0);
  const INT_PTR handled = proc ? proc(hDlg, Msg, wParam, lParam) : 0;
  if (!IsWindow(hDlg)) return handled;
  if (handled) return IsDirectResult(Msg) ? handled : GetWindowLongPtrA(hDlg, DWLP_MSGRESULT);
  auto info = InfoOf(hDlg);
  switch (Msg) {
    case WM_INITDIALOG:
      return 0;
    case WM_CLOSE:
      PressButton(hDlg, IDCANCEL);
      return 0;
    case DM_GETDEFID:
      return info && info->defId ? MAKELRESULT(info->defId, DC_HASDEFID) : 0;
    case DM_SETDEFID: {
      if (!info) return FALSE;
      // The button styles follow the default, so that Enter and the frame agree.
      if (HWND old = ItemIn(hDlg, info->defId))
        if ((SendMessageA(old, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
          SendMessageA(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
      info->defId = static_cast<int>(wParam);
      if (HWND now = ItemIn(hDlg, info->defId))
        if ((SendMessageA(now, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON))
          SendMessageA(now, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
      return TRUE;
    }
    case WM_SETFONT:
      if (info) info->font = reinterpret_cast<HFONT>(wParam);
      return 0;
    case WM_GETFONT:
      return info ? reinterpret_cast<LRESULT>(info->font) : 0;
    case WM_NEXTDLGCTL: {
      HWND target = lParam ? reinterpret_cast<HWND>(wParam)
                           : GetNextDlgTabItem(hDlg, GetFocus(), wParam != 0);
      FocusItem(hDlg, target);
      return 0;
    }
    case WM_SETFOCUS:
    case WM_ACTIVATE:
      if (Msg == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE) return 0;
      if (info && info->lastFocus && IsWindow(info->lastFocus)) {
        SetFocus(info->lastFocus);
      } else if (HWND first = GetNextDlgTabItem(hDlg, nullptr, FALSE)) {
        FocusItem(hDlg, first);
      } else if (Msg == WM_ACTIVATE && GetFocus() != hDlg && !IsChild(hDlg, GetFocus())) {
        // No control takes the focus: the activated dialog holds it itself, as any
        // activated window does, so the window that had it loses it now.
        SetFocus(hDlg);
      }
      return 0;
    case WM_ERASEBKGND: {
      RECT r;
      GetClientRect(hDlg, &r);
      FillRect(reinterpret_cast<HDC>(wParam), &r, GetSysColorBrush(COLOR_BTNFACE));
      return 1;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORSCROLLBAR:
      SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
      SetTextColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOWTEXT));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
      SetTextColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOWTEXT));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    case WM_NCDESTROY: {
      DialogTable& t = Dialogs();
      std::lock_guard<std::mutex> guard(t.lock);
      t.dialogs.erase(hDlg);
      if (info && info->ownFont) DeleteObject(info->font);
      break;
    }
  }
  return DefWindowProcA(hDlg, Msg, wParam, lParam);
}

TARVO_EXPORT BOOL IsDialogMessageA(HWND hDlg, LPMSG lpMsg) {
  if (!lpMsg || !hDlg || (lpMsg->hwnd != hDlg && !IsChild(hDlg, lpMsg->hwnd))) return FALSE;
  const LRESULT code = lpMsg->hwnd ? SendMessageA(lpMsg->hwnd, WM_GETDLGCODE, lpMsg->wParam,
                                                  reinterpret_cast<LPARAM>(lpMsg))
                                   : 0;
  if (lpMsg->message == WM_KEYDOWN && !(code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE))) {
    switch (lpMsg->wParam) {
      case VK_TAB:
        if (code & DLGC_WANTTAB) break;
        FocusItem(hDlg, GetNextDlgTabItem(hDlg, GetFocus(), GetKeyState(VK_SHIFT) < 0));
        return TRUE;
      case VK_RETURN: {
        // A focused push button is pressed itself; otherwise the default one.
        HWND focus = GetFocus();
        const LRESULT focusCode = focus ? SendMessageA(focus, WM_GETDLGCODE, 0, 0) : 0;
        if (focusCode & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
          SendMessageA(focus, BM_CLICK, 0, 0);
        } else {
          PressButton(hDlg, DefaultId(hDlg));
        }
        return TRUE;
      }
      case VK_ESCAPE:
        PressButton(hDlg, IDCANCEL);
        return TRUE;
      case VK_F1: {
        // Help for the focused control travels up to the dialog (DefWindowProcA).
        HWND focus = GetFocus();
        HWND about = focus && (focus == hDlg || IsChild(hDlg, focus)) ? focus : hDlg;
        HELPINFO help{sizeof(HELPINFO), HELPINFO_WINDOW, GetDlgCtrlID(about), about, 0, {}};
        GetCursorPos(&help.MousePos);
        SendMessageA(about, WM_HELP, 0, reinterpret_cast<LPARAM>(&help));
        return TRUE;
      }
    }
  }
  if ((lpMsg->message == WM_CHAR) && !(code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) &&
      (lpMsg->wParam == '\r' || lpMsg->wParam == 27 || lpMsg->wParam == '\t'))
    return TRUE;
  TranslateMessage(lpMsg);
  DispatchMessageA(lpMsg);
  return TRUE;
}

TARVO_EXPORT BOOL MapDialogRect(HWND hDlg, LPRECT lpRect) {
  auto info = InfoOf(hDlg);
  if (!info || !lpRect) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  lpRect->left = Units(lpRect->left, info->baseX, 4);
  lpRect->right = Units(lpRect->right, info->baseX, 4);
  lpRect->top = Units(lpRect->top, info->baseY, 8);
  lpRect->bottom = Units(lpRect->bottom, info->baseY, 8);
  return TRUE;
}

TARVO_EXPORT LONG GetDialogBaseUnits(void) { return MAKELONG(8, 16); }

TARVO_EXPORT BOOL SetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPCSTR lpString) {
  HWND item = GetDlgItem(hDlg, nIDDlgItem);
  return item ? SetWindowTextA(item, lpString) : FALSE;
}

TARVO_EXPORT UINT GetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPSTR lpString, int cchMax) {
  if (lpString && cchMax > 0) lpString[0] = 0;
  HWND item = GetDlgItem(hDlg, nIDDlgItem);
  return item ? static_cast<UINT>(GetWindowTextA(item, lpString, cchMax)) : 0;
}

TARVO_EXPORT BOOL SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned) {
  char text[16];
  if (bSigned) {
    std::snprintf(text, sizeof text, "%d", static_cast<int>(uValue));
  } else {
    std::snprintf(text, sizeof text, "%u", uValue);
  }
  return SetDlgItemTextA(hDlg, nIDDlgItem, text);
}

TARVO_EXPORT UINT GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned) {
  if (lpTranslated) *lpTranslated = FALSE;
  char text[64];
  HWND item = GetDlgItem(hDlg, nIDDlgItem);
  if (!item) return 0;
  GetWindowTextA(item, text, sizeof text);
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  if (bSigned && (*p == '-' || *p == '+')) negative = *p++ == '-';
  if (*p < '0' || *p > '9') return 0;
  uint64_t value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + static_cast<uint64_t>(*p - '0');
    if (value > 0xFFFFFFFFull) return 0;
  }
  while (*p == ' ' || *p == '\t') ++p;
  if (*p) return 0;  // anything after the number makes it no number
  if (bSigned && value > (negative ? 0x80000000ull : 0x7FFFFFFFull)) return 0;
  if (lpTranslated) *lpTranslated = TRUE;
  return negative ? static_cast<UINT>(-static_cast<int64_t>(value)) : static_cast<UINT>(value);
}

TARVO_EXPORT BOOL CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck) {
  HWND item = GetDlgItem(hDlg, nIDButton);
  if (!item) return FALSE;
  SendMessageA(item, BM_SETCHECK, uCheck, 0);
  return TRUE;
}

TARVO_EXPORT UINT IsDlgButtonChecked(HWND hDlg, int nIDButton) {
  HWND item = GetDlgItem(hDlg, nIDButton);
  return item ? static_cast<UINT>(SendMessageA(item, BM_GETCHECK, 0, 0)) : 0;
}

TARVO_EXPORT BOOL CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton,
                                   int nIDCheckButton) {
  if (!IsWindow(hDlg)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
    if (HWND item = GetDlgItem(hDlg, id))
      SendMessageA(item, BM_SETCHECK, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED, 0);
  return TRUE;
}

TARVO_EXPORT LRESULT SendDlgItemMessageA(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam,
                                         LPARAM lParam) {
  HWND item = GetDlgItem(hDlg, nIDDlgItem);
  return item ? SendMessageA(item, Msg, wParam, lParam) : 0;
}

TARVO_EXPORT HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
  std::vector<HWND> items;
  for (HWND h = GetWindow(hDlg, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) items.push_back(h);
  if (items.empty()) return nullptr;
  if (bPrevious) std::reverse(items.begin(), items.end());
  auto at = std::find(items.begin(), items.end(), hCtl);
  const size_t start = at == items.end() ? items.size() - 1 : static_cast<size_t>(at - items.begin());
  for (size_t step = 1; step <= items.size(); ++step) {
    HWND h = items[(start + step) % items.size()];
    if (Tabbable(h)) return h;
  }
  return hCtl;
}

TARVO_EXPORT HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
  if (!hCtl || GetParent(hCtl) != hDlg) return GetNextDlgTabItem(hDlg, hCtl, bPrevious);
  // The group: from the WS_GROUP control at or before hCtl to the next WS_GROUP one.
  HWND first = hCtl;
  for (HWND h = hCtl; h; h = GetWindow(h, GW_HWNDPREV)) {
    first = h;
    if (GetWindowLongA(h, GWL_STYLE) & WS_GROUP) break;
  }
  std::vector<HWND> group;
  for (HWND h = first; h; h = GetWindow(h, GW_HWNDNEXT)) {
    if (h != first && (GetWindowLongA(h, GWL_STYLE) & WS_GROUP)) break;
    group.push_back(h);
  }
  if (bPrevious) std::reverse(group.begin(), group.end());
  auto at = std::find(group.begin(), group.end(), hCtl);
  for (size_t step = 1; step <= group.size(); ++step) {
    HWND h = group[(static_cast<size_t>(at - group.begin()) + step) % group.size()];
    const LONG style = GetWindowLongA(h, GWL_STYLE);
    if ((style & WS_VISIBLE) && !(style & WS_DISABLED)) return h;
  }
  return hCtl;
}

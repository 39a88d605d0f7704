// The system's window classes (dialog, button, edit, static, list box, combo box and
// the common controls), registered once per process as global classes, and what the
// controls share.
#include <mutex>

#include "common_controls.h"
#include "controls.h"
#include "window_manager.h"

namespace platform::user {

// Registers the built-in window classes from one table, once, and then marks the registered
// entries as the system's own. The other functions serve the control procedures: two tell a
// control's parent of an event, through WM_COMMAND or WM_NOTIFY, one copies a window's text under
// the window manager's lock, and one readies a device context before a control draws. The
// notifying and the drawing helpers send messages, so the parent's code runs inside them.
LRESULT CALLBACK ListViewProc(HWND, UINT, WPARAM, LPARAM);

void EnsureSystemClasses() {
  static std::once_flag once;
  std::call_once(once, [] {
    struct {
      const char* name;
      WNDPROC proc;
      int extra;
      UINT style;
    } const kClasses[] = {
        {"#32770", DefDlgProcA, DLGWINDOWEXTRA, CS_SAVEBITS | CS_DBLCLKS},
        {"Button", ButtonProc, sizeof(LONG_PTR), CS_DBLCLKS | CS_PARENTDC},
        {"Edit", EditProc, sizeof(LONG_PTR), CS_DBLCLKS | CS_PARENTDC},
        {"Static", StaticProc, sizeof(LONG_PTR), CS_DBLCLKS | CS_PARENTDC},
        {"ListBox", ListBoxProc, sizeof(LONG_PTR), CS_DBLCLKS | CS_PARENTDC},
        {"ComboBox", ComboBoxProc, sizeof(LONG_PTR), CS_DBLCLKS | CS_PARENTDC},
        {"SysListView32", ListViewProc, sizeof(LONG_PTR), CS_DBLCLKS},
        {"SysTreeView32", TreeViewProc, sizeof(LONG_PTR), CS_DBLCLKS},
        {"SysTabControl32", TabControlProc, sizeof(LONG_PTR), CS_DBLCLKS},
        {"msctls_trackbar32", TrackbarProc, sizeof(LONG_PTR), 0},
        {"msctls_updown32", UpDownProc, sizeof(LONG_PTR), 0},
        {"msctls_progress32", ProgressBarProc, sizeof(LONG_PTR), 0},
        {"SysAnimate32", AnimationProc, sizeof(LONG_PTR), CS_DBLCLKS},
        {"ToolbarWindow32", ToolbarProc, sizeof(LONG_PTR), CS_DBLCLKS},
        {"tooltips_class32", TooltipProc, sizeof(LONG_PTR), CS_DBLCLKS | CS_SAVEBITS},
        {"ScrollBar", ScrollBarProc, sizeof(LONG_PTR), CS_DBLCLKS | CS_PARENTDC},
    };
    for (const auto& c : kClasses) {
      WNDCLASSEXA wc{};
      wc.cbSize = sizeof wc;
      wc.style = c.style | CS_GLOBALCLASS;
      wc.lpfnWndProc = c.proc;
      // Each control class asks for room for one pointer, which PrepareControlDc reads back at
      // offset 0 as the control's ControlData; the dialog class takes DLGWINDOWEXTRA instead.
      wc.cbWndExtra = c.extra;
      wc.lpszClassName = c.name;
      // A class may name a system colour in place of a brush, as the colour's index plus one, so
      // that colour 0 doesn't look like no brush.
      wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1));
      RegisterClassExA(&wc);
    }
    // The dialog class is known by its atom too.
    WindowManager& wm = Wm();
    std::lock_guard<std::recursive_mutex> guard(wm.lock);
    for (auto& c : wm.classes) {
      if (c->name == "#32770") c->atom = static_cast<ATOM>(reinterpret_cast<uintptr_t>(WC_DIALOG));
      // An entry is marked only if it has no instance and both its procedure and its name match
      // the table, so a program's own class called "Button" stays unmarked.
      for (const auto& k : kClasses)
        if (!c->instance && c->proc == k.proc && c->name == k.name) c->system = true;
    }
  });
}

void NotifyCommand(HWND control, WORD code) {
  const HWND parent = GetParent(control);
  if (parent)
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code),
                 reinterpret_cast<LPARAM>(control));
}

// Returns the parent's answer, and 0 without a parent, which a caller asking for leave reads as
// consent. The header may open a larger structure, which the parent reaches through the same
// pointer.
LRESULT NotifyParent(HWND control, NMHDR& header, UINT code) {
  header.hwndFrom = control;
  header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(control));
  header.code = code;
  const HWND parent = GetParent(control);
  return parent ? SendMessageA(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header))
                : 0;
}

// The text is copied while the lock is held, so the result stays valid when the window changes
// later. An unknown handle gives an empty string.
std::string WindowText(HWND hwnd) {
  WindowManager& wm = Wm();
  std::lock_guard<std::recursive_mutex> guard(wm.lock);
  auto w = LookupWindow(hwnd);
  return w ? w->text : std::string();
}

HBRUSH PrepareControlDc(HWND control, HDC dc, UINT ctlColorMessage) {
  auto* data = reinterpret_cast<ControlData*>(GetWindowLongPtrA(control, 0));
  if (data && data->font) SelectObject(dc, data->font);
  HBRUSH brush = nullptr;
  if (HWND parent = GetParent(control))
    brush = reinterpret_cast<HBRUSH>(SendMessageA(parent, ctlColorMessage,
                                                  reinterpret_cast<WPARAM>(dc),
                                                  reinterpret_cast<LPARAM>(control)));
  // A parent that returns a brush has had its chance to set the text colours on this dc, so the
  // defaults are set only when it returns none.
  if (!brush) {
    const bool window = ctlColorMessage == WM_CTLCOLOREDIT || ctlColorMessage == WM_CTLCOLORLISTBOX;
    brush = GetSysColorBrush(window ? COLOR_WINDOW : COLOR_BTNFACE);
    SetBkColor(dc, GetSysColor(window ? COLOR_WINDOW : COLOR_BTNFACE));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  }
  RECT client;
  GetClientRect(control, &client);
  FillRect(dc, &client, brush);
  SetBkMode(dc, TRANSPARENT);
  // The brush belongs to the parent or the system, so the caller mustn't delete it.
  return brush;
}

}  // namespace platform::user

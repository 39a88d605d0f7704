// What automation does to a dialog's controls in a user's place: typing a text,
// clicking a button, picking a row. Each goes through the control's own handling, so
// the dialog hears the notifications a user's action would send.
#include "automation_log.h"
#include "common_controls.h"
#include "controls.h"
#include "cp1250.h"

using namespace platform::user;

namespace {

bool ClassIs(HWND hwnd, const char* name) {
  char cls[64];
  return GetClassNameA(hwnd, cls, sizeof cls) > 0 && cp1250::EqualNoCase(cls, name);
}

// A shown window under `parent` with the id, searched depth first.
HWND ShownDescendant(HWND parent, int controlId) {
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    if (GetDlgCtrlID(child) == controlId) return child;
    if (HWND found = ShownDescendant(child, controlId)) return found;
  }
  return nullptr;
}

}  // namespace

TARVO_EXPORT HWND AutomationControl(HWND dialog, int controlId) {
  if (HWND item = GetDlgItem(dialog, controlId)) return item;
  return dialog ? ShownDescendant(dialog, controlId) : nullptr;
}

TARVO_EXPORT BOOL AutomationSetText(HWND dialog, int controlId, const char* textUtf8) {
  HWND item = AutomationControl(dialog, controlId);
  if (!item) return FALSE;
  const std::string text = cp1250::FromUtf8(textUtf8 ? textUtf8 : "");
  if (ClassIs(item, "Edit")) {
    SetFocus(item);
    SendMessageA(item, EM_SETSEL, 0, -1);
    SendMessageA(item, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
    return TRUE;
  }
  if (ClassIs(item, "ComboBox") && (GetWindowLongA(item, GWL_STYLE) & 3) != CBS_DROPDOWNLIST) {
    SetWindowTextA(item, text.c_str());
    NotifyCommand(item, CBN_EDITUPDATE);
    NotifyCommand(item, CBN_EDITCHANGE);
    return TRUE;
  }
  return SetWindowTextA(item, text.c_str());
}

TARVO_EXPORT int AutomationGetText(HWND dialog, int controlId, char* bufferUtf8, int size) {
  HWND item = AutomationControl(dialog, controlId);
  if (!item) return -1;
  const int length = GetWindowTextLengthA(item);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  GetWindowTextA(item, text.data(), length + 1);
  text.resize(static_cast<size_t>(length));
  const std::string utf8 = cp1250::ToUtf8(text);
  if (bufferUtf8 && size > 0) {
    const size_t n = std::min(utf8.size(), static_cast<size_t>(size - 1));
    utf8.copy(bufferUtf8, n);
    bufferUtf8[n] = 0;
  }
  return static_cast<int>(utf8.size());
}

TARVO_EXPORT BOOL AutomationClick(HWND dialog, int controlId) {
  HWND item = AutomationControl(dialog, controlId);
  if (!item || !IsWindowEnabled(item)) return FALSE;
  if (ClassIs(item, "Button")) {
    SendMessageA(item, BM_CLICK, 0, 0);
  } else {
    // Anything else clicked in the middle.
    RECT r;
    GetClientRect(item, &r);
    const LPARAM at = MAKELPARAM(r.right / 2, r.bottom / 2);
    SendMessageA(item, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(item, WM_LBUTTONUP, 0, at);
  }
  return TRUE;
}

TARVO_EXPORT BOOL AutomationSelect(HWND dialog, int controlId, int index) {
  HWND item = AutomationControl(dialog, controlId);
  if (!item || !IsWindowEnabled(item) || index < 0) return FALSE;
  if (ClassIs(item, "ListBox")) {
    if (index >= SendMessageA(item, LB_GETCOUNT, 0, 0)) return FALSE;
    SendMessageA(item, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
    RECT r;
    SendMessageA(item, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    SendMessageA(item, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(item, WM_LBUTTONUP, 0, at);
    return TRUE;
  }
  if (ClassIs(item, "ComboBox")) {
    if (index >= SendMessageA(item, CB_GETCOUNT, 0, 0)) return FALSE;
    SetFocus(item);
    SendMessageA(item, CB_SHOWDROPDOWN, TRUE, 0);
    ComboUserSelect(item, index);
    return TRUE;
  }
  if (ClassIs(item, WC_LISTVIEWA)) {
    if (index >= SendMessageA(item, LVM_GETITEMCOUNT, 0, 0)) return FALSE;
    ListViewUserSelect(item, index);
    return TRUE;
  }
  if (ClassIs(item, WC_TREEVIEWA)) return TreeViewUserSelect(item, index) ? TRUE : FALSE;
  if (ClassIs(item, WC_TABCONTROLA)) return TabUserSelect(item, index) ? TRUE : FALSE;
  return FALSE;
}

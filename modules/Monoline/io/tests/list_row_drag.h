// What the designer's mouse does to drag a row of a dialog's list view: the row chosen,
// the drag begun, and the button let go over the list's first row (or outside the
// dialog), as the dialog's own messages see it.
#pragma once

#include "win32_automation.h"
#include "win32_user.h"
#include "win32_user_commctrl.h"

inline void ListRowDragToFirst(HWND dialog, int listId, int row, bool outside = false) {
  HWND list = GetDlgItem(dialog, listId);
  AutomationSelect(dialog, listId, row);
  NMLISTVIEW begin{};
  begin.hdr = {list, static_cast<UINT_PTR>(listId), static_cast<UINT>(LVN_BEGINDRAG)};
  begin.iItem = row;
  SendMessageA(dialog, WM_NOTIFY, static_cast<WPARAM>(listId), reinterpret_cast<LPARAM>(&begin));
  RECT first{};
  first.left = LVIR_BOUNDS;
  SendMessageA(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
  POINT at{first.left + 20, (first.top + first.bottom) / 2};
  ClientToScreen(list, &at);
  ScreenToClient(dialog, &at);
  if (outside) at = POINT{-40, -40};
  const LPARAM position = MAKELPARAM(at.x, at.y);
  SendMessageA(dialog, WM_MOUSEMOVE, MK_LBUTTON, position);
  SendMessageA(dialog, WM_LBUTTONUP, 0, position);
}

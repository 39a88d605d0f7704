// Test support for the lists whose rows are reordered by dragging: what the designer's
// mouse does to drag row `from` of a dialog's list (with row `also` selected too) onto
// row `to`, and the rows the list shows selected afterwards.
#pragma once

#include <vector>

#include "win32.h"
#include "win32_automation.h"

inline void ListRowDrag(HWND dialog, int listId, int from, int to, int also = -1) {
  HWND list = GetDlgItem(dialog, listId);
  AutomationSelect(dialog, listId, from);
  if (also >= 0) {
    LVITEMA item{};
    item.stateMask = LVIS_SELECTED;
    item.state = LVIS_SELECTED;
    SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(also), reinterpret_cast<LPARAM>(&item));
  }
  NMLISTVIEW begin{};
  begin.hdr = {list, static_cast<UINT_PTR>(listId), static_cast<UINT>(LVN_BEGINDRAG)};
  begin.iItem = from;
  SendMessageA(dialog, WM_NOTIFY, static_cast<WPARAM>(listId), reinterpret_cast<LPARAM>(&begin));
  RECT row{};
  row.left = LVIR_BOUNDS;
  SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(to), reinterpret_cast<LPARAM>(&row));
  POINT at{row.left + 20, (row.top + row.bottom) / 2};
  ClientToScreen(list, &at);
  ScreenToClient(dialog, &at);
  SendMessageA(dialog, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  SendMessageA(dialog, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

inline std::vector<int> ListRowsSelected(HWND dialog, int listId) {
  std::vector<int> rows;
  for (int row = -1; (row = static_cast<int>(SendDlgItemMessageA(dialog, listId, LVM_GETNEXTITEM,
                                                                 static_cast<WPARAM>(row), LVNI_SELECTED))) >= 0;)
    rows.push_back(row);
  return rows;
}

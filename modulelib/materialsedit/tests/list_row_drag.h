// Test support for the list dialogs: a row of a list (control 1651 unless named) dragged
// out of the list and let go outside it, as the user drags an item away; or a row
// dragged onto another row (or outside the list for a row below 0).
#pragma once

#include "win32.h"

inline void RowDragOut(HWND dialog, int control = 1651) {
  HWND list = GetDlgItem(dialog, control);
  NMLISTVIEW n{};
  n.hdr.hwndFrom = list;
  n.hdr.idFrom = static_cast<UINT_PTR>(control);
  n.hdr.code = LVN_BEGINDRAG;
  SendMessageA(dialog, WM_NOTIFY, static_cast<WPARAM>(control), reinterpret_cast<LPARAM>(&n));
  RECT client{};
  GetClientRect(list, &client);
  POINT at{client.right + 40, client.bottom + 40};
  ClientToScreen(list, &at);
  ScreenToClient(dialog, &at);
  SendMessageA(dialog, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  SendMessageA(dialog, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

inline void RowDragTo(HWND dialog, int control, int from, int to) {
  HWND list = GetDlgItem(dialog, control);
  NMLISTVIEW n{};
  n.hdr.hwndFrom = list;
  n.hdr.idFrom = static_cast<UINT_PTR>(control);
  n.hdr.code = LVN_BEGINDRAG;
  n.iItem = from;
  SendMessageA(dialog, WM_NOTIFY, static_cast<WPARAM>(control), reinterpret_cast<LPARAM>(&n));
  POINT at{};
  if (to < 0) {
    RECT client{};
    GetClientRect(list, &client);
    at = {client.right + 40, client.bottom + 40};
  } else {
    RECT r{};
    r.left = LVIR_BOUNDS;
    SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(to), reinterpret_cast<LPARAM>(&r));
    at = {r.left + 5, r.top + 2};
  }
  ClientToScreen(list, &at);
  ScreenToClient(dialog, &at);
  SendMessageA(dialog, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  SendMessageA(dialog, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

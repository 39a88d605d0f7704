// Test support for the list dialogs: a row of a list (control 1651 unless named) dragged
// out of the list and let go outside it, as the user drags an item away.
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

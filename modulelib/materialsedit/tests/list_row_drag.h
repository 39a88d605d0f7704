// Test support for the list dialogs: a row of the list (control 1651) dragged out of the
// list and let go outside it, as the user drags an item away.
#pragma once

#include "win32.h"

inline void RowDragOut(HWND dialog) {
  HWND list = GetDlgItem(dialog, 1651);
  NMLISTVIEW n{};
  n.hdr.hwndFrom = list;
  n.hdr.idFrom = 1651;
  n.hdr.code = LVN_BEGINDRAG;
  SendMessageA(dialog, WM_NOTIFY, 1651, reinterpret_cast<LPARAM>(&n));
  RECT client{};
  GetClientRect(list, &client);
  POINT at{client.right + 40, client.bottom + 40};
  ClientToScreen(list, &at);
  ScreenToClient(dialog, &at);
  SendMessageA(dialog, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  SendMessageA(dialog, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

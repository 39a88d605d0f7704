// Test support: whether a dialog shows its tooltip for a control the way the shell brings
// it up (the cursor over the control, then the tooltip timer's tick); the tip is closed
// again afterwards.
#pragma once

#include "volmarkmain.h"
#include "win32.h"

inline bool TipShows(HWND dialog, int control) {
  const int32_t was = GetToolTipState();
  SetToolTipState(1);
  SendMessageA(dialog, WM_SETCURSOR, reinterpret_cast<WPARAM>(GetDlgItem(dialog, control)),
               MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  SendMessageA(dialog, WM_TIMER, TOOLTIP_TIMER, 0);
  HWND tip = FindWindowA("TarvoToolTipWnd", nullptr);
  const bool shown = tip && IsWindowVisible(tip);
  SendMessageA(dialog, WM_MOUSEACTIVATE, 0, 0);
  SetToolTipState(was);
  return shown;
}

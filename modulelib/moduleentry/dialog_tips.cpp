#include "moduleentry/dialog_tips.h"

#include "volmarkmain.h"

namespace modulelib {

bool DialogToolTipMessage(ToolTipList* tips, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETCURSOR: CallToolTipWindow(tips, dialog, wParam, lParam); return false;
    case WM_TIMER:
      if (wParam != TOOLTIP_TIMER) return false;
      CallTimerToolTipWindow(tips, dialog);
      return true;
    case WM_MOUSEACTIVATE: CloseToolTipWindow(tips, dialog); return false;
    case WM_DESTROY: DestroyToolTipWindow(tips, dialog); return false;
    default: return false;
  }
}

}  // namespace modulelib

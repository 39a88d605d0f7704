// What the common controls share: their registration (InitCommonControls) and the
// scroll notifications of the bar-like controls.
#include "common_controls.h"
#include "controls.h"

namespace platform::user {

void NotifyScroll(HWND control, bool vertical, int code, int pos) {
  if (HWND parent = GetParent(control))
    SendMessageA(parent, vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, pos),
                 reinterpret_cast<LPARAM>(control));
}

void FillSolid(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

}  // namespace platform::user

// Every control class is registered with the system classes, once per process.
TARVO_EXPORT void InitCommonControls(void) { platform::user::EnsureSystemClasses(); }

TARVO_EXPORT BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce) {
  if (!picce || picce->dwSize != sizeof(INITCOMMONCONTROLSEX)) return FALSE;
  platform::user::EnsureSystemClasses();
  return TRUE;
}

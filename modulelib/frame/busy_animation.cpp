// The busy animation over a dialog's placeholder.
#include "frame/busy_animation.h"

#include "frame/module_shell.h"

namespace modulekit {

namespace {
constexpr int kBusyClip = 1001;
}

HWND BusyAnimationShow(HWND dialog, int32_t controlId) {
  HWND placeholder = GetDlgItem(dialog, controlId);
  if (!placeholder) return nullptr;
  ShowWindow(placeholder, SW_SHOW);
  RECT r;
  GetWindowRect(placeholder, &r);
  POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
  ScreenToClient(dialog, &corners[0]);
  ScreenToClient(dialog, &corners[1]);
  const int insetX = 2 * GetSystemMetrics(SM_CXDLGFRAME), insetY = 2 * GetSystemMetrics(SM_CYDLGFRAME);
  const int width = corners[1].x - corners[0].x - 2 * insetX, height = corners[1].y - corners[0].y - 2 * insetY;
  HWND animation = CreateWindowExA(0, ANIMATE_CLASSA, "", WS_CHILD | WS_VISIBLE | ACS_CENTER | ACS_TRANSPARENT,
                                   corners[0].x + insetX, corners[0].y + insetY, width > 0 ? width : 1,
                                   height > 0 ? height : 1, dialog, nullptr, ModuleInstance(), nullptr);
  if (!animation) return nullptr;
  SetWindowPos(animation, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (Animate_OpenEx(animation, ModuleResourceInstance(), MAKEINTRESOURCEA(kBusyClip)))
    Animate_Play(animation, 0, 0xFFFF, static_cast<UINT>(-1));
  return animation;
}

void BusyAnimationStop(HWND animation, HWND dialog, int32_t controlId) {
  if (animation) {
    Animate_Stop(animation);
    ShowWindow(animation, SW_HIDE);
  }
  ShowWindow(GetDlgItem(dialog, controlId), SW_HIDE);
}

}  // namespace modulekit

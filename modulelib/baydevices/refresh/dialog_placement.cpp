// Placement of the module's tabbed run dialogs at their kept point.
#include "baydevices/dialog_placement.h"

#include <cstdio>

#include "appl_dll_vez_mu.h"
#include "dialog_place.h"
#include "frame/module_shell.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace baydevices {

RECT HostScreenRect() {
  if (const ApplDllVezMu* host = ModuleHost()) {
    const RECT& r = host->WorkAreaScreenRect;
    if (r.right > r.left && r.bottom > r.top) return r;
  }
  return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

void DialogPlaceAtKept(HWND dialog, int32_t x, int32_t y) {
  POINT at{x, y};
  ClientToScreen(ModuleMainWindow(), &at);
  const RECT screen = HostScreenRect();
  if (x > 0 && y > 0 && at.x < screen.right - 50 && at.y < screen.bottom - 20) {
    SetWindowPos(dialog, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    return;
  }
  DialogBoxKozepre(ModuleMainWindow(), dialog);
}

void DialogPositionKeep(HWND dialog, int32_t* x, int32_t* y) {
  RECT own{};
  GetWindowRect(dialog, &own);
  POINT at{own.left, own.top};
  ScreenToClient(ModuleMainWindow(), &at);
  *x = at.x;
  *y = at.y;
}

void TabPageOverTabs(HWND tabControl, HWND page) {
  if (!tabControl || !page) return;
  RECT area{};
  GetClientRect(tabControl, &area);
  TabCtrl_AdjustRect(tabControl, FALSE, &area);
  POINT corner{area.left, area.top};
  MapWindowPoints(tabControl, GetParent(page), &corner, 1);
  SetWindowPos(page, HWND_TOP, corner.x, corner.y, 0, 0, SWP_NOSIZE);
  ShowWindow(page, SW_SHOW);
}

void RunEndTextsShow(HWND progress, int statusItem, int32_t errors) {
  constexpr int32_t kCloseCaption = 153, kErrorCount = 25008;
  char close[64] = "";
  ElSysString(kCloseCaption, close, sizeof close);
  if (close[0]) SetDlgItemTextA(progress, IDCANCEL, close);
  char count[160];
  std::snprintf(count, sizeof count, "%s: %i.", ModuleString(kErrorCount).c_str(), static_cast<int>(errors));
  SetDlgItemTextA(progress, statusItem, count);
}

}  // namespace baydevices

// Placement of the module's tabbed run dialogs at their kept point.
#include "dialog_placement.h"

#include "appl_dll_vez_mu.h"
#include "dialog_place.h"
#include "frame/module_shell.h"

void DialogPlaceAtKept(HWND dialog, int32_t x, int32_t y) {
  POINT at{x, y};
  ClientToScreen(ModuleMainWindow(), &at);
  RECT screen{0, 0, 1024, 768};
  if (const ApplDllVezMu* host = ModuleHost())
    if (host->WorkAreaScreenRect.right > host->WorkAreaScreenRect.left) screen = host->WorkAreaScreenRect;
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

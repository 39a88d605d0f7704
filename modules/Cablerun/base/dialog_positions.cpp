#include "base/dialog_positions.h"

#include <algorithm>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "dialog_place.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "moduleframe/module_frame.h"

using namespace modulekit;

COLORREF PreviewBackground() {
  const BaseState* base = ModuleBaseState();
  if (!base) return RGB(255, 255, 255);
  return base->PreviewBackgroundColor ? base->PreviewBackgroundColor : base->BackgroundColor;
}

// The remembered position, relative to the main window's client area, brought inside it.
void DialogPlaceKept(HWND dialog, const int32_t* kept) {
  HWND main = ModuleMainWindow();
  if (!main) return;
  RECT client{}, own{};
  GetClientRect(main, &client);
  GetWindowRect(dialog, &own);
  const int32_t width = own.right - own.left, height = own.bottom - own.top;
  POINT at{std::clamp<LONG>(kept[0], 0, std::max<LONG>(0, client.right - width)),
           std::clamp<LONG>(kept[1], 0, std::max<LONG>(0, client.bottom - height))};
  ClientToScreen(main, &at);
  int32_t x = at.x, y = at.y;
  MoveDialogBoxToPoint(&x, &y, width, height);
  SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void DialogPositionKeep(HWND dialog, int32_t* kept) {
  HWND main = ModuleMainWindow();
  if (!main) return;
  RECT own{};
  GetWindowRect(dialog, &own);
  POINT at{own.left, own.top};
  ScreenToClient(main, &at);
  kept[0] = at.x;
  kept[1] = at.y;
}

// Placing a dialog beside the button that opened it: right of the button when it fits
// on the screen, else left of it, vertically centred on the button.
#include <algorithm>

#include "point_input.h"
#include "command.h"

TARVO_EXPORT int32_t DialogBoxGombMellette(HWND dialog, int32_t back, int32_t gap) {
  RECT dialogRect{}, button{};
  if (!GetWindowRect(dialog, &dialogRect)) return 0;
  if (!GetWindowRect(drawcmd::PointInput().GombMellette, &button)) return 0;
  const int32_t width = dialogRect.right - dialogRect.left;
  const int32_t height = dialogRect.bottom - dialogRect.top;
  const int32_t limitX = GetSystemMetrics(SM_CXMAXTRACK);
  const int32_t limitY = GetSystemMetrics(SM_CYMAXTRACK);

  int32_t x = button.right + gap;
  if (button.right + width + gap >= limitX) x = button.right + gap - back - width;
  x = std::max(x, static_cast<int32_t>(GetSystemMetrics(SM_XVIRTUALSCREEN)));

  int32_t y = (button.top + button.bottom - height) / 2;
  y = std::max(y, static_cast<int32_t>(GetSystemMetrics(SM_YVIRTUALSCREEN)));
  if (y + height >= limitY) y = limitY - height - 1;
  return MoveWindow(dialog, x, y, width, height, TRUE);
}

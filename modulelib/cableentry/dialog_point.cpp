// The stored corner of a cabinet layout dialog in the system paths record.
#include "cableentry/dialog_point.h"

#include "dialog_place.h"
#include "frame/module_shell.h"

using namespace modulekit;

namespace cableentry {

void DialogAtStoredPoint(HWND dialog, int32_t xOffset, int32_t inset) {
  RECT frame{};
  GetWindowRect(dialog, &frame);
  POINT corner{SystemPathsWord(xOffset), SystemPathsWord(xOffset + 4)};
  ClientToScreen(ModuleMainWindow(), &corner);
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  if (corner.x > GetSystemMetrics(SM_CXMAXTRACK) || corner.x < left) corner.x = left + inset;
  if (corner.y > GetSystemMetrics(SM_CYMAXTRACK) || corner.y < top) corner.y = top + inset;
  int32_t x = corner.x, y = corner.y;
  const int32_t width = frame.right - frame.left, height = frame.bottom - frame.top;
  MoveDialogBoxToPoint(&x, &y, width, height);
  MoveWindow(dialog, x, y, width, height, TRUE);
}

void DialogPointStore(HWND dialog, int32_t xOffset) {
  RECT frame{};
  GetWindowRect(dialog, &frame);
  POINT corner{frame.left, frame.top};
  ScreenToClient(ModuleMainWindow(), &corner);
  if (SystemPathsWord(xOffset) != corner.x) SystemPathsWordSet(xOffset, corner.x);
  if (SystemPathsWord(xOffset + 4) != corner.y) SystemPathsWordSet(xOffset + 4, corner.y);
}

}  // namespace cableentry

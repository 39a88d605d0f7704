// A modeless or modal dialog of the cabinet layout placed where the user left it: its
// top-left corner kept as an int32 pair of the system paths record ("System.Sta") in
// the main window's client coordinates, a corner off the screens brought `inset`
// pixels inside the virtual screen's edge.
#pragma once

#include <cstdint>

#include "win32.h"

namespace cableentry {

// The dialog moved to the corner kept at `xOffset` (x) and `xOffset` + 4 (y).
void DialogAtStoredPoint(HWND dialog, int32_t xOffset, int32_t inset);
// WM_MOVE: the dialog's corner kept there, the record marked changed.
void DialogPointStore(HWND dialog, int32_t xOffset);

}  // namespace cableentry

// The busy animation of a dialog while a worker fills its list: clip 1001 of the
// module's resource library played over a placeholder control of the dialog.
#pragma once

#include <cstdint>

#include "win32.h"

namespace modulekit {

// Shows the placeholder, lays an animation control over it (inset by twice the dialog
// frame), opens clip 1001 of the module's resource library in it and plays it without
// end. The animation window, null when it cannot be made; the caller stops it with
// BusyAnimationStop.
HWND BusyAnimationShow(HWND dialog, int32_t controlId);
// Stops the clip and hides the animation and its placeholder; nothing for a null window.
void BusyAnimationStop(HWND animation, HWND dialog, int32_t controlId);

}  // namespace modulekit

// The window redraw: background, grid, axes, the host's hooks, the visible layers, the
// polyline being entered and the paper frame painted into the virtual display (or
// straight onto the screen), and the paint messages that copy the stored image.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

TARVO_EXPORT void WindowRedraw(void);
TARVO_EXPORT void WindowRedrawExt(void);
TARVO_EXPORT void FastWindowRedraw(void);
TARVO_EXPORT void PtEkpWindowRedraw(void);
// Non-zero when automatic capture (point mode 9) may run in the drawing window that has
// the input: the main window, or the window named by SetPtEkpInWindow.
TARVO_EXPORT int32_t PtEkpWindowAllowed(void);
TARVO_EXPORT HWND SetPtEkpInWindow(HWND window);

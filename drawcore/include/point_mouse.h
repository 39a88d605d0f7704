// The mouse of the drawing window: the point-input mouse and key handler, the view
// tools (pan and zoom by dragging, the wheel), the interruptible redraw after a view
// change and the probe that long drawing loops ask whether the user moved on.
#pragma once

#include <cstdint>

#include "redraw_interrupt.h"
#include "tarvo_export.h"
#include "win32.h"

extern "C" {
TARVO_EXPORT int32_t RajzFrissitVirtKeprol(void);
TARVO_EXPORT HCURSOR SetPointInputCursor(HCURSOR cursor);
TARVO_EXPORT HWND SetGombMellette(HWND button);

// The same redraw and wheel step under the names the scroll and repaint code use:
// wheel holds the delta and the cursor pixel x and y.
TARVO_EXPORT void InterruptibleRedraw(int32_t keepImage, int32_t mode);
TARVO_EXPORT void WheelZoomStep(const int32_t* wheel, int32_t flag);
}

// The window commands of the drawing window: zoom to a rectangle or about a centre,
// zoom in and out, pan by half a window or by a dragged vector, the previous view, the
// whole paper, everything drawn and the redraw. They also work while another command
// waits for a point: then they act about the cursor and leave that command running.
#pragma once

#include <cstdint>

#include "tarvo_export.h"

extern "C" {
// Starts the two-point commands (rectangle, centre, pan by two points) or performs the
// command at once. Ids outside the window commands are ignored.
TARVO_EXPORT void WindowCommand(int32_t commandId);
// Step of the two-point commands: a refused point ends the command.
TARVO_EXPORT int32_t WindowCommandEscape(void);
// Step that performs the command with the entered points; also the body of the
// commands performed at once.
TARVO_EXPORT int32_t WindowCommandFinish(void);
// The view rectangle (x min, y min, x max, y max) that the two points give, in the
// view's own (turned) coordinates; it keeps the window's proportion factor.
TARVO_EXPORT void ZoomRectFromCorners(const double* x1, const double* y1, const double* x2,
                                      const double* y2, double* view);
TARVO_EXPORT void ZoomRectFromCentre(const double* cx, const double* cy, const double* x,
                                     const double* y, double* view);
}

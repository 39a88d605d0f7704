// The distance entry box that a digit, plus or minus opens at the cursor during a
// point input, and the preview (rubber band and cross) of a point typed into a point
// dialog.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

extern "C" {
// Opens the box for the typed key and runs it until Enter, Esc or the loss of the
// focus ends it; Enter takes the typed distance's point. Always 0.
TARVO_EXPORT int32_t DistanceEditBox(int32_t key);
// Reads the two numbers of the dialog's fields (the last ones again without a dialog),
// makes the drawing point of them and shows it with TypedPointEcho in mode.
TARVO_EXPORT void TypedPointPreview(HWND dialog, int32_t firstId, int32_t secondId, int32_t mode);
// Mode 2 starts, 4 erases, other values move the preview of the point.
TARVO_EXPORT void TypedPointEcho(double* point, int32_t mode);
// The drawing point of the last preview.
TARVO_EXPORT void TypedPointGet(double* out);
}

// 1 while the preview cross of a typed point is on the screen.
extern "C" TARVO_EXPORT int32_t TypedCrossShown;
// The window that had the mouse capture before the distance box took it.
extern "C" TARVO_EXPORT HWND DistBoxPrevCapture;

// What the picture dialog needs of the graphic base that its exported face does not
// offer yet: the preview of the paste buffer in a dialog control and the stored
// measurement. Each has one plain stand-in here until the base exports it.
#pragma once

#include <cstdint>

#include "win32.h"

// Paints the paste buffer's contents into the owner-drawn control `controlId`; the
// stand-in paints the control white with the frame of the picture's rubber box.
void BlokkExamplePaint(HWND dialog, int32_t controlId, int32_t mode);
// The last stored distance measurement for a dialog field: 1 and the value in *value,
// or 0 when none is stored. The stand-in has no measurement store and gives 0.
int32_t MeresBufferLekerdezes(int32_t kind, int32_t controlId, double* value);

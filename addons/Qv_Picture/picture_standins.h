// What the picture dialog needs of the graphic base that its exported face does not
// offer yet: the preview of the paste buffer in a dialog control. It has one plain
// stand-in here until the base exports it.
#pragma once

#include <cstdint>

#include "win32.h"

// Paints the paste buffer's contents into the owner-drawn control `controlId`; the
// stand-in paints the control white with the frame of the picture's rubber box.
void BlokkExamplePaint(HWND dialog, int32_t controlId, int32_t mode);

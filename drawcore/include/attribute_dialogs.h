// The line, text and fill attribute dialogs that the construction and dimension
// dialogs open from their attribute buttons.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

extern "C" {
// The current line attribute edited; 1 when confirmed.
TARVO_EXPORT int32_t SetLineAttrib(HWND owner);
// The current text attribute edited; 1 when confirmed.
TARVO_EXPORT int32_t SetTextAttrib(HWND owner);
// The current fill attribute edited; 1 when confirmed.
TARVO_EXPORT int32_t SetFilling(HWND owner);
}

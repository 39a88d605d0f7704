// The private clipboard of the base.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

extern "C" {
// The selection to the clipboard; with cut also deleted from the drawing.
TARVO_EXPORT void CopyDataToClipboard(int32_t cut);
}

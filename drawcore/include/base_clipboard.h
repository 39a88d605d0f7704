// The base's private clipboard of drawing data.
#pragma once

#include <cstdint>

#include "tarvo_export.h"

extern "C" {
// Non-zero when the private clipboard format (or the application) holds drawing data.
TARVO_EXPORT int32_t IsDataInBaseClipboard(void);
}

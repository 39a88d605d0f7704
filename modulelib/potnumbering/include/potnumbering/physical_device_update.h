// The project database row of a circuit device (PHDEVICE) brought in line with the device's
// designation, description and mounting place and panel after an edit. Only an existing
// row is touched; creating it belongs elsewhere.
#pragma once

#include <cstdint>

#include "win32.h"

namespace potnumbering {

// An update failure is shown on `owner` (none: nothing is shown).
void UpdatePhysicalDevice(HWND owner, int32_t field, int32_t apparatus, const char* designation, int32_t placeId,
                          int32_t panelId, const char* description);

}  // namespace potnumbering

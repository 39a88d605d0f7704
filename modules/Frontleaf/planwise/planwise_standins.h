// What the Planwise element dialogs call of work that is not built yet: the logical
// device boxes of a device.
#pragma once

#include <cstdint>

#include "win32.h"

// The logical devices of the device and the assignment of its logical nodes: the
// module's message 901.
void LogicalDeviceBoxesStandIn(HWND owner);

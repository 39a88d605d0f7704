// What the cabinet layout module calls of work that is not built yet: the device stamp,
// the device inscription tables and the cable glands. Each says so.
#pragma once

#include <cstdint>

#include "win32.h"

// A placing command whose feature this build of the module does not have: the module's
// message 909 over the main window, and the command ends.
void LayoutCommandStandIn(int32_t command);



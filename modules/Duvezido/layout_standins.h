// What the cabinet layout module calls of work that is not built yet: the device and
// other device placement window, the device and terminal stamps, the inscription tables, the cable glands, the mounting place
// switch, the title block's plan references, and what the layout list window calls of
// the placing and the views. Each says so.
#pragma once

#include <cstdint>

#include "win32.h"

// A placing command whose feature this build of the module does not have: the module's
// message 909 over the main window, and the command ends.
void LayoutCommandStandIn(int32_t command);



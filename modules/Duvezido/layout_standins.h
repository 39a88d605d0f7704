// What the cabinet layout module calls of work that is not built yet: the device and
// other device placement window, the device and terminal stamps, the terminal strip
// placement window, the inscription tables, the cable glands, the mounting place
// switch and the title block's plan references. Each says so.
#pragma once

#include <cstdint>

// A placing command whose feature this build of the module does not have: the module's
// message 909 over the main window, and the command ends.
void LayoutCommandStandIn(int32_t command);
// The plan references of the layout page's title block: the system log notes that the
// step was left out; the title block shows none.
void StampPlanReferencesReadStandIn();

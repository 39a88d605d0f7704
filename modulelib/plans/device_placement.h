// Placement of devices on the pages and the redraw marks of their placed symbols and
// terminals.
#pragma once

#include <cstdint>

// Marks the placed symbols and terminal entries of the current device whose designation
// is shown for redrawing (2 on the current page, else 1).
void DeviceRedrawMarksSet();

// The device records of a field whose data are older than V9.00: each device record
// written back in the current form, and the per-terminal-group data moved from
// segments 52-99 (and the extra record of segment 100) to segments 252-299 (and 500).
// Moved segments are empty at their old places, so a second run moves nothing again.
#pragma once

#include "win32.h"

// Devices 1-4090 of the open field data file; the status line of `progress` shows each.
// 0 all done; 1 on a database error or when the keep-running word was cleared.
int ConvertDeviceSegmentsV900(HWND progress);

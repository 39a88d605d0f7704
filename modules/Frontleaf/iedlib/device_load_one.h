// The objects of one physical device appended to the loaded device tables, after the
// maintenance box marked the device's old rows deleted and changed the device.
#pragma once

#include <cstdint>

#include "win32.h"

// Appends the logical devices of physical device row `devicePosition` (0-based) with
// their logical nodes, control blocks and their assignments, data sets, data and their
// attributes, and the inputs of the "LLN0" nodes; the queried logical devices become
// the edited device's list. True when a query failed (shown in a box owned by `owner`;
// the rows appended so far stay) or there is no such row.
bool IecDeviceLoadOne(HWND owner, int32_t devicePosition);

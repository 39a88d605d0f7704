// A box part moved alone to another device: the box device dialog names the target and
// marks the target's terminals that take over the moved box's, then the box's cells and
// records go to the target.
#pragma once

#include <cstdint>

struct ApparatusStore;

// The box part `sourceBox` (0-based) of `source`, stored as device `sourceDevice` with its
// origin at the cell, given to the device chosen in the box device dialog. 1 moved.
int32_t BoxPartMoveRun(int32_t column, int32_t row, int32_t sourceDevice, const ApparatusStore& source,
                       int32_t sourceBox);

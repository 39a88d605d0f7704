// A box part moved alone to another device: the box device dialog names the target and
// marks the target's terminals that take over the moved box's, then the box's cells and
// records go to the target.
#pragma once

#include <cstdint>

namespace modulekit {
struct ApparatusStore;
}  // namespace modulekit

// The target of a move of box part `sourceBox` (0-based) of `source`, stored as device
// `sourceDevice` with its origin at the cell: chosen in the box device dialog, which the
// part move's confirmation opens. 1 a target other than the source was chosen; `source`
// must stay alive until BoxPartMoveStore.
int32_t BoxPartMoveTargetChoose(int32_t column, int32_t row, int32_t sourceDevice, const modulekit::ApparatusStore& source,
                                int32_t sourceBox);
// The moved box given to the target BoxPartMoveTargetChoose chose: 1 moved.
int32_t BoxPartMoveStore(int32_t sourceDevice, const modulekit::ApparatusStore& source, int32_t sourceBox);
// Both in one: 1 moved.
int32_t BoxPartMoveRun(int32_t column, int32_t row, int32_t sourceDevice, const modulekit::ApparatusStore& source,
                       int32_t sourceBox);

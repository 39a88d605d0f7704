// The block options kept in the "Blocks" section of the graphic base's main ini file:
// the turn state, the position-dialog and device-data options of a paste and what the
// block file reader takes of the devices (function texts, part names). Each is written
// back only when it changed since it was read. The options are the block work's
// (rotation, positionBox, devices, function, partName).
#pragma once

#include <cstdint>

namespace circuit {

// Direction non-zero reads the options, 0 writes those that changed and refreshes the
// lists that depend on them.
void BlockOptionsIni(int32_t direction);
// The lists of the paste that depend on the options, until the paste dialogs have them.
void RefreshBlockOptionListsStandIn();

}  // namespace circuit

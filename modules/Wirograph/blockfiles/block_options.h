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
// Commands 8217/8218 (the position dialog on and off) and 31718/31719 (the device data
// on and off) of a running block command, mirrored in bits 0x1000 and 0x2000 of the
// running command's menu bits; 1 when taken, 0 when no block command runs that takes it.
int32_t BlockOptionCommand(int32_t command);
// The position dialog and device data options into their bits 0x1000 and 0x2000 of the
// running command's menu bits.
void BlockOptionBitsMirror();
// Sets the device data option with its bit; the block's devices are designated again as a
// preview and the block's preview rebuilt.
void SetBlockDeviceDataOption(int32_t on);

// The lists of the paste that depend on the options, after they were written: the
// designations of the block's devices.
void RefreshBlockOptionLists();

}  // namespace circuit

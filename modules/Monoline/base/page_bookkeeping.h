// What keeps the field data file in step with the single-line pages: the mounting place
// records written and the single-line groups of the page walked. (A moved or removed
// page's devices follow it through the single-line elements' page walks,
// `PagePlacementHooksSet`.)
#pragma once

#include <cstdint>
#include <functional>

// The places written (header and records of the field data file's place element); mode
// 2 frees the place buffer afterwards. The pending place write is cleared first, so that
// the enclosed devices' later write finds nothing left to do. The result of the write.
int32_t SingleLinePlacesWrite(int32_t mode);
// Set where a place changes and its write is left for later.
int32_t& SingleLinePlacesPending();

// The device a single-line group carries, 0 for a plain symbol's group.
int32_t SingleLineGroupDevice(int32_t address);
// The group's reference point and angle, and its device's record read (Apparatus()):
// false when the record cannot be read.
bool SingleLineDeviceGroupRead(int32_t address, int32_t device, double reference[3]);
// Calls `each` with the address and device of every device group of the current drawing
// up to its end as it was before the walk, which goes on where it was after each call.
// The number of calls.
int32_t SingleLineDeviceGroupsWalk(const std::function<void(int32_t address, int32_t device)>& each);
// The same over every single-line symbol group: a plain symbol's with device 0.
int32_t SingleLineSymbolGroupsWalk(const std::function<void(int32_t address, int32_t device)>& each);

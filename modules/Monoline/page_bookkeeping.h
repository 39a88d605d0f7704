// What keeps the field data file in step with the single-line pages: the mounting place
// records written, the page and placement of each device of the page stamped into its
// record when the page's number changes, the placements of a removed page's devices
// released, and the two page print commands.
#pragma once

#include <cstdint>

// The places written (header and records of the field data file's place element); mode
// 2 frees the place buffer afterwards. The pending place write is cleared first, so that
// the enclosed devices' later write finds nothing left to do. The result of the write.
int32_t SingleLinePlacesWrite(int32_t mode);
// Set where a place changes and its write is left for later.
int32_t& SingleLinePlacesPending();

// Every device group of the current drawing gets its reference point, angle and the page
// number written into its apparatus record; groups without a device are passed over
// without any database access. The number of records written.
int32_t StampPageIntoSingleLineDevices(int16_t page);
// Every device group of the current drawing loses its symbol placement in its record.
int32_t ReleaseSingleLineDevicesOfPage();

// The page print module in print mode 0 (the page print command) or 1 (printing).
void PagePrintRun0();
void PagePrintRun1();

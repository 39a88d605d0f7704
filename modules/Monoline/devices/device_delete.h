// Removing single-line symbols from the page: the pick command (13603) that deletes the
// single-line element under the point, and the delete itself, which for a bound symbol
// also takes the single-line data off its device (a device with nothing else placed is
// deleted, and its designation letter with its last device).
#pragma once

#include <cstdint>

// The delete of the picked element of class 1 or 2, asking first (`buttons`: 3
// Yes/No/Cancel, 4 Yes/No) while the system asks before deleting: 1 to go on (deleted,
// or the user answered No), 0 to stop.
int SingleLineDeviceDelete(int32_t elementClass, int32_t buttons, int32_t highlight);

void SingleLinePickDeleteCommand();

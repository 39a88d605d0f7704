// The designations a pasted block's devices take in the field: the next letter code
// when a code's numbers are used up.
#pragma once

#include <cstdint>

#include "win32.h"

namespace circuit {

// The letter code after `code` (at most 3 characters, changed in place): 0; 1 after
// message 101 with the code when none follows (`owner` null: no message).
int32_t IncrementSignLetters(char* code, HWND owner = nullptr);

// Every block device without a designation takes the lowest free number under its
// letter code in the field ("%s%-i"), the next code when its 256 are used; store 0 only
// works it out for a preview, 1 also writes the field's letter lists. Either leaves the
// devices unmarked, so that the next run designates (and registers) them all again. 0, or 1 when the field's lists could not be read or written
// or no letter group is left (message 100).
int32_t AssignBlockDeviceDesignations(int32_t store, HWND owner = nullptr);

}  // namespace circuit

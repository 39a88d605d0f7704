// The designations a pasted block's devices take in the field: the next letter code
// when a code's numbers are used up.
#pragma once

#include <cstdint>

#include "win32.h"

namespace circuit {

// The letter code after `code` (at most 3 characters, changed in place): 0; 1 after
// message 101 with the code when none follows (`owner` null: no message).
int32_t IncrementSignLetters(char* code, HWND owner = nullptr);

}  // namespace circuit

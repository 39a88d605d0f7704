// The question a delete command asks before it deletes an element group: the module's
// message 587 with the caller's buttons, asked only when the settings ask before
// deletions, the group shown highlighted meanwhile when asked.
#pragma once

#include <cstdint>

#include "win32.h"

namespace modulelib {

// IDYES when the group is to be deleted (also when nothing was asked), IDNO when it is
// kept and the command goes on, any other answer when the command stops.
int32_t GroupDeleteQuestion(HWND owner, int32_t address, int32_t questionType, bool highlight);

}  // namespace modulelib

// The commands on one picked element: set its attributes to the current settings, take
// the current settings over from it, delete, copy, move, rotate, resize (pictures) or
// write a mirrored copy of it. One set-up serves every command id; the command arms
// itself again after each element until the user escapes.
#pragma once

#include <cstdint>

#include "tarvo_export.h"

extern "C" {
TARVO_EXPORT void CreateModAttribCommand(int32_t commandId);
// 1 when the sub-system's element hook deleted the element itself, else 0 (also when
// no hook is installed).
TARVO_EXPORT int32_t CallElementCommandHook(int32_t address);
}

// What the cable list editor calls of the optical cable dialog, and of the core
// renumbering page walk until it is built (that tells the user and changes nothing).
#pragma once

#include <cstdint>

#include "stores/cable_file.h"
#include "win32.h"

namespace circuit {

struct CableEditEntry;
// The optical cable dialog over the entry's cable; its result (0 cancelled), the entry's
// record taking what the dialog changed.
int32_t CableListOpticalDialog(HWND owner, CableEditEntry& entry);
// The core renumbering page walk of the cable list, which saves at its end: tells the
// user that the list was not saved.
void CoreRenumberPageWalkStandIn(HWND owner);

}  // namespace circuit

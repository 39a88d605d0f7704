// What the cable list editor calls of the optical cable dialog.
#pragma once

#include <cstdint>

#include "stores/cable_file.h"
#include "win32.h"

namespace circuit {

struct CableEditEntry;
// The optical cable dialog over the entry's cable; its result (0 cancelled), the entry's
// record taking what the dialog changed.
int32_t CableListOpticalDialog(HWND owner, CableEditEntry& entry);

}  // namespace circuit

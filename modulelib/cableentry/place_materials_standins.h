// What the place materials dialog calls of a catalogue pick not built yet: the cabinet
// symbol pick through the catalogue picker.
#pragma once

#include <cstdint>

#include "win32.h"

// Tells the user that this build cannot pick a cabinet (the module's message 9990) and
// gives 0: nothing picked (`number` and `name`, 41 bytes, as they were), the list unchanged.
int CabinetSymbolPickStandIn(HWND owner, int32_t* number, char* name);

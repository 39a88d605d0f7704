// The controls of the device dialogs that follow the device being edited: the rail option
// pair of a terminal-type device and the part move button.
#pragma once

#include <cstdint>

#include "win32.h"

// The rail check 1501 and the rail button 1503 enabled with `enable`; 1501 checked when
// enabled and bit 0 of the option byte (terminals on the opposite side) is set.
void EnableOptionPair(HWND dialog, bool enable, uint8_t option);
// The part move button 1627 enabled while the module's device editing state allows
// moving the picked part.
void EnablePartMoveButton(HWND dialog);

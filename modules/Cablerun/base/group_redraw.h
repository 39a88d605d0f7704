// One database-element group of the cable network drawn again on the screen, for the
// highlights of the pick, the joint move and the table dialog.
#pragma once

#include <cstdint>

// The group at `address` on the screen (and on the virtual display while it is on):
// erased only, drawn only, or erased and then drawn; afterwards the graphic base knows
// that the screen was drawn on.
void GroupRedraw(int32_t address, int32_t draw, int32_t erase);

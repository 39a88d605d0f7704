// The mounting place chooser (command 13403): the field's places in the list
// "SzerhelyKivBox" with their layout page counts, and the chosen place made current on
// its first layout page.
#pragma once

#include <cstdint>

#include "win32.h"

// 0 when another place became current, 1 when the dialog was cancelled or refused or
// the same place chosen.
int ApparatPlaceChooseCommand();
// The dialog: 1 with the chosen place (1-based) in `chosen`, else 0.
int ApparatPlaceChoose(int* chosen);
// The layout page count of place index `index` (0-based), read without leaving the
// current place's page data.
int16_t PlaceLayoutPageCount(int index);

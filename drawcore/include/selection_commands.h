// The selection's copy, move and delete through the paste buffer.
#pragma once

#include <cstdint>

#include "tarvo_export.h"

extern "C" {
// Applies the current user transform to every selected element: 1 copy into the emptied
// paste buffer, 2 copies into the drawing, 3 move, 4 delete. -1 when nothing is
// selected, else the layer of the first selected element read.
TARVO_EXPORT int32_t PasteFromDesignation(int8_t mode);
// The selection into the emptied paste buffer, shifted by minus its reference point.
TARVO_EXPORT void SelectionToPasteBuffer(void);
}

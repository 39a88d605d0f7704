// The distance dialog "BoxTavolsagDialog" and the division count dialog "BoxOsztasDialog"
// that the point and line constructions share; their values are the base state's current
// distance and division count.
#pragma once

#include <cstdint>

#include "win32.h"

namespace qvdimens {

// Opens the distance dialog with the current distance and the help topic: 1 OK (the
// current distance set), 2 measure it on the drawing, 0 cancel.
int32_t DistanceDialogRun(int32_t topic);
// Opens the division dialog with the current count: true on OK (the count set).
bool DivisionDialogRun(int32_t topic);
int32_t DivisionCount();

// What the value dialogs answer alike: their owner-drawn spin buttons (32002 and 32006
// up, the others down), the repeat timer, Cancel and the help topic. True when handled,
// with the dialog procedure's result.
bool ValueDialogMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, int32_t helpTopic, INT_PTR* result);

}  // namespace qvdimens

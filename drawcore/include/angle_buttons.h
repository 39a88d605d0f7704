// The row of four owner-drawn angle buttons (0, 90, 180 and 270 degrees, control ids
// 19000..19003) of the block and paste dialogs; the button of the dialog angle is drawn
// marked.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

extern "C" {
// Creates the buttons of the group from the position (beside the measure button 32141
// with besideMeasure) to the right; the position ends after the last button.
TARVO_EXPORT void AngleButtonsCreate(HWND dialog, POINT* position, int32_t besideMeasure, int32_t group);
// Group 0 beside the measure button of the block-load dialog.
TARVO_EXPORT void BlockAngleButtonsCreate(HWND dialog);
TARVO_EXPORT void AngleButtonsShow(HWND dialog, int32_t group);
TARVO_EXPORT void AngleButtonDraw(HWND dialog, int32_t controlId, const DRAWITEMSTRUCT* item, int32_t group);
}

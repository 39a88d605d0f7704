// The coordinate system dialog: origin and angle of the user system, whether it is on,
// how coordinates are shown, which axes are drawn, and the drawing's named systems,
// with a preview of the drawing's extent and the axes being edited.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

extern "C" {
TARVO_EXPORT INT_PTR CALLBACK PointInputModBox(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Adds the angles 90, 75, ... -90 with the angle unit to a combo box's list.
TARVO_EXPORT void AngleListFill(HWND combo);
}

// The paper, unit and scale exports (drawing_scale.h) and the search of the drawing's
// extent, which shows the extent in a box over its owner window.
#pragma once

#include <cstdint>

#include "drawing_scale.h"
#include "tarvo_export.h"
#include "win32.h"

// The area the visible elements occupy: 0 nothing visible, 1 found, 2 found with
// stray elements far from the main body (the main body is returned unless mode is 10).
TARVO_EXPORT int32_t RajzHatarKeres(double* min2, double* max2, HWND owner, int32_t mode);

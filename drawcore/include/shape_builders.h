// Shapes built straight into the element work area from entered points.
#pragma once

#include <cstdint>

#include "tarvo_export.h"

TARVO_EXPORT void LineFromPufferToLine(void);
TARVO_EXPORT void ResetWorkLine(void);
TARVO_EXPORT void RectangleLineWithAttrib(const double* x1, const double* y1, const double* x2, const double* y2,
                                          int32_t lineType, int32_t color, int32_t width);

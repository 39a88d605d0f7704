// The built-in dash drawer that other deliverables' devices share with the screen: a
// segment of line type 1..7 in device pixels, drawn with the selected pen in that type's
// dashes (the screen's tables), continuing the dash phase of the previous segment
// (RestartLinePattern starts it anew).
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

TARVO_EXPORT void DrawDashedSegment(int32_t type, HDC dc, double* x0, double* y0, double* x1, double* y1);
// The factor the dash lengths are multiplied by on the device drawn next (1.0 at load,
// as on the screen): the output engine's dash scale of its device, so that a dash keeps
// its length on paper.
TARVO_EXPORT void DashedSegmentScaleSet(double scale);

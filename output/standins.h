// What the output engine needs of the graphic base that its exported face does not
// offer yet: the built-in dash drawer of line types 1..7. It has one plain stand-in
// here, inside the engine, until the base exports it.
#pragma once

#include <cstdint>

#include "win32.h"

// The base's dash drawer for line types 1..7 (DrawDashedSegment, millimetre dash tables
// scaled by `scale`): the stand-in draws the segment with dashes of its own table, and
// RestartDashedSegment starts its dash phase anew.
void DrawDashedSegmentStandIn(HDC dc, int32_t type, int32_t pixelWidth, double scale, double pixelsPerMm,
                              double x0, double y0, double x1, double y1);
void RestartDashedSegment(void);

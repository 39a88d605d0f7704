// An element group placed on the current page for the tests of the placement checks: one
// line inside the frame given, grouped under a graphic type and placed into the drawing.
#pragma once

#include <cstdint>

// The drawing buffer is current afterwards.
void PlacedGroupWrite(int32_t graphicType, double x1, double y1, double x2, double y2);

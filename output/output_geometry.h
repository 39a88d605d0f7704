// Small plane geometry of the output engine: segment clipping to the device and the
// clean-up of polygons before they are filled.
#pragma once

#include <cstdint>

// Clips the segment to the rectangle x0, y0, x1, y1 in place: true when some of it is left.
bool ClipSegmentToRect(double* x0, double* y0, double* x1, double* y1, const double* rect);
// True when (px, py) lies within `tolerance` of the segment (ax, ay) to (bx, by).
bool PointNearSegment(double px, double py, double ax, double ay, double bx, double by, double tolerance);
// Drops the middle point of three that lie on one line and points that repeat their
// successor within `tolerance`; the points are (x, y) pairs. Returns the new count.
int32_t SimplifyPolygon(double* xy, int32_t count, double tolerance);

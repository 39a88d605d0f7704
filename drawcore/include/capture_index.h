// The capture geometry index: the segments and arcs actually drawn into the window,
// recorded by the screen primitives and cleared by a full redraw, and the search for
// the capture point of point input near the cursor (end points, centres, midpoints,
// perpendicular feet, intersections, tangent points, parallels).
#pragma once

#include <cstdint>

#include "tarvo_export.h"

// Kinds of capture points; a true end point (not a cut at the window edge) adds 0x100.
#define CAPTURE_SEGMENT_END 2
#define CAPTURE_CIRCLE_CENTRE 4
#define CAPTURE_ARC_END 8
#define CAPTURE_TRUE_END 0x100

struct CaptureSegment {
  int32_t inUse;
  int32_t first;
  int32_t second;
};

TARVO_EXPORT int32_t AddCapturePoint(const double* point, int32_t pixelX, int32_t pixelY, int32_t trueEnd, int32_t kind);
TARVO_EXPORT void AddCaptureSegment(const CaptureSegment* segment);
TARVO_EXPORT void RecordScreenSegment(const double* point1, double pixelX1, double pixelY1, int32_t end1, const double* point2, double pixelX2, double pixelY2, int32_t end2);
TARVO_EXPORT void UnrecordScreenSegment(const double* point1, const double* point2);
TARVO_EXPORT void RecordArc(const double* centre, double radius, const double* start, const double* end, int32_t full);
TARVO_EXPORT void UnrecordArc(const double* centre, double radius, const double* start, const double* end, int32_t full);
TARVO_EXPORT void ClearCaptureIndex(int32_t release);
TARVO_EXPORT int32_t CapturePointSearch(int32_t pixelX, int32_t pixelY, double* outPoint);

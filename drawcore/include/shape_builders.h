// Shapes built straight into the element work area from entered points: the polyline
// from the input point list, segments, rectangles, full circles, the arc through three
// points, the ellipse in a rectangle and the regular polygon. Rectangles, ellipses and
// polygons follow the ortho frame when it is on.
#pragma once

#include <cstdint>

#include "tarvo_export.h"

TARVO_EXPORT void ClearInputPointList(void);
TARVO_EXPORT void LineFromPufferToLine(void);
TARVO_EXPORT void ResetWorkLine(void);
TARVO_EXPORT void TwoPointWorkLine(const double* x1, const double* y1, const double* x2, const double* y2);
// The closed rectangle of two opposite corners, its sides along the ortho frame.
TARVO_EXPORT void RectangleLineFromTwoPoint(const double* x1, const double* y1, const double* x2, const double* y2);
// The closed axis-parallel rectangle with its own line attribute.
TARVO_EXPORT void RectangleLineWithAttrib(const double* x1, const double* y1, const double* x2, const double* y2,
                                          int32_t lineType, int32_t color, int32_t width);
// Full circles: start = end = the circle's rightmost point.
TARVO_EXPORT void SetFullCircleArc(double* x1, double* y1, double* x2, double* y2);
TARVO_EXPORT void CircleOnDiameter(const double* x1, const double* y1, const double* x2, const double* y2);
TARVO_EXPORT void CircleThroughPoint(const double* cx, const double* cy, const double* x, const double* y);
// 1 and the circle through the points (with arc set: the counterclockwise arc between the
// first two points through the third), or 0 with the work area unchanged.
TARVO_EXPORT int32_t ArcThroughThreePoints(const double* x1, const double* y1, const double* x2, const double* y2,
                                           const double* x3, const double* y3, int32_t arc);
// The rectangle into the polyline, the whole ellipse inscribed in it into the ellipse.
TARVO_EXPORT void EllipseFromRectangle(double x1, double y1, double x2, double y2);

// The same builders under the names the command loop and the modules call them by.
TARVO_EXPORT void WorkLineFromTwoPoints(const double* x1, const double* y1, const double* x2, const double* y2);
TARVO_EXPORT void RectangleLineFromCorners(const double* x1, const double* y1, const double* x2, const double* y2,
                                           int32_t lineType, int32_t color, int32_t width);
TARVO_EXPORT void CircleFromDiameter(const double* x1, const double* y1, const double* x2, const double* y2);
TARVO_EXPORT void CircleFromCentre(const double* cx, const double* cy, const double* x, const double* y);
TARVO_EXPORT int32_t ArcFromThreePoints(const double* x1, const double* y1, const double* x2, const double* y2,
                                        const double* x3, const double* y3, int32_t arc);

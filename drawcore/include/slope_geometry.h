// Lines in slope form and circles by centre and radius, as the add-ons' construction and
// dimensioning commands call them: values by address, results into the caller's
// variables, 0.001 for nearly equal values and 0.1 for a line touching a circle.
#pragma once

#include <cstdint>

#include "tarvo_export.h"

extern "C" {
// 1 when |a - b| < 0.001.
TARVO_EXPORT int32_t DoublesNearlyEqual(const double* a, const double* b);
// 0 when both coordinates are nearly equal.
TARVO_EXPORT void PointDistance(const double* x1, const double* y1, const double* x2, const double* y2,
                                double* out);
TARVO_EXPORT void SegmentMidPoint(const double* x1, const double* y1, const double* x2, const double* y2,
                                  double* outX, double* outY);
// Direction of the vector from point 2 to point 1, degrees in [0, 360).
TARVO_EXPORT void ket_pont_iranyszoge(const double* x1, const double* y1, const double* x2,
                                      const double* y2, double* out);
// 1 when the points nearly coincide; a vertical line keeps its x as intercept.
TARVO_EXPORT int32_t LineFromTwoPoints(const double* x1, const double* y1, const double* x2,
                                       const double* y2, double* outM, int32_t* outVertical, double* outK);
TARVO_EXPORT void LineInterceptThroughPoint(const double* x, const double* y, const double* m,
                                            int32_t vertical, double* outK);
// The perpendicular's slope; returns its vertical flag.
TARVO_EXPORT int32_t PerpendicularSlope(const double* m, int32_t vertical, double* outM);
// 0 crossing, 1 parallel, 2 coincident.
TARVO_EXPORT int32_t TwoLineIntersect(const double* m1, int32_t vertical1, const double* k1,
                                      const double* m2, int32_t vertical2, const double* k2, double* outX,
                                      double* outY);
TARVO_EXPORT void PointLineFoot(const double* x, const double* y, const double* m, int32_t vertical,
                                const double* k, double* outX, double* outY, double* outDistance);
// 0, 1 or 2 common points; the larger root along x first, the upper first on a vertical.
TARVO_EXPORT int32_t CircleLineIntersect(const double* cx, const double* cy, const double* r, const double* m,
                                         int32_t vertical, const double* k, double* outX1, double* outY1,
                                         double* outX2, double* outY2);
// 0 none, 1 or 2 points, 3 the circles nearly coincide.
TARVO_EXPORT int32_t CircleCircleIntersect(const double* x1, const double* y1, const double* r1,
                                           const double* x2, const double* y2, const double* r2,
                                           double* outX1, double* outY1, double* outX2, double* outY2);
TARVO_EXPORT int32_t CirclesEqual(const double* x1, const double* y1, const double* r1, const double* x2,
                                  const double* y2, const double* r2);
// 1 done, 0 the points lie on one line, 2 two points coincide.
TARVO_EXPORT int32_t CircleThroughThreePoints(const double* x1, const double* y1, const double* x2,
                                              const double* y2, const double* x3, const double* y3,
                                              double* outX, double* outY, double* outR);
TARVO_EXPORT void AngleToSlope(const double* angle, double* outM, int32_t* outVertical);
// 1 when point 2 lies between points 1 and 3; with flag 0 not within 1e-4 of their
// distance (relative) of either end.
TARVO_EXPORT int32_t PointInSpan(const double* p1, const double* p2, const double* p3, int32_t flag);
}

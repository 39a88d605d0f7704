// Lines in slope-intercept form and circles by centre and radius, with the coarse
// tolerance 0.001 of the construction commands. Internal to Drawcore32 (not exported):
// values travel by address and results go to the caller's variables. A line is its
// slope m, a vertical flag and its intercept k: y = m x + k, or x = k when vertical.
#pragma once

#include <cstdint>

namespace drawgeo {

// The pi of this family and its degree factor (180 / 3.1415926).
constexpr double kLinePi = 3.1415926;
constexpr double kLineDegrees = 57.295780490442965;

int32_t DoublesNearlyEqual(const double* a, const double* b);
int32_t PointsNearlyEqual(const double* x1, const double* y1, const double* x2, const double* y2);
void PointDistance(const double* x1, const double* y1, const double* x2, const double* y2,
                   double* out);
void SegmentMidPoint(const double* x1, const double* y1, const double* x2, const double* y2,
                     double* outX, double* outY);
// Direction of the vector from (x2, y2) to (x1, y1) in degrees, 0 <= angle < 360.
void ket_pont_iranyszoge(const double* x1, const double* y1, const double* x2, const double* y2,
                         double* out);
// 1 when the points coincide, else 0.
int32_t LineFromTwoPoints(const double* x1, const double* y1, const double* x2, const double* y2,
                          double* outM, int32_t* outVertical, double* outK);
void LineInterceptThroughPoint(const double* x, const double* y, const double* m, int32_t vertical,
                               double* outK);
// The perpendicular's slope; returns its vertical flag.
int32_t PerpendicularSlope(const double* m, int32_t vertical, double* outM);
// 0 crossing, 1 parallel, 2 coincident.
int32_t TwoLineIntersect(const double* m1, int32_t vertical1, const double* k1, const double* m2,
                         int32_t vertical2, const double* k2, double* outX, double* outY);
void PointLineFoot(const double* x, const double* y, const double* m, int32_t vertical,
                   const double* k, double* outX, double* outY, double* outDistance);
// 1 the line crosses the segment, 0 not, 2 the segment's ends coincide.
int32_t LineSegmentIntersect(const double* m, int32_t vertical, const double* k, const double* x1,
                             const double* y1, const double* x2, const double* y2, double* outX,
                             double* outY);
// The number of common points, 0, 1 or 2.
int32_t CircleLineIntersect(const double* cx, const double* cy, const double* r, const double* m,
                            int32_t vertical, const double* k, double* outX1, double* outY1,
                            double* outX2, double* outY2);
// 0 none, 1 or 2 points, 3 the circles coincide.
int32_t CircleCircleIntersect(const double* x1, const double* y1, const double* r1,
                              const double* x2, const double* y2, const double* r2,
                              double* outX1, double* outY1, double* outX2, double* outY2);
int32_t CirclesNearlyEqual(const double* x1, const double* y1, const double* r1, const double* x2,
                           const double* y2, const double* r2);
// 1 done, 0 the points lie on one line, 2 two points coincide.
int32_t CircleThroughThreePoints(const double* x1, const double* y1, const double* x2,
                                 const double* y2, const double* x3, const double* y3,
                                 double* outX, double* outY, double* outR);
int32_t ThreePointTest(const double* x1, const double* y1, const double* x2, const double* y2,
                       const double* x3, const double* y3);
// 6 when the first two points coincide, else 0.
int32_t ThreePointRelation(const double* x1, const double* y1, const double* x2, const double* y2,
                           const double* x3, const double* y3);
void AngleToSlope(const double* angle, double* outM, int32_t* outVertical);

// The origin that built-in point symbols are drawn from: set by the symbol and arrow
// drawing, applied by SymbolPixelMap.
struct SymbolPixelOrigin {
  int32_t x = 0;
  int32_t mirrored = 0;
  int32_t y = 0;
  int32_t yDown = 0;
};
extern SymbolPixelOrigin g_SymbolPixelOrigin;
void SymbolPixelMap(int32_t* x, int32_t* y);

}  // namespace drawgeo

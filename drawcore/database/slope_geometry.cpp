// The exported face of the slope-form geometry: the add-ons reach the routines the base's
// own construction commands use, so both compute with one set of tolerances.
#include "slope_geometry.h"

#include "line_geometry.h"

// Passes calls through to the drawgeo routines with the arguments in the same order, so
// tolerances, degenerate input and the meaning of a return code are settled there. PointInSpan is
// the exception: it combines three distances under limits of its own.
TARVO_EXPORT int32_t DoublesNearlyEqual(const double* a, const double* b) { return drawgeo::DoublesNearlyEqual(a, b); }

TARVO_EXPORT void PointDistance(const double* x1, const double* y1, const double* x2, const double* y2,
                                double* out) {
  drawgeo::PointDistance(x1, y1, x2, y2, out);
}

TARVO_EXPORT void SegmentMidPoint(const double* x1, const double* y1, const double* x2, const double* y2,
                                  double* outX, double* outY) {
  drawgeo::SegmentMidPoint(x1, y1, x2, y2, outX, outY);
}

// The angle comes back in degrees: RegularPolygonPoints adds half of its 360 / sides step to it.
// That builder passes the outer point first and the centre second.
TARVO_EXPORT void ket_pont_iranyszoge(const double* x1, const double* y1, const double* x2,
                                      const double* y2, double* out) {
  drawgeo::ket_pont_iranyszoge(x1, y1, x2, y2, out);
}

// A vertical line has no finite slope, so a line travels as slope, vertical flag and intercept.
// The intersection and foot calls below take the same three values, which must stay together.
TARVO_EXPORT int32_t LineFromTwoPoints(const double* x1, const double* y1, const double* x2,
                                       const double* y2, double* outM, int32_t* outVertical, double* outK) {
  return drawgeo::LineFromTwoPoints(x1, y1, x2, y2, outM, outVertical, outK);
}

TARVO_EXPORT void LineInterceptThroughPoint(const double* x, const double* y, const double* m,
                                            int32_t vertical, double* outK) {
  drawgeo::LineInterceptThroughPoint(x, y, m, vertical, outK);
}

TARVO_EXPORT int32_t PerpendicularSlope(const double* m, int32_t vertical, double* outM) {
  return drawgeo::PerpendicularSlope(m, vertical, outM);
}

TARVO_EXPORT int32_t TwoLineIntersect(const double* m1, int32_t vertical1, const double* k1,
                                      const double* m2, int32_t vertical2, const double* k2, double* outX,
                                      double* outY) {
  return drawgeo::TwoLineIntersect(m1, vertical1, k1, m2, vertical2, k2, outX, outY);
}

TARVO_EXPORT void PointLineFoot(const double* x, const double* y, const double* m, int32_t vertical,
                                const double* k, double* outX, double* outY, double* outDistance) {
  drawgeo::PointLineFoot(x, y, m, vertical, k, outX, outY, outDistance);
}

TARVO_EXPORT int32_t CircleLineIntersect(const double* cx, const double* cy, const double* r, const double* m,
                                         int32_t vertical, const double* k, double* outX1, double* outY1,
                                         double* outX2, double* outY2) {
  return drawgeo::CircleLineIntersect(cx, cy, r, m, vertical, k, outX1, outY1, outX2, outY2);
}

TARVO_EXPORT int32_t CircleCircleIntersect(const double* x1, const double* y1, const double* r1,
                                           const double* x2, const double* y2, const double* r2,
                                           double* outX1, double* outY1, double* outX2, double* outY2) {
  return drawgeo::CircleCircleIntersect(x1, y1, r1, x2, y2, r2, outX1, outY1, outX2, outY2);
}

// Equality here is within a tolerance, so two circles that compare equal may still differ in their
// stored values.
TARVO_EXPORT int32_t CirclesEqual(const double* x1, const double* y1, const double* r1, const double* x2,
                                  const double* y2, const double* r2) {
  return drawgeo::CirclesNearlyEqual(x1, y1, r1, x2, y2, r2);
}

// ArcThroughThreePoints uses the centre and radius only when this routine returns 1.
TARVO_EXPORT int32_t CircleThroughThreePoints(const double* x1, const double* y1, const double* x2,
                                              const double* y2, const double* x3, const double* y3,
                                              double* outX, double* outY, double* outR) {
  return drawgeo::CircleThroughThreePoints(x1, y1, x2, y2, x3, y3, outX, outY, outR);
}

TARVO_EXPORT void AngleToSlope(const double* angle, double* outM, int32_t* outVertical) {
  drawgeo::AngleToSlope(angle, outM, outVertical);
}

// p1 and p3 are the ends and p2 is the tested point. Only distances are compared, so the caller
// must already know that p2 lies on the line: with ends (0,0) and (10,0), the point (5,8) is about
// 9.43 from both and passes.
TARVO_EXPORT int32_t PointInSpan(const double* p1, const double* p2, const double* p3, int32_t flag) {
  double length, d1, d3;
  drawgeo::PointDistance(&p1[0], &p1[1], &p3[0], &p3[1], &length);
  drawgeo::PointDistance(&p2[0], &p2[1], &p1[0], &p1[1], &d1);
  drawgeo::PointDistance(&p2[0], &p2[1], &p3[0], &p3[1], &d3);
  // A point beyond one end is farther from the other end than the span is long. The 0.001 slack is
  // absolute: on a span of 10, a distance of 10.0005 still passes.
  if (d1 > length + 0.001 || d3 > length + 0.001) return 0;
  if (flag == 0) {
    // With flag 0 the ends do not count, and this margin grows with the span: 0.001 for a length
    // of 10. A zero length makes it 0, and the strict comparison then rejects nothing.
    const double end = 1e-4 * length;
    if (d1 < end || d3 < end) return 0;
  }
  return 1;
}

// Slope-intercept lines and circles for the construction and measurement commands.
// Two values are "near" when they differ by less than 0.001; a line within 0.1 of a
// circle's radius from its centre touches it in one point.
#include "line_geometry.h"

#include <cmath>
#include "packed_field.h"

namespace drawgeo {
namespace {

constexpr double kNear = 0.001;
constexpr double kTangentBand = 0.1;

bool Near(double a, double b) {
  const double d = a - b;
  return d > -kNear && d < kNear;
}

}  // namespace

SymbolPixelOrigin g_SymbolPixelOrigin;

int32_t DoublesNearlyEqual(const double* a, const double* b) { return Near(*a, *b) ? 1 : 0; }

// The points of these calls are often fields of packed records: they are copied.
int32_t PointsNearlyEqual(const double* x1, const double* y1, const double* x2, const double* y2) {
  return Near(PackedLoad(x1), PackedLoad(x2)) && Near(PackedLoad(y1), PackedLoad(y2)) ? 1 : 0;
}

void PointDistance(const double* x1, const double* y1, const double* x2, const double* y2,
                   double* out) {
  if (PointsNearlyEqual(x1, y1, x2, y2)) {
    *out = 0.0;
    return;
  }
  const double dx = PackedLoad(x2) - PackedLoad(x1);
  const double dy = PackedLoad(y2) - PackedLoad(y1);
  *out = std::sqrt(dx * dx + dy * dy);
}

void SegmentMidPoint(const double* x1, const double* y1, const double* x2, const double* y2,
                     double* outX, double* outY) {
  *outX = (*x1 + *x2) / 2.0;
  *outY = (*y1 + *y2) / 2.0;
}

void ket_pont_iranyszoge(const double* x1, const double* y1, const double* x2, const double* y2,
                         double* out) {
  const double ax = PackedLoad(x1), ay = PackedLoad(y1), bx = PackedLoad(x2), by = PackedLoad(y2);
  if (ax == bx && ay == by) {
    *out = 0.0;
    return;
  }
  double angle = std::atan2(ay - by, ax - bx) * kLineDegrees;
  if (angle < 0.0) angle += 360.0;
  if (angle >= 360.0) angle -= 360.0;
  *out = angle;
}

int32_t LineFromTwoPoints(const double* x1, const double* y1, const double* x2, const double* y2,
                          double* outM, int32_t* outVertical, double* outK) {
  if (Near(*x1, *x2)) {
    *outM = 0.0;
    *outVertical = 1;
    *outK = *x1;
    return Near(*y1, *y2) ? 1 : 0;
  }
  *outM = (*y2 - *y1) / (*x2 - *x1);
  *outVertical = 0;
  *outK = *y1 - *outM * *x1;
  return 0;
}

void LineInterceptThroughPoint(const double* x, const double* y, const double* m, int32_t vertical,
                               double* outK) {
  *outK = vertical ? *x : *y - *m * *x;
}

int32_t PerpendicularSlope(const double* m, int32_t vertical, double* outM) {
  if (vertical) {
    *outM = 0.0;
    return 0;
  }
  if (*m == 0.0) {
    *outM = 0.0;
    return 1;
  }
  *outM = -1.0 / *m;
  return 0;
}

int32_t TwoLineIntersect(const double* m1, int32_t vertical1, const double* k1, const double* m2,
                         int32_t vertical2, const double* k2, double* outX, double* outY) {
  if (!vertical1 && vertical2) {
    *outX = *k2;
    *outY = *k2 * *m1 + *k1;
    return 0;
  }
  if (vertical1 && !vertical2) {
    *outX = *k1;
    *outY = *k1 * *m2 + *k2;
    return 0;
  }
  if (!vertical1 && !vertical2 && !Near(*m1, *m2)) {
    *outX = (*k2 - *k1) / (*m1 - *m2);
    *outY = (*k2 * *m1 - *k1 * *m2) / (*m1 - *m2);
    return 0;
  }
  return 1 + (Near(*k1, *k2) ? 1 : 0);
}

void PointLineFoot(const double* x, const double* y, const double* m, int32_t vertical,
                   const double* k, double* outX, double* outY, double* outDistance) {
  double fx, fy;
  if (vertical) {
    fx = *k;
    fy = *y;
  } else {
    fx = ((*y - *k) * *m + *x) / (*m * *m + 1.0);
    fy = fx * *m + *k;
  }
  *outX = fx;
  *outY = fy;
  PointDistance(x, y, &fx, &fy, outDistance);
}

int32_t LineSegmentIntersect(const double* m, int32_t vertical, const double* k, const double* x1,
                             const double* y1, const double* x2, const double* y2, double* outX,
                             double* outY) {
  double sm, sk;
  int32_t sv;
  if (LineFromTwoPoints(x1, y1, x2, y2, &sm, &sv, &sk) == 1) return 2;
  double cx, cy;
  if (TwoLineIntersect(m, vertical, k, &sm, sv, &sk, &cx, &cy) != 0) return 0;
  *outX = cx;
  *outY = cy;
  double length, d1, d2;
  PointDistance(x1, y1, x2, y2, &length);
  PointDistance(&cx, &cy, x1, y1, &d1);
  PointDistance(&cx, &cy, x2, y2, &d2);
  return d1 <= length + kNear && d2 <= length + kNear ? 1 : 0;
}

int32_t CircleLineIntersect(const double* cx, const double* cy, const double* r, const double* m,
                            int32_t vertical, const double* k, double* outX1, double* outY1,
                            double* outX2, double* outY2) {
  double fx, fy, d;
  if (*r == 0.0) {
    PointLineFoot(cx, cy, m, vertical, k, &fx, &fy, &d);
    if (d != 0.0) return 0;
    *outX1 = *cx;
    *outY1 = *cy;
    return 1;
  }
  int32_t result = 0;
  if (vertical) {
    const double left = *cx - *r;
    const double right = *cx + *r;
    if (*k < left || *k > right) {
      result = 0;
    } else if (Near(*k, left) || Near(*k, right)) {
      *outX1 = *k;
      *outY1 = *cy;
      result = 1;
    } else {
      const double h = std::sqrt(*r * *r - (*cx - *k) * (*cx - *k));
      *outX1 = *k;
      *outY1 = *cy + h;
      *outX2 = *k;
      *outY2 = *cy - h;
      result = 2;
    }
  } else {
    const double a = *m * *m + 1.0;
    const double b = 2.0 * ((*k - *cy) * *m - *cx);
    const double c = *k * *k + *cy * *cy + *cx * *cx - *r * *r - 2.0 * *cy * *k;
    const double disc = b * b - 4.0 * a * c;
    if (disc > 0.0) {
      const double root = std::sqrt(disc);
      *outX1 = (root - b) / (2.0 * a);
      *outX2 = (-b - root) / (2.0 * a);
      *outY1 = *m * *outX1 + *k;
      *outY2 = *m * *outX2 + *k;
      result = 2;
    } else if (disc == 0.0) {
      *outX1 = -b / (2.0 * a);
      *outY1 = *m * *outX1 + *k;
      result = 1;
    }
  }
  PointLineFoot(cx, cy, m, vertical, k, &fx, &fy, &d);
  if (std::fabs(d - *r) <= kTangentBand && (result == 0 || result == 2)) {
    *outX1 = fx;
    *outY1 = fy;
    result = 1;
  }
  return result;
}

int32_t CirclesNearlyEqual(const double* x1, const double* y1, const double* r1, const double* x2,
                           const double* y2, const double* r2) {
  return PointsNearlyEqual(x1, y1, x2, y2) && Near(*r1, *r2) ? 1 : 0;
}

int32_t CircleCircleIntersect(const double* x1, const double* y1, const double* r1,
                              const double* x2, const double* y2, const double* r2,
                              double* outX1, double* outY1, double* outX2, double* outY2) {
  if (CirclesNearlyEqual(x1, y1, r1, x2, y2, r2)) return 3;
  double d;
  PointDistance(x1, y1, x2, y2, &d);
  if (d > *r1 + *r2 || d < std::fabs(*r1 - *r2)) return 0;
  const double h = 2.0 * (*y2 - *y1);
  const double l = *y2 * *y2 + *x2 * *x2 + *r1 * *r1 - *x1 * *x1 - *y1 * *y1 - *r2 * *r2;
  const double mm = 2.0 * (*x1 - *x2);
  double m, k;
  int32_t vertical;
  if (*y1 != *y2) {
    m = mm / h;
    k = l / h;
    vertical = 0;
  } else {
    // Concentric circles have no chord.
    if (mm == 0.0) return 0;
    m = 0.0;
    k = -l / mm;
    vertical = 1;
  }
  return CircleLineIntersect(x1, y1, r1, &m, vertical, &k, outX1, outY1, outX2, outY2);
}

int32_t CircleThroughThreePoints(const double* x1, const double* y1, const double* x2,
                                 const double* y2, const double* x3, const double* y3,
                                 double* outX, double* outY, double* outR) {
  if (PointsNearlyEqual(x1, y1, x2, y2) || PointsNearlyEqual(x2, y2, x3, y3) ||
      PointsNearlyEqual(x1, y1, x3, y3))
    return 2;
  double mx1, my1, mx2, my2;
  SegmentMidPoint(x1, y1, x2, y2, &mx1, &my1);
  SegmentMidPoint(x2, y2, x3, y3, &mx2, &my2);
  double m1, k1, m2, k2, p1, p2;
  int32_t v1, v2;
  LineFromTwoPoints(x1, y1, x2, y2, &m1, &v1, &k1);
  LineFromTwoPoints(x2, y2, x3, y3, &m2, &v2, &k2);
  const int32_t pv1 = PerpendicularSlope(&m1, v1, &p1);
  const int32_t pv2 = PerpendicularSlope(&m2, v2, &p2);
  double b1, b2;
  LineInterceptThroughPoint(&mx1, &my1, &p1, pv1, &b1);
  LineInterceptThroughPoint(&mx2, &my2, &p2, pv2, &b2);
  double cx, cy;
  if (TwoLineIntersect(&p1, pv1, &b1, &p2, pv2, &b2, &cx, &cy) != 0) return 0;
  *outX = cx;
  *outY = cy;
  PointDistance(x1, y1, &cx, &cy, outR);
  return 1;
}

int32_t ThreePointTest(const double*, const double*, const double*, const double*, const double*,
                       const double*) {
  return 2;
}

int32_t ThreePointRelation(const double* x1, const double* y1, const double* x2, const double* y2,
                           const double*, const double*) {
  return PointsNearlyEqual(x1, y1, x2, y2) ? 6 : 0;
}

void AngleToSlope(const double* angle, double* outM, int32_t* outVertical) {
  if (*angle == 90.0 || *angle == 270.0) {
    *outM = 0.0;
    *outVertical = 1;
    return;
  }
  *outM = std::tan(*angle * kLinePi / 180.0);
  *outVertical = 0;
}

void SymbolPixelMap(int32_t* x, int32_t* y) {
  const SymbolPixelOrigin& o = g_SymbolPixelOrigin;
  *x = o.mirrored ? o.x - *x : o.x + *x;
  *y = o.yDown ? *y + o.y : o.y - *y;
}

}  // namespace drawgeo

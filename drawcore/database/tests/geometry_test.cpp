// Slope-intercept line and circle routines and the vector routines: tolerances,
// degenerate cases and the outline test against a frame.
#include <gtest/gtest.h>

#include <cmath>

// The line and circle routines are internal to the library: the test builds its own
// copy of them.
#include "../line_geometry.cpp"
#include "vector_geometry.h"
#include "work_area.h"

using namespace drawgeo;

namespace {

TEST(LineGeometry, NearnessIsStrictlyInsideTheTolerance) {
  double a = 0.0, b = 0.001, c = 0.0009;
  EXPECT_EQ(DoublesNearlyEqual(&a, &b), 0);
  EXPECT_EQ(DoublesNearlyEqual(&a, &c), 1);
}

TEST(LineGeometry, DirectionAngleAndVerticalLine) {
  double x1 = 0, y1 = -1, x2 = 0, y2 = 0, angle = -1;
  ket_pont_iranyszoge(&x1, &y1, &x2, &y2, &angle);
  EXPECT_NEAR(angle, 270.0, 1e-4);
  ket_pont_iranyszoge(&x2, &y2, &x2, &y2, &angle);
  EXPECT_EQ(angle, 0.0);

  double px = 1, py = 0, qx = 1.0005, qy = 5, m = 9, k = 9;
  int32_t vertical = 0;
  EXPECT_EQ(LineFromTwoPoints(&px, &py, &qx, &qy, &m, &vertical, &k), 0);
  EXPECT_EQ(vertical, 1);
  EXPECT_EQ(m, 0.0);
  EXPECT_EQ(k, 1.0);
}

TEST(LineGeometry, TwoLinesCrossParallelOrCoincide) {
  double m1 = 1, k1 = 0, m2 = 1, k2 = 0.0005, x = 0, y = 0;
  EXPECT_EQ(TwoLineIntersect(&m1, 0, &k1, &m2, 0, &k2, &x, &y), 2);
  k2 = 3;
  EXPECT_EQ(TwoLineIntersect(&m1, 0, &k1, &m2, 0, &k2, &x, &y), 1);
  double m3 = -1, k3 = 4;
  EXPECT_EQ(TwoLineIntersect(&m1, 0, &k1, &m3, 0, &k3, &x, &y), 0);
  EXPECT_DOUBLE_EQ(x, 2.0);
  EXPECT_DOUBLE_EQ(y, 2.0);
  double zero = 0, five = 5;
  EXPECT_EQ(TwoLineIntersect(&m1, 0, &k1, &zero, 1, &five, &x, &y), 0);
  EXPECT_DOUBLE_EQ(x, 5.0);
  EXPECT_DOUBLE_EQ(y, 5.0);
}

TEST(LineGeometry, CircleAndLineWithTangentBand) {
  double cx = 0, cy = 0, r = 5, m = 0, k = 4.95, x1, y1, x2, y2;
  EXPECT_EQ(CircleLineIntersect(&cx, &cy, &r, &m, 0, &k, &x1, &y1, &x2, &y2), 1);
  EXPECT_NEAR(x1, 0.0, 1e-12);
  EXPECT_NEAR(y1, 4.95, 1e-12);
  k = 3;
  EXPECT_EQ(CircleLineIntersect(&cx, &cy, &r, &m, 0, &k, &x1, &y1, &x2, &y2), 2);
  EXPECT_NEAR(std::fabs(x1), 4.0, 1e-12);
  EXPECT_NEAR(x1, -x2, 1e-12);
  k = 7;
  EXPECT_EQ(CircleLineIntersect(&cx, &cy, &r, &m, 0, &k, &x1, &y1, &x2, &y2), 0);
  double vk = 5.0005;  // a vertical tangent within the near tolerance
  EXPECT_EQ(CircleLineIntersect(&cx, &cy, &r, &m, 1, &vk, &x1, &y1, &x2, &y2), 1);
  double zero = 0, k0 = 0;
  EXPECT_EQ(CircleLineIntersect(&cx, &cy, &zero, &m, 0, &k0, &x1, &y1, &x2, &y2), 1);
}

TEST(LineGeometry, TwoCirclesMeetOnTheirChord) {
  double x1 = 0, y1 = 0, r1 = 5, x2 = 6, y2 = 0, r2 = 5, ax, ay, bx, by;
  EXPECT_EQ(CircleCircleIntersect(&x1, &y1, &r1, &x2, &y2, &r2, &ax, &ay, &bx, &by), 2);
  EXPECT_DOUBLE_EQ(ax, 3.0);
  EXPECT_DOUBLE_EQ(bx, 3.0);
  EXPECT_DOUBLE_EQ(std::fabs(ay), 4.0);
  EXPECT_DOUBLE_EQ(ay, -by);
  EXPECT_EQ(CircleCircleIntersect(&x1, &y1, &r1, &x1, &y1, &r1, &ax, &ay, &bx, &by), 3);
  double far = 20, r3 = 1;
  EXPECT_EQ(CircleCircleIntersect(&x1, &y1, &r1, &far, &y1, &r3, &ax, &ay, &bx, &by), 0);
  EXPECT_EQ(CircleCircleIntersect(&x1, &y1, &r1, &x1, &y1, &r3, &ax, &ay, &bx, &by), 0);
}

TEST(LineGeometry, CircleThroughThreePoints) {
  double p[6] = {0, 0, 1, 1, 2, 2}, cx, cy, r;
  EXPECT_EQ(CircleThroughThreePoints(&p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &cx, &cy, &r), 0);
  double q[6] = {1, 0, 0, 1, -1, 0};
  EXPECT_EQ(CircleThroughThreePoints(&q[0], &q[1], &q[2], &q[3], &q[4], &q[5], &cx, &cy, &r), 1);
  EXPECT_NEAR(cx, 0.0, 1e-12);
  EXPECT_NEAR(cy, 0.0, 1e-12);
  EXPECT_NEAR(r, 1.0, 1e-12);
  double d[6] = {1, 0, 1.0002, 0, 5, 5};
  EXPECT_EQ(CircleThroughThreePoints(&d[0], &d[1], &d[2], &d[3], &d[4], &d[5], &cx, &cy, &r), 2);
}

TEST(LineGeometry, LineAgainstSegment) {
  double m = 0, k = 1, x1 = 2, y1 = 0, x2 = 2, y2 = 3, x, y;
  EXPECT_EQ(LineSegmentIntersect(&m, 0, &k, &x1, &y1, &x2, &y2, &x, &y), 1);
  EXPECT_DOUBLE_EQ(x, 2.0);
  EXPECT_DOUBLE_EQ(y, 1.0);
  double k2 = 5;
  EXPECT_EQ(LineSegmentIntersect(&m, 0, &k2, &x1, &y1, &x2, &y2, &x, &y), 0);
  EXPECT_EQ(LineSegmentIntersect(&m, 0, &k, &x1, &y1, &x1, &y1, &x, &y), 2);
}

TEST(LineGeometry, SymbolPixelMapMirrorsAndFlips) {
  g_SymbolPixelOrigin = SymbolPixelOrigin{100, 1, 50, 0};
  int32_t x = 3, y = 4;
  SymbolPixelMap(&x, &y);
  EXPECT_EQ(x, 97);
  EXPECT_EQ(y, 46);
  g_SymbolPixelOrigin = SymbolPixelOrigin{100, 0, 50, 1};
  x = 3, y = 4;
  SymbolPixelMap(&x, &y);
  EXPECT_EQ(x, 103);
  EXPECT_EQ(y, 54);
  g_SymbolPixelOrigin = SymbolPixelOrigin{};
}

TEST(VectorGeometry, UnitVectorsAndProjection) {
  double v[2] = {3, 4}, u[2];
  EXPECT_EQ(EgysegVektor(v, u), 1);
  EXPECT_DOUBLE_EQ(u[0], 0.6);
  EXPECT_DOUBLE_EQ(u[1], 0.8);
  double tiny[2] = {1e-8, 0};
  EXPECT_EQ(EgysegVektor(tiny, u), 0);
  EXPECT_EQ(u[0], 1.0);
  EXPECT_EQ(u[1], 0.0);

  const double a[2] = {0, 0}, b[2] = {10, 0};
  struct Case {
    double p[2];
    int32_t result;
    double foot[2];
  } cases[] = {{{5, 5}, 0, {5, 0}}, {{-1, 3}, -1, {-1, 0}}, {{12, 1}, 1, {12, 0}}};
  for (const Case& c : cases) {
    double foot[2];
    EXPECT_EQ(PontVetiteseSzakaszra(a, b, c.p, foot), c.result);
    EXPECT_DOUBLE_EQ(foot[0], c.foot[0]);
    EXPECT_DOUBLE_EQ(foot[1], c.foot[1]);
  }
  double foot[2];
  EXPECT_EQ(PontVetiteseSzakaszra_2D(a, a, b, foot), 0);
  EXPECT_EQ(foot[0], 0.0);
}

TEST(VectorGeometry, SegmentCrossings) {
  struct Case {
    double a[4], b[4];
    int32_t result;
  } cases[] = {
      {{0, 0, 10, 10}, {0, 10, 10, 0}, 1},  {{0, 0, 1, 1}, {2, 2, 3, 3}, -2},
      {{0, 0, 2, 2}, {1, 1, 3, 3}, -3},     {{0, 0, 1, 0}, {0, 1, 1, 1}, -1},
      {{0, 0, 1, 0}, {2, -1, 2, 1}, 0},     {{0, 0, 1, 0}, {1, 0, 1, 5}, 1},
      {{0, 0, 0, 0}, {0, 0, 1, 1}, 0},      {{0, 0, 1, 1}, {1, 1, 2, 2}, -3},
  };
  for (const Case& c : cases) {
    double out[2] = {-7, -7};
    EXPECT_EQ(KetSzakaszMetsz_2D(c.a, c.b, out), c.result) << c.b[0] << "," << c.b[1];
  }
  double out[2];
  KetSzakaszMetsz_2D(cases[0].a, cases[0].b, out);
  EXPECT_NEAR(out[0], 5.0, 1e-12);
  EXPECT_NEAR(out[1], 5.0, 1e-12);
  KetSzakaszMetsz_2D(cases[5].a, cases[5].b, out);
  EXPECT_NEAR(out[0], 1.0, 1e-12);
  EXPECT_NEAR(out[1], 0.0, 1e-12);
}

TEST(VectorGeometry, LineCrossings) {
  const double a[4] = {0, 0, 1, 0}, b[4] = {5, 3, 5, 4};
  double out[2];
  EXPECT_EQ(Ket2PontosEgyenesMetsz_2D(a, b, out), 1);
  EXPECT_NEAR(out[0], 5.0, 1e-12);
  EXPECT_NEAR(out[1], 0.0, 1e-12);
  const double c[4] = {0, 2, 3, 2};
  EXPECT_EQ(Ket2PontosEgyenesMetsz_2D(a, c, out), -1);
  const double d[4] = {1, 1, 1, 1};
  EXPECT_EQ(Ket2PontosEgyenesMetsz_2D(a, d, out), 0);

  const double p1[2] = {0, 0}, d1[2] = {1, 0}, p2[2] = {3, 6}, d2[2] = {0, 4};
  EXPECT_EQ(KetVektEgyenesMetsz_2D(p1, d1, p2, d2, out), 1);
  EXPECT_NEAR(out[0], 3.0, 1e-12);
  EXPECT_NEAR(out[1], 0.0, 1e-12);
  EXPECT_EQ(KetVektEgyenesMetsz_2D(p1, d1, p2, d1, out), -1);
}

TEST(VectorGeometry, SweepAndArcOrder) {
  const double a[2] = {1, 0}, c[2] = {0, 1}, inside[2] = {0.7071, 0.7071}, below[2] = {0, -1};
  EXPECT_EQ(DirectionOutsideSweep(a, inside, c), 0);
  EXPECT_EQ(DirectionOutsideSweep(a, below, c), 1);
  EXPECT_EQ(DirectionOutsideSweep(a, a, c), 1);
  const double longInside[2] = {3, 3}, longC[2] = {0, 7};
  EXPECT_EQ(VectorOutsideSweep(a, longInside, longC), 0);

  double sx = 1, sy = 0, ex = -1, ey = 0;
  // Going from (1, 0) to (-1, 0), the point (0, -1) lies on the left.
  EXPECT_EQ(OrderArcEndsThroughPoint(&sx, &sy, &ex, &ey, 0, 1, 1), 0);
  EXPECT_EQ(sx, 1.0);
  EXPECT_EQ(OrderArcEndsThroughPoint(&sx, &sy, &ex, &ey, 0, -1, 1), 1);
  EXPECT_EQ(sx, -1.0);
  EXPECT_EQ(ex, 1.0);
}

TEST(VectorGeometry, PolylineTouchesTurnedFrame) {
  // A frame (0,0)-(10,5) placed at (100, 100) turned 90 degrees clockwise covers
  // x 100..105, y 90..100 in user coordinates.
  const double frame[10] = {100, 100, 100, 90, 105, 90, 105, 100, 100, 100};
  double inside[4] = {102, 95, 200, 200};
  SetLine(nullptr, 2, inside);
  EXPECT_EQ(IsLineIn(frame, 0, 0, 10, 5, 100, 100, 90), 1);
  double crossing[4] = {90, 95, 110, 95};
  SetLine(nullptr, 2, crossing);
  EXPECT_EQ(IsLineIn(frame, 0, 0, 10, 5, 100, 100, 90), 1);
  double outside[4] = {90, 80, 110, 80};
  SetLine(nullptr, 2, outside);
  EXPECT_EQ(IsLineIn(frame, 0, 0, 10, 5, 100, 100, 90), 0);
}

}  // namespace

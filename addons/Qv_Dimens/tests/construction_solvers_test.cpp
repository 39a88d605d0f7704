// The circle constructions against circles computed here another way: for three circles
// and for two circles and a line the tangent circles come from the linear system the
// tangency equations leave after subtraction, solved in this file; every circle is also
// checked to touch what was picked within 1e-6.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "construction_solvers.h"

namespace {

using qvdimens::Circle;
using qvdimens::Pt;
using qvdimens::Segment;
using qvdimens::SolutionStore;

constexpr double kTouch = 1e-6;

double Dist(double ax, double ay, double bx, double by) { return std::hypot(ax - bx, ay - by); }

// The signed distance of a point from the line of a segment, positive to its left.
double LineSide(const Segment& s, double x, double y) {
  const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y, l = std::hypot(dx, dy);
  return (dx * (y - s.a.y) - dy * (x - s.a.x)) / l;
}

// Roots of a quadratic given by its values at t = -1, 0, 1.
std::vector<double> QuadraticFromSamples(double fm, double f0, double fp) {
  const double a = (fp + fm) / 2 - f0, b = (fp - fm) / 2, c = f0;
  if (std::fabs(a) < 1e-12) return std::fabs(b) < 1e-12 ? std::vector<double>{} : std::vector<double>{-c / b};
  const double d = b * b - 4 * a * c;
  if (d < -1e-9) return {};
  const double root = std::sqrt(std::max(d, 0.0));
  return {(-b + root) / (2 * a), (-b - root) / (2 * a)};
}

// Three circles: |Z - Ci| = R + ri. Subtracting the first equation leaves two linear
// equations in (x, y, R); two of the unknowns follow from the third (the one whose
// elimination is best conditioned), and the first equation along that line is a
// quadratic.
std::vector<Circle> ThreeCirclesIndependently(const Circle c[3]) {
  double rows[2][3], rhs[2];
  for (int i = 0; i < 2; ++i) {
    const Circle& ci = c[i + 1];
    rows[i][0] = 2 * (ci.x - c[0].x);
    rows[i][1] = 2 * (ci.y - c[0].y);
    rows[i][2] = 2 * (ci.r - c[0].r);
    rhs[i] = (ci.x * ci.x + ci.y * ci.y - ci.r * ci.r) - (c[0].x * c[0].x + c[0].y * c[0].y - c[0].r * c[0].r);
  }
  int freeVar = -1;
  double best = 0;
  for (int f = 0; f < 3; ++f) {
    const int p = (f + 1) % 3, q = (f + 2) % 3;
    const double det = rows[0][p] * rows[1][q] - rows[1][p] * rows[0][q];
    if (std::fabs(det) > best) {
      best = std::fabs(det);
      freeVar = f;
    }
  }
  if (best < 1e-12) return {};
  const int p = (freeVar + 1) % 3, q = (freeVar + 2) % 3;
  const double det = rows[0][p] * rows[1][q] - rows[1][p] * rows[0][q];
  auto solve = [&](double t) {
    const double r0 = rhs[0] - rows[0][freeVar] * t, r1 = rhs[1] - rows[1][freeVar] * t;
    double v[3];
    v[freeVar] = t;
    v[p] = (r0 * rows[1][q] - r1 * rows[0][q]) / det;
    v[q] = (rows[0][p] * r1 - rows[1][p] * r0) / det;
    return Circle{v[0], v[1], v[2]};
  };
  auto f = [&](double t) {
    const Circle z = solve(t);
    return (z.x - c[0].x) * (z.x - c[0].x) + (z.y - c[0].y) * (z.y - c[0].y) - (z.r + c[0].r) * (z.r + c[0].r);
  };
  std::vector<Circle> out;
  for (double t : QuadraticFromSamples(f(-1), f(0), f(1))) {
    const Circle z = solve(t);
    if (z.r > 1e-9) out.push_back(z);
  }
  return out;
}

// Two circles and a line: on each side sigma the radius is sigma times the distance to the
// line, the difference of the two circle equations is a line of centres, and the first
// equation along it is a quadratic.
std::vector<Circle> TwoCirclesAndLineIndependently(const Circle& c1, const Circle& c2, const Segment& s) {
  std::vector<Circle> out;
  const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y, l = std::hypot(dx, dy);
  const double nx = -dy / l, ny = dx / l;  // left normal
  for (int sigma : {1, -1}) {
    auto R = [&](double x, double y) { return sigma * (nx * (x - s.a.x) + ny * (y - s.a.y)); };
    // Eq2 - Eq1 is linear: p x + q y + w = 0 (R is affine in x and y).
    auto diff = [&](double x, double y) {
      const double r = R(x, y);
      return ((x - c2.x) * (x - c2.x) + (y - c2.y) * (y - c2.y) - (r + c2.r) * (r + c2.r)) -
             ((x - c1.x) * (x - c1.x) + (y - c1.y) * (y - c1.y) - (r + c1.r) * (r + c1.r));
    };
    const double w = diff(0, 0), p = diff(1, 0) - w, q = diff(0, 1) - w;
    if (std::fabs(p) < 1e-12 && std::fabs(q) < 1e-12) continue;
    const Pt base = std::fabs(p) > std::fabs(q) ? Pt{-w / p, 0} : Pt{0, -w / q};
    const Pt dir{-q, p};
    auto f = [&](double t) {
      const double x = base.x + t * dir.x, y = base.y + t * dir.y, r = R(x, y);
      return (x - c1.x) * (x - c1.x) + (y - c1.y) * (y - c1.y) - (r + c1.r) * (r + c1.r);
    };
    for (double t : QuadraticFromSamples(f(-1), f(0), f(1))) {
      const double x = base.x + t * dir.x, y = base.y + t * dir.y;
      if (R(x, y) > 1e-9) out.push_back(Circle{x, y, R(x, y)});
    }
  }
  return out;
}

std::vector<Circle> Stored(const SolutionStore& s) { return {s.circles, s.circles + s.count}; }

// Both lists hold the same circles within 1e-6, in any order.
void ExpectSameCircles(std::vector<Circle> got, std::vector<Circle> want) {
  ASSERT_EQ(got.size(), want.size());
  for (const Circle& w : want) {
    const auto it = std::find_if(got.begin(), got.end(), [&](const Circle& g) {
      return Dist(g.x, g.y, w.x, w.y) < kTouch && std::fabs(g.r - w.r) < kTouch;
    });
    ASSERT_NE(it, got.end()) << "missing (" << w.x << ", " << w.y << ") r=" << w.r;
    got.erase(it);
  }
}

void ExpectTouchesFromOutside(const Circle& z, const Circle& c) {
  EXPECT_NEAR(Dist(z.x, z.y, c.x, c.y), z.r + c.r, kTouch) << "(" << c.x << ", " << c.y << ") r=" << c.r;
}

void ExpectTouchesLine(const Circle& z, const Segment& s) { EXPECT_NEAR(std::fabs(LineSide(s, z.x, z.y)), z.r, kTouch); }

struct ThreeCase {
  const char* name;
  Circle c[3];
  int count;  // how many circles touch all three from outside
};

TEST(ThreeCircles, TheTangentCirclesAreThoseOfTheLinearSystemAndTouchAllThree) {
  const ThreeCase cases[] = {
      {"equal at a triangle's corners", {{0, 0, 1}, {10, 0, 1}, {5, 8, 1}}, 1},
      {"equal, first two level", {{0, 0, 2}, {10, 0, 2}, {4, 9, 1}}, 1},
      {"equal pair not level", {{0, 0, 2}, {8, 5, 2}, {9, -4, 1}}, 1},
      {"equal pair picked last two", {{9, -4, 1}, {0, 0, 2}, {8, 5, 2}}, 1},
      {"equal pair picked first and last", {{0, 0, 2}, {9, -4, 1}, {8, 5, 2}}, 1},
      {"all different", {{0, 0, 1}, {12, 1, 2}, {5, 9, 3}}, 1},
      {"all different, centres level", {{0, 0, 3}, {10, 0, 1}, {20, 0, 2}}, 2},
      {"all different, centres level, none outside", {{0, 0, 1}, {10, 0, 2.5}, {21, 0, 1.5}}, 0},
      {"all different, turned", {{-3, 2, 0.5}, {7, -6, 1.25}, {4, 11, 2}}, 1},
  };
  for (const ThreeCase& t : cases) {
    SCOPED_TRACE(t.name);
    SolutionStore store;
    const bool found = qvdimens::HaromKorSzamol(t.c[0], t.c[1], t.c[2], &store);
    EXPECT_EQ(found, store.count > 0);
    const std::vector<Circle> want = ThreeCirclesIndependently(t.c);
    if (t.count > 0) {
      EXPECT_EQ(static_cast<int>(want.size()), t.count) << "the case itself is wrong";
    }
    ExpectSameCircles(Stored(store), want);
    for (const Circle& z : Stored(store))
      for (const Circle& c : t.c) ExpectTouchesFromOutside(z, c);
  }
}

TEST(ThreeCircles, EqualCirclesAtATrianglesCornersGiveTheMiddleCircle) {
  SolutionStore store;
  ASSERT_TRUE(qvdimens::HaromKorSzamol({0, 0, 1}, {10, 0, 1}, {5, 8, 1}, &store));
  ASSERT_EQ(store.count, 1);
  // The circumcircle of the centres, independently: centre (5, y) with 25 + y^2 = (8 - y)^2.
  const double y = 39.0 / 16.0, circum = std::hypot(5.0, y);
  EXPECT_NEAR(store.circles[0].x, 5, kTouch);
  EXPECT_NEAR(store.circles[0].y, y, kTouch);
  EXPECT_NEAR(store.circles[0].r, circum - 1, kTouch);
}

TEST(ThreeCircles, TheSameCirclesInEveryPickOrder) {
  const Circle c[3] = {{0, 0, 2}, {8, 5, 2}, {9, -4, 1}};
  const int orders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  SolutionStore first;
  ASSERT_TRUE(qvdimens::HaromKorSzamol(c[0], c[1], c[2], &first));
  for (const auto& o : orders) {
    SolutionStore store;
    qvdimens::HaromKorSzamol(c[o[0]], c[o[1]], c[o[2]], &store);
    ExpectSameCircles(Stored(store), Stored(first));
  }
}

TEST(ThreeCircles, NoCircleForCollinearEqualOrRepeatedCircles) {
  SolutionStore store;
  EXPECT_FALSE(qvdimens::HaromKorSzamol({0, 0, 1}, {5, 0, 1}, {10, 0, 1}, &store));
  EXPECT_EQ(store.count, 0);
  EXPECT_FALSE(qvdimens::HaromKorSzamol({0, 0, 1}, {0.0005, 0, 1.0002}, {10, 3, 2}, &store));
  // Three equal circles whose centres' circle is not larger than their radius.
  EXPECT_FALSE(qvdimens::HaromKorSzamol({0, 0, 5}, {1, 0, 5}, {0.5, 0.5, 5}, &store));
}

struct LineCase {
  const char* name;
  Circle c1, c2;
  Segment line;
  int count;
};

TEST(TwoCirclesAndALine, TheTangentCirclesAreThoseOfTheLinearSystemAndTouchAllThree) {
  const Segment level{{-10, 0}, {10, 0}};
  const Segment sloped{{0, 0}, {10, 3}};
  const LineCase cases[] = {
      {"both above", {0, 5, 2}, {8, 4, 1}, level, 2},
      {"both below", {0, -5, 2}, {6, -3, 1}, level, 2},
      {"both above a sloped line", {1, 6, 1.5}, {9, 7, 1}, sloped, 2},
      {"both crossing the line", {0, 1, 3}, {9, -0.5, 2}, level, 4},
      {"above a vertical line", {5, 0, 1}, {3, 7, 2}, Segment{{0, -10}, {0, 10}}, 2},
  };
  for (const LineCase& t : cases) {
    SCOPED_TRACE(t.name);
    SolutionStore store;
    qvdimens::KetKorEgyenesSzamol(t.c1, t.c2, t.line, &store);
    const std::vector<Circle> want = TwoCirclesAndLineIndependently(t.c1, t.c2, t.line);
    EXPECT_EQ(static_cast<int>(want.size()), t.count) << "the case itself is wrong";
    ExpectSameCircles(Stored(store), want);
    for (const Circle& z : Stored(store)) {
      ExpectTouchesFromOutside(z, t.c1);
      ExpectTouchesFromOutside(z, t.c2);
      ExpectTouchesLine(z, t.line);
    }
  }
}

TEST(TwoCirclesAndALine, CirclesTouchingTheLineFromBothSides) {
  const Segment level{{-10, 0}, {10, 0}};
  SolutionStore store;
  // C1 touches from above at x = 0, C2 from below at x = 6: one circle through each point.
  ASSERT_TRUE(qvdimens::KetKorEgyenesSzamol({0, 2, 2}, {6, -3, 3}, level, &store));
  ASSERT_EQ(store.count, 2);
  EXPECT_NEAR(store.circles[0].x, 0, kTouch);
  EXPECT_LT(store.circles[0].y, 0);
  EXPECT_NEAR(store.circles[1].x, 6, kTouch);
  EXPECT_GT(store.circles[1].y, 0);
  for (const Circle& z : Stored(store)) {
    ExpectTouchesFromOutside(z, {0, 2, 2});
    ExpectTouchesFromOutside(z, {6, -3, 3});
    ExpectTouchesLine(z, level);
  }
  // At the same point from opposite sides: none.
  EXPECT_FALSE(qvdimens::KetKorEgyenesSzamol({0, 2, 2}, {0, -3, 3}, level, &store));
  EXPECT_EQ(store.count, 0);
  // A degenerate segment or a zero radius: none.
  EXPECT_FALSE(qvdimens::KetKorEgyenesSzamol({0, 5, 2}, {8, 4, 1}, Segment{{1, 1}, {1, 1}}, &store));
  EXPECT_FALSE(qvdimens::KetKorEgyenesSzamol({0, 5, 0}, {8, 4, 1}, level, &store));
}

TEST(QuadraticSolver, RootsInTheOrderTheSolversTakeThem) {
  double roots[2];
  ASSERT_EQ(qvdimens::SolveQuadratic(1, -3, 2, roots), 2);
  EXPECT_DOUBLE_EQ(roots[0], 2);
  EXPECT_DOUBLE_EQ(roots[1], 1);
  ASSERT_EQ(qvdimens::SolveQuadratic(0.0001, 2, -4, roots), 1);  // a nearly zero: linear
  EXPECT_DOUBLE_EQ(roots[0], 2);
  ASSERT_EQ(qvdimens::SolveQuadratic(1, 2, 1.0002, roots), 1);  // |D| below 0.001: one root
  EXPECT_DOUBLE_EQ(roots[0], -1);
  EXPECT_EQ(qvdimens::SolveQuadratic(1, 0, 1, roots), 0);
  EXPECT_EQ(qvdimens::SolveQuadratic(0, 0.0005, 1, roots), 0);
}

TEST(LineFrame, ThereAndBackAgain) {
  const double s = std::atan(0.75);
  const Pt o{2, 1}, p{5, 9};
  const Pt uv = qvdimens::ToLineFrame(s, o, p);
  EXPECT_NEAR(uv.x, (3 * 0.8 + 8 * 0.6), 1e-12);
  EXPECT_NEAR(uv.y, (-3 * 0.6 + 8 * 0.8), 1e-12);
  const Pt back = qvdimens::FromLineFrame(s, o, uv);
  EXPECT_NEAR(back.x, p.x, 1e-12);
  EXPECT_NEAR(back.y, p.y, 1e-12);
}

// The full circle of two corners, given in either order, and a circle written back in
// the same form.
TEST(ArcWorkBuffer, TheSquareOfTwoCornersWithItsStartAndEndAtTheRightMiddle) {
  const struct {
    double x1, x2, y1, y2;
  } cases[] = {{0, 2, 0, 4}, {2, 0, 4, 0}, {2, 0, 0, 4}};
  for (const auto& c : cases) {
    double arc8[8];
    qvdimens::ArcFromCorners(c.x1, c.x2, c.y1, c.y2, arc8);
    const double expected[8] = {0, 0, 2, 4, 2, 2, 2, 2};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(arc8[i], expected[i]) << c.x1 << " " << c.y1 << " at " << i;
  }
  double arc8[8];
  qvdimens::ArcOfCircle(Circle{3, -1, 2}, arc8);
  const double circle[8] = {1, -3, 5, 1, 5, -1, 5, -1};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(arc8[i], circle[i]) << i;
}

TEST(DiameterAndCentreCircles, TouchTheCircleOnTheRayThroughThePoint) {
  const Circle c{0, 0, 4};
  Circle z;
  ASSERT_TRUE(qvdimens::AtloPontKorSzamol(c, {10, 0}, &z));  // outside: (d - r) / 2
  EXPECT_NEAR(z.r, 3, kTouch);
  EXPECT_NEAR(z.x, 7, kTouch);
  EXPECT_NEAR(z.y, 0, kTouch);
  ASSERT_TRUE(qvdimens::AtloPontKorSzamol(c, {0, 2}, &z));  // inside: (r - d) / 2
  EXPECT_NEAR(z.r, 1, kTouch);
  EXPECT_NEAR(z.y, 3, kTouch);
  EXPECT_FALSE(qvdimens::AtloPontKorSzamol(c, {4, 0}, &z));  // on the circle
  EXPECT_FALSE(qvdimens::AtloPontKorSzamol(c, {0, 0}, &z));  // at the centre
  ASSERT_TRUE(qvdimens::KozepPontKorSzamol(c, {0, 10}, &z));
  EXPECT_NEAR(z.r, 6, kTouch);
  ASSERT_TRUE(qvdimens::KozepPontKorSzamol(c, {0, 1}, &z));
  EXPECT_NEAR(z.r, 3, kTouch);
  EXPECT_FALSE(qvdimens::KozepPontKorSzamol(c, {0, 4}, &z));
}

TEST(TwoPointsAndALine, CirclesThroughBothPointsTouchingTheLine) {
  const Segment level{{-10, 0}, {10, 0}};
  SolutionStore store;
  // Points on both sides of the line: none.
  EXPECT_FALSE(qvdimens::KetPontEgyenesKorSzamol({1, 2}, {3, -2}, level, &store));
  // On a parallel: one circle, touching the line under the points' midpoint.
  ASSERT_TRUE(qvdimens::KetPontEgyenesKorSzamol({0, 4}, {6, 4}, level, &store));
  ASSERT_EQ(store.count, 1);
  EXPECT_NEAR(store.circles[0].x, 3, kTouch);
  EXPECT_NEAR(store.circles[0].r, (9 + 16) / 8.0, kTouch);  // r^2 = 9 + (4 - r)^2
  // One point on the line: the circle touches the line there.
  ASSERT_TRUE(qvdimens::KetPontEgyenesKorSzamol({2, 0}, {5, 3}, level, &store));
  ASSERT_EQ(store.count, 1);
  EXPECT_NEAR(store.circles[0].x, 2, kTouch);
  // Two points on one side, not on a parallel: two circles.
  ASSERT_TRUE(qvdimens::KetPontEgyenesKorSzamol({1, 2}, {4, 5}, level, &store));
  ASSERT_EQ(store.count, 2);
  for (const Circle& z : Stored(store)) {
    EXPECT_NEAR(Dist(z.x, z.y, 1, 2), z.r, kTouch);
    EXPECT_NEAR(Dist(z.x, z.y, 4, 5), z.r, kTouch);
    ExpectTouchesLine(z, level);
  }
}

TEST(PointCircleAndLine, CirclesThroughThePointTouchingCircleAndLine) {
  const Segment level{{-10, 0}, {10, 0}};
  SolutionStore store;
  EXPECT_FALSE(qvdimens::PontKorEgyenesSzamol({0, 5.5}, {0, 5, 2}, level, &store));  // inside
  ASSERT_TRUE(qvdimens::PontKorEgyenesSzamol({6, 3}, {0, 5, 2}, level, &store));
  ASSERT_GE(store.count, 1);
  for (const Circle& z : Stored(store)) {
    EXPECT_NEAR(Dist(z.x, z.y, 6, 3), z.r, kTouch);
    ExpectTouchesFromOutside(z, {0, 5, 2});
    ExpectTouchesLine(z, level);
  }
  // A point on the line with the circle crossing it: two circles touching the line there.
  ASSERT_TRUE(qvdimens::PontKorEgyenesSzamol({5, 0}, {0, 1, 3}, level, &store));
  ASSERT_EQ(store.count, 2);
  for (const Circle& z : Stored(store)) {
    EXPECT_NEAR(z.x, 5, kTouch);
    ExpectTouchesFromOutside(z, {0, 1, 3});
  }
}

}  // namespace

namespace {

TEST(DivisionPoints, EqualPartsFromTheFirstPointTowardsTheSecond) {
  struct Case {
    int n;
    std::vector<double> xs;  // along x from 0 to 8
  } cases[] = {{4, {2, 4, 6}}, {2, {4}}, {1, {}}, {0, {}}, {100, {}}};
  for (const Case& c : cases) {
    Pt out[64];
    int32_t count = 0;
    qvdimens::DivisionPoints({0, 1}, {8, 1}, c.n, out, &count);
    if (c.n == 100) {
      EXPECT_EQ(count, 63) << "limited to 64 parts";
      EXPECT_NEAR(out[0].x, 8.0 / 64, 1e-12);
      continue;
    }
    ASSERT_EQ(count, static_cast<int32_t>(c.xs.size())) << c.n;
    for (int32_t i = 0; i < count; ++i) {
      EXPECT_NEAR(out[i].x, c.xs[i], 1e-12);
      EXPECT_NEAR(out[i].y, 1, 1e-12);
    }
  }
}

}  // namespace

namespace {

TEST(CirclesOfGivenRadius, ThroughTwoPoints) {
  struct Case {
    double apart;
    int count;
  } cases[] = {{10, 1}, {10.02, 0}, {9.98, 1}, {8, 2}, {0.005, 0}};
  for (const Case& c : cases) {
    SolutionStore store;
    qvdimens::SugarKetPontSzamol({0, 0}, {c.apart, 0}, 5, &store);
    ASSERT_EQ(store.count, c.count) << c.apart;
    for (const Circle& z : Stored(store)) {
      EXPECT_EQ(z.r, 5);
      if (c.count == 2) {
        EXPECT_NEAR(Dist(z.x, z.y, 0, 0), 5, kTouch);
        EXPECT_NEAR(Dist(z.x, z.y, c.apart, 0), 5, kTouch);
      } else {
        EXPECT_NEAR(z.x, c.apart / 2, kTouch);
      }
    }
  }
}

TEST(CirclesOfGivenRadius, ThroughAPointTouchingACircle) {
  const Circle c{0, 0, 4};
  SolutionStore store;
  ASSERT_TRUE(qvdimens::SugarKorPontSzamol(c, {4.005, 0}, 3, &store));  // on the circle
  ASSERT_EQ(store.count, 1);
  EXPECT_NEAR(store.circles[0].x, 7, kTouch);
  ASSERT_TRUE(qvdimens::SugarKorPontSzamol(c, {6, 3}, 3, &store));
  ASSERT_EQ(store.count, 2);
  for (const Circle& z : Stored(store)) {
    ExpectTouchesFromOutside(z, c);
    EXPECT_NEAR(Dist(z.x, z.y, 6, 3), 3, kTouch);
  }
  EXPECT_FALSE(qvdimens::SugarKorPontSzamol(c, {20, 0}, 3, &store));  // too far
  EXPECT_FALSE(qvdimens::SugarKorPontSzamol(c, {1, 1}, 3, &store));   // inside
}

TEST(CirclesOfGivenRadius, TouchingACircleAndALine) {
  const Segment level{{-20, 0}, {20, 0}};
  SolutionStore store;
  ASSERT_TRUE(qvdimens::SugarKorEgyenesSzamol({0, 1, 3}, level, 2, &store));  // crossing
  ASSERT_EQ(store.count, 4);
  int above = 0;
  for (const Circle& z : Stored(store)) {
    ExpectTouchesFromOutside(z, {0, 1, 3});
    ExpectTouchesLine(z, level);
    above += z.y > 0;
  }
  EXPECT_EQ(above, 2);
  ASSERT_TRUE(qvdimens::SugarKorEgyenesSzamol({0, 7, 3}, level, 2, &store));  // 2R from the line
  ASSERT_EQ(store.count, 1);
  EXPECT_NEAR(store.circles[0].y, 2, kTouch);
  EXPECT_FALSE(qvdimens::SugarKorEgyenesSzamol({0, 8, 3}, level, 2, &store));
}

TEST(CirclesOfGivenRadius, TouchingTwoLinesInThePickedAngle) {
  const Segment first{{-10, 0}, {10, 0}}, second{{0, -10}, {0, 10}};
  SolutionStore store;
  ASSERT_TRUE(qvdimens::SugarKetEgyenesSzamol(first, {5, 0.1}, second, {0.1, 5}, 2, &store));
  EXPECT_NEAR(store.circles[0].x, 2, 1e-6);
  EXPECT_NEAR(store.circles[0].y, 2, 1e-6);
  ASSERT_TRUE(qvdimens::SugarKetEgyenesSzamol(first, {5, 0.1}, second, {0.1, -5}, 2, &store));
  EXPECT_NEAR(store.circles[0].x, 2, 1e-6);
  EXPECT_NEAR(store.circles[0].y, -2, 1e-6);
  EXPECT_FALSE(qvdimens::SugarKetEgyenesSzamol(first, {5, 0}, Segment{{0, 3}, {9, 3}}, {4, 3}, 2, &store));
}

}  // namespace

namespace {

double LineDistance(const Segment& s, Pt p) { return std::fabs(LineSide(s, p.x, p.y)); }

TEST(ConstructionLines, OuterTangentsTouchBothCircles) {
  Segment lines[2];
  ASSERT_EQ(qvdimens::KetKorErintoSzamol({0, 0, 3}, {10, 0, 3}, 50, lines), 2);  // equal: parallels
  for (const Segment& l : lines) {
    EXPECT_NEAR(std::fabs(l.a.y), 3, kTouch);
    EXPECT_NEAR(l.a.y, l.b.y, kTouch);
  }
  ASSERT_EQ(qvdimens::KetKorErintoSzamol({2, 1, 1.5}, {12, 4, 4}, 50, lines), 2);
  for (const Segment& l : lines) {
    EXPECT_NEAR(LineDistance(l, {12, 4}), 4, kTouch);
    EXPECT_NEAR(LineDistance(l, {2, 1}), 1.5, kTouch);
  }
  EXPECT_EQ(qvdimens::KetKorErintoSzamol({0, 0, 10}, {1, 0, 2}, 50, lines), -1);  // nested
}

TEST(ConstructionLines, AngleDivisionOfARightAngleIntoThree) {
  Segment rays[63];
  const Segment first{{-10, 0}, {10, 0}}, second{{0, -10}, {0, 10}};
  // The vertical line picked above, the horizontal one on its right: the angle runs
  // counterclockwise from the second pick's side to the first's.
  const int32_t n = qvdimens::SzogOsztasSzamol(second, {0.2, 5}, first, {5, 0.2}, 3, 20, rays);
  ASSERT_EQ(n, 2);
  std::vector<double> at;
  for (int32_t i = 0; i < n; ++i) at.push_back(std::atan2(rays[i].b.y, rays[i].b.x) * 180 / 3.14159265358979);
  std::sort(at.begin(), at.end());
  EXPECT_NEAR(at[0], 30, 1e-4);
  EXPECT_NEAR(at[1], 60, 1e-4);
  EXPECT_EQ(qvdimens::SzogOsztasSzamol(first, {5, 0}, Segment{{0, 3}, {9, 3}}, {4, 3}, 3, 20, rays), -1);
}

TEST(ConstructionLines, OffsetPolylinesKeepTheirDistanceFromEverySegment) {
  const Pt zigzag[4] = {{0, 0}, {10, 5}, {20, 0}, {30, 8}};
  Pt left[4], right[4];
  qvdimens::OffsetPolylines(zigzag, 4, 2, left, right);
  for (int i = 0; i + 1 < 4; ++i) {
    const Segment s{zigzag[i], zigzag[i + 1]};
    for (const Pt& p : {left[i], left[i + 1]}) EXPECT_NEAR(LineSide(s, p.x, p.y), 2, 1e-9) << i;
    for (const Pt& p : {right[i], right[i + 1]}) EXPECT_NEAR(LineSide(s, p.x, p.y), -2, 1e-9) << i;
  }
}

}  // namespace

namespace {

TEST(MultiFill, FourLinesInAnyOrderAndDirectionCloseOneOutline) {
  const Pt a{0, 0}, b{10, 0}, c{10, 10}, d{0, 10};
  const Pt pieces[4][2] = {{c, b}, {a, b}, {d, a}, {c, d}};  // mixed order and direction
  Pt outline[256];
  int32_t n = 0;
  for (const auto& p : pieces) ASSERT_TRUE(qvdimens::MultiFillJoin(outline, &n, p, 2));
  ASSERT_EQ(n, 5) << "the joints are not doubled";
  EXPECT_NEAR(Dist(outline[0].x, outline[0].y, outline[4].x, outline[4].y), 0, 1e-12) << "closed";
  for (int i = 0; i + 1 < n; ++i) EXPECT_NEAR(Dist(outline[i].x, outline[i].y, outline[i + 1].x, outline[i + 1].y), 10, 1e-12);
}

TEST(MultiFill, ArcsAreApproximatedByTheirRadiusFromEndToStart) {
  auto full = [](double r) {
    return std::vector<double>{-r, -r, r, r, r, 0, r, 0};
  };
  Pt out[80];
  EXPECT_EQ(qvdimens::MultiFillArcPoints(full(100).data(), 1, out), 73);
  EXPECT_EQ(qvdimens::MultiFillArcPoints(full(4).data(), 1, out), 17);
  const double quarter[8] = {-200, -200, 200, 200, 200, 0, 0, 200};  // from 0 to 90 degrees
  ASSERT_EQ(qvdimens::MultiFillArcPoints(quarter, 1, out), 19);
  EXPECT_NEAR(out[0].x, 0, 1e-3);
  EXPECT_NEAR(out[0].y, 200, 1e-3);
  EXPECT_NEAR(out[18].x, 200, 1e-3);
  EXPECT_NEAR(out[18].y, 0, 1e-3);
}

}  // namespace

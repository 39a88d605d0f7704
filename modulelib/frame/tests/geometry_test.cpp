// Plane geometry: the angle rules with their tolerances, rotations, segment tests,
// intersections, the polygon test at a vertex and against every edge, the work
// polyline's limits, the order of two directions and the bend between two segments in
// space.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "frame/geometry.h"

using namespace modulekit;

namespace {

TEST(GeometryTest, AnglesAndRanges) {
  EXPECT_EQ(VectorAngle(0.005, 0.009), 0);
  EXPECT_EQ(VectorAngle(-1, 0.005), 180);
  EXPECT_EQ(VectorAngle(0.005, -1), 270);
  EXPECT_EQ(VectorAngle(0.005, 1), 90);
  EXPECT_NEAR(VectorAngle(1, -1), 315, 1e-4);
  EXPECT_EQ(VectorAngleDeg(1, 1, 1, 1), -90);
  EXPECT_NEAR(VectorAngleDeg(0, 0, 0, 1), -90, 1e-4);
  double s = 30, e = 30.0005;
  AngleRangeNormalize(s, e);
  EXPECT_EQ(s, 0);
  EXPECT_EQ(e, 0);
  s = 350; e = 10;
  AngleRangeNormalize(s, e);
  EXPECT_EQ(e, 370);
}

TEST(GeometryTest, RotationsAndPolarPoints) {
  double x = 1, y = 0;
  PointRotateInPlace(x, y, 10, 20, 90);
  EXPECT_NEAR(x, 10, 1e-6);
  EXPECT_NEAR(y, 19, 1e-6);  // clockwise, as the drawing turns
  GeoPoint p;
  PointRotateCached(10, 20, 90, 1, 0, p);
  EXPECT_NEAR(p.x, 10, 1e-6);
  EXPECT_NEAR(p.y, 19, 1e-6);
  GeoPoint local;
  PointToLocalCached(10, 20, 90, p.x, p.y, local);
  EXPECT_NEAR(local.x, 1, 1e-6);  // back to the offset the rotation started from
  EXPECT_NEAR(local.y, 0, 1e-6);
  PolarPoint(0, 0, 2, 90, p);
  EXPECT_NEAR(p.y, -2, 1e-6);
  EXPECT_DOUBLE_EQ(PointPairDistance(0, 0, 3, 4), 5);
}

TEST(GeometryTest, SegmentsAndIntersections) {
  GeoPoint foot;
  EXPECT_EQ(PointNearSegment({0, 0}, {10, 0}, {5, 0.05}, foot, 0.1), 1);
  EXPECT_NEAR(foot.x, 5, 1e-9);
  EXPECT_EQ(PointNearSegment({0, 0}, {10, 0}, {12, 0}, foot, 0.1), 0);
  EXPECT_EQ(PointNearSegment({1, 1}, {1, 1}, {1, 1}, foot, 0.1), 0);
  GeoPoint meet;
  EXPECT_EQ(LineIntersectionPoint({0, 0}, {10, 0}, {5, -5}, {5, 5}, meet), 1);
  EXPECT_NEAR(meet.x, 5, 1e-9);
  EXPECT_EQ(LineIntersectionPoint({0, 0}, {10, 0}, {0, 1}, {10, 1}, meet), -1);
  EXPECT_EQ(LineIntersectionPoint({0, 0}, {0, 0}, {0, 1}, {10, 1}, meet), 0);
  EXPECT_EQ(SegmentIntersection({0, 0}, {10, 0}, {5, 0}, {5, 5}, meet), 1);  // an end on the other
  EXPECT_EQ(meet.y, 0);
  EXPECT_EQ(SegmentIntersection({0, 0}, {10, 0}, {5, 1}, {5, 5}, meet), 0);
  EXPECT_EQ(TriangleOrientation({0, 0}, {1, 0}, {0, 1}), -1);
  const GeoPoint square[5] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}};
  EXPECT_EQ(PolygonOrientation(square, 5), 1);
  EXPECT_EQ(VectorOrder({1, 0}, {0, 1}, {0, 1}), -1);
}

TEST(GeometryTest, PointInsidePolygonReaimsAtVertices) {
  const GeoPoint square[5] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}};
  EXPECT_EQ(PointInsidePolygon(5, 5, 5, square), 1);
  EXPECT_EQ(PointInsidePolygon(15, 5, 5, square), 0);
  // The first ray runs through the vertex (10, 10): it is re-aimed, not counted twice.
  const GeoPoint diamond[5] = {{0, 10}, {10, 20}, {20, 10}, {10, 0}, {0, 10}};
  EXPECT_EQ(PointInsidePolygon(5, 10, 5, diamond), 1);
  EXPECT_EQ(PointInsidePolygon(-5, 10, 5, diamond), 0);
  // A point on a vertex touches it with every aim: the sweep ends once it has tried
  // them all, the two edges at the vertex counted (and once ran on for good).
  EXPECT_EQ(PointInsidePolygon(10, 10, 5, square), 0);
}

// The polygon test as it reads when every edge takes the intersection test: the test
// passes over edges that lie clear of the ray, which must change no answer.
int PointInsidePolygonEveryEdge(double x, double y, int n, const GeoPoint* points) {
  if (n < 2 || points == nullptr) return 0;
  double left = points[0].x, right = left, low = points[0].y, high = low;
  for (int i = 1; i < n; ++i) {
    left = std::min(left, points[i].x);
    right = std::max(right, points[i].x);
    low = std::min(low, points[i].y);
    high = std::max(high, points[i].y);
  }
  if (x < left || x > right || y < low || y > high) return 0;
  double rx = 10000, ry = 0, stepX = -100, stepY = 100;
  bool swungDown = false;
  int crossings = 0, aims = 0;
  for (;;) {
    crossings = 0;
    bool atEnd = false;
    const GeoPoint from{x, y}, to{x + rx, y + ry};
    for (int i = 0; i + 1 < n; ++i) {
      GeoPoint meet;
      if (!SegmentIntersection(from, to, points[i], points[i + 1], meet)) continue;
      ++crossings;
      if (std::hypot(meet.x - points[i].x, meet.y - points[i].y) <= kGeometryEpsilon ||
          std::hypot(meet.x - points[i + 1].x, meet.y - points[i + 1].y) <= kGeometryEpsilon)
        atEnd = true;
    }
    if (!atEnd || ++aims >= 396) break;
    rx += stepX;
    if (rx <= -9900 || rx >= 9900) stepX = -stepX;
    if (rx <= -9900) swungDown = true;
    ry += stepY;
    if (ry <= -9900 || ry >= 9900) stepY = -stepY;
    if (swungDown && rx >= 9900) break;
  }
  return crossings % 2;
}

// Closed polygons on a coarse lattice (vertices in line with the points, edges along
// the ray, rays through vertices) and points on the lattice, on edges, a hair off them
// and far off, some at large coordinates.
TEST(GeometryTest, PointInsidePolygonAnswersAsTheTestOfEveryEdge) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> lattice(0, 8), count(3, 12);
  int inside = 0, cases = 0;
  for (const double offset : {0.0, 1e6}) {
    for (int p = 0; p < 300; ++p) {
      std::vector<GeoPoint> polygon;
      const int n = count(random);
      for (int i = 0; i < n; ++i) polygon.push_back({offset + 10.0 * lattice(random), 10.0 * lattice(random)});
      polygon.push_back(polygon.front());
      for (int q = 0; q < 40; ++q) {
        const double nudge = q % 4 == 0 ? 0.0 : q % 4 == 1 ? 1e-7 : q % 4 == 2 ? 5.0 : 3e-6;
        const double x = offset + 10.0 * lattice(random) + nudge, y = 10.0 * lattice(random) + (q % 3) * nudge;
        const int expected =
            PointInsidePolygonEveryEdge(x, y, static_cast<int>(polygon.size()), polygon.data());
        ASSERT_EQ(PointInsidePolygon(x, y, static_cast<int>(polygon.size()), polygon.data()), expected)
            << "polygon " << p << ", point " << x << ", " << y;
        inside += expected;
        ++cases;
      }
    }
  }
  EXPECT_GT(inside, cases / 10) << "the cases reach inside the polygons";
}

// The quick refusal never refuses a point the full test takes: segments of every slant
// and length, points on them, beside them by the tolerance and just past it, past their
// ends, near the origin and far from it.
TEST(GeometryTest, PointMayBeNearSegmentRefusesOnlyWhatTheFullTestRefuses) {
  std::mt19937 random(5);
  std::uniform_real_distribution<double> unit(-1, 1);
  int taken = 0, refused = 0;
  for (const double offset : {0.0, 25400.0, 1e6})
    for (const double tolerance : {0.01, 0.001, 1.0})
      for (int c = 0; c < 2000; ++c) {
        const GeoPoint a{offset + 100 * unit(random), 100 * unit(random)};
        const double length = c % 3 == 0 ? 1e-3 : c % 3 == 1 ? 1.0 : 90.0;
        const GeoPoint b{a.x + length * unit(random), a.y + (c % 5 == 0 ? 0.0 : length * unit(random))};
        const double t = 1.2 * unit(random), side = tolerance * 2.5 * unit(random);
        const double dx = b.x - a.x, dy = b.y - a.y, l = std::hypot(dx, dy);
        const GeoPoint p{a.x + dx * t - (l > 0 ? dy / l : 0) * side, a.y + dy * t + (l > 0 ? dx / l : 0) * side};
        GeoPoint foot{};
        const int near = PointNearSegment(a, b, p, foot, tolerance);
        const bool may = PointMayBeNearSegment(a, b, p, tolerance);
        ASSERT_TRUE(may || near == 0) << a.x << "," << a.y << " " << b.x << "," << b.y << " " << p.x << "," << p.y;
        taken += near;
        refused += may ? 0 : 1;
      }
  EXPECT_GT(taken, 1000) << "the cases reach the segments";
  EXPECT_GT(refused, 1000) << "the cases reach past them";
}

TEST(GeometryTest, WorkPolylineKeepsAtMost255Points) {
  const LineAttrib attrib{1, 2, 3};
  WorkPolylineAddPoint(&attrib, 0, 0);
  for (int i = 1; i < 300; ++i) WorkPolylineAddPoint(nullptr, i, 0);
  EXPECT_EQ(WorkPolylineState().count, 255);
  EXPECT_EQ(WorkPolylineState().points[254].x, 254);
  WorkPolylineRectangle(&attrib, 0, 0, 10, 5);
  EXPECT_EQ(WorkPolylineState().count, 5);
  EXPECT_EQ(WorkPolylineState().points[2].x, 10);
  EXPECT_EQ(WorkPolylineState().points[2].y, 5);
  WorkPolylineAddPoint(&attrib, 1, 1);
  WorkPolylineAddPoint(nullptr, 1, 1);
  GeoPoint distinct[8];
  EXPECT_EQ(WorkPolylineDistinct(distinct, 8), 1);  // one distinct point: no record
}

TEST(GeometryTest, DirectionOrderAroundABase) {
  const struct {
    GeoPoint base, u, v;
    int order;
  } cases[] = {
      {{1, 0}, {0, 1}, {0, -1}, 1},    // left of the base before right of it
      {{1, 0}, {0, -1}, {0, 1}, 2},
      {{1, 0}, {-1, -1}, {0, -1}, 1},  // both right: the one further back first
      {{1, 0}, {0, -1}, {-1, -1}, 2},
      {{1, 0}, {1, 1}, {0, 1}, 1},     // both left: the one nearer the base first
      {{1, 0}, {0, 1}, {1, 1}, 2},
      {{1, 0}, {0.3, 0.4}, {0.3, 0.4 + 1e-7}, -1},
      {{0, 0}, {2, 5}, {7, -1}, -1},   // no base: every direction is the same
  };
  for (const auto& c : cases)
    EXPECT_EQ(DirectionOrder(c.base, c.u, c.v), c.order) << c.u.x << "," << c.u.y << " " << c.v.x << "," << c.v.y;
}

TEST(GeometryTest, BendAngleOfTwoSegmentsInSpace) {
  const GeoVector3 o{0, 0, 0}, x10{10, 0, 0};
  EXPECT_EQ(SegmentBendAngle(o, x10, x10, {10, 10, 0}), 90.0000015352345);
  EXPECT_EQ(SegmentBendAngle(o, x10, {10.5, 0, 0}, {20, 0, 0}), 0) << "straight on";
  EXPECT_EQ(SegmentBendAngle(o, x10, x10, o), 0) << "back again";
  EXPECT_EQ(SegmentBendAngle(o, x10, {15, 0, 0}, {15, 10, 0}), 0) << "5 units apart";
  // The ends meet in whichever order the segments were drawn.
  EXPECT_NEAR(SegmentBendAngle(x10, o, {0, 0, 10}, o), 90, 1e-5);
  EXPECT_NEAR(SegmentBendAngle(o, x10, {20, 0, 10}, {10, 0, 0.5}), 45, 1e-5);
  const GeoVector3 unit = VectorUnit(0, 3, 4);
  EXPECT_DOUBLE_EQ(unit.y, 0.6);
  EXPECT_DOUBLE_EQ(unit.z, 0.8);
  const GeoVector3 none = VectorUnit(1e-8, 0, 0);
  EXPECT_EQ(none.x, 1);
  EXPECT_EQ(PointDistance3D({1, 2, 3}, {4, 6, 3}), 5);
}

}  // namespace

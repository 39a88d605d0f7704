// Shapes built into the work area from entered points: polylines, rectangles along the
// ortho frame, full circles, the arc through three points, the ellipse in a rectangle
// and the regular polygon.
#include <cmath>
#include <vector>

#include "command_sequencer.h"
#include "drawing_commands.h"
#include "drawing_fixture.h"
#include "shape_builders.h"

namespace {

constexpr double kNear = 1e-5;  // the base's angle factors are float-exact, not exact

struct XY {
  double x, y;
};

class ShapeBuildersTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    SetOrthoFrame(0, 0, 0, 0);
    state().ConstructionFlags = 0;
  }

  void SetOrthoFrame(int32_t on, double angle, double x, double y) {
    BaseState& s = state();
    s.OrthoOn = on;
    s.OrthoAngle = angle;
    s.OrthoOriginX = x;
    s.OrthoOriginY = y;
  }

  void ExpectPolyline(const std::vector<XY>& want) {
    const BaseState& s = state();
    ASSERT_EQ(+s.PointCount, static_cast<int32_t>(want.size()));
    for (size_t i = 0; i < want.size(); ++i) {
      EXPECT_NEAR(+s.PointList[i][0], want[i].x, kNear) << i;
      EXPECT_NEAR(+s.PointList[i][1], want[i].y, kNear) << i;
    }
  }

  void ExpectArc(const ArcBlock& want) {
    const ArcBlock a = state().Arc;
    const double got[8] = {a.x1, a.y1, a.x2, a.y2, a.startX, a.startY, a.endX, a.endY};
    const double exp[8] = {want.x1, want.y1, want.x2, want.y2, want.startX, want.startY, want.endX, want.endY};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(got[i], exp[i], kNear) << i;
  }
};

TEST_F(ShapeBuildersTest, TheRectangleRunsUpTheFirstSideAndClosesWithItsAttribute) {
  const double x1 = 0, y1 = 0, x2 = 10, y2 = 5;
  RectangleLineWithAttrib(&x1, &y1, &x2, &y2, 1, 7, 0);
  ExpectPolyline({{0, 0}, {0, 5}, {10, 5}, {10, 0}, {0, 0}});
  EXPECT_EQ(+state().ElementLineAttrib.lineType, 1);
  EXPECT_EQ(+state().ElementLineAttrib.color, 7);
  EXPECT_EQ(+state().ElementLineAttrib.width, 0);
}

TEST_F(ShapeBuildersTest, TheInputPointsBecomeThePolylineUnderTheCurrentAttribute) {
  BaseState& s = state();
  s.LineAttribSetting = LineAttrib{3, 4, 5};
  s.ElementLineAttrib = LineAttrib{0, 0, 0};
  s.PointCount = 9;
  ResetWorkLine();
  EXPECT_EQ(+s.PointCount, 0);
  EXPECT_EQ(+s.ElementLineAttrib.color, 4);
  s.InputPointCount = 2;
  s.InputPointList[1][0] = 7;
  LineFromPufferToLine();
  EXPECT_EQ(+s.PointCount, 2);
  EXPECT_DOUBLE_EQ(+s.PointList[1][0], 7);
  // A damaged count takes no more than the list holds.
  s.InputPointCount = 100000;
  LineFromPufferToLine();
  EXPECT_EQ(+s.PointCount, MAX_WORK_POINTS);
  s.InputPointCount = -3;
  LineFromPufferToLine();
  EXPECT_EQ(+s.PointCount, 0);

  s.InputPointCount = 4;
  s.InputPointList[255][1] = 3;
  ClearInputPointList();
  EXPECT_EQ(+s.InputPointCount, 0);
  EXPECT_EQ(+s.InputPointList[1][0], 0.0);
  EXPECT_EQ(+s.InputPointList[255][1], 0.0);

  const double a = 1, b = 2, c = 3, d = 4;
  TwoPointWorkLine(&a, &b, &c, &d);
  ExpectPolyline({{1, 2}, {3, 4}});
  EXPECT_EQ(+s.ElementLineAttrib.color, 4);
}

TEST_F(ShapeBuildersTest, TheTwoPointRectangleTurnsWithTheOrthoFrameAndKeepsTheAttribute) {
  struct Case {
    int32_t on;
    double angle, ox, oy;
    std::vector<XY> want;
  } cases[] = {
      {0, 90, 0, 0, {{0, 0}, {0, 5}, {10, 5}, {10, 0}, {0, 0}}},
      {1, 0, 3, 3, {{0, 0}, {0, 5}, {10, 5}, {10, 0}, {0, 0}}},
      {1, 90, 0, 0, {{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}}},
      // The frame's origin moves no side: only its angle turns them.
      {1, 90, 4, -7, {{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}}},
      {1, 45, 0, 0, {{0, 0}, {2.5, -2.5}, {10, 5}, {7.5, 7.5}, {0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    SetOrthoFrame(c.on, c.angle, c.ox, c.oy);
    state().ElementLineAttrib = LineAttrib{2, 6, 1};
    const double x1 = 0, y1 = 0, x2 = 10, y2 = 5;
    RectangleLineFromTwoPoint(&x1, &y1, &x2, &y2);
    ExpectPolyline(c.want);
    EXPECT_EQ(+state().ElementLineAttrib.color, 6);
  }
}

TEST_F(ShapeBuildersTest, FullCirclesStartAndEndAtTheirRightmostPoint) {
  double x1 = 6, y1 = 4, x2 = 2, y2 = -2;
  SetFullCircleArc(&x1, &y1, &x2, &y2);
  ExpectArc({2, -2, 6, 4, 6, 1, 6, 1});

  const double a = 0, b = 0, c = 4, d = 0;
  CircleOnDiameter(&a, &b, &c, &d);
  ExpectArc({0, -2, 4, 2, 4, 0, 4, 0});
  CircleFromDiameter(&c, &d, &a, &b);
  ExpectArc({0, -2, 4, 2, 4, 0, 4, 0});

  const double cx = 1, cy = 1, px = 4, py = 5;
  CircleThroughPoint(&cx, &cy, &px, &py);
  ExpectArc({-4, -4, 6, 6, 6, 1, 6, 1});
  CircleFromCentre(&px, &py, &cx, &cy);
  ExpectArc({-1, 0, 9, 10, 9, 5, 9, 5});

  // Points closer than the construction tolerance make a circle of radius 0.
  const double nearY = 1.0005;
  CircleThroughPoint(&cx, &cy, &cx, &nearY);
  ExpectArc({1, 1, 1, 1, 1, 1, 1, 1});
}

TEST_F(ShapeBuildersTest, TheThreePointArcRunsCounterclockwiseThroughTheThirdPoint) {
  const double sx = 1, sy = 0, ex = -1, ey = 0, tx = 0, ty = -1;
  // The third point lies left of start to end: the ends change places.
  EXPECT_EQ(ArcThroughThreePoints(&sx, &sy, &ex, &ey, &tx, &ty, 1), 1);
  ExpectArc({-1, -1, 1, 1, -1, 0, 1, 0});
  const double ty2 = 1;
  EXPECT_EQ(ArcFromThreePoints(&sx, &sy, &ex, &ey, &tx, &ty2, 1), 1);
  ExpectArc({-1, -1, 1, 1, 1, 0, -1, 0});
  // Without the flag the circle stays whole.
  EXPECT_EQ(ArcThroughThreePoints(&sx, &sy, &ex, &ey, &tx, &ty, 0), 1);
  ExpectArc({-1, -1, 1, 1, 1, 0, 1, 0});
}

TEST_F(ShapeBuildersTest, ThreePointsThatGiveNoCircleLeaveTheArcAsItWas) {
  const ArcBlock before{7, 8, 9, 10, 11, 12, 13, 14};
  const double p[][6] = {
      {0, 0, 2, 2, 5, 5},  // one line
      {0, 0, 0, 0, 5, 1},  // two points coincide
  };
  for (const auto& q : p) {
    state().Arc = before;
    EXPECT_EQ(ArcThroughThreePoints(&q[0], &q[1], &q[2], &q[3], &q[4], &q[5], 1), 0);
    ExpectArc(before);
  }
}

TEST_F(ShapeBuildersTest, TheEllipseFillsItsRectangleAlongTheOrthoFrame) {
  BaseState& s = state();
  s.Ellipse.flags = 1;
  EllipseFromRectangle(0, 0, 10, 4);
  ExpectPolyline({{0, 0}, {0, 4}, {10, 4}, {10, 0}, {0, 0}});
  EllipseBlock e = s.Ellipse;
  EXPECT_EQ(e.flags, 0);
  EXPECT_NEAR(e.centerX, 5, kNear);
  EXPECT_NEAR(e.centerY, 2, kNear);
  EXPECT_NEAR(e.semiAxisA, 5, kNear);
  EXPECT_NEAR(e.axisRatio, 0.4, kNear);
  EXPECT_EQ(+e.rotation, 0.0);
  EXPECT_EQ(+e.startAngle, 0.0);
  EXPECT_EQ(+e.endAngle, 6.283185005187988);

  SetOrthoFrame(1, 90, 0, 0);
  EllipseFromRectangle(0, 0, 10, 4);
  ExpectPolyline({{0, 0}, {10, 0}, {10, 4}, {0, 4}, {0, 0}});
  e = s.Ellipse;
  EXPECT_NEAR(e.semiAxisA, 2, kNear);
  EXPECT_NEAR(e.axisRatio, 2.5, kNear);
  EXPECT_NEAR(e.rotation, -6.283185005187988 / 4, kNear);

  // A rectangle without width gives a finite ellipse, not a division by zero.
  SetOrthoFrame(0, 0, 0, 0);
  EllipseFromRectangle(3, 0, 3, 4);
  e = s.Ellipse;
  EXPECT_EQ(+e.semiAxisA, 0.0);
  EXPECT_TRUE(std::isfinite(e.axisRatio));
}

TEST_F(ShapeBuildersTest, ThePolygonStartsWhereItsOrientationBitsSayAndRunsClockwise) {
  struct Case {
    int32_t sides, bits;
    double px, py, orthoAngle;
    std::vector<XY> want;
  } cases[] = {
      {4, 0x20, 0, 10, 0, {{0, 10}, {10, 0}, {0, -10}, {-10, 0}, {0, 10}}},
      {4, 0, 0, 10, 0, {{10, 0}, {0, -10}, {-10, 0}, {0, 10}, {10, 0}}},
      // Along the direction of the point, whatever the ortho frame.
      {4, 0x100, 0, 10, 30, {{0, 10}, {10, 0}, {0, -10}, {-10, 0}, {0, 10}}},
      // The point on a side's middle: the corners lie farther out.
      {4, 0x40 | 0x8, 0, 10, 0, {{10, 10}, {10, -10}, {-10, -10}, {-10, 10}, {10, 10}}},
      // The frame turns the start back by its angle.
      {4, 0x20, 0, 10, 90, {{-10, 0}, {0, 10}, {10, 0}, {0, -10}, {-10, 0}}},
      // Two sides: no corner correction for the straight angle.
      {2, 0x8, 10, 0, 0, {{10, 0}, {-10, 0}, {10, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    SetOrthoFrame(c.orthoAngle != 0 ? 1 : 0, c.orthoAngle, 0, 0);
    state().ConstructionFlags = c.bits;
    ProcessParam(c.sides);
    const double cx = 0, cy = 0;
    RegularPolygonLine(&cx, &cy, &c.px, &c.py);
    ExpectPolyline(c.want);
  }
}

TEST_F(ShapeBuildersTest, ThePolygonTakesTheCurrentAttributesAndStaysInsideThePointList) {
  BaseState& s = state();
  s.LineAttribSetting = LineAttrib{3, 4, 5};
  s.BrushAttribSetting = BrushAttrib{1, 9, 2, 1};
  s.ElementBrushAttrib = BrushAttrib{};
  const double cx = 5, cy = 5, px = 5, py = 8;

  ProcessParam(255);
  RegularPolygonLine(&cx, &cy, &px, &py);
  EXPECT_EQ(+s.PointCount, 256);
  EXPECT_NEAR(+s.PointList[255][0], +s.PointList[0][0], kNear);
  EXPECT_NEAR(+s.PointList[255][1], +s.PointList[0][1], kNear);
  EXPECT_EQ(+s.ElementLineAttrib.color, 4);
  EXPECT_EQ(+s.ElementBrushAttrib.color, 9);

  // No sides would divide by zero and too many would run past the list: no polygon.
  for (int32_t sides : {0, -1, 256, 100000}) {
    s.PointCount = 7;
    s.InputPointCount = 1234;  // the field right after the list stays untouched
    ProcessParam(sides);
    RegularPolygonLine(&cx, &cy, &px, &py);
    EXPECT_EQ(+s.PointCount, 0) << sides;
    EXPECT_EQ(+s.InputPointCount, 1234) << sides;
  }
  ProcessParam(0);
}

}  // namespace

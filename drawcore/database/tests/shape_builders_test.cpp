// The work-area polyline built from the input points, reset to the current line
// attribute, or set to a rectangle with its own attribute.
#include "drawing_fixture.h"
#include "shape_builders.h"

namespace {

class ShapeBuildersTest : public DrawingTest {};

TEST_F(ShapeBuildersTest, TheRectangleRunsUpTheFirstSideAndClosesWithItsAttribute) {
  const double x1 = 0, y1 = 0, x2 = 10, y2 = 5;
  RectangleLineWithAttrib(&x1, &y1, &x2, &y2, 1, 7, 0);
  const BaseState& s = state();
  ASSERT_EQ(+s.PointCount, 5);
  const double want[5][2] = {{0, 0}, {0, 5}, {10, 5}, {10, 0}, {0, 0}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_DOUBLE_EQ(+s.PointList[i][0], want[i][0]) << i;
    EXPECT_DOUBLE_EQ(+s.PointList[i][1], want[i][1]) << i;
  }
  EXPECT_EQ(+s.ElementLineAttrib.lineType, 1);
  EXPECT_EQ(+s.ElementLineAttrib.color, 7);
  EXPECT_EQ(+s.ElementLineAttrib.width, 0);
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
}

}  // namespace

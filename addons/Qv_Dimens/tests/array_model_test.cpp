// Where the copies of a rectangular array go: the grid from the entered point, and the
// whole grid turned about that point by the user coordinate system's angle.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "array_model.h"

namespace {

using qvdimens::ArraySettings;
using qvdimens::Pt;

TEST(ArrayGrid, CopiesLieAtTheSpacingsFromTheEnteredPoint) {
  struct Case {
    int countX, countY;
    // The single copy of the third case must fall on the entered point itself. The negative
    // spacing runs the grid leftwards: the last copy of the fourth case is at (96, 55).
    double sx, sy;
  } cases[] = {{3, 2, 10, 5}, {3, 4, 30, 25}, {1, 1, 7, 7}, {2, 3, -4, 2.5}};
  const Pt entered{100, 50};
  for (const Case& c : cases) {
    ArraySettings s;
    s.countX = c.countX, s.countY = c.countY, s.spacingX = c.sx, s.spacingY = c.sy;
    for (int j = 0; j < c.countY; ++j)
      for (int i = 0; i < c.countX; ++i) {
        const Pt p = qvdimens::ArrayCopyPosition(s, i, j, entered, false, 0);
        EXPECT_NEAR(p.x, 100 + i * c.sx, 1e-12);
        EXPECT_NEAR(p.y, 50 + j * c.sy, 1e-12);
      }
  }
}

TEST(ArrayGrid, WithTheUserSystemOnTheGridTurnsAboutTheEnteredPoint) {
  ArraySettings s;
  // The counts are not set here because the copy's indexes are passed in directly.
  s.spacingX = 10, s.spacingY = 5;
  const Pt entered{0, 0};
  const double a = 30 * 3.14159265358979 / 180;
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 3; ++i) {
      const Pt p = qvdimens::ArrayCopyPosition(s, i, j, entered, true, 30);
      const double dx = 10.0 * i, dy = 5.0 * j;
      // A counterclockwise turn: copy (1, 0) moves from (10, 0) to about (8.66, 5), and copy (0,
      // 1) from (0, 5) to about (-2.5, 4.33).
      EXPECT_NEAR(p.x, dx * std::cos(a) - dy * std::sin(a), 1e-6);
      EXPECT_NEAR(p.y, dx * std::sin(a) + dy * std::cos(a), 1e-6);
      // The distance from the entered point does not depend on the angle, so it is held to a
      // tighter tolerance than the coordinates.
      EXPECT_NEAR(std::hypot(p.x, p.y), std::hypot(dx, dy), 1e-9) << "the grid keeps its spacing";
    }
}

}  // namespace

namespace {

TEST(PolarArray, CopiesFromTheStartUpToTheEndByTheStepsSize) {
  // The end itself gets no copy, so a full turn does not double the first one. An end below the
  // start counts one turn further: 300 to 60 runs to 420 and stops at 390. A negative step counts
  // by its size.
  struct Case {
    double start, end, step;
    std::vector<double> want;
  } cases[] = {
      {0, 360, 90, {0, 90, 180, 270}},
      {300, 60, 30, {300, 330, 360, 390}},
      {0, 90, -30, {0, 30, 60}},
      {0, 360, 0, {}},
      {45, 45, 10, {}},
  };
  for (const Case& c : cases) {
    qvdimens::ArraySettings s;
    s.startAngle = c.start, s.endAngle = c.end, s.stepAngle = c.step;
    std::vector<double> got;
    // A zero step or an empty range still returns true, which tells "nothing to place" from a
    // refused step.
    EXPECT_TRUE(qvdimens::ForEachPolarCopy(s, [&](double a) { got.push_back(a); }));
    ASSERT_EQ(got.size(), c.want.size()) << c.start << " " << c.end << " " << c.step;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_DOUBLE_EQ(got[i], c.want[i]);
  }
}

// A step that no longer moves the angle on at either end would never end the copies.
TEST(PolarArray, AStepTooSmallToMoveTheAngleOnIsRefused) {
  struct Case {
    // Adding 1e-20 changes 0 but is lost in rounding at 360, so both ends matter. The other two
    // cases lose a step of 1 at the start and at the end.
    double start, end, step;
  } cases[] = {{0, 360, 1e-20}, {-1e30, 0, 1}, {0, 1e30, 1}};
  for (const Case& c : cases) {
    qvdimens::ArraySettings s;
    s.startAngle = c.start, s.endAngle = c.end, s.stepAngle = c.step;
    int placed = 0;
    EXPECT_FALSE(qvdimens::ForEachPolarCopy(s, [&](double) { ++placed; })) << c.start << " " << c.end;
    // The refusal has to come before the first callback, or some copies would already be placed.
    EXPECT_EQ(placed, 0);
  }
}

}  // namespace

// The capture geometry index: what drawn segments and arcs offer to point input, and
// which capture point wins near the cursor.
#include <cmath>
#include <tuple>

#include "capture_index.h"
#include "render_fixture.h"

namespace {

enum Option { kExisting, kMidpoint, kPerpendicular, kIntersection, kCentre, kTangent, kParallel, kMain, kGrid };

// One user unit per pixel: pixel (x, y) is the user point (x, 78 - y).
class CaptureTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    BaseState& s = state();
    s.XScale = s.YScale = 1.0;
    const double view[4] = {0, 0, 99, 79};
    std::memcpy(s.ViewRect, view, sizeof view);
    s.CaptureDistance = 5;
    s.ParallelDistance = 4.0;
    ClearCaptureIndex(1);
  }
  void TearDown() override {
    ClearCaptureIndex(1);
    RenderTest::TearDown();
  }

  void Options(std::initializer_list<Option> on) {
    int32_t flags[9] = {};
    for (Option o : on) flags[o] = 1;
    std::memcpy(state().CaptureOptions, flags, sizeof flags);
  }
  // A segment between two user points, both true ends unless told.
  void Segment(double x1, double y1, double x2, double y2, bool end1 = true, bool end2 = true) {
    const double a[2] = {x1, y1}, b[2] = {x2, y2};
    RecordScreenSegment(a, x1, 78 - y1, end1, b, x2, 78 - y2, end2);
  }
  void Circle(double cx, double cy, double r) {
    const double c[2] = {cx, cy}, p[2] = {cx + r, cy};
    RecordArc(c, r, p, p, 1);
  }
  // Kind and point found with the cursor at the user point (x, y).
  std::tuple<int32_t, double, double> Search(int32_t x, int32_t y) {
    double out[2] = {-1, -1};
    const int32_t kind = CapturePointSearch(x, 78 - y, out);
    return {kind, out[0], out[1]};
  }
};

using Found = std::tuple<int32_t, double, double>;

TEST_F(CaptureTest, OnlyTrueEndsOfLongEnoughSegmentsAreOffered) {
  Options({kExisting});
  Segment(10, 10, 12, 10);  // two pixels: not recorded
  Segment(30, 30, 60, 30, true, false);
  EXPECT_EQ(Search(11, 11), Found(0, -1, -1));
  EXPECT_EQ(Search(32, 31), Found(1, 30, 30));
  EXPECT_EQ(Search(59, 31), Found(0, -1, -1)) << "a cut at the window edge is no end";
  Options({});
  EXPECT_EQ(Search(32, 31), Found(0, -1, -1));
}

TEST_F(CaptureTest, TwoEndsAtTheSameDistanceOnBothSidesGiveNothing) {
  Options({kExisting});
  Segment(20, 20, 20, 40);
  Segment(24, 24, 50, 24);
  EXPECT_EQ(Search(22, 22), Found(0, -1, -1));
  // Same distance but on one pixel row: the first recorded stays.
  Segment(60, 60, 60, 70);
  Segment(64, 60, 64, 70);
  EXPECT_EQ(Search(62, 60), Found(1, 60, 60));
}

TEST_F(CaptureTest, ACentreWinsOverAnEndOnlyWhenNearerByTheCaptureDistanceSquared) {
  Options({kExisting, kCentre});
  Circle(40, 40, 8);
  // Beside the circle's start point (48, 40): the point, 1 px away, beats the centre
  // (49 px squared, not 25 less than 1).
  EXPECT_EQ(Search(47, 40), Found(1, 48, 40));
  // On top of the circle no recorded point is near, so the centre is taken.
  EXPECT_EQ(Search(40, 47), Found(5, 40, 40));
  // A centre within the capture distance is a recorded point of its own.
  Circle(70, 40, 3);
  EXPECT_EQ(Search(70, 41), Found(5, 70, 40));
  Options({kExisting});
  EXPECT_EQ(Search(70, 41), Found(1, 73, 40)) << "without the centre option only the start";
}

TEST_F(CaptureTest, RemovingASegmentDrawnTwiceLeavesTheOtherRecord) {
  Options({kExisting});
  Segment(10, 10, 40, 10);
  Segment(10, 10, 40, 10);
  const double a[2] = {40, 10}, b[2] = {10, 10};
  UnrecordScreenSegment(a, b);
  EXPECT_EQ(Search(11, 11), Found(1, 10, 10));
  UnrecordScreenSegment(a, b);
  EXPECT_EQ(Search(11, 11), Found(0, -1, -1));
  UnrecordScreenSegment(a, b);  // nothing left to remove
}

TEST_F(CaptureTest, ArcsOfferTheirVisibleEndsAndAreRemovedExactly) {
  Options({kExisting});
  const double c[2] = {50, 40}, s[2] = {60, 40}, e[2] = {50, 50};
  RecordArc(c, 10, s, e, 0);
  EXPECT_EQ(Search(59, 41), Found(1, 60, 40));
  EXPECT_EQ(Search(51, 49), Found(1, 50, 50));
  const double other[2] = {50, 50.5};
  UnrecordArc(c, 10, s, other, 0);
  EXPECT_EQ(Search(59, 41), Found(1, 60, 40));
  UnrecordArc(c, 10, s, e, 0);
  EXPECT_EQ(Search(59, 41), Found(0, -1, -1));
  // An end outside the window is no capture point.
  const double c2[2] = {95, 10}, s2[2] = {105, 10}, e2[2] = {95, 20};
  RecordArc(c2, 10, s2, e2, 0);
  EXPECT_EQ(Search(96, 19), Found(1, 95, 20));
  EXPECT_EQ(Search(98, 11), Found(0, -1, -1));
}

TEST_F(CaptureTest, ConstructionPointsOnLinesAndArcs) {
  struct Case {
    const char* what;
    std::vector<Option> options;
    int32_t x, y;
    Found found;
  };
  // A horizontal line, a vertical line crossing it, a circle the horizontal one cuts.
  Segment(10, 30, 70, 30);
  Segment(40, 10, 40, 60);
  Circle(60, 40, 10);
  state().PointHistory[0] = 20;
  state().PointHistory[1] = 50;
  const std::vector<Case> cases = {
      {"midpoint", {kMidpoint}, 41, 31, Found(2, 40, 30)},
      {"intersection of lines", {kIntersection}, 42, 32, Found(3, 40, 30)},
      {"perpendicular foot from the current point", {kPerpendicular}, 21, 32, Found(4, 20, 30)},
      {"line meets circle", {kIntersection}, 61, 31, Found(3, 60, 30)},
      {"parallel on the cursor's side", {kParallel}, 25, 33, Found(7, 25, 34)},
      {"parallel below", {kParallel}, 25, 27, Found(7, 25, 26)},
      {"nothing near", {kMidpoint, kIntersection}, 90, 70, Found(0, -1, -1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int32_t flags[9] = {};
    for (Option o : c.options) flags[o] = 1;
    std::memcpy(state().CaptureOptions, flags, sizeof flags);
    EXPECT_EQ(Search(c.x, c.y), c.found);
  }
}

TEST_F(CaptureTest, TangentPointsAndCrossingCircles) {
  Options({kTangent});
  Circle(50, 40, 10);
  // From (50, 60) the tangent points of a circle of radius 10 at distance 20 lie at
  // 30 degrees above the horizontal through the centre.
  state().PointHistory[0] = 50;
  state().PointHistory[1] = 60;
  const double tx = 50 + 10 * std::cos(3.14159265358979323846 / 6), ty = 40 + 10 * std::sin(3.14159265358979323846 / 6);
  const auto [kind, x, y] = Search(58, 45);
  EXPECT_EQ(kind, 6);
  EXPECT_NEAR(x, tx, 1e-9);
  EXPECT_NEAR(y, ty, 1e-9);

  Options({kIntersection});
  Circle(62, 40, 6);  // crosses the first circle at x = 50 + 26/3
  const double cx = 26.0 / 3.0, cy = std::sqrt(100 - cx * cx);
  const auto [k2, x2, y2] = Search(57, 47);
  EXPECT_EQ(k2, 3);
  EXPECT_NEAR(x2, 50 + cx, 1e-9);
  EXPECT_NEAR(y2, 40 + cy, 1e-9);
}

TEST_F(CaptureTest, ClearingEmptiesTheIndexAndItFillsAgain) {
  Options({kExisting});
  Segment(10, 10, 40, 10);
  ClearCaptureIndex(0);
  EXPECT_EQ(Search(11, 11), Found(0, -1, -1));
  Segment(20, 20, 40, 20);
  EXPECT_EQ(Search(21, 21), Found(1, 20, 20));
}

}  // namespace

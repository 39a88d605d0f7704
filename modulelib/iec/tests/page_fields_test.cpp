// The field contours of a single-line page traced from the outline lines around each
// field's identifier, and what is reported when there is none.
#include "iec/page_fields.h"

#include <gtest/gtest.h>

#include <vector>

using namespace modulekit;
using namespace modulelib;

namespace {

void Polyline(PageFieldEvaluation& e, std::vector<GeoPoint> points) {
  for (size_t i = 0; i + 1 < points.size(); ++i) OutlineSegmentAdd(e, points[i], points[i + 1]);
}

void Rectangle(PageFieldEvaluation& e, double left, double bottom, double right, double top) {
  Polyline(e, {{left, bottom}, {right, bottom}, {right, top}, {left, top}, {left, bottom}});
}

std::vector<int32_t> Ids(const std::vector<PageFieldFinding>& findings) {
  std::vector<int32_t> ids;
  for (const PageFieldFinding& f : findings) ids.push_back(f.id);
  return ids;
}

TEST(PageFieldsTest, AFrameOfFourSidesIsAClosedContourOfFiveVertices) {
  // One closed polyline, and the same square as four lines drawn apart.
  for (int separate = 0; separate < 2; ++separate) {
    PageFieldEvaluation e;
    if (separate) {
      Polyline(e, {{0, 0}, {40, 0}});
      Polyline(e, {{0, 30}, {0, 0}});
      Polyline(e, {{40, 30}, {0, 30}});
      Polyline(e, {{40, 0}, {40, 30}});
    } else {
      Rectangle(e, 0, 0, 40, 30);
    }
    std::vector<GeoPoint> contour;
    EXPECT_EQ(TraceFieldContour(e, false, {10, 10}, contour), 5) << separate;
    EXPECT_NEAR(contour.front().x, contour.back().x, 1e-9);
    EXPECT_EQ(TraceFieldContour(e, false, {50, 10}, contour), 0) << "outside the frame";
  }
}

// A frame divided by a line through it gives each half its own contour, and a point is
// in the field whose contour holds it.
TEST(PageFieldsTest, ADividingLineGivesEachFieldItsHalf) {
  PageFieldEvaluation& e = PageEvaluation();
  e = PageFieldEvaluation{};
  Rectangle(e, 0, 0, 80, 30);
  Polyline(e, {{40, -5}, {40, 35}});   // crosses the frame: cut at both crossings
  OutlineSegmentsSplit(e);
  e.fields = {{4, {10, 10}, {}}, {7, {60, 10}, {}}};
  std::vector<PageFieldFinding> findings;
  BuildFieldContours(e, findings);
  EXPECT_TRUE(findings.empty());
  EXPECT_EQ(e.fields[0].contour.size(), 5u);
  EXPECT_EQ(e.fields[1].contour.size(), 5u);
  const struct {
    double x, y;
    int field;
  } cases[] = {{20, 20, 4}, {70, 5, 7}, {90, 10, -1}, {20, 40, -1}};
  for (const auto& c : cases) EXPECT_EQ(FindVectorItemAtPoint(c.x, c.y), c.field) << c.x << ", " << c.y;
}

TEST(PageFieldsTest, FieldsWithoutTheirOwnClosedContourAreReported) {
  PageFieldEvaluation e;
  Rectangle(e, 0, 0, 40, 30);
  // A frame whose gap at a corner a stub shorter than 0.1 was to close.
  Polyline(e, {{100, 0.05}, {100, 30}, {140, 30}, {140, 0}, {100, 0}});
  Polyline(e, {{100, 0}, {100, 0.05}});
  e.fields = {{0, {10, 10}, {}}, {1, {20, 20}, {}}, {2, {120, 10}, {}}};
  std::vector<PageFieldFinding> findings;
  BuildFieldContours(e, findings);
  // The frame left open, then the two identifiers in one frame, once for the pair.
  EXPECT_EQ(Ids(findings), (std::vector<int32_t>{kContourNotClosed, kContourShared}));

  // Two sides only; and an identifier with no outline to see.
  PageFieldEvaluation corner;
  Polyline(corner, {{40, 0}, {0, 0}, {0, 30}});
  corner.fields = {{0, {10, 10}, {}}};
  findings.clear();
  BuildFieldContours(corner, findings);
  PageFieldEvaluation empty;
  empty.fields = {{0, {10, 10}, {}}};
  BuildFieldContours(empty, findings);
  EXPECT_EQ(Ids(findings), (std::vector<int32_t>{kContourOpen, kContourMissing}));
}

}  // namespace

namespace {

TEST(PageFieldsTest, ThePageFieldsAreReadBackOneByOneWithTheirContours) {
  PageEvaluation() = PageFieldEvaluation{};
  Rectangle(PageEvaluation(), 0, 0, 40, 30);
  PageFieldAdd(4, {10, 10}, 3, 90);
  PageFieldAdd(7, {200, 10}, 0, 0);
  std::vector<PageFieldFinding> findings;
  BuildFieldContours(PageEvaluation(), findings);
  EXPECT_EQ(OutlineSegmentCount(), 4);
  PageFieldRewind();
  PageFieldAdd(9, {5, 5}, 0, 0);   // after the rewind: not read in this pass
  int32_t index = 0;
  GeoPoint at{}, vertices[256];
  int count = -1;
  uint8_t alignment = 0;
  double angle = 0;
  ASSERT_EQ(PageFieldNext(&index, &at, &count, vertices, &alignment, &angle), 1);
  EXPECT_EQ(index, 4);
  EXPECT_EQ(count, 5);
  EXPECT_EQ(alignment, 3);
  EXPECT_DOUBLE_EQ(angle, 90);
  ASSERT_EQ(PageFieldNext(&index, &at, &count, vertices, &alignment, &angle), 1);
  EXPECT_EQ(index, 7);
  EXPECT_EQ(count, 0) << "no outline around it";
  EXPECT_EQ(PageFieldNext(&index, &at, &count, vertices, &alignment, &angle), 0);
  PageFieldListClear();
  OutlineSegmentsClear();
  EXPECT_EQ(OutlineSegmentCount(), 0);
  PageFieldRewind();
  EXPECT_EQ(PageFieldNext(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
}

}  // namespace

namespace {

// A row of fields wider than the probe ray of the inside test (10,000): a point left of
// a far field, or in no field, is not in that field; the first field in the list that
// holds a point is its field, with the contours built or added by hand.
TEST(PageFieldsTest, APointIsInTheFirstFieldWhoseContourHoldsItOnAWidePage) {
  PageEvaluation() = PageFieldEvaluation{};
  Rectangle(PageEvaluation(), 0, 0, 100, 200);
  Rectangle(PageEvaluation(), 10000, 0, 10100, 200);
  Rectangle(PageEvaluation(), 20, 20, 60, 60);   // a field inside the first one
  PageFieldAdd(3, {10000 + 5, 5}, 0, 0);
  PageFieldAdd(1, {5, 5}, 0, 0);
  PageFieldAdd(2, {30, 30}, 0, 0);
  std::vector<PageFieldFinding> findings;
  BuildFieldContours(PageEvaluation(), findings);
  ASSERT_TRUE(findings.empty());
  const struct {
    double x, y;
    int field;
  } cases[] = {{50, 100, 1}, {30, 30, 1}, {10050, 100, 3}, {-9950, 100, -1}, {5000, 100, -1}, {50, 300, -1}};
  for (const auto& c : cases) EXPECT_EQ(FindVectorItemAtPoint(c.x, c.y), c.field) << c.x << "," << c.y;
  // A field added after the contours were built is still found.
  PageFieldAdd(5, {0, 0}, 0, 0);
  PageEvaluation().fields.back().contour = {{-300, 0}, {-200, 0}, {-200, 200}, {-300, 200}, {-300, 0}};
  EXPECT_EQ(FindVectorItemAtPoint(-250, 100), 5);
  EXPECT_EQ(FindVectorItemAtPoint(50, 100), 1);
}

}  // namespace

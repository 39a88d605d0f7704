// The field contours of a single-line page traced from the outline lines around each
// field's identifier, and what is reported when there is none.
#include "iec/page_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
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

namespace {

// The rules as plain walks over every segment: the duplicate check of an added segment,
// the first segment visible from the point and the walk turning most to the right.
bool PlainNear(GeoPoint a, GeoPoint b) { return std::hypot(a.x - b.x, a.y - b.y) <= 0.01; }
double PlainCross(GeoPoint a, GeoPoint b) { return a.x * b.y - a.y * b.x; }
GeoPoint PlainMinus(GeoPoint a, GeoPoint b) { return {a.x - b.x, a.y - b.y}; }

void PlainSegmentAdd(std::vector<OutlineSegment>& segments, GeoPoint a, GeoPoint b) {
  const GeoPoint d = PlainMinus(b, a);
  if (d.x * d.x + d.y * d.y < 0.01) return;
  for (const OutlineSegment& s : segments)
    if ((PlainNear(s.a, a) && PlainNear(s.b, b)) || (PlainNear(s.a, b) && PlainNear(s.b, a))) return;
  segments.push_back({a, b, false});
}

std::vector<GeoPoint> PlainTrace(std::vector<OutlineSegment> segments, GeoPoint p) {
  std::vector<GeoPoint> out;
  for (OutlineSegment& s : segments) s.used = false;
  for (size_t i = 0; i < segments.size() && out.empty(); ++i) {
    OutlineSegment& s = segments[i];
    const GeoPoint m{(s.a.x + s.b.x) / 2, (s.a.y + s.b.y) / 2};
    bool hidden = false;
    for (size_t j = 0; j < segments.size() && !hidden; ++j) {
      GeoPoint at;
      hidden = j != i && SegmentIntersection(p, m, segments[j].a, segments[j].b, at) && !PlainNear(at, p) &&
               !PlainNear(at, m);
    }
    if (hidden) continue;
    const bool clockwise = PlainCross(PlainMinus(s.a, p), PlainMinus(s.b, p)) < 0;
    out.push_back(clockwise ? s.a : s.b);
    out.push_back(clockwise ? s.b : s.a);
    s.used = true;
  }
  while (!out.empty() && out.size() < 256) {
    const GeoPoint last = out.back(), incoming = PlainMinus(last, out[out.size() - 2]);
    OutlineSegment* chosen = nullptr;
    GeoPoint far{};
    double best = 0;
    for (OutlineSegment& s : segments) {
      if (s.used || (!PlainNear(s.a, last) && !PlainNear(s.b, last))) continue;
      const GeoPoint other = PlainNear(s.a, last) ? s.b : s.a, outgoing = PlainMinus(other, last);
      const double turn = std::atan2(PlainCross(incoming, outgoing), incoming.x * outgoing.x + incoming.y * outgoing.y);
      if (!chosen || turn < best) {
        chosen = &s;
        far = other;
        best = turn;
      }
    }
    if (!chosen) break;
    chosen->used = true;
    bool again = false;
    for (const GeoPoint& v : out) again = again || PlainNear(v, far);
    out.push_back(far);
    if (again) break;
  }
  return out;
}

bool SameVertices(const std::vector<GeoPoint>& a, const std::vector<GeoPoint>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
  return true;
}

// Generated rows of fields on a lattice: frames side by side sharing their sides, some
// drawn twice, backwards or as loose lines a hair apart, some left open, a line cut
// through some of them, identifiers inside, outside and in open frames. The segments
// listed and every field's contour (or the vertices of its finding) are those of the
// plain walks.
TEST(PageFieldsTest, TheContoursAndSegmentsAreThoseOfThePlainWalksOnGeneratedPages) {
  const int sizes[] = {1, 3, 12, 40, 120};
  std::mt19937 random(57);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); };
  for (const int bays : sizes) {
    for (int round = 0; round < 2; ++round) {
      PageFieldEvaluation e;
      std::vector<OutlineSegment> plain;
      auto line = [&](GeoPoint a, GeoPoint b) {
        OutlineSegmentAdd(e, a, b);
        PlainSegmentAdd(plain, a, b);
      };
      auto frame = [&](double l, double b, double r, double t, bool open) {
        const GeoPoint c[] = {{l, b}, {r, b}, {r, t}, {l, t}, {l, b}};
        for (int k = 0; k < 4 - (open ? 1 : 0); ++k) line(c[k], c[k + 1]);
      };
      std::vector<PageField> fields;
      double left = 0;
      for (int b = 0; b < bays; ++b) {
        const double width = 20.0 * (1 + pick(4)), top = 40.0 * (1 + pick(3));
        const int kind = pick(8);
        frame(left, 0, left + width, top, kind == 0);
        if (kind == 1) frame(left, 0, left + width, top, false);                        // drawn twice
        if (kind == 2) line({left + width, top}, {left + width, 0});                     // a side backwards
        if (kind == 3) line({left + 0.004, 0.003}, {left + width + 0.006, -0.002});      // a hair apart
        if (kind == 4) line({left + width / 2, -10}, {left + width / 2, top + 10});      // cut through
        if (kind == 5) line({left, top / 2}, {left + width / 2, top / 2});               // a stub inside
        if (kind == 6) line({left + 1, 1}, {left + 1.05, 1});                             // shorter than 0.1
        const GeoPoint at = pick(6) == 0 ? GeoPoint{left + width / 2, top + 15} : GeoPoint{left + 3, 3};
        fields.push_back({b, at, {}});
        left += width;
      }
      // Loose lines by hand after the first ones, which the next check still finds.
      e.segments.push_back({{-50, 0}, {-50, 40}, false});
      plain.push_back({{-50, 0}, {-50, 40}, false});
      line({-50, 40.001}, {-50, 0});
      line({-50, 40}, {-90, 40});
      const std::string label = std::to_string(bays) + " bays, round " + std::to_string(round);
      ASSERT_EQ(e.segments.size(), plain.size()) << label;
      for (size_t i = 0; i < plain.size(); ++i)
        ASSERT_TRUE(SameVertices({e.segments[i].a, e.segments[i].b}, {plain[i].a, plain[i].b})) << label << " " << i;
      OutlineSegmentsSplit(e);
      e.fields = fields;
      std::vector<PageFieldFinding> findings;
      BuildFieldContours(e, findings);
      size_t closed = 0;
      for (const PageField& f : e.fields) {
        const std::vector<GeoPoint> traced = PlainTrace(e.segments, f.at);
        const bool kept = traced.size() >= 4 && PlainNear(traced.front(), traced.back()) &&
                          PointInsidePolygon(f.at.x, f.at.y, static_cast<int>(traced.size()), traced.data()) != 0;
        if (kept) {
          ++closed;
          EXPECT_TRUE(SameVertices(f.contour, traced)) << label << ", field " << f.index;
          continue;
        }
        EXPECT_TRUE(f.contour.empty()) << label << ", field " << f.index;
        for (const PageFieldFinding& finding : findings)
          if (finding.field == f.index && finding.id != kContourShared && finding.id != kContourMissing) {
            EXPECT_TRUE(SameVertices(finding.vertices, traced)) << label << ", field " << f.index;
          }
      }
      if (bays >= 12) {
        EXPECT_GT(closed, static_cast<size_t>(bays / 4)) << label;
      }
      // The same contour traced alone, from a fresh index.
      std::vector<GeoPoint> alone;
      const GeoPoint at = e.fields.back().at;
      TraceFieldContour(e, true, at, alone);
      EXPECT_TRUE(SameVertices(alone, PlainTrace(e.segments, at))) << label;
    }
  }
}

}  // namespace

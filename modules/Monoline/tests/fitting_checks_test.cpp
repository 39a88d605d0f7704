// The fitting checks of the single-line pages: a frame or field boundary is a closed
// axis-parallel rectangle of five points around one identification text not yet
// framed, else the finding names why with every point of the polyline located; each
// framed block or bounded field takes the nearest reference point inside it and the
// points left over are reported.
#include "pages/fitting_checks.h"

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../../../modulelib/plans/tests/field_pages_fixture.h"
#include "error_log_file.h"
#include "plans/error_log.h"
#include "stores/project_settings.h"
#include "work_area.h"

namespace {

class FittingChecksTest : public FieldPagesTest {
 protected:
  void SetUp() override { FieldPagesSetUp(nullptr); }

  // The log the body's findings wrote.
  std::string Logged(const std::function<void()>& body) {
    return ErrorLogWritten("Illesztes", "Illesztés", Linux(std::string(kAll) + "/Illesztes.txt"), body);
  }

  static void Polyline(std::vector<double> points) {
    const LineAttrib attrib{0, 7, 1};
    SetLine(&attrib, static_cast<int32_t>(points.size() / 2), points.data());
  }
};

std::vector<double> Rectangle(double x1, double y1, double x2, double y2) {
  return {x1, y1, x1, y2, x2, y2, x2, y1, x1, y1};
}

PageBlockEntry Block(int32_t page, const char* text, double x, double y) {
  PageBlockEntry e{};
  e.page = page;
  std::snprintf(e.text, sizeof e.text, "%s", text);
  e.textX = x;
  e.textY = y;
  return e;
}

constexpr double kNear = 1e-7;   // within the tolerance

TEST(FittingRectangleTest, OnlyAClosedAxisParallelFivePointRectangleIsAFrame) {
  struct Case {
    const char* what;
    std::vector<double> points;
    int32_t shape;
  };
  const Case cases[] = {
      {"rectangle", Rectangle(10, 20, 50, 60), 0},
      {"corners off by less than the tolerance",
       {10, 20, 10 + kNear, 60, 50, 60 - kNear, 50, 20, 10, 20}, 0},
      {"open four-point rectangle", {10, 20, 10, 60, 50, 60, 50, 20}, 1},
      {"six points", {10, 20, 10, 60, 50, 60, 50, 20, 10, 20, 10, 20}, 1},
      {"last point 0.001 from the first", {10, 20, 10, 60, 50, 60, 50, 20, 10.001, 20}, 2},
      {"slanted", {10, 20, 12, 60, 50, 60, 50, 20, 10, 20}, 3},
      {"all on one vertical line", {10, 20, 10, 60, 10, 80, 10, 30, 10, 20}, 3},
  };
  for (const Case& c : cases) {
    FittingRectangle r;
    EXPECT_EQ(FittingRectangleOf(static_cast<int32_t>(c.points.size() / 2), c.points.data(), &r), c.shape)
        << c.what;
    if (c.shape == 0) {
      EXPECT_NEAR(r.xmin, 10, 1e-6) << c.what;
      EXPECT_NEAR(r.ymax, 60, 1e-6) << c.what;
    }
  }
}

// Frames in turn on page 2: around a text (taken), around the same text again (2108
// naming it), around no text (2109), a wrong shape (2105), and one around a text of
// another page (2109: only this page's blocks count).
TEST_F(FittingChecksTest, FramesGoToTheirBlocksOrAreReportedWithTheirPoints) {
  PageBlockTable blocks{};
  blocks.count = 2;
  blocks.entries[0] = Block(2, "B1", 20, 30);
  blocks.entries[1] = Block(3, "B2", 120, 30);
  const std::string log = Logged([&] {
    Polyline(Rectangle(10, 20, 20, 40));   // the text on the border
    BlockFrameAssign(&blocks, 2);
    Polyline(Rectangle(0, 0, 60, 60));
    BlockFrameAssign(&blocks, 2);
    Polyline(Rectangle(200, 200, 260, 260));
    BlockFrameAssign(&blocks, 2);
    Polyline({10, 20, 10, 40, 20, 40, 20, 20});
    BlockFrameAssign(&blocks, 2);
    Polyline(Rectangle(100, 0, 140, 60));
    BlockFrameAssign(&blocks, 2);
  });
  EXPECT_EQ(blocks.entries[0].framed, 1);
  EXPECT_EQ(blocks.entries[0].x1, 10);
  EXPECT_EQ(blocks.entries[0].y2, 40);
  EXPECT_EQ(blocks.entries[1].framed, 0);
  EXPECT_NE(log.find("[2108]"), std::string::npos) << log;
  EXPECT_NE(log.find("Azonosító szöveg: 'B1'"_cp), std::string::npos) << log;
  EXPECT_NE(log.find("[2105]"), std::string::npos) << log;
  EXPECT_NE(log.find("Pontok száma: 4."_cp), std::string::npos) << log;
  EXPECT_NE(log.find(" Lap=2."), std::string::npos) << log;
  EXPECT_NE(log.find("5. Pont: X=200.0, Y=200.0"), std::string::npos) << log;
  EXPECT_EQ(log.find("[2106]"), std::string::npos) << log;
  const size_t first = log.find("[2109]");
  ASSERT_NE(first, std::string::npos) << log;
  EXPECT_NE(log.find("[2109]", first + 1), std::string::npos) << "the other page's block is no target\n" << log;
  // Every point is located for the log viewer, at level 3 of the single-line pages.
  EXPECT_NE(log.find(";3;1;0;"), std::string::npos) << log;
}

// The page line of a frame finding is written whatever the page number, 0 included.
TEST_F(FittingChecksTest, AFrameFindingAlwaysNamesItsPage) {
  PageBlockTable blocks{};
  const std::string log = Logged([&] {
    Polyline({10, 20, 10, 40, 20, 40, 20, 20});
    BlockFrameAssign(&blocks, 0);
  });
  EXPECT_NE(log.find("[2105]"), std::string::npos) << log;
  EXPECT_NE(log.find(" Lap=0."), std::string::npos) << log;
}

// Two points in one block: the nearer one to the text is taken, the other reported with
// 2110 after every block was served; a point outside every block is 2111; a framed block
// without any point is 2113 with its frame ending in ",)".
TEST_F(FittingChecksTest, BlocksTakeTheNearestReferencePointAndTheRestIsReported) {
  PageBlockTable blocks{};
  blocks.count = 2;
  blocks.entries[0] = Block(1, "B1", 20, 30);
  blocks.entries[0].framed = 1;
  blocks.entries[0].x1 = 10, blocks.entries[0].y1 = 20, blocks.entries[0].x2 = 50, blocks.entries[0].y2 = 60;
  blocks.entries[1] = Block(1, "B2", 120, 30);
  blocks.entries[1].framed = 1;
  blocks.entries[1].x1 = 100, blocks.entries[1].y1 = 20, blocks.entries[1].x2 = 150, blocks.entries[1].y2 = 60;
  FittingReferencePoints points;
  points.count = 3;
  const double at[3][2] = {{50, 60}, {22, 31}, {300, 300}};   // far on the border, near, outside
  std::memcpy(points.points, at, sizeof at);
  const std::string log = Logged([&] { BlockReferencePointsAssign(&blocks, 1, points); });
  EXPECT_EQ(blocks.entries[0].referenced, 1);
  EXPECT_EQ(blocks.entries[0].referenceX, 22);
  EXPECT_EQ(blocks.entries[1].referenced, 0);
  EXPECT_NE(log.find("[2113]"), std::string::npos) << log;
  EXPECT_NE(log.find("Blokk határ: (100.0,20.0) --- (150.0,60.0,)"_cp), std::string::npos) << log;
  const size_t second = log.find("[2110]");
  ASSERT_NE(second, std::string::npos) << log;
  EXPECT_GT(second, log.find("[2113]")) << "reported after all blocks";
  EXPECT_NE(log.find("Referencia pont: X=50.0, Y=60.0"), std::string::npos) << log;
  EXPECT_NE(log.find("[2111]"), std::string::npos) << log;
  EXPECT_NE(log.find("Referencia pont: X=300.0, Y=300.0"), std::string::npos) << log;
}

// A block of a single-line page whose text the one page shows at (x, y).
PageBlockEntry Target(const char* text, double x, double y) {
  PageBlockEntry e{};
  e.page = 1;
  std::snprintf(e.text, sizeof e.text, "%s", text);
  e.framed = e.referenced = e.targetTextFound = 1;
  e.targetTextX = x;
  e.targetTextY = y;
  return e;
}

// The target rectangles of the compilation's block table with a table of polylines:
// good, wrong shapes, a second boundary and one around no text; then the target
// reference points: good, missing and outside. The source side of the table is left
// as it was.
TEST_F(FittingChecksTest, FieldBoundariesAndTheirReferencePoints) {
  auto table = std::make_unique<PageBlockTable>();
  std::memset(static_cast<void*>(table.get()), 0, sizeof *table);
  PageBlockTable& fields = *table;
  fields.count = 4;
  fields.entries[0] = Target("=H01", 20, 30);
  fields.entries[1] = Target("=H02", 120, 30);
  fields.entries[2] = Target("=H03", 220, 30);
  fields.entries[2].referenced = 0;   // its source block is incomplete: takes no part
  fields.entries[3] = Target("=H04", 320, 30);
  fields.entries[3].targetTextFound = 0;   // not shown on the one page
  fields.entries[0].x1 = 1;
  fields.entries[0].referenceX = 2;
  struct Case {
    std::vector<double> points;
    const char* finding;   // null: taken
  };
  const Case cases[] = {
      {Rectangle(10, 20, 50, 60), nullptr},
      {Rectangle(100, 20, 150, 60), nullptr},
      {{10, 20, 10, 60, 50, 60, 50, 20}, "[2117]"},
      {{10, 20, 10, 60, 50, 60, 50, 20, 10.001, 20}, "[2118]"},
      {{10, 20, 10, 60, 10, 80, 10, 30, 10, 20}, "[2119]"},
      {Rectangle(0, 0, 60, 70), "[2121]"},
      {Rectangle(210, 20, 250, 60), "[2122]"},   // the text of a field not taking part
      {Rectangle(310, 20, 350, 60), "[2122]"},   // a text the one page does not show
  };
  for (const Case& c : cases) {
    const std::string log = Logged([&] {
      Polyline(c.points);
      FieldBoundaryCheck(&fields);
    });
    if (c.finding) {
      EXPECT_NE(log.find(c.finding), std::string::npos) << c.finding << "\n" << log;
      EXPECT_NE(log.find("1. Pont:"), std::string::npos) << log;
      EXPECT_EQ(log.find(" Lap="), std::string::npos) << "no page line for fields";
    } else {
      EXPECT_EQ(log.find("[21"), std::string::npos) << log;
    }
  }
  EXPECT_EQ(fields.entries[0].targetFramed, 1);
  EXPECT_EQ(fields.entries[1].targetFramed, 1);
  EXPECT_EQ(fields.entries[2].targetFramed, 0);
  EXPECT_EQ(fields.entries[3].targetFramed, 0);
  EXPECT_EQ(fields.entries[1].targetX1, 100);
  EXPECT_EQ(fields.entries[1].targetY1, 20);
  EXPECT_EQ(fields.entries[1].targetX2, 150);
  EXPECT_EQ(fields.entries[1].targetY2, 60);
  EXPECT_EQ(fields.entries[0].x1, 1) << "the source frame stays";

  FittingReferencePoints points;
  points.count = 3;
  const double at[3][2] = {{40, 50}, {21, 31}, {400, 10}};
  std::memcpy(points.points, at, sizeof at);
  int32_t through = 0;
  const std::string log = Logged([&] { through = FieldReferencePointCheck(&fields, points); });
  EXPECT_EQ(through, 3);
  EXPECT_EQ(fields.entries[0].targetReferenced, 1);
  EXPECT_EQ(fields.entries[0].targetReferenceX, 21);
  EXPECT_EQ(fields.entries[0].targetReferenceY, 31);
  EXPECT_EQ(fields.entries[0].referenceX, 2) << "the source reference point stays";
  EXPECT_EQ(fields.entries[1].targetReferenced, 0);
  EXPECT_NE(log.find("[2127]"), std::string::npos) << log;
  EXPECT_NE(log.find("Azonosító szöveg: '=H02'"_cp), std::string::npos) << log;
  EXPECT_NE(log.find("[2124]"), std::string::npos) << log;
  EXPECT_NE(log.find("[2125]"), std::string::npos) << log;
  EXPECT_NE(log.find(";6;1;1;"), std::string::npos) << "located at level 6\n" << log;
}

}  // namespace

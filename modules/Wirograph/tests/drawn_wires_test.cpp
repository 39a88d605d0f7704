// Drawn wire records: where the writer breaks a wire at the connection points it
// passes (a gap before a terminal, a split at a pin, nothing between two pins of one
// element), the small geometric tests it uses, and the services that rewrite, move,
// join and delete drawn wires.
#include "raster/wires/drawn_wires.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "../../../modulelib/raster/tests/raster_fixture.h"
#include "record_api.h"
#include "logical/wire_lines.h"
#include "wirecommands/drawn_wire_commands.h"
#include "raster/wires/raster_trace.h"
#include "work_area.h"

namespace {

constexpr double kGap = 1.0;   // before a terminal of symbol 0
constexpr double kStep = 0.75;  // the wire step when the settings hold none

using Points = std::vector<std::pair<double, double>>;

class DrawnWireRecords : public RasterBaseTest {
 protected:
  void SetUp() override {
    RasterBaseTest::SetUp();
    std::memcpy(settings_ + 1006, &kGap, sizeof kGap);
    raster::RasterWorkLine().count = 0;
    raster::DrawnWires() = raster::DrawnWireState{};
    // Pins without their dots: a wire runs up to them.
    logical::LogicalPage().display.connectionPoints = 0;
  }
  void TearDown() override {
    logical::LogicalPage().display.connectionPoints = 1;
    RasterBaseTest::TearDown();
  }
  static double X(int32_t column) { return 5.0 * column; }
  static double Y(int32_t row) { return 5.0 * (49 - row); }
  static void Point(int32_t column, int32_t row) {
    raster::RasterWorkPolyline& line = raster::RasterWorkLine();
    line.x[line.count] = X(column);
    line.y[line.count] = Y(row);
    ++line.count;
  }
  static void Terminal(int32_t column, int32_t row) { Or(1, column, row, raster::kCellConnectionPoint); }
  static void Pin(int32_t column, int32_t row, int32_t element, int32_t part) {
    Element(column, row, element, part, 0, raster::kCellConnectionPoint);
  }
  // The drawn wires of the page, each as its points.
  static std::vector<Points> Drawn() {
    std::vector<Points> out;
    for (const logical::WireLine& line : logical::WireLines()) {
      Points points;
      for (size_t i = 0; i + 1 < line.points.size(); i += 2) points.emplace_back(line.points[i], line.points[i + 1]);
      out.push_back(points);
    }
    return out;
  }
  static void ExpectPoints(const Points& actual, const Points& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_NEAR(actual[i].first, expected[i].first, 1e-6) << i;
      EXPECT_NEAR(actual[i].second, expected[i].second, 1e-6) << i;
    }
  }
};

TEST(DrawnWireGeometry, APointIsOffTheRasterFromHalfAStepAway) {
  struct Case {
    double x, y;
    int32_t column, row, off;
  };
  const Case cases[] = {{50.3, 100.0, 10, 29, 0}, {50.5, 100.0, 10, 29, 1}, {50.0, 99.6, 10, 29, 0},
                        {50.0, 100.5, 10, 29, 1}, {49.51, 100.49, 10, 29, 0}};
  for (const Case& c : cases) EXPECT_EQ(raster::IsOffRasterPoint(0.5, c.x, c.y, c.column, c.row), c.off) << c.x << "," << c.y;
}

TEST(DrawnWireGeometry, APolylineLeavesARectangleWhateverOrderItsCornersCome) {
  const double points[6] = {10, 10, 20, 10, 20, 30};
  const LineAttrib attrib{};
  SetLine(&attrib, 3, points);
  const double corners[][4] = {{10, 10, 20, 30}, {20, 30, 10, 10}, {10, 30, 20, 10}, {20, 10, 10, 30}};
  for (const auto& c : corners) {
    double r[4] = {c[0], c[1], c[2], c[3]};
    EXPECT_EQ(raster::PolylineLeavesRect(r), 0) << "borders count as inside";
    EXPECT_LE(r[0], r[2]);
    EXPECT_LE(r[1], r[3]);
    double smaller[4] = {r[0], r[1], r[2] - 1, r[3]};
    EXPECT_EQ(raster::PolylineLeavesRect(smaller), 1);
  }
  double step[2] = {0, 0};
  const double from[2] = {0, 0}, to[2] = {3, 4};
  raster::StepAlongPiece(from, step, to, 10);
  EXPECT_DOUBLE_EQ(step[0], 6);
  EXPECT_DOUBLE_EQ(step[1], 8);
}

TEST_F(DrawnWireRecords, AWireFromATerminalToAPinIsOneRecordAGapAwayFromTheTerminal) {
  Terminal(10, 20);
  Pin(30, 20, 5, 1);
  Point(10, 20);
  Point(30, 20);
  raster::DrawnWireRecordWrite(1, 3, 0);
  const std::vector<Points> drawn = Drawn();
  ASSERT_EQ(drawn.size(), 1u);
  ExpectPoints(drawn[0], {{X(10) + kGap, Y(20)}, {X(30), Y(20)}});
  const std::vector<logical::WireLine> lines = logical::WireLines();
  EXPECT_EQ(lines[0].graphicType, 800003);
  EXPECT_EQ(lines[0].layer, 1);
}

TEST_F(DrawnWireRecords, ATerminalOnTheWayLeavesAGapOfTwoSteps) {
  Terminal(10, 20);
  Terminal(20, 20);
  Pin(30, 20, 5, 1);
  Point(10, 20);
  Point(30, 20);
  raster::DrawnWireRecordWrite(1, 0, 0);
  const std::vector<Points> drawn = Drawn();
  ASSERT_EQ(drawn.size(), 2u);
  ExpectPoints(drawn[0], {{X(10) + kGap, Y(20)}, {X(20) - kGap, Y(20)}});
  ExpectPoints(drawn[1], {{X(20) - kGap + 2 * kStep, Y(20)}, {X(30), Y(20)}});
}

TEST_F(DrawnWireRecords, NothingIsDrawnBetweenTwoPinsOfOneElementButABendStaysInItsRecord) {
  // From a terminal right through two pins of element 5, part 1, then down to a terminal.
  Terminal(10, 20);
  Pin(20, 20, 5, 1);
  Pin(25, 20, 5, 1);
  Terminal(40, 30);
  Point(10, 20);
  Point(40, 20);
  Point(40, 30);
  raster::DrawnWireRecordWrite(1, 0, 0);
  const std::vector<Points> drawn = Drawn();
  ASSERT_EQ(drawn.size(), 2u);
  ExpectPoints(drawn[0], {{X(10) + kGap, Y(20)}, {X(20), Y(20)}});
  ExpectPoints(drawn[1], {{X(25), Y(20)}, {X(40), Y(20)}, {X(40), Y(30) + kGap}});
}

TEST_F(DrawnWireRecords, PinsOfTwoElementsEachSplitTheWire) {
  Pin(10, 20, 5, 1);
  Pin(20, 20, 6, 1);
  Pin(25, 20, 5, 2);
  Pin(30, 20, 7, 1);
  Point(10, 20);
  Point(30, 20);
  raster::DrawnWireRecordWrite(1, 0, 0);
  const std::vector<Points> drawn = Drawn();
  ASSERT_EQ(drawn.size(), 3u);
  ExpectPoints(drawn[0], {{X(10), Y(20)}, {X(20), Y(20)}});
  ExpectPoints(drawn[1], {{X(20), Y(20)}, {X(25), Y(20)}});
  ExpectPoints(drawn[2], {{X(25), Y(20)}, {X(30), Y(20)}});
}

TEST_F(DrawnWireRecords, ServicesMoveJoinMergeAndDeleteTheWiresAtTheirCells) {
  // Two wires meeting at (20, 20), a third one apart.
  Point(10, 20);
  Point(20, 20);
  raster::DrawnWireRecordWrite(1, 2, 0);
  raster::RasterWorkLine().count = 0;
  Point(20, 20);
  Point(30, 20);
  raster::DrawnWireRecordWrite(4, 5, 0);
  raster::RasterWorkLine().count = 0;
  Point(10, 30);
  Point(10, 40);
  raster::DrawnWireRecordWrite(1, 2, 0);
  EXPECT_EQ(DrawnWireEndsAtCount(20, 20), 2);
  EXPECT_EQ(DrawnWireEndsAtCount(10, 20), 1);
  EXPECT_EQ(DrawnWireEndsAtCount(15, 20), 0);

  DrawnWiresMergeAt(20, 20);
  std::vector<logical::WireLine> lines = logical::WireLines();
  ASSERT_EQ(lines.size(), 2u);
  const logical::WireLine& merged = lines[1];
  EXPECT_EQ(merged.layer, 4) << "the second wire's layer and type";
  EXPECT_EQ(merged.graphicType, 800005);
  ASSERT_EQ(merged.points.size(), 6u);
  EXPECT_DOUBLE_EQ(merged.points[0], X(10));
  EXPECT_DOUBLE_EQ(merged.points[2], X(20)) << "through the cell's point";
  EXPECT_DOUBLE_EQ(merged.points[4], X(30));

  DrawnWireEndsMove(10, 10, 40, 40, 0, 5);
  lines = logical::WireLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_DOUBLE_EQ(lines[1].points[3], Y(40) + 5) << "the end at (10, 40) moved up";
  EXPECT_DOUBLE_EQ(lines[1].points[1], Y(30)) << "the other end stays";

  DrawnWireDeleteBetween(30, 20, 10, 20);
  lines = logical::WireLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_DOUBLE_EQ(lines[0].points[0], X(10));
  EXPECT_DOUBLE_EQ(lines[0].points[1], Y(30));
}

TEST_F(DrawnWireRecords, AJoinAcrossARemovedElementMakesOneWire) {
  // A vertical wire ends at (20, 10) from above and another starts at (20, 14) below.
  Point(20, 2);
  Point(20, 10);
  raster::DrawnWireRecordWrite(1, 1, 0);
  raster::RasterWorkLine().count = 0;
  Point(20, 14);
  Point(20, 30);
  raster::DrawnWireRecordWrite(2, 3, 0);
  DrawnWireJoin(20, 20, 10, 14, 1);
  const std::vector<logical::WireLine> lines = logical::WireLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].layer, 2);
  EXPECT_EQ(lines[0].graphicType, 800003);
  ASSERT_GE(lines[0].points.size(), 4u);
  EXPECT_DOUBLE_EQ(lines[0].points[1], Y(2));
  EXPECT_DOUBLE_EQ(lines[0].points.back(), Y(30));
}

TEST_F(DrawnWireRecords, TheNumberSideOfATerminalFollowsTheSettingsAndItsRow) {
  struct Case {
    uint8_t side;
    int32_t row;
    uint32_t bits;
  };
  const Case cases[] = {{1, 10, (1u << 25) | (1u << 27)}, {2, 40, (1u << 25) | (1u << 26)},
                        {0, 23, (1u << 25) | (1u << 26)}, {0, 24, (1u << 25) | (1u << 27)}};
  for (const Case& c : cases) {
    logical::ClearLogicalPage();
    settings_[6237] = c.side;
    Terminal(30, c.row);
    Or(2, 29, c.row, 2);
    Or(2, 30, c.row, 2);
    TerminalSideMark(30, c.row);
    EXPECT_EQ(Word(3, 30, c.row) & (7u << 25), c.bits) << +c.side << " row " << c.row;
  }
  logical::ClearLogicalPage();
  Terminal(30, 10);
  Or(2, 29, 10, 2);
  TerminalSideMark(30, 10);
  EXPECT_EQ(Word(3, 30, 10), 0u) << "no wire runs on through the terminal";
}

}  // namespace

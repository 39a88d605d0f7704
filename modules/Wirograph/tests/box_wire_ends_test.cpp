// The drawn wires of a resized box: those of the terminals that went with the moved edge
// end on it again, those of the terminals a shrinking box cut off are joined across the
// freed cells or go.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "boxes/box_commands.h"
#include "../../../modulelib/raster/tests/raster_fixture.h"
#include "logical/wire_lines.h"
#include "raster/wires/drawn_wires.h"
#include "raster/wires/raster_trace.h"

namespace {

constexpr double kGap = 0.0;

class BoxWireEnds : public RasterBaseTest {
 protected:
  void SetUp() override {
    RasterBaseTest::SetUp();
    std::memcpy(settings_ + 1006, &kGap, sizeof kGap);
    raster::DrawnWires() = raster::DrawnWireState{};
    logical::LogicalPage().display.connectionPoints = 0;
  }
  void TearDown() override {
    logical::LogicalPage().display.connectionPoints = 1;
    RasterBaseTest::TearDown();
  }
  static double X(int32_t column) { return 5.0 * column; }
  static double Y(int32_t row) { return 5.0 * (49 - row); }
  static void Wire(int32_t c1, int32_t r1, int32_t c2, int32_t r2) {
    raster::RasterWorkPolyline& line = raster::RasterWorkLine();
    line.count = 2;
    line.x[0] = X(c1), line.y[0] = Y(r1), line.x[1] = X(c2), line.y[1] = Y(r2);
    raster::DrawnWireRecordWrite(1, 1, 0);
  }
};

TEST_F(BoxWireEnds, EndsFollowTheTerminalsThatMoved) {
  Wire(2, 20, 10, 20);  // into a left-edge terminal that goes two columns left
  Wire(2, 25, 10, 25);  // into a terminal that stays
  Wire(10, 2, 10, 8);   // into a terminal that fell off the box
  BoxMovedTerminalsWireEndsShift({{10, 20}, {10, 25}, {10, 8}}, {{8, 20}, {10, 25}, {-1, -1}});
  const std::vector<logical::WireLine> lines = logical::WireLines();
  ASSERT_EQ(lines.size(), 3u);
  int moved = 0;
  for (const logical::WireLine& line : lines) {
    ASSERT_EQ(line.points.size(), 4u);
    if (line.points[1] == Y(20)) {
      EXPECT_DOUBLE_EQ(line.points[2], X(8)) << "the end on the moved edge";
      EXPECT_DOUBLE_EQ(line.points[0], X(2)) << "the far end stays";
      ++moved;
    } else if (line.points[1] == Y(25)) {
      EXPECT_DOUBLE_EQ(line.points[2], X(10));
    } else {
      EXPECT_DOUBLE_EQ(line.points[3], Y(8)) << "a terminal off the box keeps its wire where it was";
    }
  }
  EXPECT_EQ(moved, 1);
}

TEST_F(BoxWireEnds, FreedColumnsJoinOrDropTheWiresOfCutOffTerminals) {
  Wire(20, 2, 20, 10);   // above the freed column 20
  Wire(20, 14, 20, 30);  // below it
  Wire(21, 2, 21, 10);   // above column 21, nothing below
  BoxFreedStripWiresRejoin({20, 14, 21, 10}, 2);
  const std::vector<logical::WireLine> lines = logical::WireLines();
  ASSERT_EQ(lines.size(), 1u) << "the pair joined, the lone wire gone";
  const std::vector<double>& p = lines[0].points;
  ASSERT_GE(p.size(), 4u);
  EXPECT_DOUBLE_EQ(p.front(), X(20));
  EXPECT_DOUBLE_EQ(std::min(p[1], p[p.size() - 1]), Y(30));
  EXPECT_DOUBLE_EQ(std::max(p[1], p[p.size() - 1]), Y(2));
}

}  // namespace

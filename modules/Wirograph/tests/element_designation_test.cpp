// The logical elements a window designates (a wire run only when it starts and ends
// inside, a symbol part by its origin) and the bend points of a traced wire.
#include "attributes/element_designation.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "attributes/raster_elements.h"
#include "../../../modulelib/raster/tests/raster_fixture.h"
#include "selection_lists.h"

namespace {

constexpr uint32_t kOrigin = 0x20000;

class ElementDesignation : public RasterBaseTest {
 protected:
  void SetUp() override {
    RasterBaseTest::SetUp();
    DesignationElemListaReset();
  }
  void TearDown() override {
    DesignationElemListaReset();
    RasterBaseTest::TearDown();
  }
  static std::vector<std::pair<int, int>> Designated() {
    std::vector<std::pair<int, int>> out;
    GetDesignationElemNumber();
    uint8_t kind = 0;
    int32_t address = 0;
    while (GetNextDesignationElem(&kind, &address)) out.emplace_back(kind, address);
    DesignationElemListaReset();
    return out;
  }
  static int Pos(int32_t c, int32_t r) {
    int32_t w = 0;
    return *RasterPositionPack(c, r, &w);
  }
  static std::vector<std::pair<double, double>> Traced() {
    std::vector<std::pair<double, double>> out;
    for (int32_t i = 0; i < TracedPoints().count; ++i) out.emplace_back(TracedPoints().x[i], TracedPoints().y[i]);
    return out;
  }
  static std::pair<double, double> P(int32_t c, int32_t r) { return {5.0 * c, 5.0 * (49 - r)}; }
};

TEST_F(ElementDesignation, WireRunOnlyWhenItStartsAndEndsInTheWindow) {
  for (int32_t c = 10; c < 20; ++c) Or(2, c, 5, 0x10 | 2);
  Or(2, 20, 5, 0x10);
  DesignateElementsInCells(8, 3, 15, 7, 0, 0);
  EXPECT_TRUE(Designated().empty());
  DesignateElementsInCells(12, 3, 25, 7, 0, 0);
  EXPECT_TRUE(Designated().empty());
  DesignateElementsInCells(25, 7, 8, 3, 0, 0);  // corners in either order
  const std::vector<std::pair<int, int>> once = {{kToolWireRun, Pos(10, 5)}};
  EXPECT_EQ(Designated(), once);
}

TEST_F(ElementDesignation, SymbolPartByItsOrigin) {
  Element(30, 10, 5, 1, 0, kOrigin);
  Element(31, 10, 5, 1);
  DesignateElementsInCells(31, 8, 35, 12, 0, 0);
  EXPECT_TRUE(Designated().empty());
  DesignateElementsInCells(29, 8, 35, 12, 0, 0);
  const std::vector<std::pair<int, int>> origin = {{kToolSymbolPart, Pos(30, 10)}};
  EXPECT_EQ(Designated(), origin);
}

TEST_F(ElementDesignation, TraceKeepsTheBendsInOrder) {
  // Right from (40, 20) to (45, 20), then down to (45, 25).
  Across(20, 40, 45);
  Down(45, 20, 25);
  TraceWirePoints(0, 0, 40, 20, 2, 1);
  const std::vector<std::pair<double, double>> bends = {P(40, 20), P(45, 20), P(45, 25)};
  EXPECT_EQ(Traced(), bends);
  // Ending at a symbol part: its cell is the last point.
  Element(45, 25, 7, 1, 0, kOrigin);
  TraceWirePoints(0, 0, 40, 20, 2, 1);
  EXPECT_EQ(Traced(), bends);
}

TEST_F(ElementDesignation, ClosedLoopStopsAtItsStart) {
  Across(30, 50, 54);
  Down(54, 30, 34);
  Across(34, 50, 54);
  Down(50, 30, 34);
  TraceWirePoints(0, 0, 50, 30, 2, 1);
  const std::vector<std::pair<double, double>> corners = {P(50, 30), P(54, 30), P(54, 34), P(50, 34)};
  EXPECT_EQ(Traced(), corners);
  EXPECT_EQ(TracedMark().kind, 0);
}

TEST_F(ElementDesignation, LongTraceKeepsItsFirstPoints) {
  // A staircase of 80 bends: the list holds its first 64 points and the walk still ends.
  for (int32_t i = 0; i < 40; ++i) {
    Or(2, i, i, 2);
    Or(2, i + 1, i, 1);
  }
  TraceWirePoints(0, 0, 0, 0, 2, 0);
  EXPECT_EQ(TracedPoints().count, kTracedPointsMax);
  EXPECT_EQ(Traced()[1], P(1, 0));
}

}  // namespace

namespace {

TEST_F(ElementDesignation, ConnectionLinePointsAreNumberedInTraceOrder) {
  // From (10, 40) right to (14, 40), then down to (14, 44): picked at its middle.
  Across(40, 10, 14);
  Down(14, 40, 44);
  const int32_t position = Pos(12, 40);
  ASSERT_TRUE(DesignationElemListaAdd(static_cast<int8_t>(kToolConnectionLine), position, 0));
  DesignateElementPoints(kToolConnectionLine, position);
  double points[2 * 8] = {};
  int32_t indices[8] = {};
  double main[2] = {};
  GetElemDesignationPoints(position, points, indices, 8, main);
  // The trace starts (point 0) at the end the line was followed to and comes back: the
  // bend is point 1, the other end point 2.
  EXPECT_EQ(std::make_pair(main[0], main[1]), P(14, 44));
  EXPECT_EQ(std::make_pair(points[0], points[1]), P(14, 40));
  EXPECT_EQ(std::make_pair(points[2], points[3]), P(10, 40));
  EXPECT_EQ(indices[0], 1);
  EXPECT_EQ(indices[1], 2);
  EXPECT_EQ(indices[2], -1);
}

}  // namespace

// The wire command's rules that do not need the window: how a clicked point snaps to the
// last one, where a wire may end freely, what a committed wire writes into the raster,
// and the page connector at its free end, turned towards its last piece.
#include "wirecommands/wire_connection.h"

#include <gtest/gtest.h>

#include "../../../modulelib/raster/tests/raster_fixture.h"
#include "appl_dll_vez_mu.h"
#include "frame/module_shell.h"
#include "stores/field_records.h"
#include "raster/wires/raster_trace.h"

using namespace modulekit;

namespace {

class WireConnection : public RasterPageTest {
 protected:
  void SetUp() override {
    RasterPageTest::SetUp();
    WireCommand() = WireCommandState{};
    WireCommand().cableMode = 0;
    NumberMapReset(FieldRecords().numberMap);
    raster::RasterWorkLine().count = 0;
  }
  static void Point(int32_t column, int32_t row) {
    raster::RasterWorkPolyline& line = raster::RasterWorkLine();
    line.x[line.count] = 5.0 * column;
    line.y[line.count] = 5.0 * (49 - row);
    ++line.count;
  }
};

TEST_F(WireConnection, APointSnapsToAStraightPieceOrOneDiagonalStep) {
  struct Case {
    double x, y, snappedX, snappedY;
  };
  // From (100, 100).
  const Case cases[] = {{112, 103, 112, 100}, {103, 112, 100, 112}, {130, 130, 105, 105},
                        {70, 130, 95, 105},   {100, 100, 100, 100}, {90, 90, 95, 95}};
  for (const Case& c : cases) {
    double x = c.x, y = c.y;
    SnapWirePoint(100, 100, &x, &y);
    EXPECT_EQ(x, c.snappedX) << c.x << "," << c.y;
    EXPECT_EQ(y, c.snappedY) << c.x << "," << c.y;
  }
}

TEST_F(WireConnection, AWireEndsFreelyOnlyOnAPlainCell) {
  EXPECT_TRUE(IsFreeWireEnd(10, 10));
  Or(2, 11, 10, 2);
  EXPECT_TRUE(IsFreeWireEnd(11, 10)) << "a plain wire cell";
  Or(2, 12, 10, 2 | raster::kLinkBusWire);
  EXPECT_FALSE(IsFreeWireEnd(12, 10)) << "a circuit wire";
  Or(1, 13, 10, raster::kCellConnectionPoint);
  EXPECT_FALSE(IsFreeWireEnd(13, 10)) << "a logical terminal";
  Element(14, 10, 3, 1);
  EXPECT_FALSE(IsFreeWireEnd(14, 10)) << "an element";
}

TEST_F(WireConnection, ACommittedWireIsLaidPieceByPiece) {
  // From a pin at (10, 20) right to (20, 20), then down to (20, 30).
  Element(10, 20, 3, 1, 0, raster::kCellConnectionPoint);
  Point(10, 20);
  Point(20, 20);
  Point(20, 30);
  EXPECT_EQ(Word(2, 12, 20), 0u) << "nothing reaches the raster before the commit";
  WireCommit(10, 20, 20, 30);
  for (int32_t c = 10; c < 20; ++c) EXPECT_EQ(Word(2, c, 20), 2u) << c;
  for (int32_t r = 20; r < 30; ++r) EXPECT_EQ(Word(2, 20, r) & 1u, 1u) << r;
  int32_t column = 10, row = 20;
  EXPECT_EQ(raster::RasterFollowLine(&column, &row, 2), 1);
  EXPECT_EQ(column, 20);
  EXPECT_EQ(row, 30);
  EXPECT_EQ(logical::LogicalPage().changed, logical::kLogicalPageChanged);
}

TEST_F(WireConnection, AFreeEndGetsAPageConnectorTurnedTowardsTheLastPiece) {
  struct Case {
    const char* what;
    int32_t fromColumn, fromRow, toColumn, toRow;
    int32_t rotation;
  };
  const Case cases[] = {{"arriving downwards", 10, 10, 10, 15, 0},
                        {"arriving upwards", 10, 15, 10, 10, 2},
                        {"arriving to the right", 10, 10, 15, 10, 1},
                        {"arriving to the left", 15, 10, 10, 10, 3}};
  int32_t number = 0;
  for (const Case& c : cases) {
    logical::ClearLogicalPage();
    raster::RasterWorkLine().count = 0;
    Point(c.fromColumn, c.fromRow);
    Point(c.toColumn, c.toRow);
    Set(2, c.toColumn, c.toRow, 0x7FFE0000u | 2u);
    WireCommand().freeEnd = 1;
    WirePageConnectorPlace(c.toColumn, c.toRow);
    const uint32_t flags = Word(1, c.toColumn, c.toRow);
    EXPECT_EQ((flags >> 18) & 3u, static_cast<uint32_t>(c.rotation)) << c.what;
    EXPECT_EQ(flags & (1u | 0x20000u), 1u | 0x20000u) << c.what;
    const uint32_t content = Word(3, c.toColumn, c.toRow);
    EXPECT_EQ((content >> 1) & 0xFFu, static_cast<uint32_t>(logical::kKindPageConnector)) << c.what;
    EXPECT_EQ(content >> 9, static_cast<uint32_t>(++number)) << c.what << ": the next free number";
    EXPECT_EQ(Word(2, c.toColumn, c.toRow), 2u) << c.what << ": only the links stay";
  }
  logical::ClearLogicalPage();
  WireCommand().freeEnd = 0;
  WirePageConnectorPlace(10, 10);
  EXPECT_EQ(Word(1, 10, 10) & 1u, 0u) << "an end that is not free gets no connector";
}

TEST_F(WireConnection, TheSingleLinkBetweenTwoNeighbouringPinsIsDeletedAtAPin) {
  // Two pins side by side joined by one link, and a third pin whose link runs into a
  // plain cell: only the first is a pin-to-pin wire.
  Element(10, 20, 3, 1, 0, raster::kCellConnectionPoint);
  Element(11, 20, 4, 1, 0, raster::kCellConnectionPoint);
  Or(2, 10, 20, 2);
  WireDeleteAt(10, 20, 50.0, 5.0 * (49 - 20));
  EXPECT_EQ(Word(2, 10, 20) & 2u, 0u) << "the link between the pins is gone";
  EXPECT_EQ(Word(1, 11, 20) & raster::kCellConnectionPoint, static_cast<uint32_t>(raster::kCellConnectionPoint))
      << "the pins stay";

  Element(20, 20, 5, 1, 0, raster::kCellConnectionPoint);
  Or(2, 20, 20, 2 | raster::kLinkBusWire);
  Element(21, 20, 6, 1, 0, raster::kCellConnectionPoint);
  EXPECT_FALSE(PinToPinLinkDelete(20, 20, 100.0, 5.0 * (49 - 20))) << "a link with a style bit";
  EXPECT_EQ(Word(2, 20, 20) & 2u, 2u);

  Element(30, 20, 7, 1, 0, raster::kCellConnectionPoint);
  EXPECT_FALSE(PinToPinLinkDelete(30, 20, 150.0, 5.0 * (49 - 20))) << "a pin without link";
  EXPECT_EQ(raster::RasterWorkLine().count, 0);
}

class WireConnectionOnBase : public RasterBaseTest {
 protected:
  void SetUp() override {
    RasterBaseTest::SetUp();
    WireCommand() = WireCommandState{};
    WireCommand().cableMode = 0;
    NumberMapReset(FieldRecords().numberMap);
    raster::RasterWorkLine().count = 0;
    kept_ = ModuleHost()->MouseModeBits;
  }
  void TearDown() override {
    ModuleHost()->MouseModeBits = kept_;
    RasterBaseTest::TearDown();
  }
  int32_t kept_ = 0;
};

TEST_F(WireConnectionOnBase, TheLineEndCommitsTheWireWithAConnectorAtItsLastPoint) {
  ModuleHost()->MouseModeBits &= ~1;
  EXPECT_FALSE(WireFinishOffered()) << "without the floating menu the finish is not offered";
  ModuleHost()->MouseModeBits |= 1;
  EXPECT_TRUE(WireFinishOffered());

  // From a pin at (10, 20) down to a bend at (10, 25); the last click was refused on
  // (10, 40), which must not become the end.
  Element(10, 20, 3, 1, 0, raster::kCellConnectionPoint);
  raster::RasterWorkPolyline& line = raster::RasterWorkLine();
  line.count = 2;
  line.x[0] = 50, line.y[0] = 5.0 * (49 - 20);
  line.x[1] = 50, line.y[1] = 5.0 * (49 - 25);
  WireCommand().startColumn = 10, WireCommand().startRow = 20;
  WireCommand().endColumn = 10, WireCommand().endRow = 40;
  WireFinish();
  for (int32_t r = 20; r < 25; ++r) EXPECT_EQ(Word(2, 10, r) & 1u, 1u) << r;
  EXPECT_EQ(Word(1, 10, 25) & 1u, 1u) << "the connector at the last point";
  EXPECT_EQ((Word(3, 10, 25) >> 1) & 0xFFu, static_cast<uint32_t>(logical::kKindPageConnector));
  EXPECT_EQ((Word(1, 10, 25) >> 18) & 3u, 0u) << "arriving downwards";
  EXPECT_EQ(Word(1, 10, 40) & 1u, 0u) << "nothing at the refused point";
  EXPECT_EQ(Word(3, 10, 40), 0u);
}

TEST_F(WireConnectionOnBase, AWireOfOnePointGetsNoConnectorAtItsStart) {
  Element(10, 20, 3, 1, 0, raster::kCellConnectionPoint);
  raster::RasterWorkPolyline& line = raster::RasterWorkLine();
  line.count = 1;
  line.x[0] = 50, line.y[0] = 5.0 * (49 - 20);
  WireCommand().startColumn = WireCommand().endColumn = 10;
  WireCommand().startRow = WireCommand().endRow = 20;
  WireFinish();
  EXPECT_EQ((Word(3, 10, 20) >> 1) & 0xFFu, 1u) << "the pin keeps its element part";
}

}  // namespace

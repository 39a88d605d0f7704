// What the element open command and the cross-reference cursor find under a cell: the
// arrow of a connector's rotation with its target, the connectors that lead nowhere
// (leave mark, column 0, connection point), bus-wire cells and their neighbours, and
// the free side of a connection point at the edges of the raster.
#include <gtest/gtest.h>

#include <cstdint>

#include "elementopen/element_open.h"
#include "raster/connections/link_jump.h"
#include "raster/connections/page_connector.h"
#include "logical/logical_page.h"
#include "stores/field_unit.h"

using namespace modulekit;

namespace {

constexpr uint32_t kOccupied = 1u << 0;
constexpr uint32_t kConnectionPoint = 1u << 16;
constexpr uint32_t kOrigin = 1u << 17;
constexpr uint32_t kStyle = 1u << 4;
constexpr uint32_t kStyleOwner = 1u << 7;

class CellTargets : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(logical::LogicalPageAllocate());
    logical::ClearLogicalPage();
    savedField_ = FieldUnit().currentField;
    FieldUnit().currentField = 3;
  }
  void TearDown() override {
    FieldUnit().currentField = savedField_;
    logical::LogicalPageFree();
  }
  static void Set(int plane, int column, int row, uint32_t value) {
    *logical::LogicalWordRef(plane, column, row) = static_cast<int32_t>(value);
  }
  static void Connector(int column, int row, int rotation, uint32_t target, uint32_t link = 0, uint32_t flags = 0) {
    Set(1, column, row, kOccupied | kOrigin | (static_cast<uint32_t>(rotation) << 18) | flags);
    Set(3, column, row, (5u << 9) | (logical::kKindPageConnector << 1));
    Set(4, column, row, target);
    Set(2, column, row, link);
  }
  static bool NoDrawnWire() { return false; }
  static bool DrawnWire() { return true; }

  int savedField_ = 0;
};

TEST_F(CellTargets, AConnectorWithATargetShowsTheArrowOfItsRotation) {
  const raster::LinkCursor arrows[4] = {raster::LinkCursor::GoDown, raster::LinkCursor::GoRight, raster::LinkCursor::GoUp, raster::LinkCursor::GoLeft};
  for (int rotation = 0; rotation < 4; ++rotation) {
    SCOPED_TRACE(rotation);
    Connector(10, 20, rotation, raster::PageConnectTargetWord(2, 7, 30, 40));
    for (const raster::RasterLinkTarget& t : {ElementOpenTargetAt(10, 20, NoDrawnWire), raster::RasterLinkTargetAt(10, 20)}) {
      EXPECT_TRUE(t.found);
      EXPECT_EQ(t.cursor, arrows[rotation]);
      EXPECT_EQ(t.field, 2);
      EXPECT_EQ(t.page, 7);
      EXPECT_EQ(t.column, 30);
      EXPECT_EQ(t.row, 40);
    }
  }
  // Field 130 keeps its high bit in the link word.
  Connector(10, 20, 1, raster::PageConnectTargetWord(130, 7, 30, 40), raster::kConnectorFieldHighBit);
  EXPECT_EQ(raster::RasterLinkTargetAt(10, 20).field, 130);
}

TEST_F(CellTargets, AConnectorThatLeadsNowhereOpensWithoutAnArrow) {
  struct Case {
    const char* what;
    uint32_t target, link, flags;
  } cases[] = {
      {"no target", 0, 0, 0},
      {"leave mark", raster::PageConnectTargetWord(2, 7, 30, 40), raster::kConnectorLeaveBit, 0},
      {"column 0", raster::PageConnectTargetWord(2, 7, 0, 40), 0, 0},
      {"page 0", raster::PageConnectTargetWord(2, 0, 30, 40), 0, 0},
      {"connection point", raster::PageConnectTargetWord(2, 7, 30, 40), 0, kConnectionPoint},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Connector(10, 20, 1, c.target, c.link, c.flags);
    const raster::RasterLinkTarget t = ElementOpenTargetAt(10, 20, NoDrawnWire);
    EXPECT_FALSE(t.found);
    EXPECT_EQ(t.cursor, raster::LinkCursor::Ok);
    EXPECT_FALSE(raster::RasterLinkTargetAt(10, 20).found);
  }
}

TEST_F(CellTargets, BusWireCellsLeadWithinTheCurrentField) {
  Set(2, 20, 10, kStyle);
  Set(4, 20, 10, raster::PageConnectTargetWord(0, 4, 12, 8));
  Set(4, 21, 10, raster::PageConnectTargetWord(0, 5, 13, 9));
  raster::RasterLinkTarget t = ElementOpenTargetAt(20, 10, NoDrawnWire);
  EXPECT_TRUE(t.found);
  EXPECT_EQ(t.cursor, raster::LinkCursor::GoLeft);
  EXPECT_EQ(t.field, 3);
  EXPECT_EQ(t.page, 4);
  t = ElementOpenTargetAt(21, 10, NoDrawnWire);
  EXPECT_EQ(t.cursor, raster::LinkCursor::GoRight);
  EXPECT_EQ(t.page, 5);

  // The raster mode's cursor also knows the owner of a vertical label and the cell below.
  Set(2, 20, 10, kStyle | kStyleOwner);
  Set(4, 20, 11, raster::PageConnectTargetWord(0, 6, 14, 10));
  EXPECT_EQ(raster::RasterLinkTargetAt(20, 10).cursor, raster::LinkCursor::GoUp);
  EXPECT_EQ(raster::RasterLinkTargetAt(20, 11).cursor, raster::LinkCursor::GoDown);
  EXPECT_EQ(raster::RasterLinkTargetAt(20, 11).page, 6);
}

TEST_F(CellTargets, AnEmptyCellIsBadUnlessADrawnWireLiesThere) {
  EXPECT_EQ(ElementOpenTargetAt(40, 25, NoDrawnWire).cursor, raster::LinkCursor::Bad);
  EXPECT_EQ(ElementOpenTargetAt(40, 25, DrawnWire).cursor, raster::LinkCursor::Ok);
  EXPECT_FALSE(ElementOpenTargetAt(40, 25, DrawnWire).found);
  // A place identifier opens.
  Set(1, 40, 25, kOccupied);
  Set(3, 40, 25, logical::kKindFieldName << 1);
  EXPECT_EQ(ElementOpenTargetAt(40, 25, NoDrawnWire).cursor, raster::LinkCursor::Ok);
}

TEST_F(CellTargets, ACableCoreMarkIsOnlyAMarkWithoutElementNumber) {
  Set(1, 5, 5, kOccupied);
  Set(3, 5, 5, logical::kKindCableMark2 << 1);
  EXPECT_EQ(raster::RasterPointIsCode252(5, 5), 1);
  Set(3, 5, 5, (logical::kKindCableMark2 << 1) | (1u << 9));
  EXPECT_EQ(raster::RasterPointIsCode252(5, 5), 0);
  Set(1, 5, 5, 0);
  Set(3, 5, 5, logical::kKindCableMark2 << 1);
  EXPECT_EQ(raster::RasterPointIsCode252(5, 5), 0);
}

TEST_F(CellTargets, AConnectionPointLeavesByItsFreeSideAndTheRasterEdgeIsFree) {
  auto occupy = [](int column, int row) { *logical::LogicalWordRef(1, column, row) |= static_cast<int32_t>(kOccupied); };
  // A pin in the top row points up: there is no cell above it.
  occupy(10, 0);
  occupy(10, 1);
  EXPECT_EQ(raster::ConnectionPointFreeSide(10, 0, 1), 2);
  // Above and below taken: left.
  occupy(30, 10);
  occupy(30, 9);
  occupy(30, 11);
  EXPECT_EQ(raster::ConnectionPointFreeSide(30, 10, 1), 3);
  // Column 79 with every neighbour inside taken: its right side beyond the raster.
  for (auto [c, r] : {std::pair{79, 20}, {79, 19}, {79, 21}, {78, 20}}) occupy(c, r);
  EXPECT_EQ(raster::ConnectionPointFreeSide(79, 20, 0), 1);
  // Row 49, the cell above taken: down is beyond the raster.
  occupy(50, 49);
  occupy(50, 48);
  EXPECT_EQ(raster::ConnectionPointFreeSide(50, 49, 1), 0);
}

}  // namespace

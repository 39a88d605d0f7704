// The raster at the border of a landed block: the links across its edges cut (bus wires
// and the kept axis of a move excepted), bus wires interrupted by its edges joined to
// the same bus wire beyond, the link class of a cell and the place-border flag.
#include "blocks/block_placement_borders.h"

#include <gtest/gtest.h>

#include "blocks/block_work.h"
#include "../../../modulelib/raster/tests/raster_fixture.h"
#include "raster/wires/bus_wires.h"
#include "stores/places.h"

using namespace modulekit;

using namespace circuit;

namespace {

constexpr uint32_t kBus = 0x10;
constexpr uint32_t kVertical = 0x80;

class BlockBorders : public RasterPageTest {
 protected:
  static uint32_t Links(int32_t c, int32_t r) { return Word(2, c, r) & 0xF; }
};

TEST_F(BlockBorders, LinksAcrossEachEdgeAreCutAndThoseInsideStay) {
  // Area columns 10-14, rows 20-24.
  struct Case {
    int32_t column, row;
    uint32_t bits;
    bool cut;
    const char* what;
  };
  const Case cases[] = {
      {12, 19, raster::kLinkDown, true, "down into the top row"},
      {12, 24, raster::kLinkDown, true, "down out of the bottom row"},
      {9, 22, raster::kLinkRight, true, "right into the left column"},
      {14, 22, raster::kLinkRight, true, "right out of the right column"},
      {9, 19, raster::kLinkDownRight, true, "diagonal into the top-left corner"},
      {9, 25, raster::kLinkUpRight, true, "diagonal into the bottom-left corner"},
      {12, 20, raster::kLinkUpRight, true, "diagonal out of the top row"},
      {12, 22, raster::kLinkDown | raster::kLinkRight, false, "inside"},
      {11, 24, raster::kLinkRight, false, "along the bottom row"},
      {5, 22, raster::kLinkRight, false, "away from the area"},
  };
  for (const Case& c : cases) Set(2, c.column, c.row, c.bits);
  CutAreaBorderLinks(0, 0, 10, 20, 14, 24, 0);
  for (const Case& c : cases) EXPECT_EQ(Links(c.column, c.row), c.cut ? 0u : c.bits) << c.what;
  EXPECT_EQ(logical::LogicalPage().changed, logical::kLogicalPageChanged);
}

TEST_F(BlockBorders, TheInsideFlagCutsEveryLinkOfTheArea) {
  Set(2, 12, 22, raster::kLinkDown | raster::kLinkRight | raster::kLinkDownRight | raster::kLinkUpRight);
  CutAreaBorderLinks(1, 0, 10, 20, 14, 24, 0);
  EXPECT_EQ(Links(12, 22), 0u);
}

TEST_F(BlockBorders, BusWiresAndTheMovedAxisKeepTheirLinks) {
  Set(2, 12, 24, raster::kLinkDown | kBus | kVertical | (3u << 8));  // vertical bus wire leaving the bottom
  Set(2, 14, 21, raster::kLinkRight | kBus | (4u << 8));             // horizontal bus wire leaving the right
  Set(2, 14, 22, raster::kLinkRight);                                // plain wire leaving the right
  Set(2, 9, 23, raster::kLinkRight);                                 // plain wire entering from the left
  Set(2, 12, 19, raster::kLinkDown);                                 // plain wire entering from above
  CutAreaBorderLinks(0, 0, 10, 20, 14, 24, kMoveHorizontal);
  EXPECT_EQ(Links(12, 24), raster::kLinkDown) << "a vertical bus wire across the bottom edge stays";
  EXPECT_EQ(Links(14, 21), raster::kLinkRight);
  EXPECT_EQ(Links(14, 22), raster::kLinkRight) << "a horizontal move keeps the row's links";
  EXPECT_EQ(Links(9, 23), raster::kLinkRight);
  EXPECT_EQ(Links(12, 19), 0u) << "but cuts the column's";
}

TEST_F(BlockBorders, AnAreaFlushWithThePageEdgeCutsNothingThere) {
  // Area columns 0-4, rows 0-4: its top row is not treated as an edge, its right and
  // bottom edges are cut.
  Set(2, 2, 0, raster::kLinkUpRight);
  Set(2, 4, 2, raster::kLinkRight);
  Set(2, 2, 4, raster::kLinkDown);
  CutAreaBorderLinks(0, 0, 0, 0, 4, 4, 0);
  EXPECT_EQ(Links(2, 0), raster::kLinkUpRight);
  EXPECT_EQ(Links(4, 2), 0u);
  EXPECT_EQ(Links(2, 4), 0u);
}

TEST_F(BlockBorders, APastedAreaKeepsTheLinksOfItsTerminalCells) {
  Set(1, 14, 22, raster::kCellStopMark);
  Set(2, 14, 22, raster::kLinkRight);
  Set(2, 14, 23, raster::kLinkRight);
  CutPastedAreaBorderLinks(10, 24, 14, 20);
  EXPECT_EQ(Links(14, 22), raster::kLinkRight);
  EXPECT_EQ(Links(14, 23), 0u);
}

TEST_F(BlockBorders, TheLinkClassOfACell) {
  Set(2, 1, 1, raster::kLinkDown);
  Set(2, 2, 1, raster::kLinkRight);
  Set(1, 3, 1, raster::kCellStopMark);
  Set(1, 4, 1, raster::kCellOccupied);
  struct Case {
    int32_t wanted, column;
    int32_t expected;
  } const cases[] = {{1, 1, 1}, {0, 2, 1}, {2, 2, 2}, {1, 3, 0}, {1, 4, 3}, {1, 5, 4}, {0, 5, 1}};
  for (const Case& c : cases) EXPECT_EQ(CellLinkClass(c.wanted, c.column, 1), c.expected) << c.wanted << "," << c.column;
}

TEST_F(BlockBorders, APlaceBorderIsSetWhereANeighbourBelongsElsewhere) {
  const uint32_t placeA = (2u << 2) | (1u << 10), placeB = 3u << 2;
  Places().count = 3;  // the field has both places
  for (int32_t c = 0; c < 6; ++c)
    for (int32_t r = 0; r < 3; ++r) Set(1, c, r, c < 3 ? placeA : placeB);
  SetCellPlaceBorder(-1, 2, 1);
  SetCellPlaceBorder(-1, 1, 1);
  SetCellPlaceBorder(201, 3, 1);  // place 2 rail 1 is 201, place 3 rail 0 is 300
  SetCellPlaceBorder(300, 3, 0);
  SetCellPlaceBorder(-1, 0, 0);   // an edge cell: the missing neighbours count as its own
  EXPECT_EQ(Word(1, 2, 1), placeA | 2u);
  EXPECT_EQ(Word(1, 1, 1), placeA);
  EXPECT_EQ(Word(1, 3, 1), placeB | 2u);
  EXPECT_EQ(Word(1, 3, 0), placeB) << "the reference names the cell's own place";
  EXPECT_EQ(Word(1, 0, 0), placeA);
  Places() = PlaceStore{};
}

TEST_F(BlockBorders, ABusWireCutByAPastedBlockIsJoinedOnBothSides) {
  // Bus wire L1 (number 0, reference 1) ran along row 10 from column 5 to 30; a block of
  // columns 12-18 landed on it with its own run of L1 and left gaps at its edges.
  const uint32_t l1 = kBus | (1u << 8);
  for (int32_t c = 5; c < 10; ++c) Set(2, c, 10, raster::kLinkRight | l1);
  Set(2, 10, 10, l1);
  for (int32_t c = 12; c <= 18; ++c) Set(2, c, 10, raster::kLinkRight | l1);
  Set(2, 21, 10, raster::kLinkRight | l1);
  for (int32_t c = 22; c < 30; ++c) Set(2, c, 10, raster::kLinkRight | l1);
  // The block's left edge cell is a wire-end mark of the bus wire.
  Set(1, 12, 10, raster::kCellOccupied);
  Set(3, 12, 10, 255u << 1);
  raster::CurrentBusWire() = 7;
  JoinBorderBusWires(12, 14, 19, 8);
  EXPECT_EQ(Word(1, 12, 10) & raster::kCellOccupied, 1u) << "the mark is occupied again after the join";
  EXPECT_EQ(Word(1, 21, 10) & raster::kCellOccupied, 0u) << "a plain bus cell stays free";
  for (int32_t c = 10; c <= 21; ++c) EXPECT_TRUE(Word(2, c, 10) & raster::kLinkRight) << "column " << c;
  EXPECT_EQ((Word(2, 11, 10) >> 8) & 0xFF, 1u);
  EXPECT_EQ((Word(2, 20, 10) >> 8) & 0xFF, 1u);
  EXPECT_EQ(raster::CurrentBusWire(), 7) << "the drawing command's bus wire is kept";
}

TEST_F(BlockBorders, AnotherBusWireBeyondTheEdgeIsNotJoined) {
  for (int32_t c = 12; c <= 18; ++c) Set(2, c, 10, raster::kLinkRight | kBus | (1u << 8));
  Set(2, 8, 10, raster::kLinkRight | kBus | (2u << 8));
  JoinBorderBusWires(12, 14, 19, 8);
  EXPECT_EQ(Links(9, 10), 0u);
  EXPECT_EQ(Links(11, 10), 0u);
}

}  // namespace

// The symbols of the logical raster: where a symbol frame does not fit, and how a placed
// frame marks its cells. The frame is the default symbol data record's (one cell around
// the reference point, a connection point above and below); the cells are the rows of
// the page counted from the top, as the raster counts them.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "logical/logical_page.h"
#include "plans/symbol_data.h"
#include "raster/wires/raster_symbols.h"
#include "raster/wires/raster_trace.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class RasterSymbols : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(logical::LogicalPageAllocate());
    logical::ClearLogicalPage();
    logical::LogicalPage().changed = logical::kLogicalPageStored;
    SymbolDataDefaults(record_);
    // Every cell of the page lies on mounting place 1, as the sample's pages do.
    for (int32_t row = 0; row < logical::kLogicalRows; ++row)
      for (int32_t column = 0; column < logical::kLogicalColumns; ++column)
        *logical::LogicalWordRef(1, column, row) = 1 << raster::kCellPlaceShift;
  }
  void TearDown() override { logical::LogicalPageFree(); }

  void Set(int32_t column, int32_t row, uint32_t bits) { *logical::LogicalWordRef(1, column, row) |= static_cast<int32_t>(bits); }
  static void Link(int32_t column, int32_t row, uint32_t bits) {
    *logical::LogicalWordRef(2, column, row) |= static_cast<int32_t>(bits);
  }
  static uint32_t Links(int32_t column, int32_t row) { return static_cast<uint32_t>(logical::LogicalWord(2, column, row)); }

  SymbolDataRecord record_{};
};

TEST_F(RasterSymbols, AFrameFitsOnlyInsideThePageOnFreeCellsOfItsOwnPlace) {
  struct Case {
    const char* what;
    int32_t column, row;
    int32_t blockColumn, blockRow;
    uint32_t block;
    int32_t reason;
  };
  const Case cases[] = {
      {"free cells", 40, 25, -1, -1, 0, 0},
      {"at the left edge the frame leaves the page", 0, 25, -1, -1, 0, 453},
      {"at the top row the frame leaves the page", 40, 0, -1, -1, 0, 453},
      {"the last cells that keep the frame inside", 78, 48, -1, -1, 0, 0},
      {"an occupied cell under the frame's corner", 40, 25, 41, 24, raster::kCellOccupied, 370},
      {"a connection point's stop mark", 40, 25, 39, 26, raster::kCellStopMark, 370},
      {"a cell of another mounting place", 40, 25, 40, 26, 2u << raster::kCellPlaceShift, 390},
      {"a flagged cell", 40, 25, 39, 25, raster::kCellFlagged, 389},
      {"an occupied cell beside the frame", 40, 25, 42, 25, raster::kCellOccupied, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    if (c.blockColumn >= 0) {
      if (c.block & raster::kCellPlaceMask) *logical::LogicalWordRef(1, c.blockColumn, c.blockRow) = static_cast<int32_t>(c.block);
      else Set(c.blockColumn, c.blockRow, c.block);
    }
    EXPECT_EQ(raster::RasterSymbolMisfit(record_, 0, c.column, c.row), c.reason) << c.what;
    TearDown();
  }
}

TEST_F(RasterSymbols, APlacedFrameMarksItsCellsItsOriginAndItsConnectionPoints) {
  raster::RasterSymbolOccupy(record_, 2056, 3, 1, 40, 25, 0);
  const uint32_t content = (3u << raster::kCellPartShift) | (2056u << raster::kCellElementShift);
  for (int32_t column = 38; column <= 42; ++column)
    for (int32_t row = 23; row <= 27; ++row) {
      SCOPED_TRACE(testing::Message() << "cell " << column << "," << row);
      const bool inside = column >= 39 && column <= 41 && row >= 24 && row <= 26;
      const uint32_t flags = static_cast<uint32_t>(logical::LogicalWord(1, column, row));
      EXPECT_EQ((flags & raster::kCellOccupied) != 0, inside);
      // The cells on the frame's border carry the outline bit.
      const uint32_t outline = (column == 40 && row == 25) ? 0u : 0x800000u;
      EXPECT_EQ(static_cast<uint32_t>(logical::LogicalWord(3, column, row)), inside ? content | outline : 0u);
      if (inside) {
        EXPECT_EQ((flags & raster::kCellRotationMask) >> raster::kCellRotationShift, 1u);
      }
      EXPECT_EQ((flags & raster::kCellOrigin) != 0, column == 40 && row == 25);
      // Rotation 1 turns the connection points to the left and right of the reference.
      EXPECT_EQ((flags & raster::kCellStopMark) != 0, row == 25 && (column == 39 || column == 41));
      EXPECT_EQ(flags & raster::kCellPlaceMask, 1u << raster::kCellPlaceShift);
    }
  EXPECT_EQ(logical::LogicalPage().changed, logical::kLogicalPageChanged);
  // The marked frame is occupied for the next symbol.
  EXPECT_EQ(raster::RasterSymbolMisfit(record_, 0, 41, 25), 370);
}

// The symbol at (40, 25) covers columns 39-41 and rows 24-26; its pins are (40, 24)
// above and (40, 26) below the reference.
TEST_F(RasterSymbols, OnlyWiresAtItsPinsMayCrossAFramesBorder) {
  struct Case {
    const char* what;
    std::function<void()> lay;
    int32_t reason;
  };
  const Case cases[] = {
      {"a wire from above into the top pin", [] { Link(40, 23, 1); }, 0},
      {"a wire from the bottom pin downwards", [] { Link(40, 26, 1); }, 0},
      {"a wire passing below the frame", [] { for (int32_t c = 37; c < 44; ++c) Link(c, 27, 2); }, 0},
      {"a wire from above beside the pin", [] { Link(41, 23, 1); }, 385},
      {"a wire into a corner from the side", [] { Link(38, 26, 2); }, 385},
      {"a bus wire at a pin", [] { Link(40, 26, 1 | raster::kLinkBusWire); }, 455},
  };
  for (const Case& c : cases) {
    SetUp();
    c.lay();
    EXPECT_EQ(raster::RasterSymbolMisfit(record_, 0, 40, 25), c.reason) << c.what;
    TearDown();
  }
}

TEST_F(RasterSymbols, OccupyingWithClearedLinksKeepsTheLinksThatLeaveTheFrame) {
  for (int32_t c = 35; c < 45; ++c) Link(c, 25, 2);
  Set(40, 24, 1u << 1);  // a place frame line and the place bits stay with the cell
  raster::RasterSymbolOccupy(record_, 12, 0, 0, 40, 25, 1);
  for (int32_t c = 35; c < 45; ++c) EXPECT_EQ(Links(c, 25), (c == 39 || c == 40) ? 0u : 2u) << c;
  EXPECT_EQ(static_cast<uint32_t>(logical::LogicalWord(1, 40, 24)),
            (1u << raster::kCellPlaceShift) | (1u << 1) | raster::kCellOccupied | raster::kCellStopMark);
  EXPECT_EQ(static_cast<uint32_t>(logical::LogicalWord(3, 40, 24)), (12u << raster::kCellElementShift) | 0x800000u);
}

TEST_F(RasterSymbols, ARemovedSymbolsWiresAreJoinedAcrossOrRemoved) {
  // A wire down column 40 from row 20 to row 30 through the freed rectangle, and one
  // down column 39 that ended at the rectangle's top.
  for (int32_t r = 20; r < 24; ++r) Link(40, r, 1), Link(39, r, 1);
  for (int32_t r = 26; r < 30; ++r) Link(40, r, 1);
  raster::RasterAreaWiresRejoin(39, 26, 41, 24);
  for (int32_t r = 20; r < 30; ++r) EXPECT_EQ(Links(40, r), 1u) << "one straight wire, row " << r;
  for (int32_t r = 18; r < 26; ++r) EXPECT_EQ(Links(39, r), 0u) << "removed up to its free end, row " << r;
}

}  // namespace

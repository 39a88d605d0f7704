// The symbols of the logical raster: where a symbol frame does not fit, and how a placed
// frame marks its cells. The frame is the default symbol data record's (one cell around
// the reference point, a connection point above and below); the cells are the rows of
// the page counted from the top, as the raster counts them.
#include <gtest/gtest.h>

#include <cstdint>

#include "logical_page.h"
#include "plans/device_symbol_grid.h"
#include "wires/raster_symbols.h"

namespace {

class RasterSymbols : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LogicalPageAllocate());
    ClearLogicalPage();
    LogicalPage().changed = kLogicalPageStored;
    SymbolDataDefaults(record_);
    // Every cell of the page lies on mounting place 1, as the sample's pages do.
    for (int32_t row = 0; row < kLogicalRows; ++row)
      for (int32_t column = 0; column < kLogicalColumns; ++column)
        *LogicalWordRef(1, column, row) = 1 << kCellPlaceShift;
  }
  void TearDown() override { LogicalPageFree(); }

  void Set(int32_t column, int32_t row, uint32_t bits) { *LogicalWordRef(1, column, row) |= static_cast<int32_t>(bits); }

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
      {"an occupied cell under the frame's corner", 40, 25, 41, 24, kCellOccupied, 370},
      {"a connection point's stop mark", 40, 25, 39, 26, kCellStopMark, 370},
      {"a cell of another mounting place", 40, 25, 40, 26, 2u << kCellPlaceShift, 390},
      {"a flagged cell", 40, 25, 39, 25, kCellFlagged, 389},
      {"an occupied cell beside the frame", 40, 25, 42, 25, kCellOccupied, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    if (c.blockColumn >= 0) {
      if (c.block & kCellPlaceMask) *LogicalWordRef(1, c.blockColumn, c.blockRow) = static_cast<int32_t>(c.block);
      else Set(c.blockColumn, c.blockRow, c.block);
    }
    EXPECT_EQ(RasterSymbolMisfit(record_, 0, c.column, c.row), c.reason) << c.what;
    TearDown();
  }
}

TEST_F(RasterSymbols, APlacedFrameMarksItsCellsItsOriginAndItsConnectionPoints) {
  MarkSymbolFrameCells(record_, 2056, 3, 1, 40, 25);
  const uint32_t content = (3u << kCellPartShift) | (2056u << kCellElementShift);
  for (int32_t column = 38; column <= 42; ++column)
    for (int32_t row = 23; row <= 27; ++row) {
      SCOPED_TRACE(testing::Message() << "cell " << column << "," << row);
      const bool inside = column >= 39 && column <= 41 && row >= 24 && row <= 26;
      const uint32_t flags = static_cast<uint32_t>(LogicalWord(1, column, row));
      EXPECT_EQ((flags & kCellOccupied) != 0, inside);
      EXPECT_EQ(static_cast<uint32_t>(LogicalWord(3, column, row)), inside ? content : 0u);
      if (inside) {
        EXPECT_EQ((flags & kCellRotationMask) >> kCellRotationShift, 1u);
      }
      EXPECT_EQ((flags & kCellOrigin) != 0, column == 40 && row == 25);
      // Rotation 1 turns the connection points to the left and right of the reference.
      EXPECT_EQ((flags & kCellStopMark) != 0, row == 25 && (column == 39 || column == 41));
      EXPECT_EQ(flags & kCellPlaceMask, 1u << kCellPlaceShift);
    }
  EXPECT_EQ(LogicalPage().changed, kLogicalPageChanged);
  // The marked frame is occupied for the next symbol.
  EXPECT_EQ(RasterSymbolMisfit(record_, 0, 41, 25), 370);
}

}  // namespace

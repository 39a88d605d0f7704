// The stretch move's raster: the block's cells moved along its row or column, the wires
// that met it carried through the cells between so that its connections stay, and the
// target the picked point gives.
#include <gtest/gtest.h>

#include <string>

#include "../../../modulelib/logical/tests/draw_recorder.h"
#include "blocks/block_placement_borders.h"
#include "blocks/block_placement_routines.h"
#include "blocks/block_stretch.h"
#include "blocks/block_work.h"
#include "frame/frame_utils.h"
#include "logical/logical_page.h"

using namespace modulekit;

using namespace circuit;

namespace {

class BlockStretchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(logical::LogicalPageAllocate());
    logical::ClearLogicalPage();
  }
  void TearDown() override {
    CurrentBlockSelection() = BlockSelection{};
    BlockWorkFree();
    logical::LogicalPageFree();
  }
  // A wire along row `row` from column c1 to c2 (the links right of c1 .. c2 - 1).
  static void RowWire(int32_t row, int32_t c1, int32_t c2, int32_t busWire = 0) {
    const int32_t bus = busWire ? raster::kLinkRunOn | (busWire << 8) : 0;
    for (int32_t c = c1; c < c2; ++c) *logical::LogicalWordRef(2, c, row) |= raster::kLinkRight | bus;
  }
  static void ColumnWire(int32_t column, int32_t r1, int32_t r2) {
    for (int32_t r = r1; r < r2; ++r) *logical::LogicalWordRef(2, column, r) |= raster::kLinkDown;
  }
  // Columns 8..34 of a row: '-' a cell linking right, '*' the block's marked cell.
  static std::string Row(int32_t row) {
    std::string s;
    for (int32_t c = 8; c <= 34; ++c) {
      const bool marked = logical::LogicalWord(3, c, row) == 77;
      s += marked ? '*' : (logical::LogicalWord(2, c, row) & raster::kLinkRight) ? '-' : '.';
    }
    return s;
  }
  static std::string Column(int32_t column) {
    std::string s;
    for (int32_t r = 2; r <= 24; ++r) {
      const bool marked = logical::LogicalWord(3, column, r) == 77;
      s += marked ? '*' : (logical::LogicalWord(2, column, r) & raster::kLinkDown) ? '|' : '.';
    }
    return s;
  }
};

TEST_F(BlockStretchTest, WiresAlongTheRowFollowTheBlockBothWays) {
  // The wire runs from column 10 to 30 through the block of columns 18-22.
  RowWire(10, 10, 30, 3);
  *logical::LogicalWordRef(3, 20, 10) = 77;
  // The vacated cells take the mounting place of the cell beyond them: the page left of
  // the block is place 7, rail 3.
  constexpr int32_t kPlace = (7 << 2) | (3 << 10);
  for (int32_t r = 0; r < logical::kLogicalRows; ++r)
    for (int32_t c = 0; c < 18; ++c) *logical::LogicalWordRef(1, c, r) = kPlace;
  EXPECT_EQ(Row(10), "..----------*---------.....");
  MoveBlockCells(kMoveHorizontal, 22, 12, 26, 8, 18, 8, 22, 12);
  EXPECT_EQ(Row(10), "..--------------*-----.....");
  EXPECT_EQ(logical::LogicalWord(2, 19, 10) & (raster::kLinkRunOn | raster::kLinkData), raster::kLinkRunOn | 3 << 8)
      << "a stretched bus wire keeps its number";
  EXPECT_EQ(logical::LogicalWord(1, 18, 10), kPlace);
  MoveBlockCells(kMoveHorizontal, 15, 12, 19, 8, 22, 8, 26, 12);
  EXPECT_EQ(Row(10), "..-------*------------.....");
}

TEST_F(BlockStretchTest, AMoveFurtherThanTheBlockIsWideLinksTheCellsBetweenToo) {
  RowWire(10, 10, 23, 3);
  *logical::LogicalWordRef(3, 20, 10) = 77;
  MoveBlockCells(kMoveHorizontal, 26, 12, 30, 8, 18, 8, 22, 12);
  EXPECT_EQ(Row(10), "..------------------*-.....") << "the bus link leaving the block is dropped";
}

TEST_F(BlockStretchTest, WiresDownTheColumnFollowTheBlock) {
  ColumnWire(40, 4, 20);
  *logical::LogicalWordRef(3, 40, 12) = 77;
  EXPECT_EQ(Column(40), "..||||||||*|||||||.....");
  MoveBlockCells(kMoveVertical, 38, 17, 42, 14, 38, 10, 42, 13);
  EXPECT_EQ(Column(40), "..||||||||||||*|||.....");
  MoveBlockCells(kMoveVertical, 38, 9, 42, 6, 38, 14, 42, 17);
  EXPECT_EQ(Column(40), "..||||*|||||||||||.....");
}

TEST_F(BlockStretchTest, TargetStaysOnTheRowOrColumnAndOnThePage) {
  BlockSelection& s = CurrentBlockSelection();
  s.firstColumn = 18, s.firstRow = 8, s.lastColumn = 22, s.lastRow = 12;
  s.lastColumnIndex = 4, s.lastRowIndex = 4;
  struct Case {
    int32_t column, row, left, bottom;
  };
  const Case cases[] = {
      {30, 14, 30, 12},  // mostly sideways: along the row
      {20, 30, 18, 30},  // mostly down: along the column
      {79, 12, 75, 12},  // the block stays on the page
      {18, 1, 18, 4},
  };
  for (const Case& c : cases) {
    int32_t left = 0, bottom = 0;
    StretchTargetCell(c.column, c.row, &left, &bottom);
    EXPECT_EQ(left, c.left) << c.column << "," << c.row;
    EXPECT_EQ(bottom, c.bottom) << c.column << "," << c.row;
  }
}

// The stretch erases the pictures of the source and target cells before they move and
// draws them again after: only the cells of the two places are drawn, not the page's.
TEST_F(BlockStretchTest, TheCellPicturesOfBothPlacesAloneAreDrawn) {
  RowWire(10, 0, 79);
  ColumnWire(60, 0, 49);
  ASSERT_TRUE(BlockPlanesAllocate(BlockWork().planes));
  const logical::LogicalOutputOps kept = logical::LogicalOutput();
  DrawRecorderInstall();
  SelectionPlanesSnapshot(0, 18, 8, 22, 12, 26, 8, 30, 12);
  logical::LogicalOutput() = kept;
  ASSERT_FALSE(Drawn().empty()) << "the wire through the two places is drawn";
  for (const DrawnItem& item : Drawn())
    for (size_t i = 0; i + 1 < item.points.size(); i += 2) {
      double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      GridCellToPoint(18, 12, &x1, &y1);
      GridCellToPoint(30, 8, &x2, &y2);
      EXPECT_GE(item.points[i], x1 - 0.01) << item.op;
      EXPECT_LE(item.points[i], x2 + 5.01) << item.op;
    }
  EXPECT_EQ(logical::LogicalWord(2, 60, 20) & raster::kLinkDown, raster::kLinkDown) << "the page's own planes are back";
}

}  // namespace

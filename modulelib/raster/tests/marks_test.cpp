// The mark list: records kept in order with their pages, the rectangle marks drawn
// again on their own page only, the highlight of cell marks (a bus-wire run needs both
// of its ends) and the clearing that Shift keeps from happening.
#include "raster/wires/marks.h"

#include <gtest/gtest.h>

#include <vector>

#include "raster_fixture.h"
#include "stores/project_state.h"
#include "win32_automation.h"
#include "win32_user_windows.h"

namespace {

class MarkList : public RasterPageTest {
 protected:
  void SetUp() override {
    RasterPageTest::SetUp();
    ClearMarkList();
    fills_ = 0;
    LogicalOutput().fillLine = [](int32_t) { ++fills_; };
    CurrentFieldState().pageNumber = 2;
  }
  void TearDown() override {
    LogicalOutput().fillLine = nullptr;
    ClearMarkList();
    RasterPageTest::TearDown();
  }
  static int fills_;
};
int MarkList::fills_ = 0;

TEST_F(MarkList, MarksComeBackInOrderWithTheirPagesAndRectangles) {
  const MarkRectangle r{1, 1.5, 2.5, 3.5, 4.5};
  AddMark(1, 3, 10, 11, &r);
  AddMarkAtRaster(4, 20, 21);
  ASSERT_EQ(MarkListRewind(), 2);
  int32_t kind = 0, page = 0, column = 0, row = 0;
  MarkRectangle got{};
  ASSERT_EQ(NextMark(&kind, &page, &column, &row, &got), 1);
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(page, 3);
  EXPECT_EQ(column, 10);
  EXPECT_EQ(row, 11);
  EXPECT_EQ(+got.brush, 1);
  const double y2 = got.y2;
  EXPECT_DOUBLE_EQ(y2, 4.5);
  ASSERT_EQ(NextMark(&kind, &page, &column, &row, &got), 1);
  EXPECT_EQ(kind, 4);
  EXPECT_EQ(page, 2) << "the current page";
  const double x1 = got.x1;
  EXPECT_DOUBLE_EQ(x1, 0) << "no rectangle";
  EXPECT_EQ(NextMark(&kind, &page, &column, &row, &got), 0);
  EXPECT_EQ(kind, 0);
}

TEST_F(MarkList, RectangleMarksAreDrawnAgainOnlyOnTheirPage) {
  DrawMarkLine(10, 10, 12, 10, -2.5, -2.5, 2.5, 2.5, 1, 0, 0);
  EXPECT_EQ(fills_, 1);
  EXPECT_EQ(MarkListRewind(), 0) << "record 0 adds no mark";
  DrawMarkLine(10, 10, 12, 10, -2.5, -2.5, 2.5, 2.5, 1, 0, 1);
  ASSERT_EQ(MarkListRewind(), 1);
  fills_ = 0;
  RedrawRectangleMarks();
  EXPECT_EQ(fills_, 1);
  CurrentFieldState().pageNumber = 3;
  fills_ = 0;
  RedrawRectangleMarks();
  EXPECT_EQ(fills_, 0) << "a mark of page 2 while page 3 is current";
  CurrentFieldState().pageNumber = 2;
  RedrawRectangleMarks();
  EXPECT_EQ(fills_, 1);
}

TEST_F(MarkList, ABusWireRunIsHighlightedOnlyAfterItsSecondEnd) {
  for (int32_t c = 10; c < 20; ++c) Or(2, c, 5, 2 | 0x10 | (1u << 8));
  AddMarkAtRaster(8, 10, 5);
  HighlightMarks(1);
  EXPECT_TRUE(RecordedLines().empty()) << "a first end without a second";
  ClearMarkList();
  AddMarkAtRaster(9, 20, 5);
  AddMarkAtRaster(8, 10, 5);
  HighlightMarks(1);
  ASSERT_EQ(RecordedLines().size(), 1u);
  EXPECT_DOUBLE_EQ(RecordedLines()[0].x1, 50);
  EXPECT_DOUBLE_EQ(RecordedLines()[0].x2, 100);
}

TEST_F(MarkList, HoldingShiftKeepsTheMarksUnlessForced) {
  AddMarkAtRaster(4, 1, 1);
  AutomationSetKeyState(VK_SHIFT, TRUE);
  ClearMarksAndRedraw(0);
  EXPECT_EQ(MarkListRewind(), 1);
  AutomationSetKeyState(VK_SHIFT, FALSE);
  ClearMarksAndRedraw(0);
  EXPECT_EQ(MarkListRewind(), 0);
  AddMarkAtRaster(4, 1, 1);
  HighlightMarks(0);
  EXPECT_EQ(MarkListRewind(), 0) << "switched off: emptied";
}

}  // namespace

// The multi-selection of a device's parts: a SHIFT run numbers its parts in the order it
// walks and skips parts that are placed or hold no symbol; CONTROL adds a part; a plain
// click starts afresh; ranks count the selected parts in order.
#include "devices/part_selection.h"

#include <gtest/gtest.h>

namespace {

// Part 3 is placed, part 6 holds no symbol.
bool Selectable(int32_t slot) { return slot != 3 && slot != 6; }

TEST(PartSelection, AShiftRunIsNumberedInTheOrderItWalksAndSkipsWhatCannotBePlaced) {
  PartSelectionClear();
  PartSelectionUpdate(false, false, 5, -1, 10, Selectable);
  PartSelectionUpdate(true, false, 2, 5, 10, Selectable);
  // 5 by a plain click, then the run from 5 down to 2 numbers 5 again, 4 and 2.
  EXPECT_EQ(PartSelectionMax(), 3);
  EXPECT_EQ(PartSelectionRank(5), 1);
  EXPECT_EQ(PartSelectionRank(4), 2);
  EXPECT_EQ(PartSelectionRank(2), 3);
  EXPECT_EQ(PartSelectionRank(3), 0);
  EXPECT_EQ(PartSelectionRowOfRank(1), 5);
  EXPECT_EQ(PartSelectionRowOfRank(3), 2);
  EXPECT_EQ(PartSelectionRowOfRank(4), -1);
}

TEST(PartSelection, ControlAddsAPartAndAPlainClickStartsAfresh) {
  PartSelectionClear();
  PartSelectionUpdate(false, false, 1, -1, 10, Selectable);
  PartSelectionUpdate(false, true, 7, 1, 10, Selectable);
  PartSelectionUpdate(false, true, 6, 7, 10, Selectable);  // no symbol: ignored
  EXPECT_EQ(PartSelectionMax(), 2);
  EXPECT_EQ(PartSelectionRowOfRank(2), 7);
  PartSelectionDrop(1);
  EXPECT_EQ(PartSelectionRank(7), 1);
  PartSelectionUpdate(false, false, 8, 7, 10, Selectable);
  EXPECT_EQ(PartSelectionMax(), 1);
  EXPECT_EQ(PartSelectionRank(8), 1);
  PartSelectionUpdate(false, false, 12, 8, 10, Selectable);  // outside the list
  EXPECT_EQ(PartSelectionRank(8), 1);
}

}  // namespace

// The strip editors' edits on one strip's working record, as the dialogs call them with
// the rows of their terminal list: targets of the exchange, new types and replacements of
// the type change, and the renumbering's empty slots, each with the rows it refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "strips/edits/strip_edits.h"
#include "strips/model/strip_plans.h"

using namespace modulelib;

namespace {

void Fill(ConnectionPointTable& table, int count) {
  table.count = static_cast<int16_t>(count);
  for (int i = 0; i < count; ++i) {
    table.entries[i].inUse = 1;
    table.entries[i].typeCode = 2;
  }
}

StripRowSelection Rows(std::initializer_list<int> rows) {
  StripRowSelection selected;
  for (int row : rows) selected.row[row] = 1;
  return selected;
}

class StripEditsTest : public ::testing::Test {
 protected:
  void TearDown() override { StripEditorFree(); }
};

TEST_F(StripEditsTest, ExchangeTargetsGoToTheChosenRowsAndKeepOnlyFixedPositions) {
  ASSERT_TRUE(StripEditorAllocate(StripEditorKind::Exchange));
  StripExchangeRecord& r = StripEditor().exchange[0];
  Fill(r.table, 4);
  r.loadedCount = 4;
  r.table.entries[1].inUse = 0;         // a free slot takes no target
  r.table.entries[2].positionLock = 1;  // a fixed terminal
  const StripRowSelection selected = Rows({1, 2});
  ExchangeTargetsSet(r, &selected, 3, true);
  EXPECT_EQ(+r.targetStrip[0], 0);
  EXPECT_EQ(+r.targetStrip[1], 0);
  EXPECT_EQ(+r.targetStrip[2], 3);
  EXPECT_EQ(+r.keepPosition[2], 1);

  ExchangeTargetsSet(r, nullptr, 5, false);
  EXPECT_EQ(+r.targetStrip[0], 5);
  EXPECT_EQ(+r.targetStrip[3], 5);
  EXPECT_EQ(+r.keepPosition[2], 0);

  EXPECT_FALSE(ExchangeSelectedTargetsClear(r, Rows({1})));
  EXPECT_TRUE(ExchangeSelectedTargetsClear(r, Rows({0})));
  EXPECT_EQ(+r.targetStrip[0], 0);
  EXPECT_EQ(+r.targetStrip[3], 5);
  ExchangeTargetsClear(r);
  EXPECT_EQ(+r.targetStrip[3], 0);
}

TEST_F(StripEditsTest, ANewTypeEqualToTheTerminalsOwnIsNoChange) {
  ASSERT_TRUE(StripEditorAllocate(StripEditorKind::TypeChange));
  StripTypeChangeRecord& r = StripEditor().typeChange[0];
  Fill(r.table, 3);
  r.table.entries[1].typeCode = 5;
  EXPECT_FALSE(TypeChangeNewTypeSet(r, Rows({}), 3));
  EXPECT_TRUE(TypeChangeNewTypeSet(r, Rows({0, 1}), 3));
  EXPECT_EQ(+r.newType[0], 5);
  EXPECT_EQ(+r.newType[1], 0);  // type index 3 is its code 5 already
  EXPECT_NE(r.state[0] & kTypeRepaint, 0);
  EXPECT_TRUE(TypeChangeNewTypesClear(r, Rows({0})));
  EXPECT_EQ(+r.newType[0], 0);

  TypeReplacementSet(r, 4, 4);
  EXPECT_EQ(+r.replacementType[4], 0);
  EXPECT_FALSE(TypeReplacementClear(r, 4));
  TypeReplacementSet(r, 4, 7);
  EXPECT_EQ(+r.replacementType[4], 9);
  EXPECT_FALSE(TypeReplacementClear(r, 30));
  EXPECT_TRUE(TypeReplacementClear(r, 4));

  r.table.count = 0;
  EXPECT_FALSE(TypeChangeAllNewTypesClear(r));
}

TEST_F(StripEditsTest, EmptySlotEditsRefuseTerminalsAndBridgedRows) {
  ASSERT_TRUE(StripEditorAllocate(StripEditorKind::Renumbering));
  StripRenumberRecord& r = StripEditor().renumber[0];
  Fill(r.table, 4);
  for (int i = 0; i < 4; ++i) r.newPosition[i] = static_cast<int16_t>(i + 1);
  r.loadedCount = 4;
  r.table.entries[2].sub[0].sideA = 7;  // slots 2 and 3 bridged
  r.table.entries[3].sub[0].sideA = 7;
  int16_t reselect[kStripSlots];

  int refused = 0;
  EXPECT_EQ(EmptySlotsInsertBefore(r, Rows({0, 3}), reselect, &refused), 1);
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(+r.table.count, 5);
  EXPECT_EQ(reselect[0], 0);
  EXPECT_EQ(reselect[1], -1);

  // Slot 0 is the empty one now; the terminal beside it is refused.
  refused = 0;
  EXPECT_EQ(EmptySlotsRemove(r, Rows({0, 1}), reselect, &refused), 1);
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(+r.table.count, 4);

  EXPECT_FALSE(EmptySlotsInsertAtSelection(r, Rows({3}), 2, reselect));
  EXPECT_TRUE(EmptySlotsInsertAtSelection(r, Rows({3, 1}), 2, reselect));
  EXPECT_EQ(+r.table.count, 6);
  EXPECT_EQ(reselect[0], 1);
  EXPECT_EQ(reselect[1], 2);

  // The double-click acts on the first selected row; a bridged terminal alone is refused.
  refused = 0;
  EXPECT_TRUE(EmptySlotToggle(r, Rows({5, 0}), &refused));
  EXPECT_EQ(refused, 0);
  EXPECT_EQ(+r.table.count, 7);
  refused = 0;
  EXPECT_FALSE(EmptySlotToggle(r, Rows({6}), &refused));
  EXPECT_EQ(refused, 1);
}

}  // namespace

// The strip editors' plans on their working records: where moved terminals land and
// which moves break a jumper, a rail run or a kept position; which new types split a
// group; the slot edits of the renumbering editor; the counts of the question.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cp1250.h"
#include "win32_automation.h"
#include "strips/model/strip_apply.h"
#include "strips/model/strip_entry_fields.h"
#include "strips/model/strip_plans.h"
#include "strips/drawing/strip_rows.h"
#include "strips/edits/strip_slots.h"

using namespace modulelib;

namespace {

int Beeps() {
  int n = 0;
  for (int i = AutomationLogFind(AUTOMATION_BEEP, "", 0); i >= 0; i = AutomationLogFind(AUTOMATION_BEEP, "", i + 1)) ++n;
  return n;
}

void Fill(ConnectionPointTable& table, int count) {
  table.count = static_cast<int16_t>(count);
  for (int i = 0; i < count; ++i) {
    table.entries[i].inUse = 1;
    table.entries[i].typeCode = 2;
  }
}

class ExchangePlanTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(StripEditorAllocate(StripEditorKind::Exchange)); }
  void TearDown() override { StripEditorFree(); }
  static StripExchangeRecord& R(int strip) { return StripEditor().exchange[strip - 1]; }
  static void Strip(int strip, int count) {
    Fill(R(strip).table, count);
    R(strip).loadedCount = count;
  }
  static void Fixed(int strip, int slot) {
    R(strip).table.entries[slot].positionLock = 1;
    R(strip).keepPosition[slot] = 1;
  }
};

TEST_F(ExchangePlanTest, AKeptPositionBeyondTheTargetsEndGrowsItAndFreeTerminalsTakeTheFirstFreeSlot) {
  Strip(1, 6);
  Strip(2, 3);
  R(2).table.entries[1].inUse = 0;  // a free slot
  R(1).targetStrip[4] = 2;
  Fixed(1, 4);
  R(1).targetStrip[0] = 2;
  R(1).targetStrip[2] = 1;  // its own strip: stays
  EXPECT_FALSE(PlanStripExchange());
  EXPECT_EQ(+R(2).table.count, 5);
  EXPECT_EQ(+R(2).table.entries[3].inUse, 0);
  EXPECT_EQ(+R(1).targetSlot[4], 5);
  EXPECT_EQ(+R(2).arrivalStrip[4], 1);
  EXPECT_EQ(+R(2).arrivalSlot[4], 5);
  EXPECT_EQ(+R(1).targetSlot[0], 2);
  EXPECT_EQ(+R(2).arrivalSlot[1], 1);
  EXPECT_EQ(+R(1).targetStrip[2], 0);
  EXPECT_EQ(+R(1).moveState, 1);
  EXPECT_EQ(+R(2).receives, 1);
  EXPECT_EQ(+R(1).pending, 1);

  // Clearing the targets takes the added slots away again.
  std::memset(R(1).targetStrip, 0, sizeof R(1).targetStrip);
  PlanStripExchange();
  EXPECT_EQ(+R(2).table.count, 3);
  EXPECT_EQ(+R(1).pending, 0);
}

TEST_F(ExchangePlanTest, TwoKeptTerminalsOnOneSlotAndAFullTargetAreConflicts) {
  Strip(1, 3);
  Strip(2, 3);
  Strip(3, 0);
  R(1).targetStrip[2] = 3;
  Fixed(1, 2);
  R(2).targetStrip[2] = 3;
  Fixed(2, 2);
  AutomationReset();
  EXPECT_TRUE(PlanStripExchange());
  EXPECT_EQ(+R(1).slotConflict[2], 0);
  EXPECT_EQ(+R(2).slotConflict[2], 1);
  EXPECT_EQ(Beeps(), 1);

  // A stay-put terminal of the target with a movable lock is pushed to another slot.
  Strip(4, 3);
  R(4).table.entries[2].positionLock = -1;
  R(2).targetStrip[2] = 4;
  PlanStripExchange();
  EXPECT_EQ(+R(2).slotConflict[2], 0);
  EXPECT_EQ(+R(2).targetSlot[2], 3);
  EXPECT_EQ(+R(4).targetStrip[2], 4);
  EXPECT_EQ(+R(4).targetSlot[2], 4);
  EXPECT_EQ(+R(4).moveState, 2);

  std::memset(R(1).targetStrip, 0, sizeof R(1).targetStrip);
  std::memset(R(2).targetStrip, 0, sizeof R(2).targetStrip);
  Strip(5, kStripSlots);
  R(1).targetStrip[0] = 5;
  EXPECT_TRUE(PlanStripExchange());
  EXPECT_EQ(+R(1).conflict[0], 1);
  EXPECT_EQ(+R(1).targetSlot[0], 0);
  EXPECT_EQ(+R(5).table.count, kStripSlots);
}

TEST_F(ExchangePlanTest, TheRowsMarkTargetsArrivalsConflictsAndKeptPositions) {
  Strip(1, 3);
  Strip(2, 3);
  Strip(3, 0);
  R(1).targetStrip[2] = 3;
  Fixed(1, 2);
  R(2).targetStrip[2] = 3;
  Fixed(2, 2);
  PlanStripExchange();
  StripEditor().currentStrip = 1;
  const StripRow conflicting = ExchangeTerminalRow(2, false, false);
  EXPECT_EQ(conflicting.cells[7].glyph.x, 425) << "in conflict";
  EXPECT_EQ(conflicting.cells[7].endGlyph.x, 359);
  EXPECT_EQ(conflicting.cells[8].glyph.x, 333) << "a fixed terminal's kept position";
  EXPECT_EQ(conflicting.cells[8].overGlyph.x, -1) << "kept";
  EXPECT_EQ(conflicting.cells[8].endGlyph.x, 359) << "kept on a taken slot";
  StripEditor().currentStrip = 0;
  EXPECT_EQ(ExchangeTerminalRow(2, false, false).cells[7].glyph.x, 250) << "another strip";
  EXPECT_EQ(ExchangeTerminalRow(2, false, false).cells[2].glyph.x, 220) << "fixed";
  EXPECT_EQ(ExchangeStripRow(2, false, false).cells[2].glyph.x, 315) << "the target strip receives";
  const StripRow empty = ExchangeTerminalRow(5, false, false);
  EXPECT_TRUE(empty.placeholder);
  EXPECT_EQ(empty.cells[0].glyph.x, 0);
}

TEST_F(ExchangePlanTest, JumpersAndRailRunsMoveTogetherOrConflict) {
  Strip(1, 6);
  Strip(2, 0);
  // Slots 0 and 1 share jumper 7 on side 2.
  R(1).table.entries[0].sub[0].sideB = 7;
  R(1).table.entries[1].sub[0].sideB = 7;
  R(1).targetStrip[0] = 2;
  PlanStripExchange();
  EXPECT_EQ(+R(1).conflict[0], 1);
  R(1).targetStrip[1] = 2;
  PlanStripExchange();
  EXPECT_EQ(+R(1).conflict[0], 0);
  EXPECT_EQ(+R(1).conflict[1], 0);

  // A rail run over slots 3-5 (side 1), closed by code 2; slot 4 passes it.
  std::memset(R(1).targetStrip, 0, sizeof R(1).targetStrip);
  R(1).table.entries[3].sub[0].value4 = 1;
  R(1).table.entries[3].sub[0].thirdSource = 1;
  R(1).table.entries[4].sub[0].thirdSource = 4;
  R(1).table.entries[5].sub[0].thirdSource = 2;
  R(1).targetStrip[3] = 2;
  R(1).targetStrip[4] = 2;
  PlanStripExchange();
  EXPECT_EQ(+R(1).conflict[3], 1);
  EXPECT_EQ(+R(1).conflict[4], 0);  // not a member
  R(1).targetStrip[5] = 2;
  PlanStripExchange();
  EXPECT_EQ(+R(1).conflict[3], 0);
  EXPECT_EQ(+R(1).conflict[5], 0);

  int rails, jumpers, third, changes;
  EXPECT_EQ(CountExchangeChanges(&rails, &jumpers, &third, &changes), 0);
  EXPECT_EQ(changes, 3);
}

class TypePlanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(StripEditorAllocate(StripEditorKind::TypeChange));
    Fill(R().table, 6);
  }
  void TearDown() override { StripEditorFree(); }
  static StripTypeChangeRecord& R() { return StripEditor().typeChange[0]; }
};

TEST_F(TypePlanTest, AJumperPairMustKeepOneTypeAndRailRunsCarryTheConflict) {
  R().table.entries[0].sub[0].sideA = 3;
  R().table.entries[1].sub[0].sideA = 3;
  R().newType[0] = 5;
  EXPECT_TRUE(PlanTypeChange());
  EXPECT_EQ(R().state[0] & kTypeConflicts, kTypeJumperConflict);
  EXPECT_EQ(R().state[0] & (kTypeStateChanged | kTypeRepaint), kTypeStateChanged | kTypeRepaint);
  EXPECT_EQ(R().state[3], 0);
  R().newType[1] = 5;
  PlanTypeChange();
  EXPECT_EQ(R().state[0] & kTypeConflicts, 0);
  EXPECT_EQ(+R().newTypesPending, 1);

  // Slots 1-4 a rail run (side 1) closed by code 2 at slot 4; slot 1's jumper conflict
  // spreads to every member, those without a new type too.
  R().newType[1] = 6;
  for (int i = 1; i <= 4; ++i) R().table.entries[i].sub[0].thirdSource = i == 4 ? 2 : 1;
  R().table.entries[1].sub[0].value4 = 2;
  R().newType[3] = 6;
  PlanTypeChange();
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(R().state[i] & kTypeRailConflict) << i;
  EXPECT_FALSE(R().state[5] & kTypeRailConflict);

  int rails, jumpers, third, changes;
  EXPECT_EQ(CountTypeChanges(&rails, &jumpers, &third, &changes), 3);
  EXPECT_EQ(rails, 2);
  EXPECT_EQ(jumpers, 2);
}

TEST_F(TypePlanTest, AReplacementIsPendingOnlyWhereATerminalWouldChange) {
  R().replacementType[0] = 2;  // type 0 (code 2) by itself
  PlanTypeChange();
  EXPECT_EQ(+R().replacementPending, 0);
  R().replacementType[0] = 4;
  PlanTypeChange();
  EXPECT_EQ(+R().replacementPending, 1);
  EXPECT_TRUE(TypeChangePending());
  int rails, jumpers, third, changes;
  EXPECT_EQ(CountTypeChanges(&rails, &jumpers, &third, &changes), 0);
  EXPECT_EQ(changes, 6);
}

class RenumberSlotsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(StripEditorAllocate(StripEditorKind::Renumbering));
    Fill(R().table, 5);
    for (int i = 0; i < 5; ++i) R().newPosition[i] = static_cast<int16_t>(i + 1);
    R().loadedCount = 5;
  }
  void TearDown() override { StripEditorFree(); }
  static StripRenumberRecord& R() { return StripEditor().renumber[0]; }
};

TEST_F(RenumberSlotsTest, EmptySlotsGoInFrontOfTerminalsButNotBetweenBridgedOnes) {
  R().table.entries[1].sub[0].thirdSource = 1;
  R().table.entries[3].sub[0].sideB = 9;
  R().table.entries[4].sub[0].sideB = 9;
  EXPECT_FALSE(EmptySlotInsert(R(), 4));
  EXPECT_TRUE(EmptySlotInsert(R(), 0));
  EXPECT_EQ(StripRailCode(R().table.entries[0], 0), 0);
  EXPECT_TRUE(EmptySlotInsert(R(), 3));  // behind the run code 1 of old slot 1
  EXPECT_EQ(StripRailCode(R().table.entries[3], 0), 4);
  EXPECT_EQ(+R().table.count, 7);
  const int16_t positions[7] = {-1, 1, 2, -1, 3, 4, 5};
  EXPECT_EQ(std::memcmp(R().newPosition, positions, sizeof positions), 0);
  EXPECT_TRUE(RenumberStripPending(R()));
  EXPECT_FALSE(EmptySlotRemove(R(), 1));
  EXPECT_TRUE(EmptySlotRemove(R(), 0));
  EXPECT_TRUE(EmptySlotRemove(R(), 2));
  EXPECT_FALSE(RenumberStripPending(R()));

  R().table.count = kStripSlots;
  EXPECT_FALSE(EmptySlotInsert(R(), 0));
}

TEST_F(RenumberSlotsTest, SelectedRowsMoveAsABlockUnlessTheDropSplitsBridgedTerminals) {
  uint8_t selected[kStripSlots] = {};
  int16_t reselect[kStripSlots];
  selected[4] = 1;
  EXPECT_TRUE(StripRowsMove(R(), 1, 4, selected, nullptr, reselect));
  const int16_t up[5] = {1, 5, 2, 3, 4};
  EXPECT_EQ(std::memcmp(R().newPosition, up, sizeof up), 0);
  EXPECT_EQ(reselect[0], 1);
  EXPECT_EQ(reselect[1], -1);

  // Rows 2 and 3 now share jumper 4 on side 1: a drop on row 2 going down is refused,
  // one row lower it is taken.
  R().table.entries[2].sub[0].sideA = 4;
  R().table.entries[3].sub[0].sideA = 4;
  std::memset(selected, 0, sizeof selected);
  selected[0] = selected[1] = 1;
  AutomationReset();
  EXPECT_FALSE(StripRowsMove(R(), 2, 0, selected, nullptr, reselect));
  EXPECT_EQ(Beeps(), 1);
  EXPECT_TRUE(StripRowsMove(R(), 3, 0, selected, nullptr, reselect));
  const int16_t down[5] = {2, 3, 1, 5, 4};
  EXPECT_EQ(std::memcmp(R().newPosition, down, sizeof down), 0);
  EXPECT_EQ(reselect[0], 2);
  EXPECT_EQ(reselect[1], 3);
  int rails, jumpers, third, changes;
  EXPECT_EQ(CountRenumberChanges(&rails, &jumpers, &third, &changes), 0);
  EXPECT_EQ(changes, 5);
}

TEST(StripChangeMarks, TheHintListsTheMarksInItsOrder) {
  EXPECT_EQ(StripChangeMarksText(0, 0, 0, 0, false), "");
  const std::string text = StripChangeMarksText(1, 1, 1, 0, false);
  EXPECT_NE(text.find(" szerkesztések..., áthelyezések..., típus cserék... történtek!"_cp.c_str()), std::string::npos)
      << text;
  EXPECT_NE(StripChangeMarksText(0, 0, 0, 0, true).find("V6.0"), std::string::npos);
}

}  // namespace

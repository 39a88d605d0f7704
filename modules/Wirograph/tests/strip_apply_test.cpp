// The strip editors' walks on a field database and its connection-points file: a moved
// terminal follows its strip and slot on every page it stands on and in both strips'
// tables, a terminal pushed off its slot by a kept one keeps its entry, renumbering and
// type changes reach the cells and the tables, each with its change mark, and what the
// shown page held unstored survives the walk.
#include <gtest/gtest.h>

#include "strip_field_fixture.h"
#include "strips/model/strip_apply.h"
#include "strips/model/strip_plans.h"
#include "strips/edits/strip_slots.h"

using namespace modulelib;

namespace {

using StripApplyTest = StripFieldTest;

TEST_F(StripApplyTest, AMovedTerminalFollowsOnEveryPageAndInBothTables) {
  StripWrite(3, 5, {1, 2});
  PageStore(1, {{{10, 10, 3, 5}}});
  PageStore(2, {{{20, 20, 3, 5}}});
  PageStore(3, {});
  ASSERT_EQ(logical::LogicalPageRead(3), -1);
  CellWordSet(kLinkPlane, 30, 30, 77);  // drawn on the shown page, not stored yet
  logical::LogicalPageMarkChanged();

  ASSERT_TRUE(StripEditorAllocate(StripEditorKind::Exchange));
  LoadStripsForExchange();
  StripEditor().exchange[2].targetStrip[4] = 7;
  PlanStripExchange();
  ASSERT_EQ(+StripEditor().exchange[2].targetSlot[4], 1);
  EXPECT_EQ(ApplyStripExchange(nullptr), 2);

  for (auto [page, column] : {std::pair{1, 10}, std::pair{2, 20}}) {
    SCOPED_TRACE(page);
    const uint32_t content = Content(page, column, column);
    EXPECT_EQ(StripOf(content), 7);
    EXPECT_EQ(Number(content), 1);
    EXPECT_EQ(content & kContentFixed, 0u) << "moved without keeping its position";
  }
  EXPECT_EQ(logical::LogicalWord(kLinkPlane, 30, 30), 0);
  EXPECT_EQ(logical::LogicalPageRead(3), -1);
  EXPECT_EQ(logical::LogicalWord(kLinkPlane, 30, 30), 77);
  const ConnectionPointTable& three = Stored(3);
  EXPECT_EQ(+three.count, 4);
  const ConnectionPointTable& seven = Stored(7);
  ASSERT_EQ(+seven.count, 1);
  EXPECT_EQ(seven.entries[0].value10, 104);
  EXPECT_EQ(Mark(3, kStripMoved), 1);
  EXPECT_EQ(Mark(7, kStripMoved), 1);
}

TEST_F(StripApplyTest, ATerminalPushedOffItsSlotByAKeptOneKeepsItsEntry) {
  StripWrite(1, 1, {1});
  StripWrite(2, 1, {2});
  PageStore(1, {{{10, 10, 1, 1}}});
  PageStore(2, {{{20, 20, 2, 1}}});
  ASSERT_TRUE(StripEditorAllocate(StripEditorKind::Exchange));
  LoadStripsForExchange();
  StripExchangeRecord* r = StripEditor().exchange.get();
  r[0].table.entries[0].positionLock = 1;
  r[0].targetStrip[0] = 2;
  r[0].keepPosition[0] = 1;
  r[1].table.entries[0].positionLock = -1;
  PlanStripExchange();
  ASSERT_EQ(+r[1].targetSlot[0], 2);
  EXPECT_EQ(ApplyStripExchange(nullptr), 2);
  const ConnectionPointTable& two = Stored(2);
  ASSERT_EQ(+two.count, 2);
  EXPECT_EQ(two.entries[0].value10, 100);
  EXPECT_EQ(two.entries[1].value10, 100);
  EXPECT_EQ(two.entries[0].positionLock, 1);
  EXPECT_EQ(two.entries[1].positionLock, -1);
  EXPECT_EQ(Number(Content(2, 20, 20)), 2) << "on its own page";
  EXPECT_EQ(StripOf(Content(1, 10, 10)), 2);
  EXPECT_NE(Content(1, 10, 10) & kContentFixed, 0u) << "kept its position";
  EXPECT_EQ(+Stored(1).count, 0);
}

TEST_F(StripApplyTest, RenumberingAndTypeChangesReachTheCellsAndTheTable) {
  StripWrite(1, 3, {1});
  PageStore(1, {{{5, 5, 1, 1}}, {{6, 5, 1, 2}}, {{7, 5, 1, 3}}});
  ASSERT_TRUE(StripEditorAllocate(StripEditorKind::Renumbering));
  LoadStripsForRenumbering();
  EXPECT_EQ(TerminalRenumberPages(nullptr), -1) << "nothing pending, no walk";
  ASSERT_TRUE(EmptySlotInsert(StripEditor().renumber[0], 0));
  EXPECT_EQ(TerminalRenumberPages(nullptr), 3);
  for (int column = 5; column <= 7; ++column) {
    const uint32_t content = Content(1, column, 5);
    EXPECT_EQ(Number(content), column - 3);
    EXPECT_NE(content & kContentPriority, 0u);
  }
  const ConnectionPointTable& one = Stored(1);
  ASSERT_EQ(+one.count, 4);
  EXPECT_EQ(+one.entries[0].inUse, 0);
  EXPECT_EQ(one.entries[1].value10, 100);
  EXPECT_EQ(+one.entries[1].positionLock, 2);
  EXPECT_EQ(Mark(1, kStripRenumbered), 1);

  StripEditorFree();
  ASSERT_TRUE(StripEditorAllocate(StripEditorKind::TypeChange));
  LoadStripsForTypeChange();
  StripTypeChangeRecord& r = StripEditor().typeChange[0];
  r.replacementType[0] = 3;
  PlanTypeChange();
  EXPECT_EQ(ApplyTypeChange(nullptr), 3);
  EXPECT_EQ((Content(1, 5, 5) & kContentType) >> kContentTypeShift, 3u);
  const ConnectionPointTable& typed = Stored(1);
  EXPECT_EQ(+typed.entries[1].typeCode, 3);
  EXPECT_EQ(+typed.entries[0].typeCode, 0) << "the empty slot has no type";
  EXPECT_EQ(Mark(1, kStripTypeChanged), 1);
}

}  // namespace

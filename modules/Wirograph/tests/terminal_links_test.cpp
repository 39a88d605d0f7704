// Short-circuit and rail links between logical terminals: which level a new link takes
// (the check tables of the short-circuit and the rail command), the link written with
// the smallest free number and its line on the link layer, the refusals that write
// nothing, the link choice dialog removing what was chosen, and the level swap.
#include "terminals/terminal_links.h"

#include <gtest/gtest.h>

#include <tuple>

#include "terminal_fixture.h"
#include "terminals/terminal_cell_words.h"

using namespace modulekit;

namespace {

using Links = TerminalPageTest;

constexpr ShortLinkEnd kFree{0, false, false}, kFreeR1{0, true, false}, kFreeR2{0, false, true};
constexpr ShortLinkEnd kOne{1, false, false}, kTwo{2, false, false}, kOneR1{1, true, false};
constexpr ShortLinkEnd kTwoR2{2, false, true}, kBoth{0, true, true};

TEST(ShortLinkCheck, TheTargetTableGivesTheLevelOrTheMessages) {
  struct Case {
    ShortLinkEnd source, target;
    int level, message, second;
  };
  const Case cases[] = {
      {kOne, kOne, 0, 0, 0},       {kTwo, kTwo, 1, 0, 0},         {kOne, kTwo, -1, 656, 0},
      {kTwo, kOne, -1, 656, 0},    {kOne, kFree, 0, 0, 0},        {kOne, kFreeR1, -1, 657, 661},
      {kTwo, kFree, 1, 0, 0},      {kTwo, kFreeR2, -1, 662, 0},   {kFree, kOne, 0, 0, 0},
      {kFreeR1, kOne, -1, 661, 657}, {kFree, kTwo, 1, 0, 0},      {kFreeR2, kTwo, -1, 662, 658},
      {kFree, kFree, 0, 0, 0},     {kFreeR1, kFree, 1, 0, 0},     {kFree, kFreeR1, 1, 0, 0},
      {kFreeR1, kFreeR2, -1, 661, 662}, {kFreeR2, kFreeR1, -1, 662, 661},
      {kFree, kBoth, -1, 353, 0},  {kFree, kOneR1, -1, 659, 0},   {kFree, kTwoR2, -1, 660, 0},
  };
  for (const Case& k : cases) {
    const LinkCheck check = ShortLinkTargetCheck(k.source, k.target, false);
    SCOPED_TRACE(testing::Message() << "source " << k.source.fixedLevel << k.source.r1Used << k.source.r2Used
                                    << " target " << k.target.fixedLevel << k.target.r1Used << k.target.r2Used);
    EXPECT_EQ(check.level, k.level);
    EXPECT_EQ(check.message, k.message);
    EXPECT_EQ(check.second, k.second);
  }
  EXPECT_EQ(ShortLinkTargetCheck(kFree, kBoth, true).message, 663) << "the source cell itself is tested first";
  EXPECT_EQ(ShortLinkSourceMessage(kBoth), 353);
  EXPECT_EQ(ShortLinkSourceMessage(kOneR1), 659);
  EXPECT_EQ(ShortLinkSourceMessage(kTwoR2), 660);
  EXPECT_EQ(ShortLinkSourceMessage(kFreeR1), 0);
}

TEST(RailLinkCheck, TheMessageTableOfTheRailCommand) {
  const uint8_t free = 0, s1 = kRailS1Used, s2 = kRailS2Used;
  const uint8_t fixedOne = kRailFixed | kRailS2Used, fixedTwo = kRailFixed | kRailFixedTwo | kRailS1Used;
  struct Case {
    bool first;
    uint8_t blocked, flags;
    int message, second;
  };
  const Case cases[] = {
      {true, 0, free, 0, 0},           {true, 0, uint8_t(s1 | s2), 357, 0}, {true, 0, uint8_t(fixedOne | s1), 670, 0},
      {true, 0, uint8_t(fixedTwo | s2), 671, 0},
      {false, s1, s2, 676, 673},       {false, s1, uint8_t(fixedTwo | s2), 676, 669}, {false, s1, fixedOne, 676, 666},
      {false, s1, s1, 0, 0},
      {false, 0, uint8_t(s1 | s2), 674, 0}, {false, 0, uint8_t(fixedOne | s1), 668, 0},
      {false, 0, uint8_t(fixedTwo | s2), 669, 0}, {false, 0, s1, 0, 0},
      {false, s2, s1, 675, 672},       {false, s2, fixedTwo, 675, 667}, {false, s2, uint8_t(fixedOne | s1), 675, 668},
      {false, s2, fixedOne, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.first << " blocked " << int(k.blocked) << " flags " << int(k.flags));
    const LinkCheck check = RailLinkTerminalCheck(k.first, k.blocked, k.flags);
    EXPECT_EQ(check.message, k.message);
    EXPECT_EQ(check.second, k.second);
  }
}

TEST_F(Links, AShortLinkTakesTheSmallestFreeNumberAndDrawsItsLineOnTheLinkLayer) {
  Terminal(10, 10), Terminal(20, 10), Terminal(10, 20), Terminal(20, 20);
  LineRecord(kShortLinkType + 1, 0, 40, 5, 40);  // number 1 is taken by a line already
  TrailThrough({{10, 10}, {15, 12}, {20, 10}});
  EXPECT_EQ(ShortLinkCreate(0, 10, 10, 20, 10), 0);
  EXPECT_EQ(TerminalR1(10, 10), 2);
  EXPECT_EQ(TerminalR1(20, 10), 2);
  int32_t layer = 0;
  EXPECT_EQ(LinesOfType(kShortLinkType + 2, &layer), 1);
  EXPECT_EQ(layer, kLinkLayer);
  TrailThrough({{10, 20}, {20, 20}});
  EXPECT_EQ(ShortLinkCreate(1, 10, 20, 20, 20), 0);
  EXPECT_EQ(TerminalR2(10, 20), 3) << "level 2 takes the next free number";
  EXPECT_EQ(TerminalR1(10, 20), 0);
  EXPECT_EQ(logical::LogicalPage().changed, logical::kLogicalPageChanged);
}

TEST_F(Links, RefusedShortLinksWriteNothing) {
  Terminal(10, 10), Terminal(20, 10), Terminal(30, 10, 2, 0, 2);
  Numbers(20, 10, 0, 5, 0, 0);
  TrailThrough({{10, 10}, {20, 10}});
  for (auto [target, why] : {std::tuple{20, "R1 of the target in use"}, std::tuple{30, "another place"},
                             std::tuple{40, "no terminal"}}) {
    SCOPED_TRACE(why);
    AutomationLogClear();
    EXPECT_EQ(ShortLinkCreate(0, 10, 10, target, 10), 1);
    EXPECT_TRUE(Beeped());
    EXPECT_EQ(TerminalR1(10, 10), 0);
  }
  EXPECT_EQ(LinkNumberFree(kShortLinkType), 1) << "no line was written";
  for (int n = 1; n <= kMostLinks; ++n) LineRecord(kShortLinkType + n, 0, 40, 5, 40);
  Terminal(30, 10);
  EXPECT_EQ(ShortLinkCreate(0, 10, 10, 30, 10), 1);
  EXPECT_TRUE(Shown("mind a 64")) << "all numbers taken: message 108";
  EXPECT_EQ(TerminalR1(10, 10), 0);
}

TEST_F(Links, ARailRunsThroughEveryListedTerminalButNotItsRoutePoints) {
  for (int c : {10, 12, 14}) Terminal(c, 10);
  RailTrail& rail = RunningRailTrail();
  rail.count = 4;
  rail.entry[0] = {10, 10, 0};
  rail.entry[1] = {-1, -1, 0};
  rail.entry[2] = {12, 10, 0};
  rail.entry[3] = {14, 10, 0};
  TrailThrough({{10, 10}, {11, 12}, {12, 10}, {14, 10}});
  EXPECT_EQ(RailLinkCreate(0), 0);
  for (int c : {10, 12, 14}) EXPECT_EQ(TerminalS1(c, 10), 1) << c;
  EXPECT_EQ(TerminalS1(11, 12), 0);
  EXPECT_EQ(LinesOfType(kRailLinkType + 1), 1);
  Numbers(12, 10, 1, 0, 7, 0);  // S2 of a listed terminal in use: level 2 is refused whole
  EXPECT_EQ(RailLinkCreate(1), 1);
  EXPECT_EQ(TerminalS2(10, 10), 0);
}

// The link choice dialog answered by ticking the given choice boxes and OK.
struct Ticks {
  std::vector<int> ids;
};
int TickAndOk(HWND dialog, const char*, void* context) {
  for (int id : static_cast<Ticks*>(context)->ids) AutomationClick(dialog, id);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(Links, TheChoiceDialogRemovesTheChosenRailFromEveryTerminalWithItsLine) {
  for (int c : {10, 12, 14}) Terminal(c, 10), Numbers(c, 10, 4, 0, 0, 0);
  Numbers(10, 10, 4, 6, 0, 0);
  Terminal(30, 10), Numbers(30, 10, 0, 6, 0, 0);
  LineRecord(kRailLinkType + 4, 10, 10, 14, 10);
  LineRecord(kShortLinkType + 6, 10, 10, 30, 10);
  Ticks ticks{{32103}};
  AutomationAnswerDialog("TerminalAddDeleteBox", TickAndOk, &ticks);
  EXPECT_EQ(TerminalAddDeleteDlg(1, 10, 10, 0, 10, 10), 1) << "the terminal itself stays";
  for (int c : {10, 12, 14}) EXPECT_EQ(TerminalS1(c, 10), 0) << c;
  EXPECT_EQ(LinesOfType(kRailLinkType + 4), 0);
  EXPECT_EQ(TerminalR1(10, 10), 6) << "the short-circuit link was not chosen";
  EXPECT_EQ(TerminalR1(30, 10), 6);
  EXPECT_EQ(LinesOfType(kShortLinkType + 6), 1);
}

TEST_F(Links, AShortLinkWithoutPartnerOrLineIsStillRemoved) {
  Terminal(10, 10), Numbers(10, 10, 0, 9, 0, 0);
  Ticks ticks{{32101, 32105}};
  AutomationAnswerDialog("TerminalAddDeleteBox", TickAndOk, &ticks);
  EXPECT_EQ(TerminalAddDeleteDlg(1, 10, 10, 0, 10, 10), 0) << "every link chosen and the terminal asked for";
  EXPECT_TRUE(Shown("másik sorkapcsa nem található")) << "message 118";
  EXPECT_EQ(TerminalR1(10, 10), 0);
}

TEST_F(Links, CancellingTheChoiceDialogChangesNothing) {
  Terminal(10, 10), Numbers(10, 10, 3, 0, 0, 0);
  LineRecord(kRailLinkType + 3, 10, 10, 12, 10);
  EXPECT_EQ(TerminalAddDeleteDlg(1, 10, 10, 0, 10, 10), 1);
  EXPECT_EQ(TerminalS1(10, 10), 3);
  EXPECT_EQ(LinesOfType(kRailLinkType + 3), 1);
}

TEST_F(Links, ALinkLinePickedOnTheDrawingGoesWithItsNumbers) {
  for (int c : {10, 12, 14}) Terminal(c, 10), Numbers(c, 10, 5, 0, 0, 0);
  LineRecord(kRailLinkType + 5, 10, 10, 14, 10);
  double x = 0, y = 0;
  GridCellToPoint(11, 10, &x, &y);
  EXPECT_EQ(LinkLineRemoveAtPoint(x, y + 3), 0) << "off the line";
  EXPECT_EQ(LinkLineRemoveAtPoint(x, y), 1);
  for (int c : {10, 12, 14}) EXPECT_EQ(TerminalS1(c, 10), 0) << c;
  EXPECT_EQ(LinesOfType(kRailLinkType + 5), 0);
}

TEST_F(Links, TheLevelSwapExchangesTheNumbersAndRailMarksOfTheVisitedTerminals) {
  Terminal(10, 10), Numbers(10, 10, 2, 5, 0, 0);
  Or(2, 10, 10, kLinkRailMark);
  Terminal(20, 10), Numbers(20, 10, 0, 0, 0, 8);
  std::vector<uint8_t> visit(logical::kLogicalCells, 0);
  visit[10 * logical::kLogicalColumns + 10] = 1 | 2;
  visit[10 * logical::kLogicalColumns + 20] = 1;
  LinkLevelSwapApply(visit.data());
  EXPECT_EQ(TerminalR2(10, 10), 5);
  EXPECT_EQ(TerminalR1(10, 10), 0);
  EXPECT_EQ(TerminalS2(10, 10), 2);
  EXPECT_EQ(TerminalS1(10, 10), 0);
  EXPECT_EQ(Word(2, 10, 10) & kLinkRailMark, 0u);
  EXPECT_EQ(Word(3, 10, 10) & kContentRailMark, kContentRailMark) << "the rail mark moves with its number";
  EXPECT_EQ(TerminalR1(20, 10), 8);
  EXPECT_EQ(TerminalR2(20, 10), 0);
}

TEST_F(Links, OnlyLinkLinesNearTheTerminalAreCollected) {
  Terminal(10, 10);
  LineRecord(kShortLinkType + 1, 10, 10, 20, 10);
  LineRecord(kShortLinkType + 2, 30, 10, 40, 10);
  LineRecord(800003, 5, 10, 10, 10);
  std::vector<logical::CollectedPolyline> shapes(4);
  int32_t count = 0;
  TerminalLinkLinesCollect(10, 10, 12, 10, 4, &count, shapes.data());
  ASSERT_EQ(count, 1);
  EXPECT_DOUBLE_EQ(shapes[0].points[0], -10.0) << "relative to the new cell";
  logical::TerminalLeaderLinesCollect(10, 10, 10, 10, 4, &count, shapes.data());
  EXPECT_EQ(count, 1);
  EXPECT_EQ(LeaderLinesAt(10, 10), 1);
}

// A rail line is taken within 1.25 connection dot radii of the terminal's point: the
// rail of the neighbouring terminal, a grid step away, stays where it is.
TEST_F(Links, ARailLineIsTakenOnlyWithinTheDotRadiusReach) {
  Terminal(10, 10);
  Terminal(11, 10);
  LineRecord(kRailLinkType + 1, 11, 10, 15, 10);
  LineRecord(kRailLinkType + 2, 10, 10, 10, 14);
  std::vector<logical::CollectedPolyline> shapes(4);
  int32_t count = 0;
  TerminalLinkLinesCollect(10, 10, 10, 10, 4, &count, shapes.data());
  ASSERT_EQ(count, 1);
  EXPECT_DOUBLE_EQ(shapes[0].points[2], 0.0) << "the terminal's own rail, running down";
}

}  // namespace

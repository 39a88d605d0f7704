// The geometry of the box commands: the rows of a new box, the edge a cell picks, the
// rectangle of a resize and the terminals that follow or fall off a moved edge.
#include "boxes/box_commands.h"

#include <gtest/gtest.h>

#include <cstring>

#include "boxes/box_model.h"
#include "boxes/box_terminals.h"
#include "../../../modulelib/raster/tests/raster_fixture.h"
#include "raster/wires/raster_trace.h"

using namespace modulekit;

namespace {

TEST(BoxRows, ANewBoxHasAtLeastThreeRowsAndStaysOnThePage) {
  struct Case {
    int32_t first, second, top, bottom;
  } const cases[] = {{20, 20, 20, 23}, {20, 19, 20, 17}, {20, 21, 20, 23}, {20, 26, 20, 26},
                     {48, 49, 46, 49}, {49, 49, 46, 49}, {1, 0, 0, 3},     {0, 0, 0, 3}};
  for (const Case& c : cases) {
    int32_t first = c.first, second = c.second;
    BoxRowsOrder(&first, &second);
    EXPECT_EQ(first, c.top) << c.first << "," << c.second;
    EXPECT_EQ(second, c.bottom) << c.first << "," << c.second;
  }
}

TEST(BoxEdges, CornersBelongToTheSideEdges) {
  struct Case {
    int32_t column, row, edge;
  } const cases[] = {{10, 20, kBoxEdgeLeft}, {16, 16, kBoxEdgeRight}, {12, 20, kBoxEdgeBottom}, {12, 16, kBoxEdgeTop},
                     {10, 18, kBoxEdgeLeft}, {13, 18, kBoxInside},    {17, 18, kBoxNoEdge},    {12, 21, kBoxNoEdge}};
  for (const Case& c : cases) EXPECT_EQ(BoxEdgeAt(c.column, c.row, 10, 20, 16, 16), c.edge) << c.column << "," << c.row;
}

class BoxResize : public RasterPageTest {
 protected:
  void SetUp() override {
    RasterPageTest::SetUp();
    std::memset(&Apparatus().terminals, 0, sizeof Apparatus().terminals);
    Apparatus().record.terminalCount = 6;
    BoxWork() = BoxWorkState{};
    BoxWork().apparatus = 7;
    BoxWork().boxNumber = 1;
    BoxWorkGeometrySet(10, 20, 30, 4);  // cells 10..16, rows 16..20
  }
  static BoxTerminalRecord& T(int i) { return Apparatus().terminals.point[i]; }
  static void Put(int i, int16_t x, int16_t y) { T(i).placement = 1, T(i).x = x, T(i).y = y; }
};

TEST_F(BoxResize, NoEdgeMakesTheBoxNarrowerThanTwoColumnsOrLowerThanThreeRows) {
  struct Case {
    int32_t edge, column, row;
    BoxRect expected;
  } const cases[] = {
      {kBoxEdgeLeft, 15, 18, {14, 20, 16, 16}},  {kBoxEdgeLeft, 5, 18, {5, 20, 16, 16}},
      {kBoxEdgeRight, 11, 18, {10, 20, 12, 16}}, {kBoxEdgeRight, 30, 18, {10, 20, 30, 16}},
      {kBoxEdgeTop, 12, 19, {10, 20, 16, 17}},   {kBoxEdgeTop, 12, 10, {10, 20, 16, 10}},
      {kBoxEdgeBottom, 12, 17, {10, 19, 16, 16}}, {kBoxEdgeBottom, 12, 25, {10, 25, 16, 16}},
  };
  for (const Case& c : cases) {
    const BoxRect r = BoxResizeLimits(c.edge, c.column, c.row);
    EXPECT_EQ(r.left, c.expected.left) << c.edge << " " << c.column << "," << c.row;
    EXPECT_EQ(r.bottom, c.expected.bottom) << c.edge << " " << c.column << "," << c.row;
    EXPECT_EQ(r.right, c.expected.right) << c.edge << " " << c.column << "," << c.row;
    EXPECT_EQ(r.top, c.expected.top) << c.edge << " " << c.column << "," << c.row;
  }
}

TEST_F(BoxResize, TerminalsFollowTheMovedEdgeOrFallOffIt) {
  Put(0, 5, 0);
  Put(1, 20, 20);
  Put(2, kBoxLeftEdge, 5);
  Put(3, kBoxRightEdge, 15);
  const BoxRect before{10, 20, 16, 16};
  // Counting changes nothing; the left edge moved right by two columns cuts terminal 0.
  EXPECT_EQ(BoxResizeTerminals(kBoxEdgeLeft, before, {12, 20, 16, 16}, false), 1);
  EXPECT_EQ(T(0).placement, 1);
  EXPECT_EQ(BoxResizeTerminals(kBoxEdgeLeft, before, {12, 20, 16, 16}, true), 1);
  EXPECT_EQ(T(0).placement, 0);
  EXPECT_EQ(T(1).x, 10);
  EXPECT_EQ(T(2).x, kBoxLeftEdge);
  Put(0, 5, 0);
  Put(1, 20, 20);
  // Growing to the left moves the top and bottom terminals with the box's origin.
  EXPECT_EQ(BoxResizeTerminals(kBoxEdgeLeft, before, {8, 20, 16, 16}, true), 0);
  EXPECT_EQ(T(0).x, 15);
  EXPECT_EQ(T(1).x, 30);
  Put(0, 5, 0);
  Put(1, 20, 20);
  // The bottom edge up by two rows: the side terminal at 5 falls off, the others move down.
  EXPECT_EQ(BoxResizeTerminals(kBoxEdgeBottom, before, {10, 18, 16, 16}, true), 1);
  EXPECT_EQ(T(2).placement, 0);
  EXPECT_EQ(T(0).y, 0);
  EXPECT_EQ(T(1).y, 10);
  EXPECT_EQ(T(3).y, 5);
  Put(1, 20, 20);
  Put(3, kBoxRightEdge, 15);
  // The top edge down to three rows: the right terminal at 15 falls off, the top one comes down.
  EXPECT_EQ(BoxResizeTerminals(kBoxEdgeTop, before, {10, 20, 16, 17}, true), 1);
  EXPECT_EQ(T(1).y, 15);
  EXPECT_EQ(T(3).placement, 0);
}

// A shrinking box keeps the wires of the terminals that follow its moved edge (carried
// through the freed cells onto the new edge) and loses those of the terminals that fell
// off with the freed cells.
TEST_F(BoxResize, ShrinkingCarriesTheWiresOfTheMovedEdgeAndDropsTheFallenOnes) {
  // The right edge from column 16 to 13: a wire leaves the right edge at row 18 to column
  // 19; a top terminal at column 15 has its wire up to row 12.
  for (int32_t c = 16; c < 19; ++c) Or(2, c, 18, 2);
  for (int32_t r = 12; r < 16; ++r) Or(2, 15, r, 1);
  raster::RasterAreaClear(14, 20, 16, 16);
  BoxEdgeLinksRedraw(13, 20, 16, 16, -2);
  for (int32_t c = 13; c < 19; ++c) EXPECT_EQ(Word(2, c, 18) & 2u, 2u) << "carried, column " << c;
  for (int32_t r = 12; r < 16; ++r) EXPECT_EQ(Word(2, 15, r) & 1u, 0u) << "fallen off, row " << r;

  // The top edge from row 16 to 18: the wire of a top terminal at column 12 comes down
  // from row 12; a side terminal at row 17 falls off with its wire to column 18.
  TearDown();
  SetUp();
  for (int32_t r = 12; r < 16; ++r) Or(2, 12, r, 1);
  Or(2, 16, 17, 2), Or(2, 17, 17, 2);
  raster::RasterAreaClear(10, 17, 16, 16);
  BoxEdgeLinksRedraw(10, 18, 16, 16, 1);
  for (int32_t r = 12; r < 18; ++r) EXPECT_EQ(Word(2, 12, r) & 1u, 1u) << "carried, row " << r;
  EXPECT_EQ(Word(2, 16, 17) & 2u, 0u);
  EXPECT_EQ(Word(2, 17, 17) & 2u, 0u);
}

// A growing box may meet a wire on the outer sides of the strip it takes only where one
// of its terminals (moved with the edge) then stands.
TEST_F(BoxResize, AGrownStripMeetsWiresOnlyAtTheBoxsTerminals) {
  const BoxRect before{10, 20, 16, 16}, after{8, 20, 16, 16};
  struct Case {
    const char* what;
    int32_t terminalY;  // the left terminal's height
    int32_t linkColumn, linkRow, link;
    bool conflict;
  } const cases[] = {
      {"a wire from the left at the left terminal", 10, 7, 18, 2, false},
      {"a wire from the left beside the terminal", 5, 7, 18, 2, true},
      {"a wire from above onto the strip's top side", 10, 9, 15, 1, true},
      {"a wire below the strip's bottom side", 10, 9, 20, 1, true},
      {"no wire", 10, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    Put(0, -1, static_cast<int16_t>(c.terminalY));
    if (c.link) Or(2, c.linkColumn, c.linkRow, static_cast<uint32_t>(c.link));
    EXPECT_EQ(BoxGrownSidesConflict(before, after), c.conflict) << c.what;
  }
}

// The finish of a new box's terminal placement stores the box only when no wire reaches
// its border where it has no terminal.
TEST_F(BoxResize, ANewBoxThatAForeignWireReachesIsNotStored) {
  struct Case {
    const char* what;
    bool terminal, wire;
    bool stored;
  } const cases[] = {
      {"nothing reaches the box", false, false, true},
      {"a wire from the left onto the side where no terminal stands", false, true, false},
      {"the same wire at the box's terminal", true, true, true},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    if (c.terminal) Put(0, -1, 10);  // on the left edge, row 18
    if (c.wire) Or(2, 9, 18, 2);
    BoxWork().caller = 0;
    BoxWork().dialogState = 2;
    BoxTerminalPlacement(-1);
    EXPECT_EQ((Word(3, 10, 18) & kBoxContentBorder) != 0, c.stored) << c.what;
    EXPECT_EQ((Word(3, 16, 16) & kBoxContentBorder) != 0, c.stored) << c.what;
  }
}

}  // namespace

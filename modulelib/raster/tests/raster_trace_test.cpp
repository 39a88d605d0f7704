// Tracing on the logical raster: where a walk along the links ends and why, what a
// traced wire becomes as drawn pieces, and how the cells of a placed part are found
// from any of its cells. Cells are (column, row), rows counted from the top.
#include "raster/wires/raster_trace.h"

#include <gtest/gtest.h>

#include <functional>

#include "raster_fixture.h"

namespace {

class RasterTrace : public RasterPageTest {};

TEST_F(RasterTrace, AWalkEndsWhereTheWireStopsTurnsOffOrMeetsAJunction) {
  struct Case {
    const char* what;
    std::function<void()> lay;
    int32_t column, row, direction;
    int32_t endColumn, endRow, endDirection;
  };
  const Case cases[] = {
      {"a straight wire ends at its free end", [] { Across(20, 10, 30); }, 10, 20, 2, 30, 20, 2},
      {"the walk turns down at a corner",
       [] {
         Across(20, 10, 30);
         Down(30, 20, 25);
       },
       10, 20, 2, 30, 25, 1},
      {"straight through a T-junction",
       [] {
         Across(20, 10, 32);
         Down(30, 20, 25);
       },
       10, 20, 2, 32, 20, 2},
      {"up the stem of a T it stops at the junction",
       [] {
         Across(20, 10, 32);
         Down(30, 20, 25);
       },
       30, 25, -1, 30, 20, -1},
      {"a wire into a symbol pin stops there though the pin has links on",
       [] {
         Across(5, 0, 20);
         Element(10, 5, 7, 3, 0, raster::kCellConnectionPoint);
       },
       0, 5, 2, 10, 5, 2},
      {"a wire into a symbol cell stops there",
       [] {
         Across(5, 0, 9);
         Element(9, 5, 7, 3);
       },
       0, 5, 2, 9, 5, 2},
      {"a ring of four links comes back to its start",
       [] {
         Or(2, 10, 10, 2 | 1);
         Down(11, 10, 11);
         Or(2, 10, 11, 2);
       },
       10, 10, 2, 10, 10, -1},
      {"a diagonal chain", [] { Or(2, 10, 10, 4), Or(2, 11, 11, 4), Or(2, 12, 12, 8); }, 10, 10, 4, 13, 11, 8},
  };
  for (const Case& c : cases) {
    logical::ClearLogicalPage();
    c.lay();
    int32_t column = c.column, row = c.row;
    const int32_t direction = raster::RasterFollowLine(&column, &row, c.direction);
    EXPECT_EQ(column, c.endColumn) << c.what;
    EXPECT_EQ(row, c.endRow) << c.what;
    EXPECT_EQ(direction, c.endDirection) << c.what;
  }
}

TEST_F(RasterTrace, WhatACellSaysToAWireThatEntersIt) {
  struct Case {
    const char* what;
    std::function<void()> lay;
    int32_t direction;
    int32_t goesOn, next;
  };
  // The cell under test is (40, 20), entered from the left (direction 2) unless told.
  const Case cases[] = {
      {"a free cell with nothing beyond", [] {}, 2, raster::kTraceTurn, raster::kTraceTurn},
      {"a connection point with links on", [] { Element(40, 20, 1, 1, 0, raster::kCellConnectionPoint), Or(2, 40, 20, 3); },
       2, raster::kTraceConnectionPoint, raster::kTraceConnectionPoint},
      {"a logical terminal", [] { Or(1, 40, 20, raster::kCellConnectionPoint); }, 2, raster::kTraceConnectionPoint,
       raster::kTraceConnectionPoint},
      {"a symbol part", [] { Element(40, 20, 9, 5); }, 2, raster::kTraceSymbol, raster::kTraceSymbol},
      {"part code 248 is a symbol going in but not going out", [] { Element(40, 20, 9, 248); }, 2, raster::kTraceSymbol,
       raster::kTraceTurn},
      {"a page connector", [] { Element(40, 20, 3, logical::kKindPageConnector); }, 2, raster::kTraceJunction, raster::kTraceTurn},
      {"a cable mark lets the wire turn", [] { Element(40, 20, 0, logical::kKindCableMark1), Or(2, 40, 20, 1); }, 2,
       raster::kTraceTurn, 1},
      {"a straight link wins over a turn", [] { Or(2, 40, 20, 2 | 1); }, 2, 2, raster::kTraceJunction},
      {"the link back does not count", [] { Or(2, 39, 20, 2), Or(2, 40, 20, 8); }, 2, raster::kTraceTurn, 8},
      {"links into the cell from above and the lower left", [] { Or(2, 40, 19, 1), Or(2, 39, 21, 8); }, 2,
       raster::kTraceTurn, raster::kTraceJunction},
      {"entered upwards, the link on to the upper left", [] { Or(2, 39, 19, 4); }, -1, raster::kTraceTurn, -4},
  };
  for (const Case& c : cases) {
    logical::ClearLogicalPage();
    c.lay();
    EXPECT_EQ(raster::RasterLinkGoesOn(40, 20, c.direction), c.goesOn) << c.what;
    EXPECT_EQ(raster::RasterNextLink(40, 20, c.direction), c.next) << c.what;
  }
}

TEST_F(RasterTrace, LinksBeyondTheGridEdgeNeverCount) {
  // Own bits that point out of the grid, and neighbours' bits that would come from it.
  Set(2, 0, 49, 1 | 4);
  Set(2, 79, 0, 2 | 8);
  Set(2, 79, 49, 1 | 2 | 4);
  for (auto [column, row] : {std::pair{0, 49}, std::pair{79, 0}, std::pair{79, 49}}) {
    SCOPED_TRACE(testing::Message() << "cell " << column << "," << row);
    EXPECT_EQ(raster::RasterNextLink(column, row, 0), raster::kTraceTurn);
    for (int32_t d : {1, 2, 4, 8, -1, -2, -4, -8}) EXPECT_NE(raster::RasterLinkGoesOn(column, row, d), d) << d;
  }
  // The first link takes the cell's own bits as they are stored.
  EXPECT_EQ(raster::RasterFirstLink(0, 49), 1);
  EXPECT_EQ(raster::RasterFirstLink(79, 0), 2);
  EXPECT_EQ(raster::RasterFirstLink(5, 5), 0);
  Or(2, 4, 6, 8);
  EXPECT_EQ(raster::RasterFirstLink(5, 5), -8);
}

TEST_F(RasterTrace, ATracedWireIsDrawnPieceByPieceAndRemovedWithEditMode) {
  // An L: along row 20 from column 10 to 30, then down to row 25.
  Across(20, 10, 30);
  Down(30, 20, 25);
  raster::RasterLineToDrawing(1, 0, 10, 20, 2);
  ASSERT_EQ(RecordedLines().size(), 2u);
  EXPECT_EQ(RecordedLines()[0].x1, 50);
  EXPECT_EQ(RecordedLines()[0].y1, 145);
  EXPECT_EQ(RecordedLines()[0].x2, 150);
  EXPECT_EQ(RecordedLines()[0].y2, 145);
  EXPECT_EQ(RecordedLines()[1].x1, 150);
  EXPECT_EQ(RecordedLines()[1].y2, 120);
  // The start, the corner, the free end, and the closing piece at the free end.
  const raster::RasterTracePointList& points = raster::RasterTracePoints();
  ASSERT_EQ(points.count, 4);
  EXPECT_EQ(points.x[1], 150);
  EXPECT_EQ(points.y[1], 145);
  EXPECT_EQ(points.y[2], 120);
  EXPECT_EQ(points.y[3], 120);
  EXPECT_EQ(Word(2, 10, 20), 2u) << "drawing leaves the links";
  EXPECT_EQ(logical::LogicalPage().changed, logical::kLogicalPageStored);

  RecordedLines().clear();
  raster::RasterLineToDrawing(0, 1, 10, 20, 2);
  EXPECT_TRUE(RecordedLines().empty());
  for (int32_t c = 0; c < logical::kLogicalColumns; ++c)
    for (int32_t r = 0; r < logical::kLogicalRows; ++r) ASSERT_EQ(Word(2, c, r), 0u) << c << "," << r;
  EXPECT_EQ(logical::LogicalPage().changed, logical::kLogicalPageChanged);
}

TEST_F(RasterTrace, EachDiagonalStepIsAPieceOfItsOwn) {
  Or(2, 10, 10, 4);
  Or(2, 11, 11, 4);
  Or(2, 12, 12, 4);
  raster::RasterLineToDrawing(1, 0, 10, 10, 4);
  ASSERT_EQ(RecordedLines().size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(RecordedLines()[i].x2 - RecordedLines()[i].x1, 5) << i;
    EXPECT_EQ(RecordedLines()[i].y2 - RecordedLines()[i].y1, -5) << i;
  }
  EXPECT_EQ(raster::RasterTracePoints().count, 5);
}

TEST_F(RasterTrace, ABusWireRunIsDrawnWithTheBusWirePen) {
  Pen(446, 3);
  Pen(470, 7);
  // Row 30: columns 10-20 a plain wire, then 20-30 a bus wire, down a plain wire.
  Across(30, 10, 30);
  for (int32_t c = 20; c < 30; ++c) Or(2, c, 30, raster::kLinkBusWire);
  Down(30, 30, 35);
  raster::RasterLineToDrawing(1, 0, 10, 30, 2);
  ASSERT_EQ(RecordedLines().size(), 2u);
  // The straight run takes the bus-wire pen once one of its links is a bus-wire link.
  EXPECT_EQ(RecordedLines()[0].colour, 7);
  EXPECT_EQ(RecordedLines()[0].x2, 150);
  // The piece after the turn keeps the style: only a diagonal piece resets it.
  EXPECT_EQ(RecordedLines()[1].colour, 7);
}

TEST_F(RasterTrace, TheOriginOfAPlacedPartIsFoundFromEveryCell) {
  // A device part 3 of device 7 over columns 20-23, rows 10-12, its origin bottom left.
  for (int32_t c = 20; c <= 23; ++c)
    for (int32_t r = 10; r <= 12; ++r) Element(c, r, 7, 3);
  Or(1, 20, 12, 0x20000);
  // A single symbol 12 over columns 30-34, rows 20-24, its border cells outline cells,
  // its origin in the middle.
  for (int32_t c = 30; c <= 34; ++c)
    for (int32_t r = 20; r <= 24; ++r)
      Element(c, r, 12, 0, (c == 30 || c == 34 || r == 20 || r == 24) ? raster::kContentOutline : 0);
  Or(1, 32, 22, 0x20000);
  // A box without element over columns 40-43, rows 27-30, its top row the border.
  for (int32_t c = 40; c <= 43; ++c)
    for (int32_t r = 27; r <= 30; ++r) Element(c, r, 0, 0, raster::kContentBox | (r == 27 ? raster::kContentOutline : 0));
  Or(1, 40, 30, 0x20000);

  struct Shape {
    int32_t originColumn, originRow, element, part, box;
    int32_t first, bottom, last, top;
  };
  const Shape shapes[] = {{20, 12, 7, 3, 0, 20, 12, 23, 10},
                          {32, 22, 12, 0, 0, 30, 24, 34, 20},
                          {40, 30, 0, 0, raster::kContentBox, 40, 30, 43, 27}};
  for (const Shape& s : shapes) {
    SCOPED_TRACE(testing::Message() << "origin " << s.originColumn << "," << s.originRow);
    int32_t f = 0, b = 0, l = 0, t = 0;
    ASSERT_EQ(raster::RasterSymbolExtent(s.element, s.part, s.originColumn, s.originRow, &f, &b, &l, &t), 0);
    EXPECT_EQ(f, s.first);
    EXPECT_EQ(b, s.bottom);
    EXPECT_EQ(l, s.last);
    EXPECT_EQ(t, s.top);
    if (s.element == 0) continue;  // a box is found from its origin only
    for (int32_t c = s.first; c <= s.last; ++c)
      for (int32_t r = s.top; r <= s.bottom; ++r) {
        int32_t oc = -1, orow = -1, box = -1, element = -1, part = -1;
        ASSERT_EQ(raster::RasterSymbolOrigin(c, r, &oc, &orow, &box, &element, &part, 0), 0) << c << "," << r;
        EXPECT_EQ(oc, s.originColumn) << c << "," << r;
        EXPECT_EQ(orow, s.originRow) << c << "," << r;
        EXPECT_EQ(element, s.element);
        EXPECT_EQ(part, s.part);
        EXPECT_EQ(box, s.box);
      }
  }
}

TEST_F(RasterTrace, CellsWithoutAnOriginAreRefused) {
  int32_t oc, orow, box, element, part, f, b, l, t;
  EXPECT_EQ(raster::RasterSymbolOrigin(5, 5, &oc, &orow, &box, &element, &part, 0), 1) << "a free cell";
  Element(5, 5, 0, logical::kKindCableMark1);
  EXPECT_EQ(raster::RasterSymbolOrigin(5, 5, &oc, &orow, &box, &element, &part, 1), 1) << "a special mark";
  Element(10, 10, 4, 2);
  Element(11, 10, 4, 2);
  EXPECT_EQ(raster::RasterSymbolOrigin(11, 10, &oc, &orow, &box, &element, &part, 0), 2) << "a part without origin";
  EXPECT_EQ(raster::RasterSymbolExtent(4, 2, 10, 10, &f, &b, &l, &t), 1) << "not an origin cell";
  Or(1, 10, 10, 0x20000);
  EXPECT_EQ(raster::RasterSymbolExtent(4, 3, 10, 10, &f, &b, &l, &t), 1) << "another part";
  EXPECT_EQ(raster::RasterSymbolExtent(4, 2, 10, 10, &f, &b, &l, &t), 0);
  EXPECT_EQ(l, 11);
}

TEST_F(RasterTrace, ReassigningAPartKeepsItsOutlineAndTakesTheNewBoxBit) {
  for (int32_t c = 20; c <= 22; ++c)
    for (int32_t r = 10; r <= 11; ++r) Element(c, r, 7, 3, raster::kContentBox | (r == 10 ? raster::kContentOutline : 0));
  Or(1, 20, 11, 0x20000 | (1 << 2));
  ASSERT_EQ(raster::RasterSymbolReassign(20, 11, 7, 3, 9, 4, 0), 0);
  EXPECT_EQ(logical::LogicalPage().changed, logical::kLogicalPageChanged);
  for (int32_t c = 20; c <= 22; ++c) {
    EXPECT_EQ(Word(3, c, 10), (9u << 9) | (4u << 1) | raster::kContentOutline);
    EXPECT_EQ(Word(3, c, 11), (9u << 9) | (4u << 1));
  }
  EXPECT_EQ(raster::RasterSymbolReassign(20, 11, 7, 3, 9, 4, 0), 1) << "the old part is gone";

  raster::RasterAreaReassign(5, 6, 20, 11, 21, 10);
  EXPECT_EQ(Word(3, 21, 10), (5u << 9) | (6u << 1) | raster::kContentOutline);
  EXPECT_EQ(Word(3, 22, 10), (9u << 9) | (4u << 1) | raster::kContentOutline);

  Or(1, 21, 10, 0x1F0000 | raster::kCellConnectionPoint);
  raster::RasterAreaClear(20, 11, 22, 10);
  for (int32_t c = 20; c <= 22; ++c)
    for (int32_t r = 10; r <= 11; ++r) {
      EXPECT_EQ(Word(3, c, r), 0u);
      EXPECT_EQ(Word(1, c, r) & (1u | 0x1F0000u), 0u);
    }
  EXPECT_EQ(Word(1, 20, 11), 1u << 2) << "the place bits stay";
}

}  // namespace

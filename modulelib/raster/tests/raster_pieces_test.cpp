// Wire pieces on the logical raster: which links a laid piece sets, where its drawn
// runs stop, what removing a piece cleans from the cells it passes, which pieces are
// refused, and the bus-wire bookkeeping of a link.
#include "raster/wires/raster_pieces.h"

#include <gtest/gtest.h>

#include <functional>

#include "raster_fixture.h"
#include "stores/project_settings.h"
#include "raster/wires/raster_trace.h"

using namespace modulekit;

namespace {

class RasterPieces : public RasterPageTest {
 protected:
  // The piece between two cells through the work polyline, as the wire commands give it.
  static int32_t Piece(int32_t drawMode, int32_t c1, int32_t r1, int32_t c2, int32_t r2, int32_t editMode,
                       int32_t add, int32_t style = 0, int32_t busWire = 0) {
    raster::RasterWorkPolyline& line = raster::RasterWorkLine();
    line.x[0] = 5.0 * c1, line.y[0] = 5.0 * (49 - r1);
    line.x[1] = 5.0 * c2, line.y[1] = 5.0 * (49 - r2);
    return raster::RasterSegmentDispatch(drawMode, 1, editMode, style, busWire, add);
  }
  static int32_t LinkedCells() {
    int32_t n = 0;
    for (int32_t c = 0; c < logical::kLogicalColumns; ++c)
      for (int32_t r = 0; r < logical::kLogicalRows; ++r) n += Word(2, c, r) != 0;
    return n;
  }
};

TEST_F(RasterPieces, ALaidVerticalPieceLinksEveryCellButTheLastAndIsOneLine) {
  ASSERT_EQ(Piece(1, 5, 20, 5, 10, 1, 1), 0);
  for (int32_t r = 0; r < logical::kLogicalRows; ++r) EXPECT_EQ(Word(2, 5, r), (r >= 10 && r < 20) ? 1u : 0u) << r;
  ASSERT_EQ(RecordedLines().size(), 1u);
  EXPECT_EQ(RecordedLines()[0].x1, 25);
  EXPECT_EQ(RecordedLines()[0].y1, 195);
  EXPECT_EQ(RecordedLines()[0].y2, 145);
  EXPECT_EQ(logical::LogicalPage().changed, logical::kLogicalPageChanged);
}

TEST_F(RasterPieces, ARunStopsShortOfAConnectionPoint) {
  Element(5, 20, 3, 1, 0, raster::kCellConnectionPoint);  // a symbol's pin at the bottom end
  ASSERT_EQ(Piece(1, 5, 10, 5, 20, 1, 1), 0);
  ASSERT_EQ(RecordedLines().size(), 1u);
  EXPECT_DOUBLE_EQ(RecordedLines()[0].y2, 145.75);
}

TEST_F(RasterPieces, AHorizontalPieceGoesAroundATurnedTwoCellTerminalInTwoRuns) {
  // The terminal's first cell (14, 30) and its second (15, 30), turned.
  Or(1, 14, 30, raster::kCellConnectionPoint | (1u << 18));
  Set(3, 14, 30, (1u << 30) | (1u << 29));
  Or(1, 15, 30, raster::kCellConnectionPoint | (1u << 18));
  Set(3, 15, 30, 1u << 29);
  ASSERT_EQ(Piece(1, 10, 30, 20, 30, 1, 1), 0);
  ASSERT_EQ(RecordedLines().size(), 2u);
  EXPECT_DOUBLE_EQ(RecordedLines()[0].x1, 50);
  EXPECT_DOUBLE_EQ(RecordedLines()[0].x2, 69.25);
  EXPECT_DOUBLE_EQ(RecordedLines()[1].x1, 75.75);
  EXPECT_DOUBLE_EQ(RecordedLines()[1].x2, 100);
  for (int32_t c = 10; c < 20; ++c) EXPECT_EQ(Word(2, c, 30), c == 14 ? 0u : 2u) << c;
}

TEST_F(RasterPieces, RemovingAPieceThroughACableMarkRemembersAndFreesTheMark) {
  Across(40, 10, 20);
  Element(15, 40, 0, logical::kKindCableMark2, 0, 1u << 18);
  Set(4, 15, 40, (33u << 15) | 0x5u);
  Or(2, 15, 40, 0xFF00u | 0x01000000u);
  raster::RasterRemovedCableMark() = {};
  ASSERT_EQ(Piece(0, 10, 40, 20, 40, 1, 0), 0);
  const raster::RemovedCableMark& mark = raster::RasterRemovedCableMark();
  EXPECT_EQ(mark.set, 1);
  EXPECT_EQ(mark.cable, 33);
  EXPECT_EQ(mark.numberBit0, 1);
  EXPECT_EQ(mark.numberBit2, 1);
  EXPECT_EQ(mark.rotation, 1);
  EXPECT_EQ(Word(1, 15, 40) & 1u, 0u);
  EXPECT_EQ(Word(3, 15, 40), 0u);
  EXPECT_EQ(Word(4, 15, 40), 0u);
  EXPECT_EQ(LinkedCells(), 0);
}

TEST_F(RasterPieces, RefusedPiecesAndPiecesOfOneCell) {
  struct Case {
    const char* what;
    std::function<void()> lay;
    int32_t c1, r1, c2, r2;
    int32_t result;
    int32_t linkedAfterLaying;
  };
  const Case cases[] = {
      {"down into a symbol from above", [] { Or(1, 5, 9, 1), Element(5, 10, 4, 2); }, 5, 9, 5, 20, 1, 0},
      {"down through a symbol: the cells before it stay linked",
       [] {
         for (int32_t r = 15; r <= 17; ++r) Element(5, r, 4, 2);
       },
       5, 10, 5, 20, 1, 5},
      {"ending on a symbol cell", [] { Element(20, 8, 4, 2); }, 10, 8, 20, 8, 2, 10},
      {"starting downwards on a symbol cell", [] { Element(10, 8, 4, 2); }, 10, 8, 20, 8, 2, 0},
      {"across a page connector", [] { Element(14, 8, 2, logical::kKindPageConnector); }, 10, 8, 20, 8, 0, 10},
      {"one cell over a symbol", [] { Or(1, 5, 5, 1), Element(5, 6, 4, 2); }, 5, 5, 5, 5, 1, 0},
      {"one cell that is a symbol cell", [] { Element(5, 5, 4, 2); }, 5, 5, 5, 5, 2, 0},
      {"one free cell", [] {}, 5, 5, 5, 5, 0, 0},
  };
  for (const Case& c : cases) {
    logical::ClearLogicalPage();
    c.lay();
    RecordedLines().clear();
    EXPECT_EQ(Piece(-1, c.c1, c.r1, c.c2, c.r2, 0, 1), c.result) << c.what << " (test)";
    EXPECT_EQ(LinkedCells(), 0) << c.what << ": the test changes nothing";
    EXPECT_TRUE(RecordedLines().empty()) << c.what;
    EXPECT_EQ(Piece(0, c.c1, c.r1, c.c2, c.r2, 1, 1), c.result) << c.what;
    EXPECT_EQ(LinkedCells(), c.linkedAfterLaying) << c.what;
  }
}

TEST_F(RasterPieces, ADiagonalStepLinksItsLeftCellAndStopsShortOfTerminals) {
  Or(1, 11, 11, raster::kCellConnectionPoint);
  Set(3, 11, 11, 2u << 3);  // a terminal of type 2 with a drawn symbol
  ASSERT_EQ(Piece(1, 11, 11, 10, 10, 1, 1), 0);
  EXPECT_EQ(Word(2, 10, 10), 4u);
  ASSERT_EQ(RecordedLines().size(), 1u);
  EXPECT_DOUBLE_EQ(RecordedLines()[0].x1, 50);
  EXPECT_DOUBLE_EQ(RecordedLines()[0].x2, 54.25);
  EXPECT_DOUBLE_EQ(RecordedLines()[0].y2, 190.75);
  ASSERT_EQ(Piece(0, 10, 12, 11, 11, 1, 1), 0);
  EXPECT_EQ(Word(2, 10, 12), 8u);
}

TEST_F(RasterPieces, RemovingAPieceDeletesItsPotentialsUnlessTheSwitchKeepsThem) {
  auto& settings = *reinterpret_cast<ProjectSettingsRecord*>(settings_);
  settings.optionFlags = 1;  // potential data in use
  for (int32_t keep : {1, 0}) {
    SCOPED_TRACE(keep ? "switch set" : "switch clear");
    logical::ClearLogicalPage();
    Down(5, 10, 20);
    Or(2, 5, 14, 0x20);
    Set(5, 5, 16, 0);  // no record behind it: only the cell is cleaned
    raster::RasterPotentialDeleteOff() = keep;
    Or(2, 5, 16, 0x20);
    ASSERT_EQ(Piece(0, 5, 10, 5, 20, 1, 0), 0);
    EXPECT_EQ(Word(2, 5, 16) & 0x20u, keep ? 0x20u : 0u);
  }
  raster::RasterPotentialDeleteOff() = 0;
}

TEST_F(RasterPieces, BusWireLinksTakeTheStraightLinkTheyBelongTo) {
  struct Case {
    const char* what;
    uint32_t before, left, above;
    int32_t style, direction, add;
    uint32_t after, leftAfter, aboveAfter;
  };
  const Case cases[] = {
      {"a vertical bus-wire link drops the cell's horizontal one", 0x12u | (3u << 8), 0, 0, 16, 1, 1,
       0x91u | (5u << 8), 0, 0},
      {"and the left neighbour's horizontal bus-wire link", 0, 0x12u | (3u << 8), 0, 16, 1, 1, 0x91u | (5u << 8),
       0, 0},
      {"a horizontal bus-wire link drops the cell's vertical one", 0x91u | (3u << 8), 0, 0, 16, 2, 1,
       0x12u | (5u << 8), 0, 0},
      {"and the vertical one from above", 0, 0, 0x91u | (3u << 8), 16, 2, 1, 0x12u | (5u << 8), 0, 0},
      {"removing a horizontal bus-wire link clears its number", 0x12u | (3u << 8), 0, 0, 16, 2, 0, 0, 0, 0},
      {"removing link 2 keeps the number of a vertical bus wire", 0x93u | (3u << 8), 0, 0, 0, 2, 0,
       0x91u | (3u << 8), 0, 0},
      {"a plain link laid over a horizontal bus wire ends it", 0x12u | (3u << 8), 0, 0, 0, 2, 1, 0x02u, 0, 0},
      {"a plain link 1 leaves a horizontal bus wire alone", 0x12u | (3u << 8), 0, 0, 0, 1, 1, 0x13u | (3u << 8),
       0, 0},
  };
  for (const Case& c : cases) {
    logical::ClearLogicalPage();
    Set(2, 30, 20, c.before);
    Set(2, 29, 20, c.left);
    Set(2, 30, 19, c.above);
    raster::RasterLinkEdit(20, 30, c.style, c.direction, 5, c.add);
    EXPECT_EQ(Word(2, 30, 20), c.after) << c.what;
    EXPECT_EQ(Word(2, 29, 20), c.leftAfter) << c.what;
    EXPECT_EQ(Word(2, 30, 19), c.aboveAfter) << c.what;
  }
}

}  // namespace

// The block taken out of a page selection, written back into a page and its occupancy
// tests, on the logical planes alone; the save's own selection and the selection's
// rubber text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "../../../modulelib/logical/tests/draw_recorder.h"
#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "blocks/block_files.h"
#include "blocks/block_placement_borders.h"
#include "blocks/block_placement_routines.h"
#include "blocks/block_selection.h"
#include "blocks/block_snapshot.h"
#include "blocks/block_work.h"
#include "../../../modulelib/raster/tests/raster_fixture.h"
#include "command_sequencer.h"
#include "frame/frame_utils.h"
#include "point_input.h"
#include "record_api.h"
#include "rubber_tool.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "raster/wires/raster_bits.h"
#include "work_area.h"

using namespace modulekit;

using namespace circuit;

namespace {

class BlockPlanesTest : public RasterPageTest {
 protected:
  void SetUp() override {
    RasterPageTest::SetUp();
    CurrentFieldState().pageNumber = 3;
    ASSERT_TRUE(BlockPlanesAllocate(BlockWork().planes));
  }
  void TearDown() override {
    FreeBlockBuffers();
    BlockWorkFree();
    CurrentFieldState().pageNumber = 0;
    RasterPageTest::TearDown();
  }
  static void Select(int16_t page, int32_t c1, int32_t r1, int32_t c2, int32_t r2) {
    BlockSelection& s = CurrentBlockSelection();
    s = BlockSelection{};
    s.page = page;
    s.firstColumn = c1, s.firstRow = r1, s.lastColumn = c2, s.lastRow = r2;
    s.lastColumnIndex = c2 - c1, s.lastRowIndex = r2 - r1;
  }
  static uint32_t Block(int plane, int32_t c, int32_t r) {
    return static_cast<uint32_t>(BlockWork().planes.At(plane, c, r));
  }
};

TEST_F(BlockPlanesTest, SelectionMovesToTheOriginWithItsLeavingLinksCut) {
  // A wire along row 6 from column 8 to column 16 crosses the block (10..14, 5..8); a
  // wire down column 12 leaves it at the bottom; a symbol sits inside.
  Across(6, 8, 16);
  Down(12, 7, 10);
  Element(11, 5, 7, 1, 0, raster::kCellSymbolOrigin);
  Set(4, 13, 8, 0x55);
  Set(5, 30, 30, 9);
  Select(3, 10, 5, 14, 8);
  BuildBlockFromSelection();

  EXPECT_EQ(BlockWork().lastColumnIndex, 4);
  EXPECT_EQ(BlockWork().lastRowIndex, 3);
  EXPECT_EQ(Block(3, 1, 0), Word(3, 11, 5)) << "the symbol keeps its content at its shifted cell";
  EXPECT_TRUE(Block(1, 1, 0) & raster::kCellSymbolOrigin);
  for (int32_t c = 0; c < 4; ++c) EXPECT_TRUE(Block(2, c, 1) & raster::kLinkRight) << "inner link at " << c;
  EXPECT_FALSE(Block(2, 4, 1) & raster::kLinkRight) << "the link leaving to the right is cut";
  EXPECT_TRUE(Block(2, 2, 2) & raster::kLinkDown);
  EXPECT_FALSE(Block(2, 2, 3) & raster::kLinkDown) << "the link leaving downwards is cut";
  EXPECT_EQ(Block(5, 30, 30), 0u) << "everything outside the block is cleared";
  EXPECT_EQ(Block(2, 5, 1), 0u);
  EXPECT_EQ(Block(4, 3, 3), 0x55u);
  // The page itself keeps its wire.
  EXPECT_TRUE(Word(2, 14, 6) & raster::kLinkRight);
}

TEST_F(BlockPlanesTest, DiagonalLinksLeavingTheTopRowOrTheRightColumnAreCut) {
  Or(2, 11, 5, raster::kLinkUpRight);    // from the top row up out of the block
  Or(2, 11, 6, raster::kLinkUpRight);    // from the second row into the top row
  Or(2, 14, 6, raster::kLinkDownRight);  // from the right column out
  Or(2, 13, 6, raster::kLinkDownRight);  // inside
  Select(3, 10, 5, 14, 8);
  BuildBlockFromSelection();
  EXPECT_FALSE(Block(2, 1, 0) & raster::kLinkUpRight);
  EXPECT_TRUE(Block(2, 1, 1) & raster::kLinkUpRight);
  EXPECT_FALSE(Block(2, 4, 1) & raster::kLinkDownRight);
  EXPECT_TRUE(Block(2, 3, 1) & raster::kLinkDownRight);
  EXPECT_TRUE(Word(2, 11, 5) & raster::kLinkUpRight) << "the page keeps its links";
}

TEST_F(BlockPlanesTest, EdgeCellsLoseRunOnMarksOfLinksThatLeft) {
  Set(2, 14, 6, raster::kLinkRight | raster::kLinkRunOn | 0x300);
  Element(14, 6, 0, 255);
  Set(4, 14, 6, 0x1234);
  Select(3, 10, 5, 14, 8);
  BuildBlockFromSelection();
  EXPECT_EQ(Block(2, 4, 1), 0u);
  EXPECT_EQ(Block(1, 4, 1) & raster::kCellOccupied, 0u);
  EXPECT_EQ((Block(3, 4, 1) >> 1) & 0xFF, 0u);
  EXPECT_EQ(Block(4, 4, 1), 0u);
}

TEST_F(BlockPlanesTest, SelectionOnAnotherPageIsNotTakenUnlessForStretching) {
  Element(2, 2, 5, 1);
  Select(4, 0, 0, 5, 5);
  BuildBlockFromSelection();
  EXPECT_EQ(Block(3, 2, 2), 0u);
  Select(-2, 0, 0, 5, 5);
  BuildBlockFromSelection();
  EXPECT_NE(Block(3, 2, 2), 0u);
}

TEST_F(BlockPlanesTest, OccupancyCountsSymbolPartsAndStopMarksOnly) {
  Element(20, 20, 3, 250);  // a special cell
  EXPECT_EQ(BlockAreaOccupied(18, 22, 22, 18), 0);
  Or(1, 21, 21, raster::kCellStopMark);
  EXPECT_EQ(BlockAreaOccupied(18, 22, 22, 18), 1);
  Element(30, 30, 3, 4);
  EXPECT_EQ(BlockAreaOccupied(29, 31, 31, 29), 1);
  EXPECT_EQ(BlockAreaOccupied(29, 28, 31, 29), 0) << "an empty row range";
}

TEST_F(BlockPlanesTest, WritingWithEdgesKeepsThePageLinksLeavingTheLastColumnAndRow) {
  BlockWorkState& w = BlockWork();
  w.lastColumnIndex = 2, w.lastRowIndex = 1;
  w.planes.At(2, 0, 0) = raster::kLinkRight;
  w.planes.At(3, 1, 1) = 7 << 9;
  Set(2, 12, 20, raster::kLinkRight | raster::kLinkRunOn);  // leaves the last column to the right
  Set(2, 11, 21, raster::kLinkDown);                // leaves the last row downwards
  Set(2, 10, 20, raster::kLinkDown);                // inside: overwritten
  BlockPlanesWrite(1, 10, 20);
  EXPECT_EQ(Word(2, 10, 20), static_cast<uint32_t>(raster::kLinkRight));
  EXPECT_EQ(Word(2, 12, 20), static_cast<uint32_t>(raster::kLinkRight | raster::kLinkRunOn));
  EXPECT_EQ(Word(2, 11, 21), static_cast<uint32_t>(raster::kLinkDown));
  EXPECT_EQ(Word(3, 11, 21), 7u << 9);
  BlockPlanesWrite(0, 10, 20);
  EXPECT_EQ(Word(2, 12, 20), 0u) << "without edges every word is the block's";
}

// A vertical bus wire running down the block's last column keeps its run-on marks when
// the block is written with its edges: the page's old link bits there are added to the
// block's, not put in their place, so the bus stays a bus where the page had nothing.
TEST_F(BlockPlanesTest, WritingWithEdgesKeepsAVerticalBusInTheLastColumn) {
  BlockWorkState& w = BlockWork();
  w.lastColumnIndex = 2, w.lastRowIndex = 2;
  constexpr int32_t kVerticalBus = raster::kLinkDown | raster::kLinkRunOn | 0x80 | (4 << 8);
  for (int32_t i = 0; i < 2; ++i) w.planes.At(2, 2, i) = kVerticalBus;
  w.planes.At(2, 2, 2) = raster::kLinkRunOn | 0x80 | (4 << 8);
  BlockPlanesWrite(1, 10, 20);
  EXPECT_EQ(Word(2, 12, 20), static_cast<uint32_t>(kVerticalBus));
  EXPECT_EQ(Word(2, 12, 21), static_cast<uint32_t>(kVerticalBus));
  EXPECT_EQ(Word(2, 12, 22), static_cast<uint32_t>(raster::kLinkRunOn | 0x80 | (4 << 8))) << "the bus's end in the corner";
}

TEST_F(BlockPlanesTest, TerminalLabelNumbersFollowTheirRenumberedLabels) {
  BlockWorkState& w = BlockWork();
  w.lastColumnIndex = 1, w.lastRowIndex = 0;
  w.planes.At(1, 0, 0) = raster::kCellStopMark;
  w.planes.At(4, 0, 0) = 3 | (3 << 7) | (5 << 14);
  w.planes.At(1, 1, 0) = raster::kCellStopMark | raster::kCellOccupied;  // not a terminal cell
  w.planes.At(4, 1, 0) = 3;
  LabelRenumbering map;
  map.a[3] = 6;
  map.a[5] = 1;
  map.b[3] = 9;
  BlockPlaneLabelsRenumber(map);
  EXPECT_EQ(w.planes.At(4, 0, 0), 6 | (9 << 7) | (1 << 14));
  EXPECT_EQ(w.planes.At(4, 1, 0), 3);
}

TEST_F(BlockPlanesTest, DeletedBlockLeavesOnlyThePlaceBitsAndCutsItsBorderLinks) {
  Across(6, 8, 16);
  Set(1, 11, 6, raster::kCellOccupied | 0x300);  // a wire cell of mounting place bits 0x300
  Set(1, 12, 7, raster::kCellStopMark | raster::kCellOccupied | (1u << 24));
  Set(4, 12, 7, 0x81);
  Set(5, 12, 7, 5);
  Select(3, 10, 5, 14, 8);
  ClearBlockArea(0, 0);
  EXPECT_EQ(Word(1, 11, 6), 0x300u);
  EXPECT_EQ(Word(1, 12, 7), 1u << 24);
  EXPECT_EQ(Word(4, 12, 7), 0u);
  EXPECT_EQ(Word(5, 12, 7), 0u);
  for (int32_t c = 10; c <= 14; ++c) EXPECT_EQ(Word(2, c, 6), 0u) << c;
  EXPECT_FALSE(Word(2, 9, 6) & raster::kLinkRight) << "the link into the block is cut";
  EXPECT_TRUE(Word(2, 8, 6) & raster::kLinkRight) << "the page's own wire outside stays";
  EXPECT_TRUE(Word(2, 15, 6) & raster::kLinkRight);
  EXPECT_EQ(logical::LogicalPage().changed, logical::kLogicalPageChanged);
}

TEST_F(BlockPlanesTest, ConnectionWordsAlongRunOnLinksAreCleared) {
  // A run-on link to the right: the cell's connection word goes, and the next cell's
  // (which has no run-on mark) with its fifth word.
  Set(2, 20, 10, raster::kLinkRight | raster::kLinkRunOn);
  Set(4, 20, 10, 0x1234);
  Set(4, 21, 10, 0x55);
  Set(5, 21, 10, 9);
  // A terminal's numbers are no connection word.
  Set(2, 20, 12, raster::kLinkRight | raster::kLinkRunOn);
  Set(1, 20, 12, raster::kCellStopMark);
  Set(4, 20, 12, 0x81);
  BlockEdgeLinksClear(20, 10, 20, 12, 0);
  EXPECT_EQ(Word(4, 20, 10), 0u);
  EXPECT_EQ(Word(4, 21, 10), 0u);
  EXPECT_EQ(Word(5, 21, 10), 0u);
  EXPECT_EQ(Word(4, 20, 12), 0x81u);
}

// Asked to erase, the connection texts whose words are cleared are erased from the
// screen first (drawn once more in erase mode); not asked, nothing is drawn.
TEST_F(BlockPlanesTest, ClearedConnectionWordsAreErasedWhenAsked) {
  const logical::LogicalOutputOps kept = logical::LogicalOutput();
  logical::LogicalPage().display.crossReferences = true;
  for (int erase : {0, 1}) {
    SCOPED_TRACE(erase);
    Across(10, 18, 21);
    Set(2, 20, 10, Word(2, 20, 10) | raster::kLinkRunOn);
    Set(4, 20, 10, 3 << 7 | 12 << 16);  // a cross reference to page 3
    Set(4, 21, 10, 4 << 7 | 30 << 16);
    DrawRecorderInstall();
    BlockEdgeLinksClear(20, 10, 20, 10, erase);
    EXPECT_EQ(Word(4, 20, 10), 0u);
    EXPECT_EQ(Word(4, 21, 10), 0u);
    int texts = 0;
    for (const DrawnItem& item : Drawn()) texts += item.op == "text";
    if (erase) EXPECT_GT(texts, 0) << "the connection texts erased";
    else EXPECT_TRUE(Drawn().empty());
  }
  logical::LogicalOutput() = kept;
}

// A cleared area's cell pictures are erased only when asked: a page that is not shown
// is not drawn on.
TEST_F(BlockPlanesTest, AClearedAreaIsErasedFromTheScreenOnlyWhenAsked) {
  const logical::LogicalOutputOps kept = logical::LogicalOutput();
  logical::LogicalPage().display.crossReferences = true;
  for (int erase : {0, 1}) {
    SCOPED_TRACE(erase);
    Across(6, 10, 14);
    Set(4, 13, 6, 3 << 7 | 12 << 16);
    Select(3, 10, 5, 14, 8);
    DrawRecorderInstall();
    ClearBlockArea(0, erase);
    EXPECT_EQ(Word(2, 12, 6), 0u);
    if (erase) EXPECT_FALSE(Drawn().empty()) << "the area's wire and texts erased";
    else EXPECT_TRUE(Drawn().empty());
  }
  logical::LogicalOutput() = kept;
}

TEST_F(BlockPlanesTest, StretchAlongTheRowPassesHorizontalWiresOnly) {
  Select(3, 10, 10, 12, 12);
  Across(11, 13, 18);
  EXPECT_EQ(StretchAreaOccupied(2, 15, 12, 17, 10), 0) << "horizontal wires in the way";
  Down(16, 10, 12);
  EXPECT_EQ(StretchAreaOccupied(2, 15, 12, 17, 10), 1) << "a vertical wire blocks";
  EXPECT_EQ(StretchAreaOccupied(1, 15, 12, 17, 10), 1) << "along the column horizontal wires block";
}

TEST_F(BlockPlanesTest, PlacedCellsTakeMountingPlacesTheFieldHas) {
  PlaceStore& places = Places();
  places = PlaceStore{};
  places.records.resize(2);
  places.count = 2;
  places.records[0].kind = 2;  // a defined panel
  for (auto& name : places.records[0].railName) std::strcpy(name, "./");
  std::strcpy(places.records[0].railName[1], "X");
  places.records[1].kind = 0;  // not defined
  auto cell = [](int32_t c, int32_t r, uint32_t place, uint32_t position) {
    Set(1, c, r, (place << 2) | (position << 10));
  };
  cell(0, 0, 1, 2);
  cell(30, 30, 7, 4);  // a place the field lacks reads as place 1, its position kept
  cell(31, 30, 2, 3);  // a position on an undefined place
  cell(32, 30, 1, 0);  // no position on a defined place
  cell(33, 30, 1, 28);  // an unnamed slot
  cell(34, 30, 0, 5);  // no place at all reads as place 1 too
  EXPECT_EQ(BlockCellsPlaceAssign(30, 30, 34, 30), 1);
  EXPECT_EQ(Word(1, 30, 30) & ~2u, (1u << 2) | (4u << 10));
  EXPECT_EQ(Word(1, 31, 30) & ~2u, 2u << 2);
  EXPECT_EQ(Word(1, 32, 30) & ~2u, (1u << 2) | (1u << 10));
  EXPECT_EQ(Word(1, 34, 30) & ~2u, (1u << 2) | (5u << 10));
  EXPECT_STREQ(places.records[0].railName[0], "A");
  EXPECT_STREQ(places.records[0].railName[3], "D");
  EXPECT_STREQ(places.records[0].railName[4], "E");
  EXPECT_STREQ(places.records[0].railName[27], "AB");
  EXPECT_STREQ(places.records[0].railName[1], "X") << "a named slot keeps its name";
  places = PlaceStore{};
}

// After the cells take their places, the place-border bit of the cells and of the ring
// around them follows their neighbours: a cell without place bits is place 1 as the
// page shows it, so it borders nothing of place 1.
TEST_F(BlockPlanesTest, PlacedCellsAndTheirRingTakeThePlaceBorders) {
  PlaceStore& places = Places();
  places = PlaceStore{};
  places.records.resize(2);
  places.count = 2;
  for (int32_t c = 30; c <= 33; ++c) Set(1, c, 30, 1u << 2);  // place 1 (not defined)
  for (int32_t r = 28; r <= 32; ++r) Set(1, 34, r, 2u << 2);  // a column of place 2
  Set(1, 29, 30, 2);  // a stale border bit on a cell without place bits
  BlockCellsPlaceAssign(30, 30, 33, 30);
  for (int32_t r = 29; r <= 31; ++r)
    for (int32_t c = 29; c <= 33; ++c)
      EXPECT_EQ(Word(1, c, r) & 2u, 0u) << c << "," << r << ": place 1 throughout, also without place bits";
  for (int32_t r = 29; r <= 31; ++r) EXPECT_EQ(Word(1, 34, r) & 2u, 2u) << "place 2 borders place 1 at row " << r;
  EXPECT_EQ(Word(1, 34, 27) & 2u, 0u) << "beyond the ring nothing changes";
  places = PlaceStore{};
}

TEST_F(BlockPlanesTest, QuarterTurnsNeedTheColumnsToFitThePageRows) {
  EXPECT_EQ(BlockRotationFits(2, 79, 49), 1);
  EXPECT_EQ(BlockRotationFits(1, 49, 10), 1);
  EXPECT_EQ(BlockRotationFits(3, 50, 10), 0);
}

// The block's drawing taken with it: the elements within the drawing's connection mark
// margin, and the wires cut at the block's edges. The block (10..14, 5..8) lies from
// x 50 to 70 and from y 205 to 220.
class BlockSnapshotDrawing : public RasterBaseTest {
 protected:
  void SetUp() override {
    RasterBaseTest::SetUp();
    CurrentFieldState().pageNumber = 3;
    ApplDllVezMu* host = ModuleGlobalsRecord().host;
    ASSERT_NE(host, nullptr);
    ASSERT_NE(host->BaseStateRecord, nullptr);
    base_ = host->BaseStateRecord;
    kept_ = base_->PointSymbolAttribSetting;
    ASSERT_EQ(AllocBlockWork(), 0);
    DrawingDataAdress(1);
    grafik_layers_clear();
    BlockSelection& s = CurrentBlockSelection();
    s = BlockSelection{};
    s.page = 3;
    s.firstColumn = 10, s.firstRow = 5, s.lastColumn = 14, s.lastRow = 8;
    s.lastColumnIndex = 4, s.lastRowIndex = 3;
  }
  void TearDown() override {
    base_->PointSymbolAttribSetting = kept_;
    DrawingDataAdress(1);
    grafik_layers_clear();
    FreeBlockBuffers();
    BlockWorkFree();
    CurrentBlockSelection() = BlockSelection{};
    CurrentFieldState().pageNumber = 0;
    RasterBaseTest::TearDown();
  }
  static void Line(int32_t graphicType, std::vector<double> points) {
    const LineAttrib attrib{0, 0, 0};
    DrawingDataAdress(1);
    SetLine(&attrib, static_cast<int32_t>(points.size() / 2), points.data());
    SetWriteGrafikType(graphicType);
    record_write(REC_POLYLINE);
    SetWriteGrafikType(0);
  }
  struct Polyline {
    int32_t graphicType;
    std::vector<double> points;
  };
  // The live polylines of a block record buffer, in their order.
  static std::vector<Polyline> Polylines(RecordBufferDesc& buffer) {
    std::vector<Polyline> out;
    RecordBufferDesc* kept = DrawingDataAdressExt(&buffer, 1);
    rewind_record();
    for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
      if (t != REC_POLYLINE) continue;
      const int32_t graphic = GetGrafikType();
      record_data_read(REC_POLYLINE);
      LineAttrib attrib{};
      int32_t n = 0;
      std::vector<double> points(2 * MAX_WORK_POINTS);
      GetLine(&attrib, &n, points.data());
      points.resize(2 * static_cast<size_t>(std::clamp(n, 0, MAX_WORK_POINTS)));
      out.push_back({graphic, points});
    }
    DrawingDataAdressExt(kept, 1);
    DrawingDataAdress(1);
    return out;
  }

  BaseState* base_ = nullptr;
  SymbolAttrib kept_{};
};

TEST_F(BlockSnapshotDrawing, WiresEndAtTheBlocksEdgesAndTheMarginIsTheDrawingsMarkSize) {
  base_->PointSymbolAttribSetting.sizeX = 2.0;  // a margin of 3 units
  // A wire is taken when one of its points lies in the rectangle.
  Line(800000, {30, 215, 60, 215, 90, 215});  // through the block along row 6
  Line(800001, {55, 210, 65, 210});           // inside
  Line(800002, {55, 200, 55, 210, 55, 225, 65, 225, 65, 210, 65, 200});  // out at the top, back in
  Line(0, {47.5, 210, 47.5, 212});            // 2.5 units left of the block
  Line(0, {45.5, 210, 45.5, 212});            // 4.5 units left: outside the margin
  TakeBlockFromSelection();
  const std::vector<Polyline> lines = Polylines(BlockWork().records);
  auto find = [&](int32_t graphicType) {
    std::vector<std::vector<double>> found;
    for (const Polyline& p : lines)
      if (p.graphicType == graphicType) found.push_back(p.points);
    return found;
  };
  using Points = std::vector<std::vector<double>>;
  EXPECT_EQ(find(800000), (Points{{0, 10, 10, 10, 20, 10}}));
  EXPECT_EQ(find(800001), (Points{{5, 5, 15, 5}}));
  EXPECT_EQ(find(800002), (Points{{5, 0, 5, 5, 5, 15}, {15, 15, 15, 5, 15, 0}}));
  const Points others = find(0);
  ASSERT_EQ(others.size(), 1u) << "only the element within the margin";
  EXPECT_EQ(others[0], (std::vector<double>{-2.5, 5, -2.5, 7})) << "not a wire: taken whole";
  // The shifted copy keeps the wires as they were taken.
  bool longWire = false;
  for (const Polyline& p : Polylines(BlockWork().shiftedRecords))
    if (p.graphicType == 800000) longWire = p.points.front() < 0;
  EXPECT_TRUE(longWire);
}

// The save gives up a selection made for stretching and selects its own block.
TEST_F(BlockSnapshotDrawing, TheSaveGivesUpAStretchSelection) {
  BlockSelection& s = CurrentBlockSelection();
  s = BlockSelection{};
  s.page = -2, s.kind = kBlockStretchKind;
  s.firstColumn = 10, s.firstRow = 5, s.lastColumn = 14, s.lastRow = 8;
  SaveBlockCommand();
  EXPECT_EQ(CurrentBlockSelection().page, 0) << "the stretch selection is released";
  EXPECT_EQ(CurrentBlockSelection().kind, kBlockKindSave) << "the save selects anew";
  ProcessClear();
}

// The selection's rubber tells the rectangle's size between its raster corners.
TEST_F(BlockSnapshotDrawing, TheSelectionsRubberShowsItsSize) {
  ApplDllVezMu* host = ModuleGlobalsRecord().host;
  const int32_t keptMouse = host->MouseModeBits;
  host->MouseModeBits |= 0x10;  // the point tool window on
  PointInputState* input = PointInputStateRecord();
  ASSERT_NE(input, nullptr);
  GridCellToPoint(10, 20, &input->StartPoint[0], &input->StartPoint[1]);
  GridCellToPoint(14, 12, &input->RubPoint[0], &input->RubPoint[1]);
  BlockSelectionRubber(2);
  EXPECT_STREQ(RubberToolStateRecord()->RubberToolText, "dX=20.00\ndY=40.00");
  GridCellToPoint(10, 25, &input->RubPoint[0], &input->RubPoint[1]);
  BlockSelectionRubber(2);
  EXPECT_STREQ(RubberToolStateRecord()->RubberToolText, "dY=25.00");
  host->MouseModeBits = keptMouse;
}

}  // namespace

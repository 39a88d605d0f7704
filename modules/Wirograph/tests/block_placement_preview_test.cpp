// Where a block lands while it is placed or moved (kept on the page and off its first
// cell, along one axis for a move), the element tests of its selection border, the
// layer a pasted element takes, and the drawing elements taken away in or across an
// area.
#include "blocks/block_placement_preview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "blockfiles/block_grid_rotation.h"
#include "blocks/block_placement_routines.h"
#include "blocks/block_work.h"
#include "drawing_settings_record.h"
#include "frame/frame_utils.h"
#include "frame/module_globals.h"
#include "logical/logical_output.h"
#include "../../../modulelib/raster/tests/raster_fixture.h"
#include "record_api.h"

using namespace modulekit;

using namespace circuit;

namespace {

TEST(BlockFrame, TheBlockStaysOnThePageAndOffItsFirstCell) {
  struct Case {
    double x, y;
    int32_t w, h;
    int32_t column, row;
    bool nudged;
    const char* what;
  } const cases[] = {
      {50, 100, 4, 3, 10, 29, false, "inside the page"},
      {0, 230, 4, 3, 1, 3, true, "the upper-left cell would be the first cell"},
      {0, 230, 79, 3, 0, 4, true, "a block of every column goes one row down"},
      {390, 100, 4, 3, 75, 29, false, "pulled back from the right edge"},
      {50, 240, 4, 3, 10, 3, false, "pulled back from the top edge"},
      {51.2, 101.0, 4, 3, 10, 29, false, "snapped to the raster"},
  };
  for (const Case& c : cases) {
    int32_t column = -1, row = -1;
    EXPECT_EQ(BlockFrameCell(c.x, c.y, c.w, c.h, &column, &row), c.nudged) << c.what;
    EXPECT_EQ(column, c.column) << c.what;
    EXPECT_EQ(row, c.row) << c.what;
  }
}

TEST(BlockFrame, AMovedBlockGoesAlongOneAxisOnly) {
  BlockSelection& s = CurrentBlockSelection();
  s = BlockSelection{};
  s.firstColumn = 20, s.firstRow = 10, s.lastColumn = 24, s.lastRow = 13;
  s.lastColumnIndex = 4, s.lastRowIndex = 3;
  struct Case {
    int32_t pickColumn, pickRow, column, row;
    bool nudged;
  } const cases[] = {
      {30, 15, 30, 13, false},  // mostly sideways: the row stays
      {22, 30, 20, 30, false},  // mostly down: the column stays
      {25, 18, 20, 18, false},  // as far both ways: the column stays
      {0, 12, 0, 13, false},    // left to the page edge
      {20, 3, 20, 3, false},
  };
  for (const Case& c : cases) {
    int32_t column = 0, row = 0;
    EXPECT_EQ(BlockMoveCell(c.pickColumn, c.pickRow, &column, &row), c.nudged);
    EXPECT_EQ(column, c.column) << c.pickColumn << "," << c.pickRow;
    EXPECT_EQ(row, c.row) << c.pickColumn << "," << c.pickRow;
  }
  // A block at the page's left edge moved up to the top row is nudged right.
  s.firstColumn = 0, s.lastColumn = 4;
  int32_t column = 0, row = 0;
  EXPECT_TRUE(BlockMoveCell(0, 2, &column, &row));
  EXPECT_EQ(column, 1);
  EXPECT_EQ(row, 3);
  s = BlockSelection{};
}

class BlockCells : public RasterPageTest {};

TEST_F(BlockCells, ElementPartsAndTheirNeighbours) {
  const uint32_t part = (3u << 1) | (12u << 9);  // part code 3 of element 12
  Set(1, 10, 10, raster::kCellOccupied);
  Set(3, 10, 10, part);
  Set(1, 11, 10, raster::kCellOccupied);
  Set(3, 11, 10, part);
  Set(1, 12, 10, raster::kCellOccupied);
  Set(3, 12, 10, (4u << 1) | (12u << 9));  // another part of the device
  Set(1, 13, 10, raster::kCellOccupied);
  Set(3, 13, 10, (252u << 1));             // a cable mark is no element part
  // Two plain symbol cells of element 7: one with the part marker, one without.
  Set(1, 20, 10, raster::kCellOccupied);
  Set(3, 20, 10, (7u << 9) | (1u << 23));
  Set(1, 21, 10, raster::kCellOccupied);
  Set(3, 21, 10, (7u << 9));
  Set(1, 22, 10, raster::kCellOccupied);
  Set(3, 22, 10, (7u << 9) | (1u << 23));
  Set(1, 23, 10, raster::kCellOccupied);
  Set(3, 23, 10, (7u << 9) | (1u << 23));

  EXPECT_EQ(IsCellElementPart(10, 10), 1);
  EXPECT_EQ(IsCellElementPart(13, 10), 0);
  EXPECT_EQ(IsCellElementPart(30, 30), 0);
  EXPECT_EQ(IsCellElementPart(-1, 10), 1);
  EXPECT_EQ(IsCellElementPart(10, 50), 1);

  EXPECT_EQ(CellsSameElement(10, 10, 11, 10), 1);
  EXPECT_EQ(CellsSameElement(11, 10, 12, 10), 0) << "another part code";
  EXPECT_EQ(CellsSameElement(10, 10, 10, 11), 0) << "a free cell";
  EXPECT_EQ(CellsSameElement(20, 10, 21, 10), 1) << "one part marker";
  EXPECT_EQ(CellsSameElement(22, 10, 23, 10), 0) << "two part markers";
  EXPECT_EQ(CellsSameElement(79, 10, 80, 10), 1) << "off the page";
}

class BlockDrawing : public RasterBaseTest {
 protected:
  void SetUp() override {
    RasterBaseTest::SetUp();
    ApplDllVezMu* host = ModuleGlobalsRecord().host;
    ASSERT_NE(host, nullptr);
    ASSERT_NE(host->DrawingSettingsRecord, nullptr);
    settings_ = host->DrawingSettingsRecord;
    std::memcpy(keptNames_, settings_->Layers.Names, sizeof keptNames_);
    std::memcpy(keptStates_, settings_->Layers.States, sizeof keptStates_);
    std::memset(settings_->Layers.Names, 0, sizeof settings_->Layers.Names);
    DrawingDataAdress(1);
    grafik_layers_clear();
    PasteLayers() = BlockPasteLayers{};
  }
  void TearDown() override {
    std::memcpy(settings_->Layers.Names, keptNames_, sizeof keptNames_);
    std::memcpy(settings_->Layers.States, keptStates_, sizeof keptStates_);
    grafik_layers_clear();
    CurrentBlockSelection() = BlockSelection{};
    PasteLayers() = BlockPasteLayers{};
    RasterBaseTest::TearDown();
  }
  void Name(int32_t layer, const char* name, int16_t state = 1) {
    std::strncpy(settings_->Layers.Names[layer - 1], name, LAYER_NAME_SIZE - 1);
    settings_->Layers.States[layer - 1] = state;
  }
  static int32_t Wire(int32_t graphicType, std::vector<double> points) {
    const LineAttrib attrib{0, 0, 0};
    SetLine(&attrib, static_cast<int32_t>(points.size() / 2), points.data());
    SetWriteGrafikType(graphicType);
    const int32_t written = record_write(REC_POLYLINE);
    SetWriteGrafikType(0);
    return written;
  }
  static void Text(int32_t graphicType) {
    TextAttrib attrib{};
    attrib.width = 1.0;
    attrib.height = 2.5;
    const double position[2] = {10, 10};
    SetText(&attrib, 1, position, "A");
    SetWriteGrafikType(graphicType);
    record_write(REC_TEXT);
    SetWriteGrafikType(0);
  }
  // The graphic types of the live records of the drawing, in their order.
  static std::vector<int32_t> Live() {
    std::vector<int32_t> out;
    DrawingDataAdress(1);
    rewind_record();
    for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1))
      if (t != REC_EMPTY) out.push_back(GetGrafikType());
    return out;
  }

  // The points of the drawing's first record, a polyline.
  static std::vector<double> FirstPolyline() {
    DrawingDataAdress(1);
    rewind_record();
    if (next_record(252, 1) != REC_POLYLINE) return {};
    record_data_read(REC_POLYLINE);
    LineAttrib read{};
    int32_t n = 0;
    double got[MAX_WORK_POINTS * 2] = {};
    GetLine(&read, &n, got);
    return std::vector<double>(got, got + 2 * std::clamp(n, 0, MAX_WORK_POINTS));
  }

  DrawingSettings* settings_ = nullptr;
  char keptNames_[LAYER_COUNT][LAYER_NAME_SIZE] = {};
  int16_t keptStates_[LAYER_COUNT] = {};
};

TEST_F(BlockDrawing, PastedElementsTakeTheirPairedLayers) {
  Name(13, "Sorkapcsok");
  Name(16, "Jelek");
  Name(20, "Huzalok");
  Name(21, "Alt1", 0);
  Name(22, "Alt2");
  PasteLayers().wires = 20;
  PasteLayers().alternative1 = 21;
  PasteLayers().alternative2 = 22;
  struct Case {
    int32_t type, layer, expected;
    const char* what;
  } const cases[] = {
      {10000, 5, 13, "terminal texts to layer 13"},
      {20002, 5, 5, "layer 17 has no name"},
      {28010, 5, 16, "labels to layer 16"},
      {30064, 5, 16, "labels to layer 16"},
      {800005, 5, 20, "wires to the chosen wire layer"},
      {32001, 5, 22, "the first alternative is not in use"},
      {32001, 21, 21, "already on an alternative"},
      {12345, 3, 16, "layer 3 goes to the highest named layer up to 18"},
      {12345, 5, 5, "other types keep their layer"},
  };
  for (const Case& c : cases) {
    int32_t layer = c.layer;
    BlockLayerPairing(c.type, &layer);
    EXPECT_EQ(layer, c.expected) << c.what;
  }
  PasteLayers().wires = 0;
  int32_t layer = 3;
  BlockLayerPairing(800005, &layer);
  EXPECT_EQ(layer, 16) << "wires on layer 3 of a block land on the highest named layer";
  std::memset(settings_->Layers.Names, 0, sizeof settings_->Layers.Names);
  layer = 3;
  BlockLayerPairing(12345, &layer);
  EXPECT_EQ(layer, 3);
}

TEST_F(BlockDrawing, LayersAreFoundByNameFromLayerFour) {
  Name(2, "Alap");
  Name(9, "Sorkapcsok");
  Name(14, "Jelek");
  char name[LAYER_NAME_SIZE] = "Sorkapcsok";
  EXPECT_EQ(FindLayerByName(name), 9);
  std::strcpy(name, "Alap");
  EXPECT_EQ(FindLayerByName(name), 0) << "layers below 4 are not searched";
  std::strcpy(name, "Nincs");
  EXPECT_EQ(FindLayerByName(name), 0);
}

TEST_F(BlockDrawing, MarkedTextsAreLeftOutOfASavedBlock) {
  constexpr int32_t kMarked = 1 << 26;
  Text(kMarked | 5);
  Text(5);
  CurrentBlockSelection().kind = 1;
  RemoveMarkedBlockTexts();
  EXPECT_EQ(Live().size(), 2u) << "a move keeps them";
  CurrentBlockSelection().kind = 3;
  RemoveMarkedBlockTexts();
  EXPECT_EQ(Live(), std::vector<int32_t>{5});
}

TEST_F(BlockDrawing, WiresAcrossTheAreaEdgesGo) {
  // The area is columns 10-14, rows 20-24: x 50..70, y 125..145.
  Wire(800001, {30, 135, 60, 135});        // crosses the left edge
  Wire(800002, {55, 130, 65, 140});        // inside
  Wire(800003, {100, 100, 120, 100});      // elsewhere
  Wire(4711, {30, 136, 60, 136});          // no wire
  Wire(800004, {60, 160, 60, 138});        // crosses the top edge, ends inside
  EraseWiresCrossingArea(0, 0, 10, 20, 14, 24, 1);
  EXPECT_EQ(Live(), (std::vector<int32_t>{800002, 800003, 4711, 800004})) << "left and right edges only";
  EraseWiresCrossingArea(0, 0, 10, 20, 14, 24, 0);
  EXPECT_EQ(Live(), (std::vector<int32_t>{800002, 800003, 4711}));
  EraseWiresCrossingArea(1, 0, 10, 20, 14, 24, 0);
  EXPECT_EQ(Live(), (std::vector<int32_t>{800003, 4711})) << "with the flag those ending inside too";
}

TEST_F(BlockDrawing, TheWritersAppendAtThePasteOffset) {
  BlockPlacement().offsetX = 100.0;
  BlockPlacement().offsetY = -20.0;
  const LineAttrib attrib{0, 0, 0};
  const double points[4] = {1, 2, 3, 4};
  SetLine(&attrib, 2, points);
  WriteBlockPolyline(0);
  BlockPlacement() = BlockPlacementView{};
  EXPECT_EQ(FirstPolyline(), (std::vector<double>{101.0, -18.0, 103.0, -16.0}));
}

// The logical page pastes a symbol's drawing with the mode it draws with; the preview
// takes the drawing in every mode, at the paste offset.
TEST_F(BlockDrawing, ASymbolsDrawingIsWrittenIntoThePreviewInEveryDrawMode) {
  BlockWorkState& w = BlockWork();
  ASSERT_EQ(AllocBlockWork(), 0);
  RecordBufferDesc* kept = DrawingDataAdressExt(&w.records, 1);
  DrawingDataAdress(1);
  Wire(4711, {1, 2, 3, 4});
  DrawingDataAdressExt(kept, 1);
  DrawingDataAdress(1);
  RecordBufferDesc* keptPaste = PasteDataAdressExt(&w.records, 1);
  BlockPlacement().offsetX = 100.0;
  BlockPlacement().offsetY = -20.0;
  InstallBlockWriters(PreviewPasteRedraw);
  for (int32_t mode : {0, 1, 2}) logical::LogicalOutput().paste(mode, 1);
  RemoveBlockWriters();
  PasteDataAdressExt(keptPaste, 1);
  BlockPlacement() = BlockPlacementView{};
  BlockWorkFree();
  EXPECT_EQ(Live(), (std::vector<int32_t>{4711, 4711, 4711}));
  EXPECT_EQ(FirstPolyline(), (std::vector<double>{101.0, -18.0, 103.0, -16.0}));
}

// A block taken from a page brings label 28003 on layer 4 and label 30002 on layer 5 to a
// page that uses labels 28001-28005: they land as the first free numbers of their
// families, 28006 and 30001, on the labels' layer 16.
TEST_F(BlockDrawing, PlacedLabelsTakeFreeNumbersOnTheLabelLayer) {
  BlockWorkState& w = BlockWork();
  ASSERT_EQ(AllocBlockWork(), 0);
  w.sourceKind = 0;
  const int32_t layer = GetWriteLayer();
  DrawingDataAdress(1);
  SetWriteLayer(2);
  for (int32_t n = 1; n <= 5; ++n) Text(28000 + n);
  RecordBufferDesc* kept = DrawingDataAdressExt(&w.records, 1);
  DrawingDataAdress(1);
  SetWriteLayer(4);
  Text(28003);
  SetWriteLayer(5);
  Text(30002);
  SetWriteLayer(layer);
  DrawingDataAdressExt(kept, 1);
  DrawingDataAdress(1);
  BlockGraphicsPlace(0, 0, 0);
  std::vector<std::pair<int32_t, int32_t>> placed;
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1))
    if (t != REC_EMPTY && GetGrafikType() != 28001 && GetGrafikType() != 28002 &&
        (GetGrafikType() < 28003 || GetGrafikType() > 28005 || get_record_layer() != 2))
      placed.emplace_back(GetGrafikType(), get_record_layer());
  BlockWorkFree();
  EXPECT_EQ(placed, (std::vector<std::pair<int32_t, int32_t>>{{28006, 16}, {30001, 16}}));
}

TEST_F(BlockDrawing, TheFrameAtTheCursorTakesTheExtentTheCopyLandsWith) {
  BlockWorkState& w = BlockWork();
  const int32_t keptColumns = w.lastColumnIndex, keptRows = w.lastRowIndex, keptTurn = w.rotation;
  // A block ten cells wide and two high, picked at the page's last column: unturned it
  // is pulled back by its width, turned a quarter by its height.
  w.lastColumnIndex = 9, w.lastRowIndex = 1;
  double point[2] = {};
  GridCellToPoint(79, 30, &point[0], &point[1]);
  struct Case {
    int32_t turn, column;
  } const cases[] = {{0, 70}, {1, 78}, {2, 70}, {3, 78}};
  for (const Case& c : cases) {
    w.rotation = c.turn;
    DrawBlockFrameAtCursor(point);
    EXPECT_EQ(BlockPlacement().frameColumn, c.column) << "turn " << c.turn;
    // A pick there lands where the frame showed the block.
    int32_t column = 79, row = 30;
    BlockPickFit(&column, &row);
    EXPECT_EQ(column, c.column) << "turn " << c.turn;
    EXPECT_EQ(row, BlockPlacement().frameRow) << "turn " << c.turn;
  }
  w.lastColumnIndex = keptColumns, w.lastRowIndex = keptRows, w.rotation = keptTurn;
}

}  // namespace

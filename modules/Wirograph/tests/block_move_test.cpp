// The symbols of a moved block entered in their devices where they now stand, and the
// parts of a deleted block taken out of their devices, over a field database.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "../../../segbase/tests/segbase_fixture.h"
#include "blocks/wirograph_block_move.h"
#include "blocks/block_placement_routines.h"
#include "blocks/block_work.h"
#include "logical/logical_page.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"
#include "stores/symbol_data_record.h"

using namespace modulekit;

namespace {

class BlockMoveTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    ASSERT_TRUE(logical::LogicalPageAllocate());
    logical::ClearLogicalPage();
    std::filesystem::create_directories(Linux("Minta.All/MEZO__1"));
    int16_t sizes[5] = {12, 255, 256, 4090, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(1, Path("Minta.All\\MEZO__1\\Mezo.Dat").c_str(), sizes), 0);
    FieldUnit().unit = 1;
    CurrentFieldState().pageNumber = 3;
  }
  // Device 8 of one symbol (number 12) in the placed state given, its origin at (30, 10)
  // turned three quarters.
  static void TurnedSymbolPlaced(int16_t placed) {
    ApparatusStore& s = Apparatus();
    std::memset(&s.record, 0, sizeof s.record);
    ApparatusRecordDefaults(1, 1, 1);
    s.record.symbolCount = 1;
    s.symbols.symbol[0].symbolNumber = 12;
    s.symbols.symbol[0].placed = placed;
    ASSERT_EQ(ApparatusRecordWrite(1, 8, 1, 1, 0), 0);
    *logical::LogicalWordRef(1, 30, 10) = raster::kCellOccupied | raster::kCellSymbolOrigin | (3 << 18);
    *logical::LogicalWordRef(3, 30, 10) = (8 << 9) | (1 << 1);
  }
  void TearDown() override {
    DataBaseUnitClose(1);
    CurrentFieldState().pageNumber = 0;
    logical::LogicalPageFree();
    SegbaseTest::TearDown();
  }
};

TEST_F(BlockMoveTest, PlacedSymbolsTakeTheirNewPageAndCell) {
  ApparatusStore& s = Apparatus();
  std::memset(&s.record, 0, sizeof s.record);
  ApparatusRecordDefaults(1, 1, 1);
  s.record.symbolCount = 2;
  s.symbols.symbol[1].symbolNumber = 12;
  s.symbols.symbol[1].placed = 1;
  s.symbols.symbol[1].page = 2;
  s.symbols.symbol[1].column = 5;
  s.symbols.symbol[1].row = 5;
  ASSERT_EQ(ApparatusRecordWrite(1, 7, 1, 1, 0), 0);
  // Part 2 of device 7 at (20, 20); a box origin beside it is not taken for symbol 1.
  *logical::LogicalWordRef(1, 20, 20) = raster::kCellOccupied | raster::kCellSymbolOrigin;
  *logical::LogicalWordRef(3, 20, 20) = (7 << 9) | (2 << 1);
  *logical::LogicalWordRef(1, 21, 20) = raster::kCellOccupied | raster::kCellSymbolOrigin;
  *logical::LogicalWordRef(3, 21, 20) = (7 << 9) | (1 << 1) | (1 << 22);
  circuit::BlockSymbolsRegister(20, 20, 21, 20);
  ASSERT_GE(ApparatusRecordRead(1, 7, 1, 0), 0);
  EXPECT_EQ(s.symbols.symbol[1].page, 3);
  EXPECT_EQ(s.symbols.symbol[1].column, 20);
  EXPECT_EQ(s.symbols.symbol[1].row, 20);
  EXPECT_EQ(s.symbols.symbol[0].page, 0);
}

// Box 1 of device 7, three columns by three rows, placed on page 1 at (5, 12), now standing
// with its origin (lower left) at (20, 22): the move and the stretch (plain registration)
// and the turned placement enter that origin in the box record.
TEST_F(BlockMoveTest, AMovedBoxTakesItsNewPageAndOrigin) {
  for (const bool turned : {false, true}) {
    SCOPED_TRACE(turned ? "turned" : "plain");
    logical::ClearLogicalPage();
    ApparatusStore& s = Apparatus();
    std::memset(&s.record, 0, sizeof s.record);
    std::memset(&s.terminals, 0, sizeof s.terminals);
    ApparatusRecordDefaults(1, 1, 1);
    s.record.terminalCount = 1;
    s.terminals.placement[0].state = 1;
    s.terminals.placement[0].width = 10;
    s.terminals.placement[0].height = 15;
    s.terminals.placement[0].page = 1;
    s.terminals.placement[0].column = 5;
    s.terminals.placement[0].row = 12;
    ASSERT_EQ(ApparatusRecordWrite(1, 7, 1, 0, 1), 0);
    for (int32_t c = 20; c <= 22; ++c)
      for (int32_t r = 20; r <= 22; ++r) {
        *logical::LogicalWordRef(1, c, r) = raster::kCellOccupied | (c == 20 && r == 22 ? raster::kCellSymbolOrigin : 0);
        *logical::LogicalWordRef(3, c, r) = (7 << 9) | (1 << 1) | (1 << 22);
      }
    // The registration reads the box record from the field, not from what memory holds.
    std::memset(&s.terminals, 0, sizeof s.terminals);
    if (turned)
      circuit::BlockSymbolsRegisterTurned(18, 24, 24, 18);
    else
      circuit::BlockSymbolsRegister(18, 24, 24, 18);
    ASSERT_GE(ApparatusRecordRead(1, 7, 0, 1), 0);
    EXPECT_EQ(s.terminals.placement[0].page, 3);
    EXPECT_EQ(s.terminals.placement[0].column, 20);
    EXPECT_EQ(s.terminals.placement[0].row, 22);
    EXPECT_EQ(s.terminals.placement[0].width, 10) << "the rest of the box record stays";
  }
}

// After a turned placement each symbol also takes the turn its origin cell shows.
TEST_F(BlockMoveTest, TurnedPlacementEntersTheSymbolsTurn) {
  ApparatusStore& s = Apparatus();
  TurnedSymbolPlaced(1);
  circuit::BlockSymbolsRegisterTurned(28, 12, 32, 8);
  ASSERT_GE(ApparatusRecordRead(1, 8, 1, 0), 0);
  EXPECT_EQ(s.symbols.symbol[0].page, 3);
  EXPECT_EQ(s.symbols.symbol[0].column, 30);
  EXPECT_EQ(s.symbols.symbol[0].row, 10);
  EXPECT_EQ(s.symbols.symbol[0].rotation, 3);
  // The unturned registration keeps the symbol's turn as stored.
  *logical::LogicalWordRef(1, 30, 10) = raster::kCellOccupied | raster::kCellSymbolOrigin;
  circuit::BlockSymbolsRegister(28, 12, 32, 8);
  ASSERT_GE(ApparatusRecordRead(1, 8, 1, 0), 0);
  EXPECT_EQ(s.symbols.symbol[0].rotation, 3);
}

// A turned placement also gives the symbol its frame's geometry in the new turn.
TEST_F(BlockMoveTest, TurnedPlacementGivesTheSymbolItsFrameInTheTurn) {
  constexpr int kSymbols = 4;
  Create(kSymbols, "Rezevovo.Msf", {4, 40, 20, 0, 0});
  ASSERT_EQ(DataBaseSetSegmens(kSymbols, 1, 12, 1), 0);
  const int16_t frame = 3;
  ASSERT_EQ(DataBaseJellemzoWrite(kSymbols, 1, 12, &frame, 1), 0);
  SymbolDataRecord data{};
  data.terminalCount = 1;
  for (int v = 0; v < 4; ++v) {
    // Corners on the raster: the frame's read keeps them there.
    data.x1[v] = -5.0f * (v + 1), data.y1[v] = -5.0f, data.x2[v] = 5.0f, data.y2[v] = 5.0f * (v + 1);
    data.terminal[0].point[v][0] = 10.0f * v;
  }
  ASSERT_EQ(DataBaseSetSegmens(kSymbols, 2, frame, 1), 0);
  ASSERT_EQ(DataBaseSegmensWrite(kSymbols, 2, frame, 1, &data, sizeof data), 0);
  ApparatusStore& s = Apparatus();
  TurnedSymbolPlaced(2);
  circuit::BlockSymbolsRegisterTurned(28, 12, 32, 8);
  ASSERT_GE(ApparatusRecordRead(1, 8, 1, 0), 0);
  const ApparatusSymbolRecord& placed = s.symbols.symbol[0];
  EXPECT_EQ(placed.rotation, 3);
  EXPECT_EQ(placed.placed, 2) << "the placed state stays";
  EXPECT_EQ(placed.column, 30);
  EXPECT_FLOAT_EQ(placed.frame[0], -20.0f);
  EXPECT_FLOAT_EQ(placed.frame[3], 20.0f);
  EXPECT_FLOAT_EQ(placed.terminalText[0].pointX, 30.0f);
  EXPECT_EQ(placed.terminalTextCount, 1) << "the frame's connection points";
  DataBaseUnitClose(kSymbols);
}

// A deleted block takes its parts out of their devices: a box part leaves the box
// records, and the symbol with the same number in the device stays where it stands.
TEST_F(BlockMoveTest, ADeletedBoxPartLeavesItsBoxRecordOnly) {
  ApparatusStore& s = Apparatus();
  std::memset(&s.record, 0, sizeof s.record);
  ApparatusRecordDefaults(1, 1, 1);
  s.record.typeNumber = 5;
  s.record.symbolCount = 1;
  s.symbols.symbol[0].symbolNumber = 12;
  s.symbols.symbol[0].placed = 1;
  s.symbols.symbol[0].page = 3;
  s.symbols.symbol[0].column = 40;
  s.symbols.symbol[0].row = 30;
  s.terminals.placement[0].state = 1;
  s.terminals.placement[0].page = 3;
  s.terminals.placement[0].column = 21;
  s.terminals.placement[0].row = 20;
  ASSERT_EQ(ApparatusRecordWrite(1, 7, 1, 1, 1), 0);
  *logical::LogicalWordRef(1, 21, 20) = raster::kCellOccupied | raster::kCellSymbolOrigin;
  *logical::LogicalWordRef(3, 21, 20) = (7 << 9) | (1 << 1) | (1 << 22);
  circuit::BlockSelection& sel = circuit::CurrentBlockSelection();
  sel = circuit::BlockSelection{};
  sel.page = 3;
  sel.firstColumn = 20, sel.firstRow = 19, sel.lastColumn = 22, sel.lastRow = 21;
  sel.lastColumnIndex = 2, sel.lastRowIndex = 2;
  circuit::ClearBlockArea(1, 0);
  sel = circuit::BlockSelection{};
  ASSERT_GE(ApparatusRecordRead(1, 7, 1, 0), 0);
  EXPECT_EQ(s.symbols.symbol[0].placed, 1) << "the symbol outside the block stays placed";
  EXPECT_EQ(s.symbols.symbol[0].column, 40);
  EXPECT_EQ(s.terminals.placement[0].state, 0) << "the box inside the block is taken out";
  EXPECT_EQ(s.terminals.placement[0].page, 0);
}

}  // namespace

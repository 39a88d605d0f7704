// The symbols of a moved block entered in their devices where they now stand, over a
// field database.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "../../../segbase/tests/segbase_fixture.h"
#include "blocks/block_move.h"
#include "blocks/block_work.h"
#include "logical_page.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"

namespace {

class BlockMoveTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    ASSERT_TRUE(LogicalPageAllocate());
    ClearLogicalPage();
    std::filesystem::create_directories(Linux("Minta.All/MEZO__1"));
    int16_t sizes[5] = {12, 255, 256, 4090, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(1, Path("Minta.All\\MEZO__1\\Mezo.Dat").c_str(), sizes), 0);
    FieldUnit().unit = 1;
    CurrentFieldState().pageNumber = 3;
  }
  void TearDown() override {
    DataBaseUnitClose(1);
    CurrentFieldState().pageNumber = 0;
    LogicalPageFree();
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
  // Part 2 of device 7 at (20, 20); a box part beside it is left alone.
  *LogicalWordRef(1, 20, 20) = circuit::kCellOccupied | circuit::kCellSymbolOrigin;
  *LogicalWordRef(3, 20, 20) = (7 << 9) | (2 << 1);
  *LogicalWordRef(1, 21, 20) = circuit::kCellOccupied | circuit::kCellSymbolOrigin;
  *LogicalWordRef(3, 21, 20) = (7 << 9) | (1 << 1) | (1 << 22);
  circuit::BlockSymbolsRegister(20, 20, 21, 20);
  ASSERT_GE(ApparatusRecordRead(1, 7, 1, 0), 0);
  EXPECT_EQ(s.symbols.symbol[1].page, 3);
  EXPECT_EQ(s.symbols.symbol[1].column, 20);
  EXPECT_EQ(s.symbols.symbol[1].row, 20);
  EXPECT_EQ(s.symbols.symbol[0].page, 0);
}

// After a turned placement each symbol also takes the turn its origin cell shows.
TEST_F(BlockMoveTest, TurnedPlacementEntersTheSymbolsTurn) {
  ApparatusStore& s = Apparatus();
  std::memset(&s.record, 0, sizeof s.record);
  ApparatusRecordDefaults(1, 1, 1);
  s.record.symbolCount = 1;
  s.symbols.symbol[0].symbolNumber = 12;
  s.symbols.symbol[0].placed = 1;
  ASSERT_EQ(ApparatusRecordWrite(1, 8, 1, 1, 0), 0);
  *LogicalWordRef(1, 30, 10) = circuit::kCellOccupied | circuit::kCellSymbolOrigin | (3 << 18);
  *LogicalWordRef(3, 30, 10) = (8 << 9) | (1 << 1);
  circuit::BlockSymbolsRegisterTurned(28, 12, 32, 8);
  ASSERT_GE(ApparatusRecordRead(1, 8, 1, 0), 0);
  EXPECT_EQ(s.symbols.symbol[0].page, 3);
  EXPECT_EQ(s.symbols.symbol[0].column, 30);
  EXPECT_EQ(s.symbols.symbol[0].row, 10);
  EXPECT_EQ(s.symbols.symbol[0].rotation, 3);
  // The unturned registration keeps the symbol's turn as stored.
  *LogicalWordRef(1, 30, 10) = circuit::kCellOccupied | circuit::kCellSymbolOrigin;
  circuit::BlockSymbolsRegister(28, 12, 32, 8);
  ASSERT_GE(ApparatusRecordRead(1, 8, 1, 0), 0);
  EXPECT_EQ(s.symbols.symbol[0].rotation, 3);
}

}  // namespace

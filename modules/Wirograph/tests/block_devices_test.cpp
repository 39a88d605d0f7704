// The devices a block brings along: the block cell under a turned placement, a
// terminal's connections turned with it, and the devices made in the field where each
// copy of the block is placed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "blockfiles/block_device_groups.h"
#include "blocks/block_devices.h"
#include "blocks/block_symbols.h"
#include "logical/logical_output.h"
#include "blocks/block_work.h"
#include "blocks/redirect_catalogue.h"
#include "logical/logical_page.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/project_state.h"

using namespace modulekit;

using namespace circuit;

namespace {

TEST(BlockDevices, TurnedPlacementFindsItsBlockCell) {
  // A block of 4 columns (last index 3) and 3 rows (last index 2).
  struct Case {
    int32_t state, dc, dr, column, row;
  };
  const Case cases[] = {{0, 1, 2, 1, 2}, {1, 1, 2, 0, 1}, {2, 1, 2, 2, 0}, {3, 1, 2, 2, 2}};
  for (const Case& c : cases) {
    int32_t column = -1, row = -1;
    UnturnedBlockCell(c.state, c.dc, c.dr, 3, 2, &column, &row);
    EXPECT_EQ(column, c.column) << c.state;
    EXPECT_EQ(row, c.row) << c.state;
  }
}

TEST(BlockDevices, ConnectionRecordsTurnWithTheirTerminal) {
  // Offsets x 10, y 6: the left and right edges and a point along the top or bottom.
  struct Case {
    int32_t state;
    int16_t first, second, turnedFirst, turnedSecond;
  };
  const Case cases[] = {
      {1, -1, 2, 4, 0},     {1, 32000, 2, 4, 10},  {1, 3, 6, -1, 3},     {1, 3, 0, 32000, 3},
      {2, -1, 2, 32000, 4}, {2, 32000, 1, -1, 5}, {2, 3, 6, 7, 0},      {2, 3, 0, 7, 6},
      {3, -1, 2, 2, 10},    {3, 32000, 2, 2, 0},   {3, 3, 6, 32000, 7},  {3, 3, 0, -1, 7},
  };
  for (const Case& c : cases) {
    int16_t first = c.first, second = c.second;
    TurnConnectionRecord(c.state, 10, 6, &first, &second);
    EXPECT_EQ(first, c.turnedFirst) << c.state << ": " << c.first << "," << c.second;
    EXPECT_EQ(second, c.turnedSecond) << c.state << ": " << c.first << "," << c.second;
  }
}

class StoreBlockDevicesTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    ASSERT_TRUE(logical::LogicalPageAllocate());
    logical::ClearLogicalPage();
    std::filesystem::create_directories(Linux("Minta.All/MEZO__1"));
    int16_t sizes[5] = {12, 255, 256, 4090, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(1, Path("Minta.All\\MEZO__1\\Mezo.Dat").c_str(), sizes), 0);
    FieldUnit().unit = 1;
    CurrentFieldState().pageNumber = 4;
    ASSERT_EQ(AllocBlockDeviceTables(), 0);
    BlockWorkState& w = BlockWork();
    w.devices = 1;
    w.rotation = 0;
    w.lastColumnIndex = 5;
    w.lastRowIndex = 4;
    // One device (block id 9) with one symbol, number 12, at block cell (2, 3).
    BlockDeviceTables& t = *BlockDevices();
    t.deviceCount = 1;
    BlockDeviceEntry& d = t.devices[0];
    d.deviceId = 9;
    ApparatusRecordDefaultsInto(d.record);
    d.record.symbolCount = 1;
    d.symbols.symbol[0].symbolNumber = 12;
    t.positionCount = 1;
    t.positions[0] = BlockSymbolPosition{2, 3, 9, 1, {}, 0};
  }
  void TearDown() override {
    FreeBlockDeviceTables();
    BlockWork().devices = 0;
    DataBaseUnitClose(1);
    CurrentFieldState().pageNumber = 0;
    logical::LogicalPageFree();
    SegbaseTest::TearDown();
  }
  static void ApparatusRecordDefaultsInto(ApparatusRecord& record) {
    std::memset(&Apparatus().record, 0, sizeof Apparatus().record);
    ApparatusRecordDefaults(1, 1, 1);
    record = Apparatus().record;
  }
  // The block's symbol as it stands on the page in a copy placed with its top-left
  // cell at (left, top).
  static void PlacedSymbol(int32_t left, int32_t top) {
    *logical::LogicalWordRef(1, left + 2, top + 3) = raster::kCellOccupied | raster::kCellSymbolOrigin;
    *logical::LogicalWordRef(3, left + 2, top + 3) = 12 << 9;
  }
};

TEST_F(StoreBlockDevicesTest, EveryPlacedCopyMakesItsOwnDevices) {
  std::snprintf(BlockDevices()->devices[0].record.letterCode, 4, "%s", "K");
  std::set<int32_t> elements;
  for (int32_t copy = 0; copy < 3; ++copy) {
    const int32_t left = 10 * copy, top = 20;
    PlacedSymbol(left, top);
    StoreBlockDevices(left, top + 4, left + 5, top);
    const int32_t element = BlockDevices()->devices[0].newElement;
    EXPECT_GT(element, 0);
    elements.insert(element);
    const int32_t content = logical::LogicalWord(3, left + 2, top + 3);
    EXPECT_EQ((content >> 9) & 0xFFF, element) << "the cell names the new device";
    EXPECT_EQ((content >> 1) & 0xFF, 1) << "as its first symbol";
    ASSERT_GE(ApparatusRecordRead(1, element, 1, 0), 0);
    const ApparatusSymbolRecord& s = Apparatus().symbols.symbol[0];
    EXPECT_EQ(s.placed, 2);
    EXPECT_EQ(s.page, 4);
    EXPECT_EQ(s.column, left + 2);
    EXPECT_EQ(s.row, top + 3);
    char designation[8];
    std::snprintf(designation, sizeof designation, "K%i", copy + 1);
    EXPECT_EQ(std::string(Apparatus().record.designation), designation) << "each copy's device has its own designation";
  }
  EXPECT_EQ(elements.size(), 3u);
  ASSERT_GE(SignCodesRead(1), 0);
  ASSERT_EQ(LetterLists().codeCount, 1);
  ASSERT_GE(SignNumbersRead(1, LetterLists().codes[0].group), 0);
  ASSERT_EQ(LetterLists().numberCount, 3) << "the field knows the designations";
  EXPECT_EQ(LetterLists().numbers[2].apparatus, *elements.rbegin());
}

// A pasted box whose origin mark stands at its bottom-left cell, as a quarter turn left
// it: the mark moves to the upper-left cell of its extent, the box's position record
// takes the page, that cell and the new extent, and its terminals turn with the paste.
TEST_F(StoreBlockDevicesTest, APastedBoxsOriginMovesToItsUpperLeftCell) {
  constexpr int32_t kElement = 7, kBox = 1 << 22;
  ApparatusStore& a = Apparatus();
  ApparatusRecordDefaultsInto(a.record);
  std::memset(&a.terminals, 0, sizeof a.terminals);
  a.record.terminalCount = 2;
  a.terminals.placement[0].state = 2;
  a.terminals.placement[0].width = 10;
  a.terminals.placement[0].height = 6;
  a.terminals.point[0] = TerminalPointRecord{};
  a.terminals.point[0].placement = 1, a.terminals.point[0].x = -1, a.terminals.point[0].y = 2;
  a.terminals.point[1] = TerminalPointRecord{};
  a.terminals.point[1].placement = 1, a.terminals.point[1].x = 3, a.terminals.point[1].y = 6;
  ASSERT_EQ(DataBaseSetSegmens(1, 3, kElement, kApparatusElementSegments), 0);
  ASSERT_EQ(ApparatusRecordWrite(1, kElement, 1, 0, 1), 0);
  // The box's cells (10..13, 3..7), turned a quarter; its mark at (10, 7).
  for (int32_t r = 3; r <= 7; ++r)
    for (int32_t c = 10; c <= 13; ++c) {
      *logical::LogicalWordRef(1, c, r) = raster::kCellOccupied | (1 << 18);
      *logical::LogicalWordRef(3, c, r) = kBox | (kElement << 9) | (1 << 1);
    }
  *logical::LogicalWordRef(1, 10, 7) |= raster::kCellSymbolOrigin;
  BlockWork().rotation = 1;
  std::vector<uint8_t> marks(logical::kLogicalColumns * logical::kLogicalRows, 0);
  MoveBlockSymbolOrigin(10, 7, marks.data());
  BlockWork().rotation = 0;
  EXPECT_EQ(logical::LogicalWord(1, 10, 7) & raster::kCellSymbolOrigin, 0);
  EXPECT_NE(logical::LogicalWord(1, 10, 3) & raster::kCellSymbolOrigin, 0);
  EXPECT_EQ(marks[3 * logical::kLogicalColumns + 10], 1);
  EXPECT_EQ(std::count(marks.begin(), marks.end(), 1), 1);
  EXPECT_EQ(logical::LogicalWord(1, 12, 6) & raster::kCellRotation, 0) << "the box's cells lose their turn";
  std::memset(&a.terminals, 0, sizeof a.terminals);
  ASSERT_GE(ApparatusRecordRead(1, kElement, 1, 1), 0);
  const TerminalPlacementRecord& box = a.terminals.placement[0];
  EXPECT_EQ(box.page, 4);
  EXPECT_EQ(box.column, 10);
  EXPECT_EQ(box.row, 3);
  EXPECT_EQ(box.width, 15);
  EXPECT_EQ(box.height, 20);
  // Turned with the box's old extent: the left edge's point goes to the top, the bottom's
  // to the left edge.
  EXPECT_EQ(a.terminals.point[0].x, 4);
  EXPECT_EQ(a.terminals.point[0].y, 0);
  EXPECT_EQ(a.terminals.point[1].x, -1);
  EXPECT_EQ(a.terminals.point[1].y, 3);
}

// A device taken into the block's table at the save keeps its record's mounting place
// beside the record, whose placement is cleared, and its boxes without their placing.
TEST_F(StoreBlockDevicesTest, ADeviceTakenAtTheSaveKeepsItsPlaceBesideTheClearedRecord) {
  constexpr int32_t kElement = 7;
  ApparatusStore& a = Apparatus();
  ApparatusRecordDefaultsInto(a.record);
  std::memset(&a.terminals, 0, sizeof a.terminals);
  a.record.place = 3;
  std::memset(a.record.placement, 0x5A, sizeof a.record.placement);
  a.record.terminalCount = 1;
  a.terminals.placement[0].state = 2;
  a.terminals.placement[0].page = 4;
  a.terminals.point[0].placement = 1;
  ASSERT_EQ(DataBaseSetSegmens(1, 3, kElement, kApparatusElementSegments), 0);
  ASSERT_EQ(ApparatusRecordWrite(1, kElement, 1, 0, 1), 0);
  ApparatusRecordDefaultsInto(a.record);  // the work area holds another device
  ASSERT_EQ(AddBlockRasterPoint(1, 2, kElement, 1, 1), 0);
  const BlockDeviceTables& t = *BlockDevices();
  ASSERT_EQ(t.deviceCount, 2);
  const BlockDeviceEntry& d = t.devices[1];
  EXPECT_EQ(d.deviceId, kElement);
  EXPECT_EQ(d.recordPlace, 3);
  EXPECT_EQ(d.stored.place, 3);
  for (uint8_t byte : d.stored.placement) EXPECT_EQ(byte, 0);
  EXPECT_EQ(d.terminals.placement[0].state, 0);
  EXPECT_EQ(d.terminals.placement[0].page, 0);
  EXPECT_EQ(d.terminals.point[0].placement, 1);
  EXPECT_EQ(t.positions[1].kind, 1) << "a box point";
}

TEST_F(StoreBlockDevicesTest, NothingIsStoredWithTheDevicesOptionOff) {
  BlockWork().devices = 0;
  PlacedSymbol(0, 20);
  StoreBlockDevices(0, 24, 5, 20);
  EXPECT_EQ(BlockDevices()->devices[0].newElement, 0);
  EXPECT_EQ((logical::LogicalWord(3, 2, 23) >> 9) & 0xFFF, 12);
}

TEST_F(StoreBlockDevicesTest, ACellLoadsItsDeviceWithTheSymbolTurned) {
  int32_t slot = 0;
  EXPECT_EQ(LoadBlockDeviceForCell(2, 3, 1, &slot, 0), 0) << "no terminal stands there";
  ASSERT_EQ(LoadBlockDeviceForCell(2, 3, 0, &slot, 3), 1);
  EXPECT_EQ(slot, 1);
  EXPECT_EQ(Apparatus().symbols.symbol[0].symbolNumber, 12);
  EXPECT_EQ(Apparatus().symbols.symbol[0].rotation, 3);
  EXPECT_EQ(BlockDevices()->devices[0].symbols.symbol[0].rotation, 3) << "the block's device too";
  BlockWork().devices = 0;
  EXPECT_EQ(LoadBlockDeviceForCell(2, 3, 0, &slot, 0), 0) << "only with the devices option";
}

TEST_F(StoreBlockDevicesTest, ThePlanesGiveTheirSymbolsNumberAndTurnToTheDevices) {
  BlockWorkState& w = BlockWork();
  ASSERT_TRUE(BlockPlanesAllocate(w.planes));
  BlockPlanesClear(w.planes);
  w.planes.At(1, 2, 3) = raster::kCellOccupied | raster::kCellSymbolOrigin | (2 << 18);
  w.planes.At(3, 2, 3) = 15 << 9;
  PrepareBlockDevices();
  const ApparatusSymbolRecord& s = BlockDevices()->devices[0].storedSymbols.symbol[0];
  EXPECT_EQ(s.symbolNumber, 15);
  EXPECT_EQ(s.rotation, 2);
  EXPECT_EQ(BlockDevices()->devices[0].symbols.symbol[0].symbolNumber, 15) << "the pass ran";
  BlockPlanesFree(w.planes);
}

TEST_F(StoreBlockDevicesTest, ASymbolWithoutFrameIsTold) {
  BlockWorkState& w = BlockWork();
  ASSERT_TRUE(BlockPlanesAllocate(w.planes));
  BlockPlanesClear(w.planes);
  w.planes.At(1, 2, 3) = raster::kCellOccupied | raster::kCellSymbolOrigin;
  w.planes.At(3, 2, 3) = 12 << 9;
  RedirectCatalogue& c = RedirectCache();
  c = RedirectCatalogue{};
  c.loaded = true;
  c.symbols.resize(kCatalogueSymbols);
  EXPECT_EQ(CheckBlockSymbolFrames(nullptr), 1);
  c.symbols[11].exists = 1;
  EXPECT_EQ(CheckBlockSymbolFrames(nullptr), 1) << "a symbol whose frame number is 0 has no frame";
  c.symbols[11].dataNumber = 3;
  EXPECT_EQ(CheckBlockSymbolFrames(nullptr), 0);
  RedirectCache() = RedirectCatalogue{};
  BlockPlanesFree(w.planes);
}

// The block preview's cell drawer: a cell where a device symbol or a device's box of the
// block stands is drawn from the device (one paste), any other cell goes on with the
// number the symbol redirection gives a block from a file or the logical clipboard.
TEST_F(StoreBlockDevicesTest, ThePreviewDrawsDeviceCellsFromTheBlocksDevices) {
  static int32_t pastes = 0;
  const logical::LogicalOutputOps kept = logical::LogicalOutput();
  logical::LogicalOutput().paste = [](int32_t, int32_t) { ++pastes; };
  BlockDeviceTables& t = *BlockDevices();
  t.devices[0].record.terminalCount = 1;
  t.positions[1] = BlockSymbolPosition{4, 1, 9, 1, {}, 1};  // the device's box at (4, 1)
  t.positionCount = 2;
  BlockSymbolRecord& redirected = BlockSymbolTable()[0];
  redirected.used = 1;
  redirected.manualTarget = 9;
  redirected.manualFlags = 0x08;
  BlockWorkState& w = BlockWork();
  w.sourceKind = kBlockLogical;
  struct Case {
    const char* what;
    bool on;
    int32_t devices, column, row, number, drawn, numberAfter;
  };
  const Case cases[] = {
      {"switched off", false, 1, 2, 3, 1, 0, 1},
      {"the device's symbol", true, 1, 2, 3, 12, 1, 12},
      {"the device's box", true, 1, 4, 1, 0, 1, 0},
      {"a symbol of no device", true, 1, 6, 1, 1, 0, 9},
      {"the devices option off", true, 0, 2, 3, 1, 0, 9},
  };
  for (const Case& c : cases) {
    BlockCellDrawingSet(c.on);
    w.devices = c.devices;
    pastes = 0;
    int32_t number = c.number;
    logical::LogicalCellDrawRecord cell;
    cell.element = &number;
    cell.column = c.column;
    cell.row = c.row;
    EXPECT_EQ(BlockCellDrawHook(&cell), c.drawn) << c.what;
    EXPECT_EQ(pastes, c.drawn) << c.what;
    EXPECT_EQ(number, c.numberAfter) << c.what;
  }
  w.sourceKind = 0;
  w.devices = 0;
  int32_t number = 1;
  logical::LogicalCellDrawRecord cell;
  cell.element = &number;
  EXPECT_EQ(BlockCellDrawHook(&cell), 0);
  EXPECT_EQ(number, 1) << "a block taken from the page keeps its symbols";
  BlockCellDrawingSet(false);
  logical::LogicalOutput() = kept;
}

}  // namespace

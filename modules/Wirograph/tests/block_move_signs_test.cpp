// A block moved on its page carries its potential signs: the ids go with the cells to
// the new place and the signs' rows stay in the project database; a deleted block
// takes its signs' rows with it. A wire of the page that ran into the new place is cut
// at its edge, and the rubber tells how far the block goes.
#include "../../../modulelib/potnumbering/tests/potential_fixture.h"
#include "appl_dll_vez_mu.h"
#include "command_sequencer.h"
#include "blockfiles/block_grid_rotation.h"
#include "blocks/wirograph_block_move.h"
#include "blocks/wirograph_block_placement.h"
#include "blocks/block_placement_preview.h"
#include "blocks/block_placement_routines.h"
#include "blocks/block_selection.h"
#include "blocks/block_stretch.h"
#include "blocks/block_work.h"
#include "frame/frame_utils.h"
#include "frame/module_globals.h"
#include "potnumbering/potential_signs.h"
#include "point_input.h"
#include "record_api.h"
#include "rubber_tool.h"
#include "title_blocks.h"

using namespace modulekit;

namespace {

using namespace circuit;

class BlockMoveSigns : public PotentialDbTest {
 protected:
  void SetUp() override {
    PotentialDbTest::SetUp();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    std::memset(settings_, 0, sizeof settings_);
    ModuleGlobalsRecord().settings = settings_;
    ModuleGlobalsRecord().host = TitleBlockHost();
    CurrentProjectSettings().optionFlags = 1;
    // A wire along row 10 with a sign at (12, 10).
    for (int32_t c = 5; c < 20; ++c) *logical::LogicalWordRef(2, c, 10) |= 2;
    ASSERT_EQ(potnumbering::PlaceOrEditPotentialSign(12, 10, 0, true), 0);
    id_ = potnumbering::PotentialIdAtCell(12, 10);
    ASSERT_GT(id_, 0);
    Select(10, 8, 14, 12);
  }
  void TearDown() override {
    FreeBlockBuffers();
    BlockWorkFree();
    PlacementWorkFree();
    BlockPlacement() = BlockPlacementView{};
    ModuleGlobalsRecord().host = nullptr;
    ModuleGlobalsRecord().settings = nullptr;
    DrawingDataAdress(1);
    grafik_layers_clear();
    PotentialDbTest::TearDown();
  }
  static void Select(int32_t c1, int32_t r1, int32_t c2, int32_t r2) {
    BlockSelection& s = CurrentBlockSelection();
    s = BlockSelection{};
    s.page = 7;
    s.firstColumn = c1, s.firstRow = r1, s.lastColumn = c2, s.lastRow = r2;
    s.lastColumnIndex = c2 - c1, s.lastRowIndex = r2 - r1;
  }
  int Rows(int32_t id) { return std::stoi(PotentialDbTest::Rows("SELECT COUNT(*) FROM POT_POTENTIAL WHERE ID=" + std::to_string(id))); }

  int32_t id_ = 0;
  uint8_t settings_[15423];
};

TEST_F(BlockMoveSigns, AMovedSignKeepsItsRowAtItsNewCell) {
  ASSERT_TRUE(BlockWorkFromSelection());
  RenderBlockPreview(0);
  // The block (10..14, 8..12) goes to the lower left (40..44, 28..32).
  ASSERT_EQ(PlaceMovedBlock(40, 32), 0);
  EXPECT_EQ(potnumbering::CellHasPotentialSign(12, 10), 0) << "the source cell is emptied";
  EXPECT_EQ(potnumbering::CellHasPotentialSign(42, 30), 1);
  EXPECT_EQ(potnumbering::PotentialIdAtCell(42, 30), id_);
  EXPECT_EQ(Rows(id_), 1) << "the sign's row stays";
}

TEST_F(BlockMoveSigns, ADeletedBlockTakesItsSignsRows) {
  ClearBlockArea(1, 0);
  EXPECT_EQ(potnumbering::CellHasPotentialSign(12, 10), 0);
  EXPECT_EQ(Rows(id_), 0);
}

TEST_F(BlockMoveSigns, TheWiresIntoTheNewPlaceAreCutAtItsEdge) {
  // A wire of the page from (30, 30) into the new place's left edge at (40, 30), and a
  // terminal it starts from.
  *logical::LogicalWordRef(1, 30, 30) = raster::kCellStopMark;
  for (int32_t c = 30; c < 40; ++c) *logical::LogicalWordRef(2, c, 30) |= raster::kLinkRight;
  ASSERT_TRUE(BlockWorkFromSelection());
  RenderBlockPreview(0);
  ASSERT_EQ(PlaceMovedBlock(40, 32), 0);
  EXPECT_FALSE(logical::LogicalWord(2, 39, 30) & raster::kLinkRight) << "the link into the edge is cut";
  EXPECT_TRUE(logical::LogicalWord(2, 38, 30) & raster::kLinkRight) << "the page's wire before it stays";
  EXPECT_TRUE(logical::LogicalWord(2, 42, 30) & raster::kLinkRight) << "the block's own wire is there";
}

// A block stretched along its row takes its sign with it, its wire stays whole through
// the cells it left, and its place on the page is free again for the next selection.
TEST_F(BlockMoveSigns, AStretchedBlockKeepsItsWireWholeAndItsSign) {
  CurrentBlockSelection().kind = kBlockStretchKind;
  ASSERT_TRUE(BlockWorkFromSelection());
  RenderBlockPreview(1);
  ASSERT_EQ(BlockStretchApply(20, 12), 0);
  EXPECT_EQ(potnumbering::CellHasPotentialSign(12, 10), 0);
  EXPECT_EQ(potnumbering::PotentialIdAtCell(22, 10), id_);
  std::string row;
  for (int32_t c = 4; c <= 26; ++c) row += (logical::LogicalWord(2, c, 10) & raster::kLinkRight) ? '-' : '.';
  EXPECT_EQ(row, ".--------------------..") << "the wire runs on from column 5 through the block";
  EXPECT_EQ(CurrentBlockSelection().page, 0) << "the next stretch starts with a new selection";
}

// While the block is moved on its page the rubber's tool window tells how far it goes.
TEST_F(BlockMoveSigns, TheMovesRubberShowsItsDistances) {
  ASSERT_TRUE(BlockWorkFromSelection());
  RenderBlockPreview(0);
  BlockWork().command = 25008;
  ApplDllVezMu* host = ModuleGlobalsRecord().host;
  const int32_t keptMouse = host->MouseModeBits;
  host->MouseModeBits |= 0x10;  // the point tool window on
  PointInputState* input = PointInputStateRecord();
  ASSERT_NE(input, nullptr);
  struct Case {
    int32_t column, row;
    const char* text;
  } const cases[] = {{40, 32, "dX=150.00\ndY=100.00"}, {10, 32, "dY=100.00"}, {30, 12, "dX=100.00"}};
  for (const Case& c : cases) {
    GridCellToPoint(c.column, c.row, &input->RubPoint[0], &input->RubPoint[1]);
    BlockPlacementRubber(2);
    EXPECT_STREQ(RubberToolStateRecord()->RubberToolText, c.text) << c.column << "," << c.row;
  }
  host->MouseModeBits = keptMouse;
  BlockWork().command = 0;
}

// A copy placed and a block moved each tell the host that the page changed, so that
// leaving the page stores it.
TEST_F(BlockMoveSigns, APlacedOrMovedBlockMarksThePageChangedForTheHost) {
  ApplDllVezMu* host = ModuleGlobalsRecord().host;
  ASSERT_TRUE(BlockWorkFromSelection());
  RenderBlockPreview(0);
  host->ChangeCountWord = -1;
  ASSERT_EQ(PlaceBlockAt(40, 32), 0);
  EXPECT_EQ(host->ChangeCountWord, 2) << "a copy placed";
  host->ChangeCountWord = -1;
  ASSERT_EQ(PlaceMovedBlock(60, 32), 0);
  EXPECT_EQ(host->ChangeCountWord, 2) << "a block moved";
  host->ChangeCountWord = -1;
}

// A block of the whole page is placed once, at the page's first column and last row,
// without a pick, and the command ends with it.
TEST_F(BlockMoveSigns, AWholePageBlockIsPlacedOnceWithoutAPick) {
  ApplDllVezMu* host = ModuleGlobalsRecord().host;
  Select(0, 0, 79, 49);
  BlockWork().command = 25007;
  BlockWork().sourceKind = kBlockFromSelectionAgain;
  host->ChangeCountWord = -1;
  StartBlockPlacement(1);
  EXPECT_EQ(host->ChangeCountWord, 2) << "placed";
  EXPECT_FALSE(BlockWork().planes.Ready()) << "the command ended with the copy";
  EXPECT_GT(potnumbering::PotentialIdAtCell(12, 10), 0) << "the copy carries the sign";
  for (int32_t c = 5; c < 20; ++c) EXPECT_TRUE(logical::LogicalWord(2, c, 10) & 2) << c;
  BlockWork().command = 0;
}

// A cable mark (part code 252) of a block taken from the page lands prepared as a saved
// block carries it: its reference field, sign and core values stay, the rest of its links
// and its number word go.
TEST_F(BlockMoveSigns, APlacedCableMarkKeepsOnlyItsFieldSignAndCore) {
  Select(0, 0, 79, 49);
  *logical::LogicalWordRef(1, 30, 20) = raster::kCellOccupied | raster::kCellSymbolOrigin;
  *logical::LogicalWordRef(3, 30, 20) = 252 << 1;
  *logical::LogicalWordRef(2, 30, 20) = 0x2 | 0x4500;                       // a link right, bus bits
  *logical::LogicalWordRef(4, 30, 20) = (5 << 25) | 0x2 | (0x15 << 3) | (0x33 << 15);
  BlockWork().command = 25007;
  BlockWork().sourceKind = kBlockFromSelectionAgain;
  StartBlockPlacement(1);
  BlockWork().command = 0;
  EXPECT_EQ(logical::LogicalWord(3, 30, 20), 252 << 1);
  EXPECT_EQ(logical::LogicalWord(2, 30, 20), 0x2);
  EXPECT_EQ(logical::LogicalWord(4, 30, 20), (5 << 25) | 0x2 | (0x15 << 3));
}

// Placing the selected block again with nothing selected asks for the block first; the
// selection then goes on to place it.
TEST_F(BlockMoveSigns, PlacingAgainWithoutASelectionSelectsFirst) {
  FreeBlockBuffers();
  CurrentBlockSelection().kind = 0;
  RePlaceSelectedBlock();
  EXPECT_EQ(BlockWork().command, 25007);
  EXPECT_EQ(BlockWork().sourceKind, kBlockFromSelectionAgain);
  EXPECT_EQ(CurrentBlockSelection().kind, kBlockKindPlaceAgain);
  EXPECT_EQ(CurrentBlockSelection().page, 0);
  ProcessClear();
  BlockWork().command = 0;
}

}  // namespace

// A block selected on another page of the field and moved onto the page shown: it is
// taken from that page with its cells and drawing records, lands on the page shown, and
// that page loses it and is stored; the rubber tells where the block comes from.
#include "../../../modulelib/plans/tests/field_pages_fixture.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "blocks/wirograph_block_move.h"
#include "blocks/wirograph_block_placement.h"
#include "blocks/block_placement_routines.h"
#include "blocks/block_selection.h"
#include "blocks/block_work.h"
#include "command_sequencer.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "logical/logical_page.h"
#include "message_box.h"
#include "point_input.h"
#include "raster/wires/circuit_pages.h"
#include "rubber_tool.h"
#include "wirograph_resources.h"

using namespace modulekit;

namespace {

using namespace circuit;

constexpr int32_t kMark = 77 << 9;  // an element number standing for the block's cell
constexpr int32_t kOwn = 88 << 9;

class BlockMovePages : public FieldPagesTest {
 protected:
  void SetUp() override { FieldPagesSetUp(nullptr); }
  void BeforeFirstPage() override {
    ASSERT_TRUE(logical::LogicalPageAllocate());
    logical::ClearLogicalPage();
    raster::CircuitPageServicesInstall(true);
  }
  void TearDown() override {
    ProcessClear();
    FreeBlockBuffers();
    BlockWorkFree();
    PlacementWorkFree();
    BlockWork().command = 0;
    raster::CircuitPageServicesInstall(false);
    logical::LogicalPageFree();
    FieldPagesTest::TearDown();
  }
  // A short line through the cell's point, as the block's drawing.
  static void CellLine(int32_t column, int32_t row) {
    double x = 0, y = 0;
    GridCellToPoint(column, row, &x, &y);
    const LineAttrib attrib{0, 7, 1};
    const double points[4] = {x - 2, y, x + 2, y};
    SetLine(&attrib, 2, points);
    ASSERT_NE(record_write(REC_POLYLINE), 0);
    TitleBlockHost()->DrawingSettingsRecord->Modified = 1;
  }
  // The first x of every live line of the page shown.
  static std::vector<double> LineStarts() {
    std::vector<double> xs;
    DrawingDataAdress(1);
    rewind_record();
    for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) {
      if (type != REC_POLYLINE) continue;
      record_data_read(type);
      LineAttrib a{};
      int32_t count = 0;
      double points[64];
      GetLine(&a, &count, points);
      xs.push_back(points[0]);
    }
    return xs;
  }
  // The block of columns 18-22 and rows 8-12 of the page selected for a move.
  static BlockSelection& SelectBlock(int32_t page) {
    BlockSelection& s = CurrentBlockSelection();
    s = BlockSelection{};
    s.page = page;
    s.kind = kBlockKindMove;
    s.firstColumn = 18, s.firstRow = 8, s.lastColumn = 22, s.lastRow = 12;
    s.lastColumnIndex = 4, s.lastRowIndex = 4;
    return s;
  }
  static double CellLineStart(int32_t column, int32_t row) {
    double x = 0, y = 0;
    GridCellToPoint(column, row, &x, &y);
    return x - 2;
  }
};

TEST_F(BlockMovePages, ABlockOfAnotherPageMovesOntoThePageShown) {
  // Page 2 holds the block (columns 18-22, rows 8-12) with a marked cell and its line.
  PageList().currentCount = 2;
  CurrentPageSet(2);
  *logical::LogicalWordRef(3, 20, 10) = kMark;
  logical::LogicalPageMarkChanged();
  CellLine(20, 10);
  PageNumberRegister(2);
  CurrentPageSet(1);
  ASSERT_EQ(logical::LogicalWord(3, 20, 10), 0);
  // Page 1 has a cell of its own where the block lies on page 2.
  *logical::LogicalWordRef(3, 20, 10) = kOwn;
  logical::LogicalPageMarkChanged();
  SelectBlock(2);

  MoveBlockCommand();
  ASSERT_EQ(CurrentFieldState().pageNumber, 1) << "the page shown stays";
  EXPECT_EQ(BlockWork().lastColumnIndex, 4) << "the block was taken from page 2";

  // The rubber tells where the block comes from.
  ApplDllVezMu* host = TitleBlockHost();
  const int32_t keptMouse = host->MouseModeBits;
  host->MouseModeBits |= 0x10;
  PointInputState* input = PointInputStateRecord();
  ASSERT_NE(input, nullptr);
  GridCellToPoint(40, 32, &input->RubPoint[0], &input->RubPoint[1]);
  BlockPlacementRubber(2);
  EXPECT_STREQ(RubberToolStateRecord()->RubberToolText, "Áthelyezés a 2. lapról"_cp);
  host->MouseModeBits = keptMouse;

  // Picked at (40, 32): the cell goes to (42, 30) of page 1.
  ASSERT_EQ(PlaceMovedBlock(40, 32), 0);
  EXPECT_EQ(CurrentFieldState().pageNumber, 1);
  EXPECT_EQ(logical::LogicalWord(3, 42, 30), kMark);
  EXPECT_EQ(logical::LogicalWord(3, 20, 10), kOwn) << "page 1's cell at the source rectangle is not touched";
  const std::vector<double> here = LineStarts();
  EXPECT_EQ(std::count(here.begin(), here.end(), CellLineStart(42, 30)), 1) << "the line came along";

  // Page 2 lost the block and was stored so.
  PageNumberRegister(1);
  CurrentPageSet(2);
  EXPECT_EQ(logical::LogicalWord(3, 20, 10), 0);
  const std::vector<double> there = LineStarts();
  EXPECT_EQ(std::count(there.begin(), there.end(), CellLineStart(20, 10)), 0) << "the line left page 2";
  CurrentPageSet(1);
  EXPECT_EQ(logical::LogicalWord(3, 42, 30), kMark) << "page 1 was stored with the block";
}

// A cleared block takes the records of its own cells with it; a line of the neighbouring
// cell that ends two units before the block's first cell point is not the block's.
TEST_F(BlockMovePages, AClearedBlockLeavesItsNeighboursRecords) {
  CurrentPageSet(1);
  CellLine(20, 10);
  double x = 0, y = 0;
  GridCellToPoint(18, 10, &x, &y);
  const LineAttrib attrib{0, 7, 1};
  const double points[4] = {x - 7, y, x - 2, y};
  SetLine(&attrib, 2, points);
  ASSERT_NE(record_write(REC_POLYLINE), 0);
  BlockSelection& s = SelectBlock(1);
  ClearBlockArea(1, 0);
  const std::vector<double> left = LineStarts();
  EXPECT_EQ(std::count(left.begin(), left.end(), CellLineStart(20, 10)), 0) << "the block's line went";
  EXPECT_EQ(std::count(left.begin(), left.end(), x - 7), 1) << "the neighbour's line stays";
  s = BlockSelection{};
}

// A read-only field cannot give a block to another page: nothing is taken.
TEST_F(BlockMovePages, AReadOnlyFieldKeepsTheBlockOnItsPage) {
  PageList().currentCount = 2;
  SelectBlock(2);
  FieldUnit().fieldWritable = 0;
  MoveBlockCommand();
  FieldUnit().fieldWritable = 1;
  EXPECT_EQ(CurrentFieldState().pageNumber, 1);
  EXPECT_FALSE(BlockWork().planes.Ready()) << "no block was built";
}

// The move's point input tells the host that a position box follows each pick when the
// option is on, and not when it is off.
TEST_F(BlockMovePages, ThePointInputTellsWhetherThePositionBoxFollows) {
  PageList().currentCount = 2;
  ApplDllVezMu* host = TitleBlockHost();
  for (int32_t box : {0, 1}) {
    SCOPED_TRACE(box);
    SelectBlock(1);
    BlockWork().positionBox = box;
    host->CommandMenuBits = 0;
    MoveBlockCommand();
    EXPECT_TRUE(host->CommandMenuBits & 0x80);
    EXPECT_EQ((host->CommandMenuBits & 0x1000) != 0, box != 0);
    ProcessClear();
    FreeBlockBuffers();
    BlockWorkFree();
    PlacementWorkFree();
  }
  BlockWork().positionBox = 0;
}

// The move's pick step that gets no point ends the command with the graphic base's idle
// prompt from the host's resources, not the text of that number the module holds.
TEST_F(BlockMovePages, AnEndedPickStepShowsTheHostsIdlePrompt) {
  WirographResources resources(drive_);
  ASSERT_TRUE(resources.loaded());
  char own[128] = {};
  ASSERT_GT(LoadStringA(ModuleResourceInstance(), 114, own, sizeof own), 0);
  std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Drawcore32Rc.dll",
                             drive_.Linux("TarvoWin32/Drawcore32Rc.dll"));
  ApplDllVezMu* host = TitleBlockHost();
  const HINSTANCE keptBase = host->BaseResourceInstance;
  host->BaseResourceInstance = LoadLibraryA("C:\\TarvoWin32\\Drawcore32Rc.dll");
  ASSERT_NE(+host->BaseResourceInstance, nullptr);
  const HWND keptWindow = host->MainWindowHandle;
  const int32_t keptMode = host->StatusLineMode;
  host->MainWindowHandle = resources.owner();
  host->StatusLineMode = 2;
  SelectBlock(1);
  MoveBlockCommand();
  EXPECT_EQ(BlockMoveStep(), 0);
  EXPECT_EQ(std::string(MessageLineShown()), "A parancs befejeződött."_cp.c_str());
  EXPECT_NE(std::string(MessageLineShown()), own);
  host->MainWindowHandle = keptWindow;
  host->StatusLineMode = keptMode;
  FreeLibrary(host->BaseResourceInstance);
  host->BaseResourceInstance = keptBase;
}

}  // namespace

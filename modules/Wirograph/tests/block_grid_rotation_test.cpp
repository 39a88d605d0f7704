// The block grid turned by quarter turns: where cells go, what happens to the turn of
// elements and terminals, and how links, bus-wire marks, wire ends, two-cell terminals
// and box origins are stored anew; and the block options of the main ini file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "blockfiles/block_grid_rotation.h"
#include "blockfiles/block_options.h"
#include "blocks/wirograph_block_placement.h"
#include "blocks/block_placement_preview.h"
#include "blocks/block_work.h"
#include "frame/frame_utils.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "../../../modulelib/raster/tests/raster_fixture.h"
#include "record_api.h"
#include "temp_drive.h"

using namespace modulekit;

using namespace circuit;

namespace {

class BlockGridRotationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(BlockPlanesAllocate(planes_));
    ASSERT_TRUE(BlockPlanesAllocate(snapshot_));
  }
  void TearDown() override {
    BlockPlanesFree(planes_);
    BlockPlanesFree(snapshot_);
  }
  // The snapshot (columns 0..w, rows 0..h) turned into the planes.
  void Turn(int32_t state, int32_t w, int32_t h) { ASSERT_EQ(RotateBlockGrid(state, w, h, planes_, snapshot_), 0); }
  static int32_t Element(int32_t code, int32_t rotation) { return code << 1 | rotation; }
  void SetElement(int32_t c, int32_t r, int32_t code, int32_t rotation) {
    snapshot_.At(1, c, r) = raster::kCellOccupied | (rotation << 18);
    snapshot_.At(3, c, r) = code << 1;
  }
  int32_t Rotation(int32_t c, int32_t r) const { return (planes_.At(1, c, r) >> 18) & 3; }
  BlockPlanes planes_, snapshot_;
};

TEST_F(BlockGridRotationTest, CellsMoveWithTheTurnAndElementsTurnWithThem) {
  struct Case {
    int32_t state, column, row, rotation, markRotation;
  } cases[] = {{1, 0, 0, 1, 1}, {2, 0, 1, 2, 0}, {3, 1, 2, 3, 1}};
  for (const Case& c : cases) {
    BlockPlanesClear(snapshot_);
    SetElement(2, 0, 12, 0);  // a symbol part, unturned
    SetElement(0, 1, 252, 1); // a mounting-place mark at rotation 1
    snapshot_.At(4, 2, 0) = 77;
    Turn(c.state, 2, 1);
    EXPECT_EQ(planes_.At(4, c.column, c.row), 77) << "state " << c.state;
    EXPECT_EQ(Rotation(c.column, c.row), c.rotation) << "state " << c.state;
    int32_t mc = 1, mr = 2;  // where (0, 1) goes
    if (c.state == 2) mc = 2, mr = 0;
    if (c.state == 3) mc = 0, mr = 0;
    ASSERT_EQ((planes_.At(3, mc, mr) >> 1) & 0xFF, 252) << "state " << c.state;
    EXPECT_EQ(Rotation(mc, mr), c.state == 2 ? 1 : 0) << "the mark turns between 0 and 1 only";
  }
}

TEST_F(BlockGridRotationTest, TerminalsChangeAxisAndCode) {
  // axis, code before; after states 1, 2, 3 as (axis, code).
  struct Case {
    int32_t axis, code;
    int32_t after[3][2];
  } cases[] = {{0, 1, {{1, 1}, {0, 3}, {1, 3}}},
               {0, 3, {{1, 3}, {0, 1}, {1, 1}}},
               {1, 1, {{0, 3}, {1, 3}, {0, 1}}},
               {1, 2, {{0, 1}, {1, 2}, {0, 2}}}};
  const uint32_t codeBits[4] = {0, (1u << 25) | (1u << 26), 1u << 25, (1u << 25) | (1u << 27)};
  for (const Case& c : cases)
    for (int32_t state = 1; state <= 3; ++state) {
      BlockPlanesClear(snapshot_);
      snapshot_.At(1, 0, 0) = raster::kCellStopMark;
      snapshot_.At(3, 0, 0) = static_cast<int32_t>((c.axis ? 1u << 24 : 0) | codeBits[c.code] | (5u << 3));
      Turn(state, 0, 0);
      const uint32_t content = static_cast<uint32_t>(planes_.At(3, 0, 0));
      EXPECT_EQ((content >> 24) & 1, static_cast<uint32_t>(c.after[state - 1][0])) << c.axis << c.code << state;
      EXPECT_EQ(content & (7u << 25), codeBits[c.after[state - 1][1]]) << c.axis << c.code << state;
      EXPECT_EQ(content & (0x1Fu << 3), 5u << 3) << "the rest of the word stays";
    }
}

TEST_F(BlockGridRotationTest, SegmentsAreStoredInTheirNewUpperOrLeftCell) {
  // A 3 x 2 block: a horizontal bus-wire segment (0,1)-(1,1) with its mark, and a
  // segment that leaves the block on the right from (2,0).
  snapshot_.At(2, 0, 1) = raster::kLinkRight | raster::kLinkRunOn | (5 << 8);
  snapshot_.At(2, 2, 0) = raster::kLinkRight;
  Turn(3, 2, 1);  // (k, r) -> (1 - r, k): the segment runs (0,0)-(0,1), now vertical
  EXPECT_EQ(planes_.At(2, 0, 0), raster::kLinkDown | raster::kLinkRunOn | raster::kLinkMarker | (5 << 8));
  EXPECT_EQ(planes_.At(2, 0, 1), 0);
  EXPECT_EQ(planes_.At(2, 1, 2), raster::kLinkDown) << "the leaving segment points down out of the block";
  BlockPlanesClear(planes_);
  Turn(1, 2, 1);  // (k, r) -> (r, 2 - k): the leaving segment would start above row 0
  EXPECT_EQ(planes_.At(2, 0, 0) & 0xF, 0);
  EXPECT_EQ(planes_.At(2, 1, 1), raster::kLinkDown | raster::kLinkRunOn | raster::kLinkMarker | (5 << 8));
}

TEST_F(BlockGridRotationTest, WireEndWhoseBusWireMovedAwayIsDropped) {
  SetElement(1, 0, 255, 0);
  snapshot_.At(2, 1, 0) = raster::kLinkRight | raster::kLinkRunOn | (3 << 8);
  SetElement(0, 1, 255, 0);
  snapshot_.At(2, 0, 1) = raster::kLinkDown | raster::kLinkRunOn | raster::kLinkMarker | (4 << 8);
  Turn(1, 2, 1);  // the first mark moves up with its segment, the second stays
  EXPECT_EQ(planes_.At(1, 0, 1) & raster::kCellOccupied, 0) << "lost its bus wire";
  EXPECT_EQ((planes_.At(3, 0, 1) >> 1) & 0xFF, 0);
  EXPECT_EQ(planes_.At(2, 0, 0) & 0xFF00, 3 << 8);
  EXPECT_NE(planes_.At(1, 1, 2) & raster::kCellOccupied, 0) << "kept its bus wire";
}

TEST_F(BlockGridRotationTest, TwoCellTerminalGetsItsPartnerAnew) {
  // An unturned two-cell terminal: first cell (0,0) above its partner (0,1).
  for (int32_t r = 0; r < 2; ++r) {
    snapshot_.At(1, 0, r) = raster::kCellStopMark;
    snapshot_.At(4, 0, r) = 1 << 30;
  }
  snapshot_.At(3, 0, 0) = static_cast<int32_t>((1u << 30) | (1u << 2) | (1u << 24));
  Turn(1, 0, 1);  // (0,0) -> (0,0), (0,1) -> (1,0)
  EXPECT_NE(planes_.At(1, 0, 0) & (1 << 18), 0) << "turned";
  EXPECT_NE(planes_.At(1, 1, 0) & (1 << 18), 0) << "its partner on the right too";
  EXPECT_EQ(planes_.At(1, 0, 0) & (1 << 19), 0) << "not reversed";
  EXPECT_NE(planes_.At(3, 0, 0) & (1 << 30), 0) << "the first cell stays";
  // A half turn of the same: the marks move to the partner above.
  BlockPlanesClear(planes_);
  Turn(2, 0, 1);  // (0,0) -> (0,1), (0,1) -> (0,0)
  EXPECT_EQ(planes_.At(3, 0, 1) & (1 << 30), 0);
  EXPECT_NE(planes_.At(3, 0, 0) & (1 << 30), 0);
  EXPECT_NE(planes_.At(3, 0, 0) & (1 << 2), 0);
  EXPECT_NE(planes_.At(1, 0, 0) & (1 << 19), 0) << "reversed";
}

TEST_F(BlockGridRotationTest, BoxOriginMovesToItsNewCorner) {
  // After a three-quarter turn the origin at (0,0) finds the corner below its right
  // neighbour column: body cells (1,1)-(1,2), corner (1,3).
  planes_.At(1, 0, 0) = raster::kCellOccupied | raster::kCellSymbolOrigin;
  planes_.At(3, 0, 0) = 1 << 22;
  for (int32_t r = 1; r <= 2; ++r) {
    planes_.At(1, 1, r) = raster::kCellOccupied;
    planes_.At(3, 1, r) = 1 << 22;
  }
  planes_.At(1, 1, 3) = raster::kCellOccupied;
  planes_.At(3, 1, 3) = (1 << 22) | (1 << 23);
  RotateBlockLinks(3, 2, 4, planes_);
  EXPECT_EQ(planes_.At(1, 0, 0) & raster::kCellSymbolOrigin, 0);
  EXPECT_NE(planes_.At(1, 0, 3) & raster::kCellSymbolOrigin, 0);
}

TEST(BlockTurnAllowed, QuarterTurnsNeedTheColumnsToFitThePageRows) {
  EXPECT_EQ(IsBlockTurnAllowed(1, 59, 10), 0);
  EXPECT_EQ(IsBlockTurnAllowed(3, 59, 10), 0);
  EXPECT_EQ(IsBlockTurnAllowed(2, 59, 10), 1);
  EXPECT_EQ(IsBlockTurnAllowed(1, 39, 10), 1);
  EXPECT_EQ(IsBlockTurnAllowed(0, 79, 49), 1);
}

TEST(BlockOptionsIniTest, OnlyKnownValuesAreTakenAndOnlyChangedOnesWritten) {
  TempDrive drive;
  auto host = std::make_unique<ApplDllVezMu>();
  std::snprintf(host->MainIniPath, sizeof host->MainIniPath, "C:\\Tarvo.Ini");
  ModuleGlobalsRecord().host = host.get();
  const std::string ini = drive.Linux("Tarvo.Ini");
  std::ofstream(ini) << "[Blocks]\r\nRotate=7\r\nAssistant=x\r\nIndentified=+\r\nFunction=-\r\n";
  BlockWorkState& w = BlockWork();
  w.rotation = 2, w.positionBox = 1, w.devices = 0, w.function = 1, w.partName = 1;
  BlockOptionsIni(1);
  EXPECT_EQ(w.rotation, 2) << "7 keeps the turn";
  EXPECT_EQ(w.positionBox, 1) << "x keeps the option";
  EXPECT_EQ(w.devices, 1);
  EXPECT_EQ(w.function, 0);
  EXPECT_EQ(w.partName, 1);
  w.rotation = 3;
  BlockOptionsIni(0);
  std::ifstream in(ini);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("Rotate=3"), std::string::npos) << text;
  EXPECT_NE(text.find("Assistant=x"), std::string::npos) << "unchanged, not written: " << text;
  EXPECT_EQ(text.find("PartName"), std::string::npos) << text;
  ModuleGlobalsRecord().host = nullptr;
}

TEST(BlockOptionCommandTest, OptionsSwitchOnlyWhileABlockCommandRuns) {
  auto host = std::make_unique<ApplDllVezMu>();
  ModuleGlobalsRecord().host = host.get();
  BlockWorkState& w = BlockWork();
  w.positionBox = 0, w.devices = 0;
  struct Case {
    int32_t running, command, taken, positionBox, devices, bits;
  } cases[] = {{0, 8217, 0, 0, 0, 0},        {25003, 8217, 1, 1, 0, 0x1000}, {25003, 31718, 1, 1, 1, 0x3000},
               {25008, 31719, 0, 1, 1, 0x3000}, {25008, 8218, 1, 0, 1, 0x2000}, {8004, 31719, 1, 0, 0, 0}};
  for (const Case& c : cases) {
    host->CommandMenuId = c.running;
    EXPECT_EQ(BlockOptionCommand(c.command), c.taken) << c.running << " " << c.command;
    EXPECT_EQ(w.positionBox, c.positionBox) << c.running << " " << c.command;
    EXPECT_EQ(w.devices, c.devices) << c.running << " " << c.command;
    EXPECT_EQ(host->CommandMenuBits & 0x3000, c.bits) << c.running << " " << c.command;
  }
  ModuleGlobalsRecord().host = nullptr;
}

}  // namespace

// One placed copy turns the block work and puts it back, so the next copy starts from
// the block as it was taken; a quarter turn that does not fit the page leaves it unturned.
TEST(BlockWorkTurnForCopyTest, TurnedForOneCopyAndPutBack) {
  BlockWorkState& w = BlockWork();
  ASSERT_TRUE(BlockPlanesAllocate(w.planes));
  w.lastColumnIndex = 2, w.lastRowIndex = 1, w.rotation = 1;
  w.planes.At(1, 2, 0) = raster::kCellOccupied;
  w.planes.At(3, 2, 0) = 12 << 1;
  w.planes.At(4, 2, 0) = 77;
  int32_t columns = 0, rows = 0;
  EXPECT_EQ(BlockPlacementTurn(), 1);
  BlockPlacementExtent(&columns, &rows);
  EXPECT_EQ(columns, 1);
  EXPECT_EQ(rows, 2);
  BlockPlanes kept;
  ASSERT_EQ(TurnBlockWorkForCopy(1, kept), 0);
  EXPECT_EQ(w.lastColumnIndex, 1);
  EXPECT_EQ(w.lastRowIndex, 2);
  EXPECT_EQ(w.planes.At(4, 0, 0), 77);
  EXPECT_EQ((w.planes.At(1, 0, 0) >> 18) & 3, 1);
  UnturnBlockWork(1, kept);
  EXPECT_FALSE(kept.Ready());
  EXPECT_EQ(w.lastColumnIndex, 2);
  EXPECT_EQ(w.lastRowIndex, 1);
  EXPECT_EQ(w.planes.At(4, 2, 0), 77);
  EXPECT_EQ(w.planes.At(4, 0, 0), 0);
  EXPECT_EQ((w.planes.At(1, 2, 0) >> 18) & 3, 0);

  w.lastColumnIndex = 60;  // wider than the page is high
  EXPECT_EQ(BlockPlacementTurn(), 0);
  BlockPlacementExtent(&columns, &rows);
  EXPECT_EQ(columns, 60);
  EXPECT_EQ(TurnBlockWorkForCopy(0, kept), 1);
  EXPECT_FALSE(kept.Ready());
  w.rotation = 0;
  BlockPlanesFree(w.planes);
}

namespace {

// The points of a polyline, rounded to a thousandth of a millimetre, taken from the end
// that comes first so that its direction does not count.
using Polyline = std::vector<std::pair<long, long>>;
Polyline Normalised(Polyline line) {
  Polyline reversed(line.rbegin(), line.rend());
  return std::min(line, reversed);
}

// The live polylines of a record buffer (the current drawing for none) with their
// points less (dx, dy), in a fixed order.
std::vector<Polyline> Polylines(RecordBufferDesc* desc, double dx = 0.0, double dy = 0.0) {
  RecordBufferDesc* kept = desc ? DrawingDataAdressExt(desc, 1) : nullptr;
  DrawingDataAdress(1);
  std::vector<Polyline> out;
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != REC_TERMINATOR; t = next_record(252, 1)) {
    if (t != REC_POLYLINE) continue;
    record_data_read(REC_POLYLINE);
    LineAttrib attrib{};
    int32_t n = 0;
    std::vector<double> points(2 * MAX_WORK_POINTS);
    GetLine(&attrib, &n, points.data());
    Polyline line;
    for (int32_t i = 0; i < n; ++i)
      line.emplace_back(std::lround((points[2 * i] - dx) * 1000), std::lround((points[2 * i + 1] - dy) * 1000));
    out.push_back(Normalised(line));
  }
  if (desc) DrawingDataAdressExt(kept, 1);
  DrawingDataAdress(1);
  std::sort(out.begin(), out.end());
  return out;
}

// A block of four columns and two rows taken from a page: an L of its own drawing
// along its bottom row and up its right column, and a wire from its upper-left cell to
// the right on its raster.
class BlockPreviewTurnTest : public RasterBaseTest {
 protected:
  void SetUp() override {
    RasterBaseTest::SetUp();
    BlockWorkState& w = BlockWork();
    ASSERT_EQ(AllocBlockWork(), 0);
    ASSERT_EQ(AllocBlockPreviewStore(), 0);
    w.lastColumnIndex = 3, w.lastRowIndex = 1, w.sourceKind = 1, w.rotation = 0, w.devices = 0;
    w.planes.At(2, 0, 0) = raster::kLinkRight;
    RecordBufferDesc* kept = DrawingDataAdressExt(&w.records, 1);
    DrawingDataAdress(1);
    const LineAttrib attrib{0, 0, 0};
    const double points[6] = {0, 0, 15, 0, 15, 5};
    SetLine(&attrib, 3, points);
    record_write(REC_POLYLINE);
    DrawingDataAdressExt(kept, 1);
    DrawingDataAdress(1);
  }
  void TearDown() override {
    BlockWorkState& w = BlockWork();
    BlockWorkFree();
    PlacementWorkFree();
    w.lastColumnIndex = w.lastRowIndex = w.sourceKind = w.rotation = 0;
    BlockPlacement() = BlockPlacementView{};
    DrawingDataAdress(1);
    grafik_layers_clear();
    RasterBaseTest::TearDown();
  }
  // What a placed copy put on the page at (left, bottom): the polylines of the drawing
  // and the wire segments of the raster, less the point of that cell.
  static std::vector<Polyline> Landed(int32_t left, int32_t bottom, int32_t right, int32_t top) {
    double ox = 0, oy = 0;
    GridCellToPoint(left, bottom, &ox, &oy);
    std::vector<Polyline> out = Polylines(nullptr, ox, oy);
    const struct {
      int32_t bit, dc, dr;
    } segments[] = {{raster::kLinkDown, 0, 1}, {raster::kLinkRight, 1, 0}, {raster::kLinkDownRight, 1, 1}, {raster::kLinkUpRight, 1, -1}};
    for (int32_t r = top; r <= bottom; ++r)
      for (int32_t c = left; c <= right; ++c)
        for (const auto& s : segments) {
          if (!(logical::LogicalWord(2, c, r) & s.bit)) continue;
          double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
          GridCellToPoint(c, r, &x1, &y1);
          GridCellToPoint(c + s.dc, r + s.dr, &x2, &y2);
          out.push_back(Normalised({{std::lround((x1 - ox) * 1000), std::lround((y1 - oy) * 1000)},
                                    {std::lround((x2 - ox) * 1000), std::lround((y2 - oy) * 1000)}}));
        }
    std::sort(out.begin(), out.end());
    return out;
  }
};

// The preview at the cursor is the copy as it lands: for every turn its drawing and its
// raster marks lie inside the frame of the turned extent, and they are what one placed
// copy puts on the page, less the point it is placed at.
TEST_F(BlockPreviewTurnTest, ThePreviewIsTheCopyAsItLands) {
  BlockWorkState& w = BlockWork();
  constexpr int32_t kLeft = 20, kBottom = 30;
  for (int32_t turn = 0; turn <= 3; ++turn) {
    SCOPED_TRACE(turn);
    w.rotation = turn;
    RenderBlockPreview(0);
    int32_t columns = 0, rows = 0;
    BlockPlacementExtent(&columns, &rows);
    EXPECT_EQ(BlockPlacement().lastColumnIndex, columns);
    EXPECT_EQ(BlockPlacement().lastRowIndex, rows);
    EXPECT_EQ(w.lastColumnIndex, 3) << "the block work is put back";
    const std::vector<Polyline> preview = Polylines(&w.placementRecords);
    ASSERT_EQ(preview.size(), 2u) << "the drawing and the wire of the raster";
    for (const Polyline& line : preview)
      for (const auto& [x, y] : line) {
        EXPECT_TRUE(x >= 0 && y >= 0 && x <= columns * 5000 && y <= rows * 5000) << x << "," << y;
      }
    ASSERT_EQ(PlaceBlockAt(kLeft, kBottom), 0);
    EXPECT_EQ(preview, Landed(kLeft, kBottom, kLeft + columns, kBottom - rows));
    DrawingDataAdress(1);
    grafik_layers_clear();
    logical::ClearLogicalPage();
  }
}

}  // namespace

// The block stretch move.
#include "blocks/block_stretch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "appl_dll_vez_mu.h"
#include "block_commands.h"
#include "blockfiles/block_grid_rotation.h"
#include "blocks/wirograph_block_move.h"
#include "blocks/wirograph_block_placement.h"
#include "blocks/block_placement_borders.h"
#include "blocks/block_placement_preview.h"
#include "blocks/block_placement_routines.h"
#include "blocks/block_position_box.h"
#include "blocks/block_selection.h"
#include "blocks/block_snapshot.h"
#include "blocks/block_work.h"
#include "command_sequencer.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "logical/logical_page.h"
#include "paste_buffer.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "output_targets.h"
#include "rubber_tool.h"
#include "moduleentry/module_boxes.h"
#include "stores/project_state.h"
#include "toolbar_state.h"
#include "undo.h"
#include "user_transform.h"
#include "volmarkmain.h"
#include "window_redraw.h"
#include "raster/wires/raster_point_input.h"
#include "ui/wirograph_command_ids.h"

using namespace modulekit;
using namespace modulelib;

namespace circuit {

namespace {

constexpr int32_t kStretchCommand = IDM_WIROGRAPH_BLOCK_STRETCH;
constexpr int32_t kPlacePrompt = 420;
constexpr int32_t kWholePageMessage = 427;
constexpr double kBorder = 2.5;

int32_t CurrentPage() { return CurrentFieldState().pageNumber; }

void ReleaseWork() {
  BlockWorkFree();
  PlacementWorkFree();
}

bool WholePage(const BlockSelection& s) { return s.lastColumnIndex == 79 && s.lastRowIndex == 49; }

// The source rectangle in drawing units, enlarged by `margin`.
void SourceExtent(const BlockSelection& s, double margin, double* x1, double* y1, double* x2, double* y2) {
  GridCellToPoint(s.firstColumn, s.lastRow, x1, y1);
  GridCellToPoint(s.lastColumn, s.firstRow, x2, y2);
  *x1 -= margin, *y1 -= margin, *x2 += margin, *y2 += margin;
}

void StretchDescriptionSet(const BlockSelection& s) {
  double six[6] = {};
  SourceExtent(s, kBorder, &six[0], &six[1], &six[2], &six[3]);
  GridCellToPoint(s.firstColumn, s.lastRow, &six[4], &six[5]);
  SetBlokkNyujtStruct(six);
}

// The drawing records of the source cut into the paste buffer with the stretch mode
// and placed again at the target, the lines crossing the border stretched.
void StretchGraphics(const BlockSelection& s, int32_t left, int32_t bottom) {
  CommandTypeChange();
  Sort_grafik_layers_clear();
  set_draw_maszk(0);
  StretchDescriptionSet(s);
  // The records are taken as far beyond the block as the drawing's marks reach.
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, refX = 0, refY = 0;
  SourceExtent(s, BlockTakeMargin(), &x1, &y1, &x2, &y2);
  GridCellToPoint(s.firstColumn, s.lastRow, &refX, &refY);
  DrawingDataAdress(1);
  MadePaste(&x1, &y1, &x2, &y2, &refX, &refY, 16, 3);
  double x = 0, y = 0, angle = 0;
  GridCellToPoint(left, bottom, &x, &y);
  SetTranszform(0, &x, &y, &angle);
  set_draw_maszk(1);
  // Shown on the screen at once, then written with its picture in the virtual display.
  ScreenON();
  PastePlaceDraw(1, 6, 0);
  ScreenOFF();
  PastePlaceDraw(1, 6, 1);
  double zero = 0.0;
  SetTranszform(0, &zero, &zero, &zero);
  DrawingDataAdress(1);
  if (RecordBufferDesc* d = DrawingDataAdress(1); d && d->position) d->position->changed = 1;
}

}  // namespace

void StretchTargetCell(int32_t pointColumn, int32_t pointRow, int32_t* left, int32_t* bottom) {
  BlockMoveCell(pointColumn, pointRow, left, bottom);
}

void StretchBlockCommand() {
  BlockWork().command = kStretchCommand;
  BlockSelection& s = CurrentBlockSelection();
  if (s.page != 0 && s.kind != 0 && s.kind != kBlockStretchKind) {
    const bool here = s.page == CurrentPage();
    FreeBlockBuffers();
    if (here) WindowRedraw();
  }
  CurrentBlockSelection().kind = kBlockKindStretch;
  const BlockSelection& now = CurrentBlockSelection();
  if (now.page == CurrentPage() || now.page == -2) {
    PrepareBlockStretch();
    return;
  }
  StartBlockSelection(kBlockKindStretch);
}

void PrepareBlockStretch() {
  PressedToolBar(kStretchCommand);
  BlockSelection& s = CurrentBlockSelection();
  if (s.page != CurrentPage() && s.page != -2) {
    EnabledToolBarAll();
    return;
  }
  if (WholePage(s) && s.page == CurrentPage()) {
    ModuleErrorBox(kWholePageMessage);
    EnabledToolBarAll();
    return;
  }
  // A selection made for stretching belongs to the page it is stretched on.
  if (s.page == -2) s.page = static_cast<int16_t>(CurrentPage());
  if (!BlockWorkFromSelection()) {
    EnabledToolBarAll();
    return;
  }
  RenderBlockPreview(1);
  StretchDescriptionSet(s);
  BlockStretchStart();
}

void BlockStretchStart() {
  ProcessClear();
  const BlockSelection& s = CurrentBlockSelection();
  double x = 0, y = 0;
  GridCellToPoint(s.firstColumn, s.lastRow, &x, &y);
  if (PointInputState* p = PointInputStateRecord()) {
    p->StartPoint[0] = p->RubPoint[0] = x;
    p->StartPoint[1] = p->RubPoint[1] = y;
  }
  raster::StartRasterPointInput(BlockStretchRubber, kPlacePrompt, ModuleResourceInstance(), 0, 0);
  ProcessItem(BlockStretchStep, nullptr, 0, nullptr, 0);
  PressedToolBar(kStretchCommand);
  if (ApplDllVezMu* host = ModuleHost()) {
    host->CommandMenuBits |= 0x100;
    host->CommandMenuId = kStretchCommand;
  }
  CommandProcessing();
}

void BlockStretchRubber(int32_t flags) {
  if (!(flags & 4) && !(flags & 2)) {
    GumiModHiba("030.003");
    return;
  }
  if (flags & 4) PasteRubberReDraw(flags);
  if (!(flags & 2)) return;
  int32_t left = 0, bottom = 0, nudged = 0;
  SnapBlockMovePoint(&left, &bottom, &nudged);
  DrawMovedBlockFrame(left, bottom, nudged);
  BlockMoveDistancesShow(left, bottom);
}

int32_t BlockStretchStep() {
  int32_t column = 0, row = 0;
  if (!raster::RasterPickedCell(kStretchCommand, &column, &row)) {
    ReleaseWork();
    return 0;
  }
  PressedToolBar(kStretchCommand);
  int32_t left = 0, bottom = 0;
  StretchTargetCell(column, row, &left, &bottom);
  const int32_t result = BlockStretchApply(left, bottom);
  if (result == 1) {
    BlockStretchStart();
    return 0;
  }
  const bool whole = WholePage(CurrentBlockSelection());
  ReleaseWork();
  EnabledToolBarAll();
  WindowRedraw();
  if (result == 2 || whole) return 0;
  // The next stretch begins with a new selection.
  StretchBlockCommand();
  return 0;
}

int32_t BlockStretchApply(int32_t left, int32_t bottom) {
  const BlockSelection s = CurrentBlockSelection();
  if (!logical::LogicalPageReady()) return 0;
  if (left == s.firstColumn && bottom == s.lastRow) {
    FreeBlockBuffers();
    return 0;
  }
  const int32_t right = left + s.lastColumnIndex, top = bottom - s.lastRowIndex;
  const int32_t mask = bottom == s.lastRow ? raster::kLinkRight : raster::kLinkDown;
  SavePagePlanes();
  for (int p = 1; p <= logical::kLogicalPlanes; ++p)
    for (int32_t r = s.firstRow; r <= s.lastRow; ++r)
      for (int32_t c = s.firstColumn; c <= s.lastColumn; ++c) *logical::LogicalWordRef(p, c, r) = 0;
  // Sideways and up or down at once is tested as a move along the column.
  const int32_t testMask = left != s.firstColumn && bottom != s.lastRow ? raster::kLinkDown : mask;
  const bool occupied = StretchAreaOccupied(testMask, left, bottom, right, top) != 0;
  RestorePagePlanes();
  if (occupied) {
    PlacementGraphicsScreenDraw(left, bottom);
    return BlockOccupiedCancelled() ? 2 : 1;
  }
  if (left != s.firstColumn && bottom != s.lastRow) {
    MessageBeep(0);
    return 1;
  }
  const int32_t kind = mask == raster::kLinkRight ? kMoveHorizontal : kMoveVertical;
  BlockFieldNamesErase();
  CutAreaBorderLinks(0, 3, s.firstColumn, s.firstRow, s.lastColumn, s.lastRow, kind);
  // The pictures of both places go before the cells move and come back from the cells
  // as they then are.
  SelectionPlanesSnapshot(0, s.firstColumn, s.firstRow, s.lastColumn, s.lastRow, left, top, right, bottom);
  MoveBlockCells(kind, left, bottom, right, top, s.firstColumn, s.firstRow, s.lastColumn, s.lastRow);
  BlockCellsPlaceAssign(left, bottom, right, top);
  BlockEdgeWireJoin(left, bottom, right, top);
  BlockSymbolsRegister(left, bottom, right, top);
  SelectionPlanesSnapshot(1, s.firstColumn, s.firstRow, s.lastColumn, s.lastRow, left, top, right, bottom);
  StretchGraphics(s, left, bottom);
  FreeBlockBuffers();
  BlockPageChangePending();
  return 0;
}

}  // namespace circuit

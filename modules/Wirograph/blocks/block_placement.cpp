// The block placement command.
#include "blocks/wirograph_block_placement.h"

#include <algorithm>

#include "appl_dll_vez_mu.h"
#include "blockfiles/block_device_groups.h"
#include "blockfiles/block_grid_rotation.h"
#include "blockfiles/block_redirect.h"
#include "blocks/block_designations.h"
#include "blocks/block_devices.h"
#include "blocks/block_placement_borders.h"
#include "blocks/block_placement_preview.h"
#include "blocks/block_placement_routines.h"
#include "blocks/block_files.h"
#include "blocks/block_position_box.h"
#include "blocks/block_selection.h"
#include "blocks/block_snapshot.h"
#include "blocks/block_work.h"
#include "command_sequencer.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "logical/logical_page.h"
#include "point_input.h"
#include "potnumbering/potential_signs.h"
#include "record_api.h"
#include "stores/project_state.h"
#include "symbols/symbol_position_box.h"
#include "toolbar_state.h"
#include "volmarkmain.h"
#include "window_redraw.h"
#include "raster/wires/raster_point_input.h"
#include "ui/wirograph_command_ids.h"

using namespace modulekit;

namespace circuit {

namespace {

constexpr int32_t kPlacePrompt = 420;
constexpr int32_t kReplaceCommand = IDM_WIROGRAPH_BLOCK_COPY;
constexpr int32_t kMoveCommand = IDM_WIROGRAPH_BLOCK_MOVE;

bool WholePage(const BlockWorkState& w) { return w.lastColumnIndex == 79 && w.lastRowIndex == 49; }

void ReleaseAll() {
  BlockWorkFree();
  PlacementWorkFree();
  EnabledToolBarAll();
}



}  // namespace

void BlockPlacementRubber(int32_t flags) {
  if (!(flags & 4) && !(flags & 2)) {
    GumiModHiba("030.002");
    return;
  }
  if (flags & 4) PasteRubberReDraw(flags);
  if (!(flags & 2)) return;
  double point[2] = {};
  GetRubPoint(point);
  DrawBlockFrameAtCursor(point);
  // A block moved on its page shows how far it goes; one from another page, where from.
  const BlockSelection& s = CurrentBlockSelection();
  if (BlockWork().command != kMoveCommand || s.page <= 0) return;
  if (s.page == CurrentFieldState().pageNumber)
    BlockMoveDistancesShow(BlockPlacement().frameColumn, BlockPlacement().frameRow);
  else
    BlockMoveSourcePageShow(s.page);
}

void StartBlockPointInput() {
  BlockWorkState& w = BlockWork();
  ProcessClear();
  raster::StartRasterPointInput(BlockPlacementRubber, kPlacePrompt, ModuleResourceInstance(), 0, 0);
  ProcessItem(BlockPlacementStep, nullptr, 0, nullptr, 0);
  PressedToolBar(w.command);
  if (ApplDllVezMu* host = ModuleHost()) {
    host->CommandMenuBits |= 128;
    host->CommandMenuId = w.command;
    if (w.command == IDM_WIROGRAPH_LOGICAL_PASTE || w.command == IDM_WIROGRAPH_LOGICAL_PASTE_IDENTIFIED)
      host->CommandMenuBits |= 64;
    if (w.command == IDM_WIROGRAPH_LOGICAL_PASTE || w.command == IDM_WIROGRAPH_LOGICAL_PASTE_IDENTIFIED ||
        w.command == IDM_WIROGRAPH_BLOCK_OPEN || w.command == IDM_WIROGRAPH_BLOCK_COPY) {
      if (w.positionBox) host->CommandMenuBits |= 4096;
      if (w.devices) host->CommandMenuBits |= 8192;
    }
  }
  CommandProcessing();
}

void StartBlockPlacement(int32_t fromSelection) {
  BlockWorkState& w = BlockWork();
  if (fromSelection) {
    if (!IsBlockSelected() || AllocBlockCopyStore() != 0) return;
    ClearBlockPlanes();
    BuildBlockFromSelection();
    PrepareBlockSpecialCells();
  }
  if (AllocBlockPreviewStore() != 0) {
    BlockWorkFree();
    return;
  }
  RenderBlockPreview(0);
  if (WholePage(w)) {
    PlaceBlockAt(0, 49);
    ReleaseAll();
    return;
  }
  StartBlockPointInput();
}

void RePlaceSelectedBlock() {
  BlockWorkState& w = BlockWork();
  w.command = kReplaceCommand;
  w.sourceKind = kBlockFromSelectionAgain;
  BlockSelection& s = CurrentBlockSelection();
  if (s.page != 0 && s.kind == kBlockStretchKind) {
    const bool here = s.page == CurrentFieldState().pageNumber;
    FreeBlockBuffers();
    if (here) WindowRedraw();
  }
  if (IsBlockSelected()) {
    StartBlockPlacement(1);
    return;
  }
  // Nothing to place yet: the block is selected first, and placed once it is.
  StartBlockSelection(kBlockKindPlaceAgain);
}

int32_t PlaceBlockAt(int32_t left, int32_t bottom) {
  BlockWorkState& w = BlockWork();
  if (!w.planes.Ready() || !logical::LogicalPageReady()) return 1;
  PressedToolBar(w.command);
  double x = 0.0, y = 0.0, angle = 0.0;
  GridCellToPoint(left, bottom, &x, &y);
  int32_t columns = 0, rows = 0;
  BlockPlacementExtent(&columns, &rows);
  const int32_t right = left + columns, top = bottom - rows;
  // The block shows where it is put down, placed or not.
  PlacementGraphicsScreenDraw(left, bottom);
  if (right > 79 || top < 0 || BlockAreaOccupied(left, bottom, right, top)) {
    if (BlockOccupiedCancelled()) {
      ReleaseAll();
      return 2;
    }
    return 1;
  }
  SavePagePlanes();
  // A turned copy is placed from the turned block, which is put back afterwards so that
  // every copy starts from the block as it was taken.
  const int32_t turn = BlockPlacementTurn();
  BlockPlanes unturned;
  const bool turned = turn > 0 && TurnBlockWorkForCopy(turn, unturned) == 0;
  if (turn > 0 && !turned) MessageBeep(0);
  BlockGraphicsPlace(x, y, angle);
  BlockFieldNamesErase();
  // A block read from a file or the clipboard lands on the field's places, bus wires
  // and terminal types; the block keeps its own numbering for a further copy.
  BlockPlanes own;
  const bool redirected = w.sourceKind == kBlockLogical && BlockPlanesAllocate(own);
  if (redirected) {
    BlockPlanesCopy(own, w.planes);
    BlockRedirectApply(1);
  }
  BlockPlanesWrite(1, left, top);
  if (redirected) {
    BlockPlanesCopy(w.planes, own);
    BlockPlanesFree(own);
  }
  BlockEdgeLinksClear(left, top, right, bottom, 1);
  // The page's links that ran into the block's edges lead nowhere now; the bus wires its
  // edges interrupted go on through it.
  CutPastedAreaBorderLinks(left, bottom, right, top);
  PlacementGraphicsVirtualDraw(left, bottom);
  JoinBorderBusWires(left, bottom, right, top);
  BlockCellsPlaceAssign(left, bottom, right, top);
  NewElementNumbersForCode253(left, bottom, right, top);
  potnumbering::CopyPotentialSignsInRect(left, bottom, right, top);
  // A block read with its devices: each copy makes them devices of the field when asked;
  // its plain symbols (those of no device among them) take the numbers their
  // redirection chose either way.
  if (w.sourceKind == kBlockLogical && w.devices) StoreBlockDevices(left, bottom, right, top);
  RenumberPlacedSymbols(left, bottom, right, top);
  if (turned) UnturnBlockWork(turn, unturned);
  logical::LogicalPageMarkChanged();
  BlockPageChangePending();
  return 0;
}

namespace {

// The position box at the picked cell; every result but place-here is followed here
// (another pick, the start again, or the end).
int32_t PositionBoxAsk(int32_t left, int32_t bottom) {
  BlockWorkState& w = BlockWork();
  const int32_t result = BlockPositionAsk(left, bottom);
  switch (result) {
    case kPositionPlaceHere:
      EnabledToolBarAll();
      return result;
    case kPositionPickAgain:
      StartBlockPointInput();
      return result;
    case kPositionBackToStart:
      if (w.command == IDM_WIROGRAPH_LOGICAL_PASTE || w.command == IDM_WIROGRAPH_LOGICAL_PASTE_IDENTIFIED) {
        StartBlockPointInput();
      } else if (w.command == kReplaceCommand) {
        FreeBlockBuffers();
        WindowRedraw();
        EnabledToolBarAll();
        RePlaceSelectedBlock();
      } else {
        EnabledToolBarAll();
        OpenBlockFile(0);
      }
      return result;
    default:
      ReleaseAll();
      return 0;
  }
}

}  // namespace

int32_t BlockPlacementStep() {
  BlockWorkState& w = BlockWork();
  int32_t column = 0, row = 0;
  if (!raster::RasterPickedCell(w.command, &column, &row)) {
    ReleaseAll();
    return 0;
  }
  // The pick is the block's bottom-left cell, where the frame showed it: kept on the
  // page and off its first cell.
  BlockPickFit(&column, &row);
  if (w.positionBox && !WholePage(w)) {
    const int32_t result = PositionBoxAsk(column, row);
    if (result != kPositionPlaceHere) return 0;
    // The box may have turned the block: the pick is fitted to it again.
    BlockPickFit(&column, &row);
  }
  if (PlaceBlockAt(column, row) == 2) return 0;
  // The next copy's devices take the designations still free, and its preview shows them.
  const BlockDeviceTables* devices = BlockDevices();
  if (w.devices && devices && devices->deviceCount > 0) {
    AssignBlockDeviceDesignations(0);
    RenderBlockPreview(0);
  }
  WindowRedraw();
  StartBlockPointInput();
  return 0;
}

}  // namespace circuit

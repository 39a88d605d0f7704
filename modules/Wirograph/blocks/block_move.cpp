// The block move.
#include "blocks/block_move.h"

#include <algorithm>

#include "appl_dll_vez_mu.h"
#include "blockfiles/block_grid_rotation.h"
#include "blocks/block_placement.h"
#include "blocks/block_placement_routines.h"
#include "blocks/block_position_box.h"
#include "blocks/block_selection.h"
#include "blocks/block_snapshot.h"
#include "blocks/block_work.h"
#include "command_sequencer.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "logical_page.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/module_messages.h"
#include "stores/project_state.h"
#include "toolbar_state.h"
#include "window_redraw.h"
#include "wires/raster_point_input.h"

namespace circuit {

namespace {

constexpr int32_t kMoveCommand = 25008;
constexpr int32_t kPlacePrompt = 420;
constexpr int32_t kWholePageMessage = 427;
constexpr int32_t kBoxPart = 1 << 22;

int32_t CurrentPage() { return CurrentFieldState().pageNumber; }

void ReleaseWork() {
  BlockWorkFree();
  PlacementWorkFree();
}

void ClearSourceCells(const BlockSelection& s) {
  for (int p = 1; p <= kLogicalPlanes; ++p)
    for (int32_t r = s.firstRow; r <= s.lastRow; ++r)
      for (int32_t c = s.firstColumn; c <= s.lastColumn; ++c) *LogicalWordRef(p, c, r) = 0;
}

}  // namespace

void MoveBlockCommand() {
  BlockWork().command = kMoveCommand;
  BlockSelection& s = CurrentBlockSelection();
  // A block of another page, or one selected for stretching, is selected again here.
  if (s.page != 0 && (s.kind == kBlockStretchKind || s.page != CurrentPage())) {
    FreeBlockBuffers();
    WindowRedraw();
  }
  CurrentBlockSelection().kind = kBlockKindMove;
  if (IsBlockSelected()) {
    PrepareBlockMove();
    return;
  }
  StartBlockSelection(kBlockKindMove);
}

void PrepareBlockMove() {
  PressedToolBar(kMoveCommand);
  const BlockSelection& s = CurrentBlockSelection();
  if (s.page <= 0) {
    EnabledToolBarAll();
    return;
  }
  if (s.lastColumnIndex == 79 && s.lastRowIndex == 49) {
    ModuleErrorBox(kWholePageMessage);
    EnabledToolBarAll();
    return;
  }
  if (!BlockWorkFromSelection()) {
    EnabledToolBarAll();
    return;
  }
  RenderBlockPreview(0);
  BlockMoveStart();
}

void BlockMoveStart() {
  ProcessClear();
  StartRasterPointInput(BlockPlacementRubber, kPlacePrompt, ModuleResourceInstance(), 0, 0);
  ProcessItem(BlockMoveStep, nullptr, 0, nullptr, 0);
  PressedToolBar(kMoveCommand);
  if (ApplDllVezMu* host = ModuleHost()) {
    host->CommandMenuBits |= 0x80;
    host->CommandMenuId = kMoveCommand;
  }
  CommandProcessing();
}

int32_t BlockMoveStep() {
  const BlockWorkState& w = BlockWork();
  int32_t column = 0, row = 0;
  if (!RasterPickedCell(kMoveCommand, &column, &row)) {
    ReleaseWork();
    return 0;
  }
  column = std::min(column, 79 - w.lastColumnIndex);
  row = std::max(row, w.lastRowIndex);
  if (w.positionBox && !(w.lastColumnIndex == 79 && w.lastRowIndex == 49)) {
    // On its own page the block's cells do not count against its new place.
    const BlockSelection s = CurrentBlockSelection();
    const bool ownPage = s.page == CurrentPage();
    if (ownPage) {
      SavePagePlanes();
      ClearSourceCells(s);
    }
    const int32_t result = BlockPositionAsk(column, row);
    if (ownPage) RestorePagePlanes();
    switch (result) {
      case kPositionPlaceHere:
        EnabledToolBarAll();
        column = std::min(column, 79 - w.lastColumnIndex);
        row = std::max(row, w.lastRowIndex);
        break;
      case kPositionPickAgain:
        BlockMoveStart();
        return 0;
      case kPositionBackToStart:
        FreeBlockBuffers();
        WindowRedraw();
        EnabledToolBarAll();
        MoveBlockCommand();
        return 0;
      default:
        ReleaseWork();
        EnabledToolBarAll();
        return 0;
    }
  }
  if (PlaceMovedBlock(column, row) != 0) {
    MessageBeep(0);
    BlockMoveStart();
    return 0;
  }
  FreeBlockBuffers();
  ReleaseWork();
  EnabledToolBarAll();
  WindowRedraw();
  // The next move begins with a new selection.
  MoveBlockCommand();
  return 0;
}

int32_t PlaceMovedBlock(int32_t left, int32_t bottom) {
  const BlockWorkState& w = BlockWork();
  const BlockSelection s = CurrentBlockSelection();
  if (!w.planes.Ready() || !LogicalPageReady()) return 1;
  const int32_t right = left + w.lastColumnIndex, top = bottom - w.lastRowIndex;
  // The block's own cells do not count against its new place.
  SavePagePlanes();
  ClearSourceCells(s);
  const bool occupied = right > 79 || top < 0 || BlockAreaOccupied(left, bottom, right, top);
  RestorePagePlanes();
  if (occupied) return 1;
  ClearBlockArea(0, 1);
  double x = 0.0, y = 0.0;
  GridCellToPoint(left, bottom, &x, &y);
  BlockGraphicsPlace(x, y, 0.0);
  BlockPlanesWrite(1, left, top);
  BlockCellsPlaceAssign(left, bottom, right, top);
  BlockSymbolsRegister(left, bottom, right, top);
  LogicalPageMarkChanged();
  return 0;
}

void BlockSymbolsRegister(int32_t c1, int32_t bottom, int32_t c2, int32_t top) {
  const int unit = FieldUnit().unit;
  for (int32_t r = std::max(top, 0); r <= std::min(bottom, kLogicalRows - 1); ++r)
    for (int32_t c = std::max(c1, 0); c <= std::min(c2, kLogicalColumns - 1); ++c) {
      if (!(LogicalWord(1, c, r) & kCellSymbolOrigin)) continue;
      const int32_t content = LogicalWord(3, c, r);
      const int32_t part = (content >> 1) & 0xFF, element = (content >> 9) & 0xFFF;
      if (part < 1 || part > 248 || element < 1 || (content & kBoxPart)) continue;
      if (ApparatusRecordRead(unit, element, 1, 0) < 0 || part > Apparatus().record.symbolCount) continue;
      ApparatusSymbolRecord& symbol = Apparatus().symbols.symbol[part - 1];
      if (symbol.placed < 1) continue;
      symbol.page = static_cast<int16_t>(CurrentPage());
      symbol.column = static_cast<int16_t>(c);
      symbol.row = static_cast<int16_t>(r);
      ApparatusSymbolRecordsWrite(unit, element);
    }
}

}  // namespace circuit

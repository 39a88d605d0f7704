// The block move.
#include "blocks/wirograph_block_move.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "blockfiles/block_grid_rotation.h"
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
#include "plans/plan_pages.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "moduleentry/module_boxes.h"
#include "stores/project_state.h"
#include "toolbar_state.h"
#include "window_redraw.h"
#include "raster/wires/raster_point_input.h"
#include "raster/wires/raster_trace.h"
#include "ui/wirograph_command_ids.h"

using namespace modulekit;
using namespace modulelib;

namespace circuit {

namespace {

constexpr int32_t kMoveCommand = IDM_WIROGRAPH_BLOCK_MOVE;
constexpr int32_t kPlacePrompt = 420;
constexpr int32_t kWholePageMessage = 427;
constexpr int32_t kBoxPart = 1 << 22;

int32_t CurrentPage() { return CurrentFieldState().pageNumber; }

void ReleaseWork() {
  BlockWorkFree();
  PlacementWorkFree();
}

void ClearSourceCells(const BlockSelection& s) {
  for (int p = 1; p <= logical::kLogicalPlanes; ++p)
    for (int32_t r = s.firstRow; r <= s.lastRow; ++r)
      for (int32_t c = s.firstColumn; c <= s.lastColumn; ++c) *logical::LogicalWordRef(p, c, r) = 0;
}

// The page the selection lies on made current for `work` and the current page loaded
// again afterwards, with the view it had; the current page is stored first, and the
// other page after the work when `store` asks. False, with nothing done, when the
// pages cannot be stored or the other page is gone.
bool SourcePageVisit(int32_t source, bool store, const std::function<void()>& work) {
  const int32_t target = CurrentPage();
  if (!FieldUnit().fieldWritable || source < 1 || source > PageList().currentCount) {
    MessageBeep(MB_ICONWARNING);
    return false;
  }
  BaseState* base = ModuleBaseState();
  double view[7] = {};
  if (base) {
    std::memcpy(view, base->ViewRect, sizeof base->ViewRect);
    view[4] = base->XScale, view[5] = base->YScale, view[6] = base->WindowProportion;
  }
  PageNumberRegister(target);
  CurrentPageSet(source);
  work();
  if (store) PageNumberRegister(source);
  CurrentPageSet(target);
  if (base) {
    std::memcpy(base->ViewRect, view, sizeof base->ViewRect);
    base->XScale = view[4], base->YScale = view[5], base->WindowProportion = view[6];
  }
  return true;
}

}  // namespace

void MoveBlockCommand() {
  BlockWork().command = kMoveCommand;
  BlockSelection& s = CurrentBlockSelection();
  // A block selected for stretching is selected again here; one of another page is
  // taken from that page.
  if (s.page != 0 && s.kind == kBlockStretchKind) {
    const bool shown = s.page == CurrentPage();
    FreeBlockBuffers();
    if (shown) WindowRedraw();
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
  const bool ownPage = s.page == CurrentPage();
  const bool wholePage = s.lastColumnIndex == 79 && s.lastRowIndex == 49;
  if (wholePage && ownPage) {
    ModuleErrorBox(kWholePageMessage);
    EnabledToolBarAll();
    return;
  }
  bool built = false;
  if (ownPage) built = BlockWorkFromSelection();
  else SourcePageVisit(s.page, false, [&built] { built = BlockWorkFromSelection(); });
  if (!built) {
    EnabledToolBarAll();
    return;
  }
  {
    // The connection words along the block's bus links do not go with it; only the
    // block changes, not the page.
    BlockWorkState& w = BlockWork();
    BlockPlanesInPlace inPlace(w.planes);
    const int32_t changed = logical::LogicalPage().changed;
    BlockEdgeLinksClear(0, 0, w.lastColumnIndex, w.lastRowIndex, 0);
    logical::LogicalPage().changed = changed;
  }
  RenderBlockPreview(0);
  if (!wholePage) {
    BlockMoveStart();
    return;
  }
  // A whole page from another page has only one place.
  if (PlaceMovedBlock(0, 49) != 0) BlockOccupiedCancelled();
  else FreeBlockBuffers();
  ReleaseWork();
  EnabledToolBarAll();
  WindowRedraw();
}

void BlockMoveStart() {
  ProcessClear();
  raster::StartRasterPointInput(BlockPlacementRubber, kPlacePrompt, ModuleResourceInstance(), 0, 0);
  ProcessItem(BlockMoveStep, nullptr, 0, nullptr, 0);
  PressedToolBar(kMoveCommand);
  if (ApplDllVezMu* host = ModuleHost()) {
    host->CommandMenuBits |= 0x80;
    host->CommandMenuId = kMoveCommand;
    if (BlockWork().positionBox) host->CommandMenuBits |= 0x1000;
  }
  CommandProcessing();
}

int32_t BlockMoveStep() {
  const BlockWorkState& w = BlockWork();
  int32_t column = 0, row = 0;
  if (!raster::RasterPickedCell(kMoveCommand, &column, &row)) {
    ReleaseWork();
    return 0;
  }
  // The block lands where the frame at the cursor showed it, as it is turned.
  BlockPickFit(&column, &row);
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
        // The box may have turned the block: the pick is fitted to it again.
        BlockPickFit(&column, &row);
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
    if (BlockOccupiedCancelled()) {
      ReleaseWork();
      EnabledToolBarAll();
      return 0;
    }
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
  if (!w.planes.Ready() || !logical::LogicalPageReady()) return 1;
  int32_t columns = 0, rows = 0;
  BlockPlacementExtent(&columns, &rows);
  const int32_t right = left + columns, top = bottom - rows;
  // On its own page the block's cells do not count against its new place.
  const bool ownPage = s.page == CurrentPage();
  if (ownPage) {
    SavePagePlanes();
    ClearSourceCells(s);
  }
  const bool occupied = right > 79 || top < 0 || BlockAreaOccupied(left, bottom, right, top);
  if (ownPage) RestorePagePlanes();
  // The block shows where it was put down, placed or not.
  PlacementGraphicsScreenDraw(left, bottom);
  if (occupied) return 1;
  if (ownPage) ClearBlockArea(0, 1);
  double x = 0.0, y = 0.0;
  GridCellToPoint(left, bottom, &x, &y);
  const int32_t turn = BlockPlacementTurn();
  BlockPlanes unturned;
  const bool turned = turn > 0 && TurnBlockWorkForCopy(turn, unturned) == 0;
  BlockGraphicsPlace(x, y, 0.0);
  BlockFieldNamesErase();
  BlockPlanesWrite(1, left, top);
  // As for a pasted block: the page's links into the new place's edges are cut, and the
  // bus wires its edges interrupt go on through it.
  CutPastedAreaBorderLinks(left, bottom, right, top);
  PlacementGraphicsVirtualDraw(left, bottom);
  JoinBorderBusWires(left, bottom, right, top);
  BlockCellsPlaceAssign(left, bottom, right, top);
  if (turned) {
    BlockSymbolsRegisterTurned(left, bottom, right, top);
    UnturnBlockWork(turn, unturned);
  } else {
    BlockSymbolsRegister(left, bottom, right, top);
  }
  logical::LogicalPageMarkChanged();
  BlockPageChangePending();
  if (!ownPage) {
    // The block leaves the page it came from: its cells emptied, its drawing records
    // deleted, and that page stored; its symbols stay in their devices, entered here.
    SourcePageVisit(s.page, true, [] { ClearBlockArea(0, 0); });
    SetPageToolbarButtons();
  }
  return 0;
}

namespace {

// The symbol of a device part whose origin stands at the cell entered in its device with
// the current page and the cell; its placed state, 0 when it was not entered.
int32_t SymbolOriginRegister(int unit, int32_t c, int32_t r) {
  const int32_t content = logical::LogicalWord(3, c, r);
  const int32_t part = logical::CellContentPart(content), element = logical::CellContentElement(content);
  if (part < 1 || part > 248 || element < 1 || (content & kBoxPart)) return 0;
  if (ApparatusRecordRead(unit, element, 1, 0) < 0 || part > Apparatus().record.symbolCount) return 0;
  ApparatusSymbolRecord& symbol = Apparatus().symbols.symbol[part - 1];
  if (symbol.placed < 1) return 0;
  symbol.page = static_cast<int16_t>(CurrentPage());
  symbol.column = static_cast<int16_t>(c);
  symbol.row = static_cast<int16_t>(r);
  ApparatusSymbolRecordsWrite(unit, element);
  return symbol.placed;
}

// A box (terminal symbol) entered in its device's box record with the current page and
// its origin cell.
void BoxOriginRegister(int unit, int32_t element, int32_t part, int32_t originColumn, int32_t originRow) {
  if (part < 1 || part > kApparatusSymbols || element < 1) return;
  if (ApparatusRecordRead(unit, element, 0, 1) < 0) return;
  TerminalPlacementRecord& t = Apparatus().terminals.placement[part - 1];
  if (t.state < 1) return;
  t.page = static_cast<int16_t>(CurrentPage());
  t.column = static_cast<int16_t>(originColumn);
  t.row = static_cast<int16_t>(originRow);
  ApparatusTerminalsWrite(unit, element);
}

// A terminal symbol of the turned block entered once in its device: at the first of its
// cells met, all of its cells then marked as entered.
void TerminalSymbolRegister(int unit, int32_t c, int32_t r, std::vector<uint8_t>& entered) {
  int32_t oc = c, orow = r, box = 0, element = 0, part = 0;
  if (raster::RasterSymbolOrigin(c, r, &oc, &orow, &box, &element, &part, 0) != 0) return;
  int32_t first = c, bottom = r, last = c, upper = r;
  if (raster::RasterSymbolExtent(element, part, oc, orow, &first, &bottom, &last, &upper) != 0) return;
  for (int32_t y = std::max(std::min(upper, bottom), 0); y <= std::min(std::max(upper, bottom), logical::kLogicalRows - 1); ++y)
    for (int32_t x = std::max(first, 0); x <= std::min(last, logical::kLogicalColumns - 1); ++x)
      entered[static_cast<size_t>(y) * logical::kLogicalColumns + x] = 1;
  BoxOriginRegister(unit, element, part, oc, orow);
}

}  // namespace

void BlockSymbolsRegister(int32_t c1, int32_t bottom, int32_t c2, int32_t top) {
  const int unit = FieldUnit().unit;
  for (int32_t r = std::max(top, 0); r <= std::min(bottom, logical::kLogicalRows - 1); ++r)
    for (int32_t c = std::max(c1, 0); c <= std::min(c2, logical::kLogicalColumns - 1); ++c)
      if (logical::LogicalWord(1, c, r) & raster::kCellSymbolOrigin) {
        const int32_t content = logical::LogicalWord(3, c, r);
        if (content & kBoxPart)
          BoxOriginRegister(unit, logical::CellContentElement(content), logical::CellContentPart(content), c, r);
        else
          SymbolOriginRegister(unit, c, r);
      }
}

void BlockSymbolsRegisterTurned(int32_t c1, int32_t bottom, int32_t c2, int32_t top) {
  const int unit = FieldUnit().unit;
  std::vector<uint8_t> entered(static_cast<size_t>(logical::kLogicalColumns) * logical::kLogicalRows, 0);
  for (int32_t r = std::max(top, 0); r <= std::min(bottom, logical::kLogicalRows - 1); ++r)
    for (int32_t c = std::max(c1, 0); c <= std::min(c2, logical::kLogicalColumns - 1); ++c) {
      if (entered[static_cast<size_t>(r) * logical::kLogicalColumns + c]) continue;
      const int32_t content = logical::LogicalWord(3, c, r);
      if (content & kBoxPart) {
        if (logical::CellContentElement(content) > 0) TerminalSymbolRegister(unit, c, r, entered);
      } else if (logical::LogicalWord(1, c, r) & raster::kCellSymbolOrigin) {
        // The turned symbol keeps its placed state and takes the cell's turn with its
        // frame's geometry in that turn.
        if (const int32_t placed = SymbolOriginRegister(unit, c, r)) StoreDeviceSymbolTurn(c, r, placed);
      }
    }
}

}  // namespace circuit

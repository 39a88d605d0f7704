// The block selection and the block command entries.
#include "blocks/block_selection.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "blocks/block_files.h"
#include "blocks/wirograph_block_move.h"
#include "blocks/wirograph_block_placement.h"
#include "blocks/block_placement_preview.h"
#include "blocks/block_placement_routines.h"
#include "blocks/block_stretch.h"
#include "blocks/block_work.h"
#include "command_sequencer.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "logical/logical_page.h"
#include "plans/device_edit.h"
#include "stores/project_state.h"
#include "message_box.h"
#include "point_input.h"
#include "rubber_bands.h"
#include "moduleentry/module_boxes.h"
#include "toolbar_state.h"
#include "window_redraw.h"
#include "raster/wires/raster_point_input.h"
#include "raster/wires/raster_trace.h"
#include "work_area.h"
#include "ui/wirograph_command_ids.h"

using namespace modulekit;
using namespace modulelib;

namespace circuit {

namespace {

constexpr int32_t kDeleteCommand = IDM_WIROGRAPH_BLOCK_DELETE;
constexpr int32_t kDeleteQuestion = 424;
constexpr int32_t kFirstCornerPrompt = 420;
constexpr int32_t kSecondCornerPrompt = 421;
constexpr int32_t kDonePrompt = 114;
// These three double as message numbers: BlockSelectionCheck returns them and BlockSelectionStep
// shows any verdict above 0, so they have to stay positive, clear of the accepted verdicts 0 and
// -1.
constexpr int32_t kCutsSymbol = 422;
constexpr int32_t kSecondNumberAlone = 423;
constexpr int32_t kFirstNumberOutside = 425;
constexpr uint8_t kStatusPoint = 1;
constexpr int32_t kSymbolPartMarker = 1 << 23;
// Tested in a terminal cell's word 3, as is the next bit; kLowRotation is tested in word 1.
constexpr int32_t kTerminalOut = 1 << 29;
constexpr int32_t kTerminalReverse = 1 << 30;
constexpr int32_t kLowRotation = 1 << 18;

bool Occupied(int32_t c, int32_t r) { return logical::LogicalWord(1, c, r) & raster::kCellOccupied; }
// Kinds from 249 up also occupy a cell but do not count as a symbol here.
bool SymbolCell(int32_t c, int32_t r) { return Occupied(c, r) && logical::LogicalCellKind(c, r) < 249; }
// A stop mark on an occupied cell is not a terminal, so SymbolCell and TerminalCell never both
// hold for one cell.
bool TerminalCell(int32_t c, int32_t r) {
  return (logical::LogicalWord(1, c, r) & raster::kCellStopMark) && !Occupied(c, r);
}
// Word 4 packs two seven-bit numbers, each 0 to 127, where 0 means no number: 389 is 3 * 128 + 5,
// so the first number is 5 and the second 3.
int32_t FirstNumber(int32_t c, int32_t r) { return logical::LogicalWord(4, c, r) & 0x7F; }
int32_t SecondNumber(int32_t c, int32_t r) { return (logical::LogicalWord(4, c, r) >> 7) & 0x7F; }

// Whether two neighbouring cells (the second on the page) belong to the same placed
// symbol part.
bool SamePart(int32_t c1, int32_t r1, int32_t c2, int32_t r2) {
  return logical::LogicalCellInside(c1, r1) && IsCellElementPart(c1, r1) && CellsSameElement(c1, r1, c2, r2);
}

// Compares cells on the rectangle's edge with the neighbour just outside; one pair in the same
// part is enough to reject.
bool CutsSymbol(int32_t c1, int32_t r1, int32_t c2, int32_t r2) {
  for (int32_t c = c1; c <= c2; ++c) {
    // SamePart checks only its first cell against the page, so a side lying on the page border
    // (row 0 or 49, column 0 or 79) is skipped here. The whole page therefore cuts nothing.
    if (r1 != 0 && SamePart(c, r1, c, r1 - 1)) return true;
    if (r2 != 49 && SamePart(c, r2, c, r2 + 1)) return true;
  }
  for (int32_t r = r1 + 1; r < r2; ++r) {
    if (c1 != 0 && SamePart(c1, r, c1 - 1, r)) return true;
    if (c2 != 79 && SamePart(c2, r, c2 + 1, r)) return true;
  }
  return false;
}

// The two bits give four directions: neither set is up, turned alone left, reverse alone down,
// both right. In a rectangle of columns 10 to 20 and rows 5 to 15, an out terminal at column 10,
// row 5 points out with neither bit or with turned alone, but not with reverse alone, since row 5
// is not the last row.
bool TerminalPointsOut(int32_t c, int32_t r, int32_t c1, int32_t r1, int32_t c2, int32_t r2) {
  if (!TerminalCell(c, r)) return false;
  const int32_t content = logical::LogicalWord(3, c, r);
  if (!(content & kTerminalOut)) return false;
  const bool reverse = content & kTerminalReverse, turned = logical::LogicalWord(1, c, r) & kLowRotation;
  return (r == r1 && !reverse && !turned) || (c == c1 && !reverse && turned) || (r == r2 && reverse && !turned) ||
         (c == c2 && reverse && turned);
}

// Every terminal's second number has a partner inside, and no terminal outside shares
// a first number of one inside: 0, else the error.
int32_t NumbersCheck(int32_t c1, int32_t r1, int32_t c2, int32_t r2) {
  auto inside = [&](int32_t c, int32_t r) { return c >= c1 && c <= c2 && r >= r1 && r <= r2; };
  for (int32_t r = r1; r <= r2; ++r)
    for (int32_t c = c1; c <= c2; ++c) {
      if (!TerminalCell(c, r)) continue;
      if (const int32_t second = SecondNumber(c, r); second > 0) {
        bool partner = false;
        // The terminal itself is left out of the search, otherwise each would be its own partner.
        // Any number of partners will do.
        for (int32_t rr = r1; rr <= r2 && !partner; ++rr)
          for (int32_t cc = c1; cc <= c2 && !partner; ++cc)
            partner = (cc != c || rr != r) && TerminalCell(cc, rr) && SecondNumber(cc, rr) == second;
        if (!partner) return kSecondNumberAlone;
      }
    }
  for (int32_t r = r1; r <= r2; ++r)
    for (int32_t c = c1; c <= c2; ++c) {
      const int32_t first = TerminalCell(c, r) ? FirstNumber(c, r) : 0;
      if (first <= 0) continue;
      // The whole page is searched, because a match can lie anywhere outside. Two terminals inside
      // may share a first number freely.
      for (int32_t rr = 0; rr < logical::kLogicalRows; ++rr)
        for (int32_t cc = 0; cc < logical::kLogicalColumns; ++cc)
          if (!inside(cc, rr) && TerminalCell(cc, rr) && FirstNumber(cc, rr) == first) return kFirstNumberOutside;
    }
  return 0;
}

// Corner cells are tested by both loops, which does no harm as the test only reads the page.
bool DirectionCuts(int32_t c1, int32_t r1, int32_t c2, int32_t r2) {
  for (int32_t c = c1; c <= c2; ++c)
    if (TerminalPointsOut(c, r1, c1, r1, c2, r2) || TerminalPointsOut(c, r2, c1, r1, c2, r2)) return true;
  for (int32_t r = r1; r <= r2; ++r)
    if (TerminalPointsOut(c1, r, c1, r1, c2, r2) || TerminalPointsOut(c2, r, c1, r1, c2, r2)) return true;
  return false;
}

// A selection of a single symbol cell passes too, since both corners are then the same cell.
bool CornersInOnePart(int32_t c1, int32_t r1, int32_t c2, int32_t r2) {
  return SymbolCell(c1, r1) && SymbolCell(c2, r2) && logical::LogicalCellElementNumber(c1, r1) == logical::LogicalCellElementNumber(c2, r2) &&
         logical::LogicalCellKind(c1, r1) == logical::LogicalCellKind(c2, r2);
}

int32_t SelectionKind() { return CurrentBlockSelection().kind; }

// A rejected selection is mostly asked for again with the same kind; placing again returns to
// RePlaceSelectedBlock instead. An accepted plain selection needs nothing further.
void ContinueByKind(bool accepted) {
  const int32_t kind = SelectionKind();
  switch (kind) {
    case kBlockKindSelect:
      if (!accepted) StartBlockSelection(kind);
      break;
    case kBlockKindDelete:
      if (accepted) DeleteSelectedBlock(1);
      else StartBlockSelection(kind);
      break;
    case kBlockKindMove:
      if (accepted) PrepareBlockMove();
      else StartBlockSelection(kind);
      break;
    case kBlockKindSave:
      if (accepted) SaveSelectedBlock();
      else StartBlockSelection(kind);
      break;
    case kBlockKindPlaceAgain:
      if (accepted) StartBlockPlacement(1);
      else RePlaceSelectedBlock();
      break;
    case kBlockKindStretch:
      if (accepted) PrepareBlockStretch();
      else StartBlockSelection(kind);
      break;
    default:
      // Move, delete, save and stretch follow their own selection once built.
      if (!accepted) StartBlockSelection(kind);
      break;
  }
}

}  // namespace

// The kind is stored first because BlockSelectionStep, the last step, reads it back to choose the
// rules and the follow-up. The steps are listed in running order: first corner, second corner with
// the rubber rectangle, then the evaluation of both.
void StartBlockSelection(int32_t kind) {
  ProcessClear();
  CurrentBlockSelection().kind = kind;
  raster::StartRasterPointInput(nullptr, kFirstCornerPrompt, ModuleResourceInstance(), 0, 0);
  ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
  raster::StartRasterPointInput(BlockSelectionRubber, kSecondCornerPrompt, ModuleResourceInstance(), 200, 0);
  ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
  ProcessItem(BlockSelectionStep, nullptr, 0, nullptr, 0);
  // The command is whatever the entry stored in BlockWork, so a repeated selection presses the
  // same button again.
  PressedToolBar(BlockWork().command);
  CommandProcessing();
}

void BlockSelectionRubber(int32_t flags) {
  // One of bits 2 and 4 must be set: 4 alone draws just the rectangle, 2 also shows its size, and
  // 1 alone is reported as an error.
  if (!(flags & 4) && !(flags & 2)) {
    GumiModHiba("030.001");
    return;
  }
  rubber_rect(flags);
  // The rectangle's size between its two raster corners.
  if (!(flags & 2)) return;
  if (const PointInputState* p = PointInputStateRecord()) {
    int32_t c1 = 0, r1 = 0, c2 = 0, r2 = 0;
    PointToGridCell(p->StartPoint[0], p->StartPoint[1], &c1, &r1);
    PointToGridCell(p->RubPoint[0], p->RubPoint[1], &c2, &r2);
    RubberCellDistancesShow(c1, r1, c2, r2);
  }
}

// The first pass tests the corners as given. If a symbol is cut or a terminal points out, and both
// corners lie in one part, the rectangle is widened to that part and tested once more. The corners
// are changed in place, so after an error they may no longer be the caller's.
int32_t BlockSelectionCheck(int32_t kind, int32_t* c1, int32_t* r1, int32_t* c2, int32_t* r2) {
  bool cut = CutsSymbol(*c1, *r1, *c2, *r2);
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!cut) {
      const int32_t numbers = NumbersCheck(*c1, *r1, *c2, *r2);
      // A stretch selection may leave terminal pairs behind: it is taken on any page.
      if (numbers != 0) return kind == kBlockKindStretch ? -1 : numbers;
      if (!DirectionCuts(*c1, *r1, *c2, *r2)) return 0;
    }
    if (attempt == 1 || !CornersInOnePart(*c1, *r1, *c2, *r2)) return kCutsSymbol;
    int32_t oc = 0, orow = 0, box = 0, element = 0, part = 0;
    if (raster::RasterSymbolOrigin(*c1, *r1, &oc, &orow, &box, &element, &part, 0) != 0) return kCutsSymbol;
    int32_t fc = 0, br = 0, lc = 0, tr = 0;
    if (raster::RasterSymbolExtent(element, part, oc, orow, &fc, &br, &lc, &tr) != 0) return kCutsSymbol;
    *c1 = fc, *r1 = tr, *c2 = lc, *r2 = br;
    // The second pass goes straight to the numbers and directions; if a terminal still points out,
    // it ends with 422.
    cut = false;
  }
  return kCutsSymbol;
}

int32_t BlockSelectionStep() {
  double history[8] = {};
  const uint8_t status = GetPoint(history);
  ProcessClear();
  MessageLine(kDonePrompt, ModuleHost() ? ModuleHost()->BaseResourceInstance : nullptr);
  // Without a point the stored selection stays as it was and no follow-up runs.
  if (status != kStatusPoint) {
    EnabledToolBarAll();
    return 0;
  }
  int32_t ca = 0, ra = 0, cb = 0, rb = 0;
  PointToGridCell(history[2], history[3], &ca, &ra);
  PointToGridCell(history[0], history[1], &cb, &rb);
  // The corners may be picked in any order: column 12, row 30 and column 5, row 8 give columns 5
  // to 12 and rows 8 to 30.
  int32_t c1 = std::min(ca, cb), c2 = std::max(ca, cb), r1 = std::min(ra, rb), r2 = std::max(ra, rb);
  const int32_t kind = SelectionKind();
  const int32_t verdict = BlockSelectionCheck(kind, &c1, &r1, &c2, &r2);
  if (verdict > 0) {
    ModuleErrorBox(verdict);
    EnabledToolBarAll();
    ContinueByKind(false);
    return 0;
  }
  SetBlockArea(verdict == 0 ? 1 : 0, c1, r1, c2, r2);
  // Comes before the follow-up, which may press a toolbar button of its own.
  EnabledToolBarAll();
  ContinueByKind(true);
  return 0;
}

// Stores the area directly, without BlockSelectionCheck or a follow-up by kind.
void SelectWholePage() { SetBlockArea(1, 0, 0, 79, 49); }

void DeleteBlockCommand() {
  BlockWork().command = kDeleteCommand;
  BlockSelection& s = CurrentBlockSelection();
  s.kind = kBlockKindDelete;
  // A selection on another page is not deleted; a new one is asked for, and ContinueByKind then
  // calls DeleteSelectedBlock with 1.
  if (s.page > 0 && s.page == CurrentFieldState().pageNumber) {
    DeleteSelectedBlock(0);
    return;
  }
  StartBlockSelection(kBlockKindDelete);
}

void DeleteSelectedBlock(int32_t again) {
  PressedToolBar(kDeleteCommand);
  if (!ConfirmRejected(ModuleMainWindow(), kDeleteQuestion)) {
    ClearBlockArea(1, 1);
    FreeBlockBuffers();
  }
  EnabledToolBarAll();
  // Runs after a refusal too, so declining one deletion does not end a repeating command.
  if (again) {
    FreeBlockBuffers();
    DeleteBlockCommand();
  }
  WindowRedraw();
}

}  // namespace circuit

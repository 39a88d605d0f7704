// The block grid turned by quarter turns.
#include "blockfiles/block_grid_rotation.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "blockfiles/block_redirect.h"
#include "blockfiles/block_stores.h"
#include "blocks/block_devices.h"
#include "blocks/block_placement_preview.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "logical/logical_page_draw.h"
#include "output_targets.h"
#include "point_input.h"
#include "user_transform.h"
#include "paste_buffer.h"
#include "record_api.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace circuit {

namespace {

// In the content word of a terminal this bit set means that the terminal stands vertically.
constexpr uint32_t kTerminalAxis = 1u << 24;
constexpr uint32_t kTerminalCode = 7u << 25;
// The marks of a pair's first cell in the content word; TurnTwoCellTerminals moves both together
// when the other cell becomes the first.
constexpr uint32_t kPairFirst = (1u << 30) | (1u << 2);
constexpr uint32_t kPairDouble = 1u << 30;  // of the cable word
// Bits 18 and 19 of the flags word have two readings: for a two-cell terminal they are these
// separate flags, for an occupied cell they form the rotation number 0-3.
constexpr uint32_t kFlagTurned = 1u << 18;
constexpr uint32_t kFlagReversed = 1u << 19;
constexpr uint32_t kBoxBody = 1u << 22;
constexpr uint32_t kBoxCorner = 1u << 23;
constexpr uint32_t kContentBits = 0x1FFFFEu;  // bits 1-20
constexpr int32_t kSegmentBits = 0xF;
constexpr int32_t kBusMark = raster::kLinkRunOn | raster::kLinkMarker | raster::kLinkData;

uint32_t U(int32_t v) { return static_cast<uint32_t>(v); }
int32_t I(uint32_t v) { return static_cast<int32_t>(v); }

int32_t TerminalCode(uint32_t content) {
  // Bit 25 says that there is a code at all. Alone it means 2, with bit 26 it means 1 and with bit
  // 27 it means 3; bit 26 wins if both are set. TerminalCodeBits is the way back.
  if (!(content & (1u << 25))) return 0;
  if (content & (1u << 26)) return 1;
  if (content & (1u << 27)) return 3;
  return 2;
}

uint32_t TerminalCodeBits(int32_t code) {
  switch (code) {
    case 1: return (1u << 25) | (1u << 26);
    case 2: return 1u << 25;
    case 3: return (1u << 25) | (1u << 27);
    default: return 0;
  }
}

// A direction (dc, dr; rows count downwards) turned with the grid.
void Turn(int32_t state, int32_t& dc, int32_t& dr) {
  // Both parts are copied first because each result needs the other's old value. State 1 turns
  // counter-clockwise as seen on the page: right (1, 0) becomes up (0, -1). State 3 turns it to
  // down (0, 1).
  const int32_t c = dc, r = dr;
  if (state == 1) dc = r, dr = -c;
  if (state == 2) dc = -c, dr = -r;
  if (state == 3) dc = -r, dr = c;
}

// The segment from (c, r) towards (dc, dr) stored in the end cell that holds it: the
// upper one of a vertical segment, the left one of the others.
bool SegmentStore(int32_t c, int32_t r, int32_t dc, int32_t dr, int32_t& sc, int32_t& sr, int32_t& bit) {
  // A segment that points left or straight up is described from its other end, so that each one
  // has a single owner. From (2, 3) towards (-1, 0) it becomes the right segment of (1, 3).
  if (dc < 0 || (dc == 0 && dr < 0)) {
    c += dc, r += dr;
    dc = -dc, dr = -dr;
  }
  sc = c, sr = r;
  if (dc == 0) bit = raster::kLinkDown;
  else if (dr == 0) bit = raster::kLinkRight;
  else bit = dr > 0 ? raster::kLinkDownRight : raster::kLinkUpRight;
  // Only the lower bounds are checked here; the caller checks the upper ones.
  return sc >= 0 && sr >= 0;
}

constexpr struct {
  int32_t bit, dc, dr;
} kSegments[] = {{raster::kLinkDown, 0, 1}, {raster::kLinkRight, 1, 0}, {raster::kLinkDownRight, 1, 1}, {raster::kLinkUpRight, 1, -1}};

bool Inside(int32_t c, int32_t r, int32_t w, int32_t h) { return c >= 0 && r >= 0 && c <= w && r <= h; }

// The link words already stand in their turned cells and `w` and `h` are the turned extent; only
// the directions inside the words are still the old ones.
void TurnSegments(int32_t state, int32_t w, int32_t h, BlockPlanes& planes) {
  // The old words are copied and stripped in a pass of their own, because a turned segment may
  // belong to a neighbour. In a single pass, a segment handed to a cell visited later would be
  // turned a second time.
  std::vector<int32_t> links(static_cast<size_t>((w + 1) * (h + 1)));
  for (int32_t r = 0; r <= h; ++r)
    for (int32_t c = 0; c <= w; ++c) {
      int32_t& word = planes.At(2, c, r);
      links[static_cast<size_t>(r * (w + 1) + c)] = word;
      word &= ~(kSegmentBits | kBusMark);
    }
  for (int32_t r = 0; r <= h; ++r)
    for (int32_t c = 0; c <= w; ++c) {
      const int32_t old = links[static_cast<size_t>(r * (w + 1) + c)];
      // The straight segment the bus-wire mark of the cell belongs to.
      const int32_t markSegment = !(old & raster::kLinkRunOn) ? 0 : (old & raster::kLinkMarker) ? raster::kLinkDown : raster::kLinkRight;
      bool markMoved = false;
      for (const auto& s : kSegments) {
        if (!(old & s.bit)) continue;
        int32_t dc = s.dc, dr = s.dr, sc = 0, sr = 0, bit = 0;
        // Example for state 1: a down segment becomes the right segment of the same cell, while a
        // right segment now points up and is stored as the down segment of the cell above.
        Turn(state, dc, dr);
        // A segment whose owner would lie outside the grid is dropped. The limit is the grid, not
        // the block, so a segment may be stored just beyond the block's edge.
        if (!SegmentStore(c, r, dc, dr, sc, sr, bit) || sc > logical::kLogicalColumns - 1 || sr > logical::kLogicalRows - 1) continue;
        int32_t& word = planes.At(2, sc, sr);
        word |= bit;
        if (s.bit == markSegment) {
          // The bus mark travels with its segment and replaces a mark already in the target cell.
          // The marker bit is worked out anew because it tells a vertical bus wire from a
          // horizontal one.
          word = (word & ~kBusMark) | (old & (raster::kLinkRunOn | raster::kLinkData)) | (bit == raster::kLinkDown ? raster::kLinkMarker : 0);
          markMoved = true;
        }
      }
      // A mark whose segment is gone stays where it stood.
      if (markSegment && !markMoved) planes.At(2, c, r) |= old & kBusMark;
    }
}

// Wire-end marks whose bus wire is gone with the turn.
void DropLostWireEnds(int32_t w, int32_t h, BlockPlanes& planes) {
  for (int32_t r = 0; r <= h; ++r)
    for (int32_t c = 0; c <= w; ++c) {
      if (!(planes.At(1, c, r) & raster::kCellOccupied) || logical::CellContentPart(planes.At(3, c, r)) != 255) continue;
      // Bits 8-15 of the link word hold the wire index plus one, so a zero byte gives -1: no wire.
      // Such a cell loses its occupied flag and bits 1-8 of its content, while the other bits
      // stay.
      const int32_t wire = ((planes.At(2, c, r) >> 8) & 0xFF) - 1;
      if (wire >= 0 && wire <= 254) continue;
      planes.At(1, c, r) &= ~raster::kCellOccupied;
      planes.At(3, c, r) &= ~(0xFF << 1);
    }
}

void TurnTwoCellTerminals(int32_t state, int32_t w, int32_t h, BlockPlanes& planes) {
  struct First {
    int32_t c, r;
  };
  // The first cells are listed before anything changes. Otherwise a first mark moved to a cell
  // visited later would have its pair turned twice.
  std::vector<First> firsts;
  for (int32_t r = 0; r <= h; ++r)
    for (int32_t c = 0; c <= w; ++c) {
      const uint32_t flags = U(planes.At(1, c, r));
      if ((flags & raster::kCellOccupied) || !(flags & raster::kCellStopMark)) continue;
      if ((U(planes.At(4, c, r)) & kPairDouble) && (U(planes.At(3, c, r)) & (1u << 30))) firsts.push_back({c, r});
    }
  for (const First& f : firsts) {
    const uint32_t flags = U(planes.At(1, f.c, f.r));
    const bool turned = flags & kFlagTurned;
    bool reversed = flags & kFlagReversed;
    bool newTurned = turned, marksMove = false;
    int32_t pc = f.c, pr = f.r;
    // Before the turn the second cell lies below the first, or to its right when `turned` is set.
    // The first cell has to be the upper or left one afterwards too. In state 3 an upright pair
    // gets its second cell at c - 1, so the marks move there and the pair counts as reversed; a
    // lying pair gets it at r + 1 and keeps its marks.
    if (state == 1) {
      newTurned = !turned;
      if (!turned) {
        pc = f.c + 1;
      } else {
        reversed = !reversed, pr = f.r - 1, marksMove = true;
      }
    } else if (state == 2) {
      reversed = !reversed, marksMove = true;
      if (turned) pc = f.c - 1;
      else pr = f.r - 1;
    } else {
      newTurned = !turned;
      if (turned) {
        pr = f.r + 1;
      } else {
        reversed = !reversed, pc = f.c - 1, marksMove = true;
      }
    }
    // A pair cut by the block's edge has no second cell here and keeps its words as they are.
    if (!Inside(pc, pr, w, h)) continue;
    // Both cells get the same two flags, derived from the first cell alone.
    for (int32_t* word : {&planes.At(1, f.c, f.r), &planes.At(1, pc, pr)}) {
      uint32_t v = U(*word) & ~(kFlagTurned | kFlagReversed);
      if (newTurned) v |= kFlagTurned;
      if (reversed) v |= kFlagReversed;
      *word = I(v);
    }
    if (!marksMove) continue;
    const uint32_t first = U(planes.At(3, f.c, f.r));
    planes.At(3, f.c, f.r) = I(first & ~kPairFirst);
    // The new first cell also takes over the axis and code of the old one, which keeps its own
    // copy and loses only the first marks.
    planes.At(3, pc, pr) = I((U(planes.At(3, pc, pr)) & ~(kTerminalAxis | kTerminalCode)) | kPairFirst |
                             (first & (kTerminalAxis | kTerminalCode)));
  }
}

void MoveBoxOrigins(int32_t state, int32_t w, int32_t h, BlockPlanes& planes) {
  // A body cell is occupied and has the body bit, but neither content nor the corner bit. The two
  // walks run along such cells and return the first position that is not one, possibly just
  // outside the block; `corner` then rejects that.
  auto body = [&](int32_t c, int32_t r) {
    if (!Inside(c, r, w, h) || !(planes.At(1, c, r) & raster::kCellOccupied)) return false;
    const uint32_t content = U(planes.At(3, c, r));
    return (content & kBoxBody) && !(content & (kContentBits | kBoxCorner));
  };
  auto corner = [&](int32_t c, int32_t r) { return Inside(c, r, w, h) && (U(planes.At(3, c, r)) & kBoxCorner); };
  auto walkLeft = [&](int32_t c, int32_t r) {
    while (c >= 0 && body(c, r)) --c;
    return c;
  };
  auto walkDown = [&](int32_t c, int32_t r) {
    while (r <= h && body(c, r)) ++r;
    return r;
  };
  // The search goes by a copy of the flags, so an origin moved to a cell further on is not found
  // there and moved again.
  std::vector<int32_t> flags(static_cast<size_t>((w + 1) * (h + 1)));
  for (int32_t r = 0; r <= h; ++r)
    for (int32_t c = 0; c <= w; ++c) flags[static_cast<size_t>(r * (w + 1) + c)] = planes.At(1, c, r);
  for (int32_t r = 0; r <= h; ++r)
    for (int32_t c = 0; c <= w; ++c) {
      const int32_t had = flags[static_cast<size_t>(r * (w + 1) + c)];
      if (!(had & raster::kCellOccupied) || !(had & raster::kCellSymbolOrigin) || (U(planes.At(3, c, r)) & kContentBits)) continue;
      int32_t nc = -1, nr = -1;
      if (state == 1 && r >= 3) {
        // The origin belongs at the box's lower left. After state 1 it stands at the lower right,
        // so the walk goes left along the row above it; the corner found there gives the new
        // column and the row stays.
        const int32_t x = walkLeft(c - 1, r - 1);
        if (corner(x, r - 1)) nc = x, nr = r;
      } else if (state == 2) {
        // After a half turn the origin is at the upper right, which takes two walks. From (6, 2)
        // with body cells below (5, 2) and a corner at (5, 5), the second walk goes left along row
        // 4; a corner at (2, 4) puts the origin at (2, 5).
        const int32_t y = walkDown(c - 1, r + 1);
        if (corner(c - 1, y)) {
          const int32_t x = walkLeft(c - 1, y - 1);
          if (corner(x, y - 1)) nc = x, nr = y;
        }
      } else if (state == 3) {
        const int32_t y = walkDown(c + 1, r + 1);
        if (corner(c + 1, y)) nc = c, nr = y;
      }
      // Without the expected corners the origin stays where the turn put it.
      if (nc < 0 || !Inside(nc, nr, w, h)) continue;
      planes.At(1, c, r) &= ~raster::kCellSymbolOrigin;
      planes.At(1, nc, nr) |= raster::kCellSymbolOrigin;
    }
}

}  // namespace

int32_t IsBlockTurnAllowed(int32_t state, int32_t lastColumnIndex, int32_t lastRowIndex) {
  (void)lastRowIndex;
  // A quarter turn makes the last column index the last row index, so the width must fit the
  // grid's rows. A half turn keeps the extent.
  if (state == 1 || state == 3) return lastColumnIndex <= logical::kLogicalRows - 1 ? 1 : 0;
  return 1;
}

void SaveBlockPlanes(const BlockPlanes& planes, BlockPlanes& snapshot) { BlockPlanesCopy(snapshot, planes); }

void RestoreBlockPlanes(BlockPlanes& planes, const BlockPlanes& snapshot) { BlockPlanesCopy(planes, snapshot); }

// Takes the extent before the turn and returns 0 when turned. `snapshot` must be a separate store
// holding the same cells, because `planes` is cleared and refilled from it. All checks come before
// the clearing, so a return of 1 leaves the planes unchanged.
int32_t RotateBlockGrid(int32_t state, int32_t w, int32_t h, BlockPlanes& planes, const BlockPlanes& snapshot) {
  if (state < 1 || state > 3 || w < 0 || h < 0 || w >= logical::kLogicalColumns || h >= logical::kLogicalRows) return 1;
  if (!IsBlockTurnAllowed(state, w, h) || !planes.Ready() || !snapshot.Ready()) return 1;
  BlockPlanesClear(planes);
  for (int32_t k = 0; k <= w; ++k)
    for (int32_t r = 0; r <= h; ++r) {
      // The default is state 1. With w = 4 and h = 2, cell (0, 0) goes to (0, 4) in state 1, to
      // (4, 2) in state 2 and to (2, 0) in state 3.
      int32_t tc = r, tr = w - k;
      if (state == 2) tc = w - k, tr = h - r;
      if (state == 3) tc = h - r, tr = k;
      for (int p = 1; p <= logical::kLogicalPlanes; ++p) planes.At(p, tc, tr) = snapshot.At(p, k, r);
      uint32_t flags = U(planes.At(1, tc, tr));
      uint32_t content = U(planes.At(3, tc, tr));
      if (flags & raster::kCellOccupied) {
        const int32_t code = logical::CellContentPart(content);
        int32_t rotation = (flags >> 18) & 3;
        // These three content codes know only two positions: a quarter turn swaps rotations 0 and
        // 1, and a half turn changes nothing. For other contents the state is added, so rotation 3
        // with state 2 gives 1.
        if (code == 252 || code == 251 || code == 254) {
          if (state != 2 && rotation <= 1) rotation ^= 1;
        } else {
          rotation = (rotation + state) % 4;
        }
        planes.At(1, tc, tr) = I((flags & ~U(raster::kCellRotation)) | (U(rotation) << 18));
      } else if (flags & raster::kCellStopMark) {
        // Codes 1 and 3 are opposite ends along the terminal's axis, so the axis decides whether
        // they swap. In state 1 a vertical terminal with code 1 becomes horizontal with code 3,
        // while a horizontal one with code 1 becomes vertical and keeps it. A half turn swaps 1
        // and 3 and leaves the axis.
        const bool vertical = content & kTerminalAxis;
        int32_t code = TerminalCode(content);
        bool nowVertical = vertical;
        if (state == 1) {
          nowVertical = !vertical;
          if (vertical) code = code == 1 ? 3 : 1;
        } else if (state == 3) {
          nowVertical = !vertical;
          if (!vertical) code = code == 3 ? 1 : 3;
        } else if (code == 1 || code == 3) {
          code = 4 - code;
        }
        content = (content & ~(kTerminalAxis | kTerminalCode)) | (nowVertical ? kTerminalAxis : 0) | TerminalCodeBits(code);
        planes.At(3, tc, tr) = I(content);
      }
    }
  const bool quarter = state != 2;
  // This has to wait until every cell has moved, since segments, pairs and boxes reach into
  // neighbouring cells. The extent is passed as it is after the turn.
  RotateBlockLinks(state, quarter ? h : w, quarter ? w : h, planes);
  return 0;
}

void RotateBlockLinks(int32_t state, int32_t w, int32_t h, BlockPlanes& planes) {
  if (w < 0 || h < 0 || w >= logical::kLogicalColumns || h >= logical::kLogicalRows) return;
  TurnSegments(state, w, h, planes);
  DropLostWireEnds(w, h, planes);
  TurnTwoCellTerminals(state, w, h, planes);
  MoveBoxOrigins(state, w, h, planes);
}

void BlockDrawingTurnInto(int32_t state, int32_t w, int32_t h, RecordBufferDesc& from, RecordBufferDesc& target) {
  // Cell (c, r) of the drawing stands at (5c, 5(h - r)): a quarter turn takes (x, y) to
  // (5h - y, x), a half turn to (5w - x, 5h - y), three quarters to (y, 5w - x); the
  // transformation turns clockwise.
  double angle[4] = {0.0, 270.0, 180.0, 90.0};
  // With w = 4 and h = 2, cell (4, 0) stands at (20, 10). State 1 takes it to (0, 20), which is
  // where cell (0, 0) stands in the turned block with its last row 4.
  double dx[4] = {0.0, 5.0 * h, 5.0 * w, 0.0};
  double dy[4] = {0.0, 0.0, 5.0 * h, 5.0 * w};
  if (state < 0 || state > 3) return;
  // The target is the current drawing and `from` the paste buffer only for the placing. Both
  // earlier buffers are put back at the end, the last one switched first.
  RecordBufferDesc* keptDrawing = DrawingDataAdressExt(&target, 1);
  DrawingDataAdress(1);
  grafik_layers_clear();
  Sort_grafik_layers_clear();
  RecordBufferDesc* keptPaste = PasteDataAdressExt(&from, 1);
  PasteBufferPlaceAt(dx[state], dy[state], angle[state]);
  PasteDataAdressExt(keptPaste, 1);
  DrawingDataAdressExt(keptDrawing, 1);
  DrawingDataAdress(1);
}

// Returns 0 when the block is turned or needs no turn, and 1 when it was left as it was.
int32_t TurnBlockWork(int32_t state) {
  BlockWorkState& w = BlockWork();
  if (state == 0) return 0;
  const int32_t cw = w.lastColumnIndex, ch = w.lastRowIndex;
  if (!w.planes.Ready() || !IsBlockTurnAllowed(state, cw, ch)) return 1;
  if (!AllocRotationSnapshot()) return 1;
  SaveBlockPlanes(w.planes, RotationSnapshot());
  const int32_t failed = RotateBlockGrid(state, cw, ch, w.planes, RotationSnapshot());
  RotationSnapshotRelease();
  if (failed) return 1;
  if (state != 2) std::swap(w.lastColumnIndex, w.lastRowIndex);
  // Without both record buffers only the planes and the extent are turned, and that still counts
  // as success.
  if (!w.recordsLocked || !w.shiftedLocked) return 0;
  // The drawing is placed turned into the spare buffer, which then becomes the block's.
  BlockDrawingTurnInto(state, cw, ch, w.records, w.shiftedRecords);
  // The swap leaves the unturned drawing in the spare buffer. UnturnBlockWork depends on that, so
  // nothing may write to the spare buffer in between.
  std::swap(w.records, w.shiftedRecords);
  return 0;
}

// On 0 the caller holds the unturned planes in `kept` and must pass them to UnturnBlockWork with
// the same state. On 1 there is nothing to undo, which includes state 0.
int32_t TurnBlockWorkForCopy(int32_t state, BlockPlanes& kept) {
  BlockWorkState& w = BlockWork();
  if (state == 0 || !w.planes.Ready() || !BlockPlanesAllocate(kept)) return 1;
  BlockPlanesCopy(kept, w.planes);
  if (TurnBlockWork(state) == 0) return 0;
  BlockPlanesFree(kept);
  return 1;
}

void UnturnBlockWork(int32_t state, BlockPlanes& kept) {
  BlockWorkState& w = BlockWork();
  if (!kept.Ready()) return;
  // The planes come back from the copy instead of from a turn the other way, because a turn can
  // drop segments and wire ends that no second turn would restore.
  BlockPlanesCopy(w.planes, kept);
  BlockPlanesFree(kept);
  if (state != 2) std::swap(w.lastColumnIndex, w.lastRowIndex);
  // The turned drawing went into the spare buffer, which took the block's place.
  if (w.recordsLocked && w.shiftedLocked) std::swap(w.records, w.shiftedRecords);
}

void ClearBusWireCrossReferences(int32_t c1, int32_t r1, int32_t c2, int32_t r2, int32_t /*draw*/) {
  for (int32_t r = std::max(r1, 0); r <= std::min(r2, logical::kLogicalRows - 1); ++r)
    for (int32_t c = std::max(c1, 0); c <= std::min(c2, logical::kLogicalColumns - 1); ++c) {
      const int32_t links = logical::LogicalWord(2, c, r);
      // Only horizontal bus wires pass: the run-on bit is set and the marker bit is not. Their
      // words in planes 4 and 5 are zeroed.
      if (!(links & raster::kLinkRunOn) || (links & raster::kLinkMarker)) continue;
      *logical::LogicalWordRef(4, c, r) = 0;
      *logical::LogicalWordRef(5, c, r) = 0;
    }
}

void FillTransferStore() {
  BlockWorkState& w = BlockWork();
  if (!w.planes.Ready()) return;
  {
    // The braces bound the lifetime of `inPlace`: it lasts for the clearing, which works through
    // the logical page's words, and ends before the records are handled.
    BlockPlanesInPlace inPlace(w.planes);
    // The page's changed mark is kept and put back, so that work on the block does not count as an
    // edit of the page.
    const int32_t changed = logical::LogicalPage().changed;
    ClearBusWireCrossReferences(0, 0, w.lastColumnIndex, w.lastRowIndex, 0);
    logical::LogicalPage().changed = changed;
  }
  if (!w.recordsLocked) return;
  RecordBufferDesc* kept = DrawingDataAdressExt(&w.records, 1);
  DrawingDataAdress(1);
  RemoveMarkedBlockTexts();
  DrawingDataAdressExt(kept, 1);
  DrawingDataAdress(1);
}

namespace {

void PreviewTransformClear() {
  double zero = 0.0;
  SetTranszform(0, &zero, &zero, &zero);
}

}  // namespace

void PreviewPasteRedraw(int32_t mask, int32_t mode, int32_t write) {
  DrawingDataAdress(0);
  if (BaseState* state = ModuleBaseState()) {
    // The clamp keeps the index within the four transform levels 0-3.
    const int32_t level = std::clamp(state->Transform.level, 0, 3);
    UserTransformEntry e = state->Transform.entries[level];
    // The placement's offset is added to the transform only for this drawing. The transform is
    // cleared afterwards, so the offset does not add up from call to call.
    e.x += BlockPlacement().offsetX;
    e.y += BlockPlacement().offsetY;
    state->Transform.entries[level] = e;
  }
  PastePlaceDraw(mask, mode, write & 0xFF);
  PreviewTransformClear();
  DrawingDataAdress(0);
}

void RenderBlockPreview(int32_t inPlace) {
  BlockWorkState& w = BlockWork();
  if (!w.planes.Ready() || !w.recordsLocked || !w.placementLocked) return;
  // The preview is the copy as it lands: the block work turned for it by the placement's
  // own turn and put back afterwards. A block shown in place is never turned.
  const int32_t turn = inPlace ? 0 : BlockPlacementTurn();
  BlockPlanes unturned;
  // If the turn fails, the preview goes on with the unturned block, and `turned` keeps the end
  // from undoing a turn that never happened.
  const bool turned = turn > 0 && TurnBlockWorkForCopy(turn, unturned) == 0;
  // Read after the turn, so these are the extents of the block as it is shown.
  const int32_t cw = w.lastColumnIndex, ch = w.lastRowIndex;
  RecordBufferDesc* keptDrawing = DrawingDataAdressExt(&w.placementRecords, 1);
  DrawingDataAdress(1);
  grafik_layers_clear();
  Sort_grafik_layers_clear();
  PreviewTransformClear();
  // A block read from a file is shown as its redirection pastes it: the (turned) planes
  // are mapped for the preview and put back afterwards.
  const bool redirected = !inPlace && w.sourceKind == kBlockLogical && AllocRotationSnapshot();
  if (redirected) {
    SaveBlockPlanes(w.planes, RotationSnapshot());
    BlockRedirectApply(0);
  }
  double originX = 0.0, originY = 0.0;
  BlockPlacementView& view = BlockPlacement();
  view.offsetX = 0.0;
  // The block's cells lie at the top of the grid, while its drawing has its last row at height 0.
  // The offset brings the marks down to the drawing: 0 for a block as high as the grid, -5 for one
  // that is a row shorter.
  view.offsetY = (ch - (logical::kLogicalRows - 1)) * 5.0;
  if (inPlace) {
    const BlockSelection& s = CurrentBlockSelection();
    // The lower left cell of the selection is the origin, since the block's drawing counts up from
    // its last row.
    GridCellToPoint(s.firstColumn, s.lastRow, &originX, &originY);
    view.offsetX = originX;
    view.offsetY += originY;
  }
  {
    BlockPlanesInPlace planesInPlace(w.planes);
    RecordBufferDesc* keptPaste = PasteDataAdressExt(&w.records, 1);
    PasteBufferPlaceAt(originX, originY, 0.0);
    PasteDataAdressExt(keptPaste, 1);
    DrawingDataAdress(1);
    if (redirected && HasWireTypeRedirection()) ApplyWireTypeRedirection(0);
    // The logical marks of the block written as records of the preview.
    const int32_t changed = logical::LogicalPage().changed;
    ScreenOFF();
    // While the writers are installed, the page's drawing calls go through PreviewPasteRedraw and
    // so get the view's offset. That is why the offset is set before this point.
    InstallBlockWriters(PreviewPasteRedraw);
    DrawingDataAdress(0);
    logical::LogicalPageDrawFieldNames(0, 0);
    // The block's own devices are not in the field yet: their symbols and boxes are
    // drawn from the block's device records.
    BlockCellDrawingSet(true);
    logical::LogicalPageDrawMarkedCellsWith(0, BlockCellDrawHook);
    BlockCellDrawingSet(false);
    logical::LogicalPageDraw(0);
    RemoveBlockWriters();
    logical::LogicalPage().changed = changed;
  }
  view.lastColumnIndex = cw;
  view.lastRowIndex = ch;
  // The steps are undone in reverse order: first the redirection, whose snapshot holds the turned
  // planes, then the turn itself.
  if (redirected) {
    RestoreBlockPlanes(w.planes, RotationSnapshot());
    RotationSnapshotRelease();
  }
  if (turned) UnturnBlockWork(turn, unturned);
  DrawingDataAdressExt(keptDrawing, 1);
  DrawingDataAdress(1);
}

namespace {

HostVoidHook& ChainedRedrawHook() {
  static HostVoidHook previous = nullptr;
  return previous;
}

}  // namespace

void BlockFrameRedrawHook() {
  ApplDllVezMu* host = ModuleHost();
  if (!host) return;
  // The slot is ours while the frame is drawn: a redraw the drawing starts does not come
  // back here.
  host->PostRedrawHook = nullptr;
  // The earlier hook runs first, so the frame is drawn after whatever that hook draws.
  if (HostVoidHook previous = ChainedRedrawHook()) previous();
  double point[2] = {};
  GetRubPoint(point);
  DrawBlockFrameAtCursor(point);
  host->PostRedrawHook = BlockFrameRedrawHook;
}

void BlockFrameRedrawHookInstall() {
  ApplDllVezMu* host = ModuleHost();
  // A second install must do nothing: it would store this hook as its own predecessor, and the
  // original one would be lost.
  if (!host || host->PostRedrawHook == BlockFrameRedrawHook) return;
  ChainedRedrawHook() = host->PostRedrawHook;
  host->PostRedrawHook = BlockFrameRedrawHook;
}

void BlockFrameRedrawHookRemove() {
  ApplDllVezMu* host = ModuleHost();
  // The slot is given back only while it still holds this hook; one that was set later by someone
  // else is left alone.
  if (host && host->PostRedrawHook == BlockFrameRedrawHook) host->PostRedrawHook = ChainedRedrawHook();
  ChainedRedrawHook() = nullptr;
}

}  // namespace circuit

// The raster at the borders of pasted and moved blocks.
#include "blocks/block_placement_borders.h"

#include <algorithm>
#include <cstdlib>

#include "blocks/block_placement_routines.h"
#include "blocks/block_snapshot.h"
#include "blocks/block_work.h"
#include "logical/logical_page.h"
#include "raster/wires/bus_wires.h"
#include "stores/places.h"
#include "wirecommands/drawn_wire_commands.h"

using namespace modulekit;

namespace circuit {

namespace {

constexpr int32_t kPlaceBorder = 0x2;
constexpr int32_t kPlaceBits = 0xFF << 2;
constexpr int32_t kRailBits = 0x3F << 10;
constexpr int32_t kBusReference = raster::kLinkData;
constexpr int32_t kWireEndCode = 255;
constexpr int32_t kElementBits = 0xFFF << 9;
// What a vacated cell's first word keeps: place, rail and rotation.
constexpr int32_t kVacatedKeeps = static_cast<int32_t>(0xFF80FFFEu);

int32_t Links(int32_t c, int32_t r) { return logical::LogicalWord(2, c, r); }
bool BusCell(int32_t links) { return (links & raster::kLinkRunOn) != 0; }
bool VerticalBus(int32_t links) { return BusCell(links) && (links & raster::kLinkMarker); }
bool HorizontalBus(int32_t links) { return BusCell(links) && !(links & raster::kLinkMarker); }
int32_t BusReference(int32_t links) { return (links & kBusReference) >> 8; }

void CutLink(int32_t c, int32_t r, int32_t bit) {
  if (int32_t* word = logical::LogicalWordRef(2, c, r)) *word &= ~bit;
}

// The place as the page shows it (no place, or one the field lacks, is place 1) and its
// position, as one code. A defined place read without a position is at its first, as the
// place assignment of a landed block gives it, so such cells and the block's own do not
// meet at a border.
int32_t PlaceCode(int32_t c, int32_t r) {
  int32_t position = 0;
  const int32_t place = logical::LogicalCellPlaceNumber(c, r, nullptr, &position);
  if (position == 0) {
    const PlaceStore& places = Places();
    if (place >= 1 && static_cast<size_t>(place) <= places.records.size() &&
        places.records[static_cast<size_t>(place - 1)].kind > 0)
      position = 1;
  }
  return place * 100 + position;
}

bool WireEndMark(int32_t c, int32_t r) {
  const int32_t content = logical::LogicalWord(3, c, r);
  return (logical::LogicalWord(1, c, r) & raster::kCellOccupied) && logical::CellContentPart(content) == kWireEndCode &&
         (content & kElementBits) == 0;
}

// One edge of the landed block: the bus cells that run along the join direction
// scanned outward for the same bus wire and joined to it.
struct EdgeScan {
  int32_t busColumn, busRow;      // the cell tested for the bus wire
  int32_t borderColumn, borderRow;  // the cell tested for the place border
  int32_t stepColumn, stepRow;    // the scan's direction
  int32_t startColumn, startRow;  // the first cell scanned
  bool vertical;                  // the bus wire runs vertically
  bool markIsFound;               // the mark cell is the found cell (else the edge cell)
  int32_t runColumn, runRow;      // the run's other end (the found cell when -1)
};

void JoinEdge(const EdgeScan& e) {
  const int32_t busLinks = Links(e.busColumn, e.busRow);
  if (!(e.vertical ? VerticalBus(busLinks) : HorizontalBus(busLinks))) return;
  if (logical::LogicalWord(1, e.borderColumn, e.borderRow) & kPlaceBorder) return;
  const int32_t reference = BusReference(busLinks);
  int32_t c = e.startColumn, r = e.startRow;
  for (; logical::LogicalCellInside(c, r); c += e.stepColumn, r += e.stepRow) {
    const int32_t flags = logical::LogicalWord(1, c, r), links = Links(c, r);
    if (flags & kPlaceBorder) return;
    if (BusCell(links) && BusReference(links) == reference) {
      if ((e.vertical ? VerticalBus(links) : HorizontalBus(links))) break;
      return;
    }
    if ((flags & (raster::kCellOccupied | raster::kCellStopMark)) || (links & 0xFF)) return;
  }
  if (!logical::LogicalCellInside(c, r)) return;
  const int32_t markColumn = e.markIsFound ? c : e.busColumn, markRow = e.markIsFound ? r : e.busRow;
  const bool mark = WireEndMark(markColumn, markRow);
  if (mark) *logical::LogicalWordRef(1, markColumn, markRow) &= ~raster::kCellOccupied;
  const int32_t endColumn = e.runColumn < 0 ? c : e.runColumn, endRow = e.runRow < 0 ? r : e.runRow;
  const int32_t fromColumn = e.runColumn < 0 ? e.busColumn : c, fromRow = e.runRow < 0 ? e.busRow : r;
  int32_t& bus = raster::CurrentBusWire();
  const int32_t kept = bus;
  bus = reference - 1;
  raster::BusWireLay(std::min(fromColumn, endColumn), std::min(fromRow, endRow), std::max(fromColumn, endColumn),
             std::max(fromRow, endRow));
  bus = kept;
  // Only a wire-end mark gets its occupied bit back: a plain bus cell stays free.
  if (mark) *logical::LogicalWordRef(1, markColumn, markRow) |= raster::kCellOccupied;
}

}  // namespace

void CutCellBorderLinks(int32_t /*drawMode*/, int32_t c, int32_t r, int32_t sides, int32_t kind) {
  if (!logical::LogicalCellInside(c, r)) return;
  const int32_t own = Links(c, r);
  auto has = [sides](int32_t mask) { return (sides & mask) != 0; };
  if (kind != kMoveVertical && has(kSideBottom | kSideInside) && !VerticalBus(own)) CutLink(c, r, raster::kLinkDown);
  if (kind != kMoveHorizontal && has(kSideRight | kSideInside) && !HorizontalBus(own)) CutLink(c, r, raster::kLinkRight);
  if (has(kSideRight | kSideBottom | kSideInside)) CutLink(c, r, raster::kLinkDownRight);
  if (has(kSideTop | kSideRight | kSideInside)) CutLink(c, r, raster::kLinkUpRight);
  if (kind != kMoveVertical && r > 0 && has(kSideTop | kSideInside) && !VerticalBus(Links(c, r - 1)))
    CutLink(c, r - 1, raster::kLinkDown);
  if (kind != kMoveHorizontal && c > 0 && has(kSideLeft | kSideInside) && !HorizontalBus(Links(c - 1, r)))
    CutLink(c - 1, r, raster::kLinkRight);
  if (r > 0 && c > 0 && has(kSideTop | kSideInside | kSideLeft)) CutLink(c - 1, r - 1, raster::kLinkDownRight);
  if (r <= logical::kLogicalRows - 2 && c > 0 && has(kSideBottom | kSideInside | kSideLeft)) CutLink(c - 1, r + 1, raster::kLinkUpRight);
  logical::LogicalPageMarkChanged();
}

void CutAreaBorderLinks(int32_t inside, int32_t drawMode, int32_t c1, int32_t r1, int32_t c2, int32_t r2,
                        int32_t kind) {
  for (int32_t c = c1; c <= c2; ++c) {
    if (r1 > 0) CutCellBorderLinks(drawMode, c, r1, kSideTop, kind);
    if (r2 < logical::kLogicalRows - 1) CutCellBorderLinks(drawMode, c, r2, kSideBottom, kind);
  }
  for (int32_t r = r1; r <= r2; ++r) {
    if (c1 > 0) CutCellBorderLinks(drawMode, c1, r, kSideLeft, kind);
    CutCellBorderLinks(drawMode, c2, r, kSideRight, kind);
  }
  if (!inside) return;
  for (int32_t r = r1; r <= r2; ++r)
    for (int32_t c = c1; c <= c2; ++c) CutCellBorderLinks(drawMode, c, r, kSideInside, kind);
}

void CutPastedAreaBorderLinks(int32_t c1, int32_t r2, int32_t c2, int32_t r1) {
  constexpr int32_t kDrawMode = 3;
  auto cut = [](int32_t c, int32_t r, int32_t sides) {
    if (!(logical::LogicalWord(1, c, r) & raster::kCellStopMark)) CutCellBorderLinks(kDrawMode, c, r, sides, 0);
  };
  for (int32_t c = c1; c <= c2; ++c) {
    if (r1 > 0) cut(c, r1, kSideTop);
    if (r2 < logical::kLogicalRows - 1) cut(c, r2, kSideBottom);
  }
  for (int32_t r = r1; r <= r2; ++r) {
    if (c1 > 0) cut(c1, r, kSideLeft);
    cut(c2, r, kSideRight);
  }
  DrawnWiresRelayInArea(c1, r2, c2, r1);
}

int32_t CellLinkClass(int32_t wanted, int32_t c, int32_t r) {
  const int32_t links = Links(c, r);
  if ((links & raster::kLinkDown) == wanted) return 1;
  if (wanted == 2 && (links & raster::kLinkRight)) return 2;
  const int32_t flags = logical::LogicalWord(1, c, r);
  if (flags & raster::kCellStopMark) return 0;
  return (flags & raster::kCellOccupied) ? 3 : 4;
}

void BlockEdgeWireJoin(int32_t c1, int32_t r2, int32_t c2, int32_t r1) {
  if (!logical::LogicalPageReady()) return;
  for (int32_t r = r1; r <= r2; ++r) JoinEdge({c1, r, c1, r, -1, 0, c1 - 1, r, false, false, -1, -1});
  for (int32_t r = r1; r <= r2; ++r) JoinEdge({c2 - 1, r, c2, r, 1, 0, c2 + 1, r, false, true, c2, r});
  logical::LogicalPageMarkChanged();
}

void JoinBorderBusWires(int32_t c1, int32_t r2, int32_t c2, int32_t r1) {
  if (!logical::LogicalPageReady()) return;
  BlockEdgeWireJoin(c1, r2, c2, r1);
  for (int32_t c = c1; c <= c2; ++c) JoinEdge({c, r1, c, r1, 0, -1, c, r1 - 1, true, true, -1, -1});
  for (int32_t c = c1; c <= c2; ++c) JoinEdge({c, r2 - 1, c, r2 - 1, 0, 1, c, r2 + 1, true, true, -1, -1});
  logical::LogicalPageMarkChanged();
}

void SetCellPlaceBorder(int32_t reference, int32_t c, int32_t r) {
  int32_t* flags = logical::LogicalWordRef(1, c, r);
  if (!flags) return;
  const int32_t own = PlaceCode(c, r);
  bool differs = false;
  for (int32_t dr = -1; dr <= 1 && !differs; ++dr)
    for (int32_t dc = -1; dc <= 1 && !differs; ++dc) {
      if (dc == 0 && dr == 0) continue;
      const int32_t code = logical::LogicalCellInside(c + dc, r + dr) ? PlaceCode(c + dc, r + dr) : own;
      differs = code != own;
    }
  const int32_t kept = *flags & (kPlaceBits | kRailBits);
  *flags = (*flags & ~(kPlaceBits | kRailBits | kPlaceBorder)) | kept |
           (differs && reference != own ? kPlaceBorder : 0);
}

void RecomputeAreaPlaceBorders(int32_t c1, int32_t r1, int32_t c2, int32_t r2) {
  for (int32_t r = std::max(r1, 0); r <= std::min(r2, logical::kLogicalRows - 1); ++r)
    for (int32_t c = std::max(c1, 0); c <= std::min(c2, logical::kLogicalColumns - 1); ++c) SetCellPlaceBorder(-1, c, r);
}

void MoveBlockCells(int32_t kind, int32_t nc1, int32_t nr2, int32_t nc2, int32_t nr1, int32_t oc1, int32_t or1,
                    int32_t oc2, int32_t or2) {
  BlockWorkState& w = BlockWork();
  if (!logical::LogicalPageReady() || !BlockPlanesAllocate(w.planes)) return;
  const bool horizontal = kind == kMoveHorizontal;
  // The band between the two positions that the block leaves (wider than the block
  // when it moved further than its own size).
  int32_t vc1 = oc1, vc2 = oc2, vr1 = or1, vr2 = or2;
  if (horizontal) {
    if (nc1 > oc1) vc2 = nc1 - 1;
    else vc1 = nc2 + 1;
  } else {
    if (nr1 > or1) vr2 = nr1 - 1;
    else vr1 = nr2 + 1;
  }
  // The old area into the block grid, its bus links that leave it dropped.
  BlockPlanesClear(w.planes);
  for (int p = 1; p <= logical::kLogicalPlanes; ++p)
    for (int32_t r = or1; r <= or2; ++r)
      for (int32_t c = oc1; c <= oc2; ++c) w.planes.At(p, c - oc1, r - or1) = logical::LogicalWord(p, c, r);
  w.lastColumnIndex = oc2 - oc1;
  w.lastRowIndex = or2 - or1;
  BlockEdgeBusLinksDrop(w.planes, w.lastColumnIndex, w.lastRowIndex);
  for (int32_t r = vr1; r <= vr2; ++r)
    for (int32_t c = vc1; c <= vc2; ++c) {
      *logical::LogicalWordRef(1, c, r) &= kVacatedKeeps;
      for (int p = 2; p <= logical::kLogicalPlanes; ++p) *logical::LogicalWordRef(p, c, r) = 0;
    }
  BlockPlanesWrite(1, nc1, nr1);
  // The vacated cells belong to the place beyond them.
  for (int32_t r = vr1; r <= vr2; ++r)
    for (int32_t c = vc1; c <= vc2; ++c) {
      int32_t sc = c, sr = r;
      if (horizontal) sc = nc1 > oc1 ? oc1 - 1 : oc2 + 1;
      else sr = nr1 > or1 ? or1 - 1 : or2 + 1;
      if (!logical::LogicalCellInside(sc, sr)) continue;
      int32_t& flags = *logical::LogicalWordRef(1, c, r);
      flags = (flags & ~(kPlaceBits | kRailBits)) | (logical::LogicalWord(1, sc, sr) & (kPlaceBits | kRailBits));
    }
  RecomputeAreaPlaceBorders(vc1, vr1, vc2, vr2);
  // The wires that ran into the block run through the vacated band: from the cell next
  // to it (the block's new edge when it moved back, the cell before the old area when it
  // moved on).
  const int32_t lines = horizontal ? or2 - or1 + 1 : oc2 - oc1 + 1;
  for (int32_t k = 0; k < lines; ++k) {
    int32_t fc = 0, fr = 0;
    if (horizontal) fc = nc1 > oc1 ? oc1 - 1 : nc2, fr = or1 + k;
    else fc = oc1 + k, fr = nr1 > or1 ? or1 - 1 : nr2;
    const int32_t links = logical::LogicalCellInside(fc, fr) ? Links(fc, fr) : 0;
    const int32_t bit = horizontal ? raster::kLinkRight : raster::kLinkDown;
    if (!(links & bit)) continue;
    int32_t carried = bit;
    if (horizontal ? HorizontalBus(links) : VerticalBus(links))
      carried |= raster::kLinkRunOn | (links & kBusReference) | (horizontal ? 0 : raster::kLinkMarker);
    for (int32_t m = horizontal ? vc1 : vr1; m <= (horizontal ? vc2 : vr2); ++m) {
      const int32_t c = horizontal ? m : oc1 + k, r = horizontal ? or1 + k : m;
      *logical::LogicalWordRef(2, c, r) |= carried;
    }
  }
  logical::LogicalPageMarkChanged();
}

}  // namespace circuit

// The block snapshot of a page selection.
#include "blocks/block_snapshot.h"

#include <cstring>

#include "blocks/block_placement_borders.h"
#include "blocks/block_work.h"
#include "frame/frame_utils.h"
#include "logical_page.h"
#include "paste_buffer.h"
#include "record_api.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

namespace circuit {

namespace {

// Elements that reach into the rectangle by their connection marks are taken with it:
// the marks are 1 unit, half again for the mark's own line.
constexpr double kTakeMargin = 1.5;

// Moves the rectangle's cells of every snapshot plane to column 0, row 0.
void ShiftToOrigin(BlockPlanes& planes, int32_t firstColumn, int32_t firstRow, int32_t width, int32_t height) {
  if (firstColumn == 0 && firstRow == 0) return;
  for (int p = 1; p <= kLogicalPlanes; ++p)
    for (int32_t r = 0; r < height; ++r)
      for (int32_t c = 0; c < width; ++c) planes.At(p, c, r) = planes.At(p, firstColumn + c, firstRow + r);
}

}  // namespace

void BlockEdgeBusLinksDrop(BlockPlanes& planes, int32_t lastColumnIndex, int32_t lastRowIndex) {
  auto clean = [&](int32_t c, int32_t r, int32_t link) {
    planes.At(2, c, r) &= ~(link | kLinkRunOn | kLinkMarker | kLinkData);
    if ((planes.At(1, c, r) & kCellOccupied) && CellContentPart(planes.At(3, c, r)) == 255) {
      planes.At(3, c, r) &= ~0x1FFFFE;
      planes.At(1, c, r) &= ~kCellOccupied;
    }
    if (!(planes.At(1, c, r) & kCellStopMark)) planes.At(4, c, r) = 0;
  };
  for (int32_t r = 0; r <= lastRowIndex; ++r) {
    const int32_t links = planes.At(2, lastColumnIndex, r);
    if ((links & kLinkRight) && (links & kLinkRunOn) && !(links & kLinkMarker)) clean(lastColumnIndex, r, kLinkRight);
  }
  for (int32_t c = 0; c <= lastColumnIndex; ++c) {
    const int32_t links = planes.At(2, c, lastRowIndex);
    if ((links & kLinkDown) && (links & kLinkRunOn) && (links & kLinkMarker)) clean(c, lastRowIndex, kLinkDown);
  }
}

namespace {

void ClearOutside(BlockPlanes& planes, int32_t lastColumnIndex, int32_t lastRowIndex) {
  for (int p = 1; p <= kLogicalPlanes; ++p)
    for (int32_t r = 0; r < kLogicalRows; ++r)
      for (int32_t c = 0; c < kLogicalColumns; ++c)
        if (r > lastRowIndex || c > lastColumnIndex) planes.At(p, c, r) = 0;
}

// The paste buffer placed into a block record buffer with the given shift, nothing
// drawn on the screen.
void PasteInto(RecordBufferDesc& target, double dy) {
  RecordBufferDesc* kept = DrawingDataAdressExt(&target, 1);
  DrawingDataAdress(1);
  grafik_layers_clear();
  Sort_grafik_layers_clear();
  PasteBufferPlaceAt(0.0, dy, 0.0);
  DrawingDataAdressExt(kept, 1);
  DrawingDataAdress(1);
}

}  // namespace

void TakeBlockFromSelection() {
  BlockSelection& s = CurrentBlockSelection();
  BlockWorkState& w = BlockWork();
  if (!LogicalPageReady()) return;
  if (s.page != -2 && s.page != CurrentFieldState().pageNumber) return;
  if (!BlockPlanesAllocate(w.snapshot)) return;
  s.placeNumber = LogicalCellPlaceNumber(0, 0, nullptr, &s.placePosition);
  for (int i = 0; i < kLogicalPlanes; ++i)
    std::memcpy(w.snapshot.plane[i], LogicalPage().plane[i], kLogicalPlaneBytes);
  ShiftToOrigin(w.snapshot, s.firstColumn, s.firstRow, s.lastColumnIndex + 1, s.lastRowIndex + 1);
  BlockEdgeBusLinksDrop(w.snapshot, s.lastColumnIndex, s.lastRowIndex);
  ClearOutside(w.snapshot, s.lastColumnIndex, s.lastRowIndex);
  {
    // The links that leave the block are cut on the copy: the page itself did not change.
    BlockPlanesInPlace inPlace(w.snapshot);
    const int32_t changed = LogicalPage().changed;
    CutAreaBorderLinks(0, 0, 0, 0, s.lastColumnIndex, s.lastRowIndex, 0);
    LogicalPage().changed = changed;
  }

  if (!w.recordsLocked || !w.shiftedLocked) return;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  GridCellToPoint(s.firstColumn, s.lastRow, &x1, &y1);
  GridCellToPoint(s.lastColumn, s.firstRow, &x2, &y2);
  double left = x1 - kTakeMargin, bottom = y1 - kTakeMargin;
  double right = x2 + kTakeMargin, top = y2 + kTakeMargin;
  double refX = x1, refY = y1;
  DrawingDataAdress(0);
  Sort_grafik_layers_clear();
  grafik_layers_clear();
  DrawingDataAdress(1);
  MadePaste(&left, &bottom, &right, &top, &refX, &refY, s.kind == kBlockStretchKind ? 26 : 12, 0);
  PasteInto(w.shiftedRecords, 5.0 * s.lastRowIndex);
  PasteInto(w.records, 0.0);
}

void BuildBlockFromSelection() {
  BlockWorkState& w = BlockWork();
  const BlockSelection& s = CurrentBlockSelection();
  if (!w.planes.Ready()) return;
  TakeBlockFromSelection();
  if (!w.snapshot.Ready()) return;
  for (int p = 1; p <= kLogicalPlanes; ++p)
    for (int32_t r = 0; r <= s.lastRowIndex; ++r)
      for (int32_t c = 0; c <= s.lastColumnIndex; ++c) w.planes.At(p, c, r) = w.snapshot.At(p, c, r);
  w.lastColumnIndex = s.lastColumnIndex;
  w.lastRowIndex = s.lastRowIndex;
}

}  // namespace circuit

// The shared block placement routines.
#include "blocks/block_placement_routines.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "block_place.h"
#include "blocks/block_placement_borders.h"
#include "blocks/block_placement_preview.h"
#include "blocks/block_snapshot.h"
#include "blocks/block_work.h"
#include "frame/frame_utils.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "plans/device_placement.h"
#include "potnumbering/potential_signs.h"
#include "record_api.h"
#include "record_render.h"
#include "stores/field_records.h"
#include "moduleentry/module_boxes.h"
#include "stores/places.h"
#include "undo.h"
#include "user_transform.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace circuit {

namespace {

constexpr int32_t kWireCellCode = 255;
// The cell pictures of a snapshot go to the virtual display.
constexpr int32_t kVirtualTarget = 3;
constexpr int32_t kConnectorCode = 253;
constexpr int32_t kLabelsFullMessage = 108;
constexpr int32_t kLabelLayer = 16;
// Labels on a layer switched off hold their numbers too: the walks take every record.
constexpr int32_t kEveryRecord = 252;
constexpr int32_t kBoxPart = 1 << 22;


bool CellBlocks(int32_t c, int32_t r) {
  return (logical::LogicalWord(1, c, r) & raster::kCellStopMark) || IsCellElementPart(c, r);
}

// The family (0 for 28000, 1 for 30000) and number of a label's graphic type, or -1.
int32_t LabelFamily(int32_t type, int32_t* number) {
  if (type > kLabelFamilyA && type <= kLabelFamilyA + kLabelsPerFamily) {
    *number = type - kLabelFamilyA;
    return 0;
  }
  if (type > kLabelFamilyB && type <= kLabelFamilyB + kLabelsPerFamily) {
    *number = type - kLabelFamilyB;
    return 1;
  }
  return -1;
}

bool ConnectionWord(int32_t c, int32_t r) {
  if (!logical::LogicalCellInside(c, r) || logical::LogicalWord(4, c, r) == 0) return false;
  const int32_t flags = logical::LogicalWord(1, c, r);
  if (flags & raster::kCellStopMark) return false;
  const int32_t content = logical::LogicalWord(3, c, r);
  return !(flags & raster::kCellOccupied) || logical::CellContentElement(content) != 0 || logical::CellContentPart(content) == kWireCellCode;
}

void ConnectionWordClear(int32_t c, int32_t r, bool fifthToo) {
  if (!ConnectionWord(c, r)) return;
  *logical::LogicalWordRef(4, c, r) = 0;
  if (fifthToo) *logical::LogicalWordRef(5, c, r) = 0;
}

}  // namespace

int32_t BlockAreaOccupied(int32_t c1, int32_t bottom, int32_t c2, int32_t top) {
  for (int32_t r = std::max(top, 0); r <= std::min(bottom, logical::kLogicalRows - 1); ++r)
    for (int32_t c = std::max(c1, 0); c <= std::min(c2, logical::kLogicalColumns - 1); ++c)
      if (CellBlocks(c, r)) return 1;
  return 0;
}

int32_t StretchAreaOccupied(int32_t mask, int32_t left, int32_t bottom, int32_t right, int32_t top) {
  const BlockSelection& s = CurrentBlockSelection();
  const int32_t r1 = std::min(top, s.lastRow), r2 = std::max(bottom, s.firstRow);
  const int32_t c1 = std::min(left, s.firstColumn);
  const int32_t c2 = right < s.lastColumn ? s.firstColumn : right;
  for (int32_t r = std::max(r1, 0); r <= std::min(r2, logical::kLogicalRows - 1); ++r)
    for (int32_t c = std::max(c1, 0); c <= std::min(c2, logical::kLogicalColumns - 1); ++c) {
      if (CellBlocks(c, r)) return 1;
      const int32_t links = logical::LogicalWord(2, c, r) & (raster::kLinkDown | raster::kLinkRight | raster::kLinkDownRight | raster::kLinkUpRight);
      if (links & ~mask) return 1;
    }
  return 0;
}

void BlockPlanesWrite(int32_t edge, int32_t left, int32_t top) {
  const BlockWorkState& w = BlockWork();
  if (!w.planes.Ready() || !logical::LogicalPageReady()) return;
  const int32_t lastC = w.lastColumnIndex, lastR = w.lastRowIndex;
  for (int32_t i = 0; i <= lastR; ++i)
    for (int32_t j = 0; j <= lastC; ++j) {
      const int32_t c = left + j, r = top + i;
      if (!logical::LogicalCellInside(c, r)) continue;
      int32_t keep = 0;
      if (edge) {
        if (j == lastC) keep |= raster::kLinkRight | raster::kLinkUpRight | raster::kLinkRunOn;
        if (i == lastR) keep |= raster::kLinkDown | raster::kLinkDownRight;
        if (j == lastC && i == lastR) keep = raster::kLinkRight | raster::kLinkUpRight | raster::kLinkRunOn | raster::kLinkDown | raster::kLinkDownRight;
      }
      const int32_t old = logical::LogicalWord(2, c, r);
      for (int p = 1; p <= logical::kLogicalPlanes; ++p) *logical::LogicalWordRef(p, c, r) = w.planes.At(p, j, i);
      // The page's own links leaving the last column and row stay, and are added to the
      // block's rather than put in their place: a vertical bus in the block's last column
      // keeps its run-on marks (its outward links were cut when the block was taken).
      if (keep) *logical::LogicalWordRef(2, c, r) = w.planes.At(2, j, i) | (old & keep);
    }
  logical::LogicalPageMarkChanged();
}

namespace {

// The logical pictures (element marks, potential names, terminals, bus-wire names and
// runs, connection texts) of the cells the plane set holds, drawn alone in erase mode on
// the screen and the virtual display; the page's own planes are put back afterwards.
void EraseCellsAlone(BlockPlanes& cells) {
  const int32_t changed = logical::LogicalPage().changed;
  {
    BlockPlanesInPlace inPlace(cells);
    set_draw_maszk(0);
    DrawingDataAdress(0);
    logical::LogicalPageDrawMarkedCells(kVirtualTarget);
    logical::LogicalPageDraw(kVirtualTarget);
    DrawingDataAdress(1);
  }
  logical::LogicalPage().changed = changed;
}

// The cells of the rectangle copied from the page into `cells` (cleared first); false
// when the copy cannot be had.
bool CellsCopy(BlockPlanes& cells, int32_t c1, int32_t r1, int32_t c2, int32_t r2) {
  if (!BlockPlanesAllocate(cells)) return false;
  BlockPlanesClear(cells);
  for (int p = 1; p <= logical::kLogicalPlanes; ++p)
    for (int32_t r = std::max(r1, 0); r <= std::min(r2, logical::kLogicalRows - 1); ++r)
      for (int32_t c = std::max(c1, 0); c <= std::min(c2, logical::kLogicalColumns - 1); ++c)
        cells.At(p, c, r) = logical::LogicalWord(p, c, r);
  return true;
}

}  // namespace

void BlockEdgeLinksClear(int32_t c1, int32_t r1, int32_t c2, int32_t r2, int32_t erase) {
  // The cells as they were, for erasing the connection texts of those that lose theirs.
  BlockPlanes before;
  const bool erasing = erase && CellsCopy(before, c1, r1, c2 + 1, r2 + 1);
  bool cleared[logical::kLogicalColumns][logical::kLogicalRows] = {};
  auto clear = [&cleared](int32_t c, int32_t r, bool fifthToo) {
    if (!ConnectionWord(c, r)) return;
    ConnectionWordClear(c, r, fifthToo);
    cleared[c][r] = true;
  };
  for (int32_t r = r1; r <= r2; ++r)
    for (int32_t c = c1; c <= c2; ++c) {
      if (!logical::LogicalCellInside(c, r)) continue;
      const int32_t links = logical::LogicalWord(2, c, r);
      if ((links & raster::kLinkRight) && !(links & raster::kLinkMarker) && (links & raster::kLinkRunOn)) {
        clear(c, r, false);
        if (!(logical::LogicalWord(2, c + 1, r) & raster::kLinkRunOn)) clear(c + 1, r, true);
      }
      if ((links & raster::kLinkDown) && (links & raster::kLinkMarker) && (links & raster::kLinkRunOn)) {
        clear(c, r, false);
        if (!(logical::LogicalWord(2, c, r + 1) & raster::kLinkRunOn)) clear(c, r + 1, true);
      }
    }
  if (erasing) {
    bool any = false;
    for (int32_t r = 0; r < logical::kLogicalRows; ++r)
      for (int32_t c = 0; c < logical::kLogicalColumns; ++c) {
        if (cleared[c][r]) {
          any = true;
          continue;
        }
        for (int p = 1; p <= logical::kLogicalPlanes; ++p) before.At(p, c, r) = 0;
      }
    if (any) EraseCellsAlone(before);
    set_draw_maszk(1);
  }
  if (erasing) BlockPlanesFree(before);
  logical::LogicalPageMarkChanged();
}

namespace {

int32_t RawPlace(int32_t c, int32_t r) { return (logical::LogicalWord(1, c, r) >> 2) & 0xFF; }
int32_t RawPosition(int32_t c, int32_t r) { return (logical::LogicalWord(1, c, r) >> 10) & 0x3F; }

void PlacePositionSet(int32_t c, int32_t r, int32_t place, int32_t position) {
  int32_t& flags = *logical::LogicalWordRef(1, c, r);
  flags = static_cast<int32_t>((static_cast<uint32_t>(flags) & ~((0xFFu << 2) | (0x3Fu << 10))) |
                               (static_cast<uint32_t>(place) & 0xFF) << 2 |
                               (static_cast<uint32_t>(position) & 0x3F) << 10);
}

// Positions 1-26 are A-Z, 27-52 AA-AZ, then BA on.
void PositionDefaultName(int32_t position, char* out) {
  if (position <= 26) {
    out[0] = static_cast<char>('A' + position - 1);
    out[1] = 0;
  } else {
    out[0] = position <= 52 ? 'A' : 'B';
    out[1] = static_cast<char>('A' + (position - 1) % 26);
    out[2] = 0;
  }
}

}  // namespace

int32_t BlockCellsPlaceAssign(int32_t c1, int32_t bottom, int32_t c2, int32_t top) {
  PlaceStore& places = Places();
  // Places are read as the page shows them: no place, or one the field lacks, is place 1.
  int32_t fallbackPosition = 0;
  const int32_t fallbackPlace = logical::LogicalCellPlaceNumber(0, 0, nullptr, &fallbackPosition);
  bool named = false;
  for (int32_t r = std::max(top, 0); r <= std::min(bottom, logical::kLogicalRows - 1); ++r)
    for (int32_t c = std::max(c1, 0); c <= std::min(c2, logical::kLogicalColumns - 1); ++c) {
      int32_t position = 0;
      int32_t place = logical::LogicalCellPlaceNumber(c, r, nullptr, &position);
      // Only a field without places has none to give.
      if (place > places.count) place = fallbackPlace, position = fallbackPosition;
      PlaceRecord* record = static_cast<size_t>(place) <= places.records.size() && place >= 1
                                ? &places.records[static_cast<size_t>(place - 1)]
                                : nullptr;
      const bool defined = record && record->kind > 0;
      if (position >= 1 && !defined) {
        position = 0;
      } else if (position == 0 && defined) {
        position = 1;
      }
      if (defined && position >= 1 && position <= kPlaceRails && record->railName[position - 1][0] == '.') {
        PositionDefaultName(position, record->railName[position - 1]);
        named = true;
      }
      // The cell keeps the place it is shown with, also when its bits said none.
      if (place != RawPlace(c, r) || position != RawPosition(c, r)) PlacePositionSet(c, r, place, position);
    }
  // The place borders of the cells and of the ring around them follow the new places.
  // The fall-back's code as the borders read it: a defined place without a position is at its first.
  const bool fallbackDefined = fallbackPlace >= 1 && static_cast<size_t>(fallbackPlace) <= places.records.size() &&
                               places.records[static_cast<size_t>(fallbackPlace - 1)].kind > 0;
  const int32_t reference = fallbackPlace * 100 + (fallbackPosition == 0 && fallbackDefined ? 1 : fallbackPosition);
  for (int32_t r = std::max(top - 1, 0); r <= std::min(bottom + 1, logical::kLogicalRows - 1); ++r)
    for (int32_t c = std::max(c1 - 1, 0); c <= std::min(c2 + 1, logical::kLogicalColumns - 1); ++c)
      SetCellPlaceBorder(reference, c, r);
  if (named) PlacesWrite(0);
  logical::LogicalPageMarkChanged();
  // The names and frames of the mounting places, erased before the block was written,
  // are drawn again as the cells now give them.
  set_draw_maszk(1);
  logical::LogicalPageDrawFieldNames(3, 0);
  return named ? 1 : 0;
}

void BlockFieldNamesErase() {
  set_draw_maszk(0);
  logical::LogicalPageDrawFieldNames(3, 0);
  set_draw_maszk(1);
}

int32_t NewElementNumbersForCode253(int32_t c1, int32_t bottom, int32_t c2, int32_t top) {
  int32_t given = 0;
  for (int32_t r = std::max(top, 0); r <= std::min(bottom, logical::kLogicalRows - 1); ++r)
    for (int32_t c = std::max(c1, 0); c <= std::min(c2, logical::kLogicalColumns - 1); ++c) {
      if (!(logical::LogicalWord(1, c, r) & raster::kCellSymbolOrigin)) continue;
      const int32_t content = logical::LogicalWord(3, c, r);
      if (logical::CellContentPart(content) != kConnectorCode) continue;
      const int32_t number = FreeNumberAllocate(FieldRecords().numberMap);
      if (number < 1 || number > 4095) {
        MessageBeep(0);
        continue;
      }
      *logical::LogicalWordRef(3, c, r) = (content & ~(0xFFF << 9)) | (number << 9);
      ++given;
    }
  if (given) logical::LogicalPageMarkChanged();
  return given;
}

void LabelNumbersUsed(bool usedA[kLabelsPerFamily + 1], bool usedB[kLabelsPerFamily + 1]) {
  std::fill(usedA, usedA + kLabelsPerFamily + 1, false);
  std::fill(usedB, usedB + kLabelsPerFamily + 1, false);
  rewind_record();
  for (uint8_t t = next_record(kEveryRecord, 1); t != REC_TERMINATOR; t = next_record(kEveryRecord, 1)) {
    if (t == REC_EMPTY) continue;
    int32_t number = 0;
    const int32_t family = LabelFamily(GetGrafikType(), &number);
    if (family == 0) usedA[number] = true;
    if (family == 1) usedB[number] = true;
  }
}

bool BlockLabelsRenumber(LabelRenumbering& map) {
  BlockWorkState& w = BlockWork();
  map = LabelRenumbering{};
  if (!w.recordsLocked) return true;
  bool used[2][kLabelsPerFamily + 1];
  DrawingDataAdress(1);
  LabelNumbersUsed(used[0], used[1]);
  RecordBufferDesc* kept = DrawingDataAdressExt(&w.records, 1);
  DrawingDataAdress(1);
  // The labels the block holds now: those written again below are not met a second time.
  struct Label {
    int32_t address;
    uint8_t type;
    int32_t family, number;
  };
  std::vector<Label> labels;
  rewind_record();
  for (uint8_t t = next_record(kEveryRecord, 1); t != REC_TERMINATOR; t = next_record(kEveryRecord, 1)) {
    if (t == REC_EMPTY) continue;
    int32_t number = 0;
    const int32_t family = LabelFamily(GetGrafikType(), &number);
    if (family >= 0) labels.push_back({get_record_adress(1002), t, family, number});
  }
  const int32_t layer = GetWriteLayer();
  bool full = false;
  for (const Label& l : labels) {
    int32_t* target = l.family == 0 ? map.a : map.b;
    if (target[l.number] == 0) {
      int32_t free = 1;
      while (free <= kLabelsPerFamily && used[l.family][free]) ++free;
      if (free > kLabelsPerFamily) {
        full = true;
        break;
      }
      used[l.family][free] = true;
      target[l.number] = free;
    }
    // The renumbered label is written again on the labels' layer, drawn normally.
    set_record_adress(l.address);
    record_data_read(l.type);
    set_record_sign(0, l.address);
    SetWriteLayer(kLabelLayer);
    SetWriteGrafikType((l.family == 0 ? kLabelFamilyA : kLabelFamilyB) + target[l.number]);
    set_draw_maszk(1);
    record_write(l.type);
  }
  SetWriteGrafikType(0);
  SetWriteLayer(layer);
  DrawingDataAdressExt(kept, 1);
  DrawingDataAdress(1);
  if (full) ModuleErrorBox(kLabelsFullMessage);
  return !full;
}

void BlockPlaneLabelsRenumber(const LabelRenumbering& map) {
  BlockWorkState& w = BlockWork();
  if (!w.planes.Ready()) return;
  static constexpr int kShifts[4] = {0, 7, 14, 21};
  for (int32_t r = 0; r <= w.lastRowIndex; ++r)
    for (int32_t c = 0; c <= w.lastColumnIndex; ++c) {
      const int32_t flags = w.planes.At(1, c, r);
      if (!(flags & raster::kCellStopMark) || (flags & raster::kCellOccupied)) continue;
      int32_t word = w.planes.At(4, c, r);
      for (int k = 0; k < 4; ++k) {
        const int32_t number = (word >> kShifts[k]) & 0x7F;
        if (number < 1 || number > kLabelsPerFamily) continue;
        const int32_t renewed = (k % 2 == 0 ? map.a : map.b)[number];
        if (renewed > 0) word = (word & ~(0x7F << kShifts[k])) | (renewed << kShifts[k]);
      }
      w.planes.At(4, c, r) = word;
    }
}

void BlockGraphicsPlace(double x, double y, double angle) {
  BlockWorkState& w = BlockWork();
  if (!w.recordsLocked) return;
  LabelRenumbering map;
  BlockLabelsRenumber(map);
  RecordBufferDesc* kept = PasteDataAdressExt(&w.records, 1);
  DrawingDataAdress(1);
  CommandTypeChange();
  if (w.sourceKind == kBlockLogical) {
    // A block of a file or the clipboard lands on the layers paired by their names, its
    // elements moved as their kinds ask.
    SetTranszform(0, &x, &y, &angle);
    ScreenOFF();
    FindPasteLayers();
    LogicalPlaceDraw_BlockWithLayer(1, 2, 1, BlockLayerPairing);
    double zero = 0.0;
    SetTranszform(0, &zero, &zero, &zero);
  } else {
    PasteBufferPlaceAt(x, y, angle);
  }
  PasteDataAdressExt(kept, 1);
  DrawingDataAdress(1);
  BlockPlaneLabelsRenumber(map);
}

void ClearBlockArea(int32_t removeSymbols, int32_t erase) {
  const BlockSelection& s = CurrentBlockSelection();
  if (!logical::LogicalPageReady()) return;
  const int32_t c1 = s.firstColumn, r1 = s.firstRow, c2 = s.lastColumn, r2 = s.lastRow;
  set_draw_maszk(0);
  if (BlockPlanes cells; erase && CellsCopy(cells, c1, r1, c2, r2)) {
    EraseCellsAlone(cells);
    BlockPlanesFree(cells);
  }
  if (removeSymbols)
    for (int32_t r = r1; r <= r2; ++r)
      for (int32_t c = c1; c <= c2; ++c) {
        if (!(logical::LogicalWord(1, c, r) & raster::kCellSymbolOrigin)) continue;
        const int32_t content = logical::LogicalWord(3, c, r), part = logical::CellContentPart(content), element = logical::CellContentElement(content);
        // A box part is entered among the device's box records, not among its symbols.
        if (part >= 1 && part <= 248 && element >= 1) RemoveDeviceSymbol(element, part, (content & kBoxPart) ? 1 : 0);
      }
  CutAreaBorderLinks(0, erase, c1, r1, c2, r2, 0);
  EraseWiresCrossingArea(0, erase, c1, r1, c2, r2, 0);
  // The mounting place bits stay with the cells; everything placed on them goes. A
  // deleted block takes its potential signs' rows with it; a moved one carries the
  // signs' ids to its new cells, so their rows stay.
  constexpr int32_t kKeptFlags = static_cast<int32_t>(0xFF80FFFEu);
  for (int32_t r = r1; r <= r2; ++r)
    for (int32_t c = c1; c <= c2; ++c) {
      if (removeSymbols && (logical::LogicalWord(2, c, r) & potnumbering::kCellPotentialSign)) potnumbering::DeletePotentialSignAtCell(c, r);
      *logical::LogicalWordRef(1, c, r) &= kKeptFlags;
      for (int p = 2; p <= logical::kLogicalPlanes; ++p) *logical::LogicalWordRef(p, c, r) = 0;
    }
  logical::LogicalPageMarkChanged();
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  GridCellToPoint(c1, r2, &x1, &y1);
  GridCellToPoint(c2, r1, &x2, &y2);
  // The collection runs between the corner cells' points: a record of a neighbouring
  // cell that only reaches into the half cell beside the block is not the block's.
  double left = x1, bottom = y1, right = x2, top = y2, refX = x1, refY = y1;
  if (RecordBufferDesc* d = DrawingDataAdress(1); d && d->position) d->position->changed = 1;
  CommandTypeChange();
  set_draw_maszk(0);
  // Every record inside or crossing the rectangle, on whatever layer, is deleted; erased
  // on the screen and the virtual display only with `erase`.
  constexpr int32_t kDeleteInWindow = 14, kEraseTargets = 3, kNoTarget = 254;
  MadePaste(&left, &bottom, &right, &top, &refX, &refY, kDeleteInWindow, erase ? kEraseTargets : kNoTarget);
  set_draw_maszk(1);
}

void SelectionPlanesSnapshot(int32_t drawMode, int32_t c1, int32_t r1, int32_t c2, int32_t r2, int32_t c3,
                             int32_t r3, int32_t c4, int32_t r4) {
  BlockWorkState& w = BlockWork();
  if (!w.planes.Ready() || !logical::LogicalPageReady()) return;
  BlockPlanesClear(w.planes);
  const int32_t left = std::max(0, std::min({c1, c2, c3, c4})), right = std::min(79, std::max({c1, c2, c3, c4}));
  const int32_t top = std::max(0, std::min({r1, r2, r3, r4})), bottom = std::min(49, std::max({r1, r2, r3, r4}));
  for (int p = 1; p <= logical::kLogicalPlanes; ++p)
    for (int32_t r = top; r <= bottom; ++r)
      for (int32_t c = left; c <= right; ++c) w.planes.At(p, c, r) = logical::LogicalWord(p, c, r);
  // Only these cells are drawn: the page's other cells are not in the copy.
  BlockPlanesInPlace inPlace(w.planes);
  set_draw_maszk(drawMode ? 1 : 0);
  logical::LogicalPageDrawFieldNames(kVirtualTarget, 0);
  logical::LogicalPageDraw(kVirtualTarget);
  logical::LogicalPageDrawMarkedCells(kVirtualTarget);
  set_draw_maszk(1);
}

}  // namespace circuit

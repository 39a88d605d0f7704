// Cable marks on the wires of a circuit page.
#include "wires/cable_marks.h"

#include <algorithm>

#include "frame/frame_utils.h"
#include "logical_page.h"
#include "logical_page_draw.h"
#include "record_render.h"
#include "stores/places.h"
#include "wires/raster_trace.h"

namespace {

// Bit of word 1 that a cell needs before an automatic mark is considered there.
constexpr int32_t kPlaceFrame = 1 << 1;
constexpr int32_t kReferenceFieldShift = 25;

int32_t Flags(int32_t column, int32_t row) { return LogicalWord(1, column, row); }

// The mounting place of a cell (0 or beyond the field's places reads as 1) and its part.
int32_t PlaceNumber(int32_t column, int32_t row) {
  const int32_t place = (Flags(column, row) >> 2) & 0xFF;
  return place < 1 || place > Places().count ? 1 : place;
}
int32_t PlacePart(int32_t column, int32_t row) { return (Flags(column, row) >> 10) & 0x3F; }

// Field of the cell's mounting place, or 1 when the place has no record, as with an empty store.
int32_t ReferenceField(int32_t column, int32_t row) {
  const PlaceStore& places = Places();
  const size_t index = static_cast<size_t>(PlaceNumber(column, row) - 1);
  return index < places.records.size() ? places.records[index].field : 1;
}

// Redraws the cell under the given mask and then puts the mask back to 1, so later drawing is not
// affected.
void Draw(int32_t mask, int32_t column, int32_t row) {
  set_draw_maszk(mask);
  LogicalCellRedraw(3, column, row);
  set_draw_maszk(1);
}

}  // namespace

LastCableMark& LastAutomaticCableMark() {
  static LastCableMark mark;
  return mark;
}

// Makes the cell the origin of a 252 mark and draws it. All four words are fetched first, so a
// cell lacking one is left untouched.
void CableMarkSet(int32_t column, int32_t row) {
  int32_t* flags = LogicalWordRef(1, column, row);
  int32_t* links = LogicalWordRef(2, column, row);
  int32_t* content = LogicalWordRef(3, column, row);
  int32_t* number = LogicalWordRef(4, column, row);
  if (!flags || !links || !content || !number) return;
  // An old 251 mark must be erased while its words still describe it, before they are overwritten
  // below.
  if ((*flags & 1) && (*flags & 0x20000) && ((*content >> 1) & 0xFF) == kKindCableMark1) CableMarkRemove(column, row);
  *flags = (*flags & ~(kCellConnectionPoint | (3 << 18))) | 1 | 0x20000;
  *content = (*content & ~0x1FFFFE) | (kKindCableMark2 << 1);
  const int32_t field = ReferenceField(column, row);
  *number = (field & 0x7F) << kReferenceFieldShift;
  // The field number is split: seven bits go to the top of word 4, the eighth to the top bit of
  // word 2. Field 200 is stored as 72 plus that bit.
  if (field > 127) *links |= static_cast<int32_t>(0x80000000u);
  else *links &= 0x7FFFFFFF;
  LogicalPageMarkChanged();
  Draw(1, column, row);
}

void CableMarkRemove(int32_t column, int32_t row) {
  int32_t* flags = LogicalWordRef(1, column, row);
  int32_t* content = LogicalWordRef(3, column, row);
  int32_t* number = LogicalWordRef(4, column, row);
  if (!flags || !content || !number) return;
  // Drawn with mask 0 before the words are cleared, since the redraw needs the mark's data to
  // cover it.
  Draw(0, column, row);
  *flags &= ~(1 | 0xF0000);
  *content &= ~0x1FFFFE;
  *number = 0;
  LogicalPageMarkChanged();
}

// Follows the wire through its turns and returns 2 with the cell of the last 252 mark met, or -1
// with the outputs untouched. The start cell itself is not tested.
int32_t FindCableMarkAlongWire(int32_t column, int32_t row, int32_t direction, int32_t* markColumn,
                               int32_t* markRow) {
  const int32_t startColumn = column, startRow = row;
  int32_t found = -1;
  for (;;) {
    RasterStep(&column, &row, direction);
    // A closed wire leads back to its start, which ends the walk.
    if (column == startColumn && row == startRow) break;
    if ((Flags(column, row) & 1) && ((LogicalWord(3, column, row) >> 1) & 0xFF) == kKindCableMark2) {
      found = 2;
      *markColumn = column;
      *markRow = row;
    }
    const int32_t goesOn = RasterLinkGoesOn(column, row, direction);
    // The same direction means the line runs straight on. A turn needs a valid next direction; any
    // other answer is the end of the wire.
    if (goesOn == direction) continue;
    if (goesOn != kTraceTurn) break;
    const int32_t next = RasterNextLink(column, row, direction);
    if (!IsRasterDirection(next)) break;
    direction = next;
  }
  return found;
}

// Places a mark where a wire joins two mounting places, unless the wire already has a 252 mark in
// either direction.
void CableMarkAtCrossing(int32_t column, int32_t row, int32_t direction) {
  if (!(Flags(column, row) & kPlaceFrame)) return;
  int32_t mc = 0, mr = 0;
  if (FindCableMarkAlongWire(column, row, direction, &mc, &mr) == 2 ||
      FindCableMarkAlongWire(column, row, -direction, &mc, &mr) == 2)
    return;
  int32_t c1 = column, r1 = row, c2 = column, r2 = row;
  RasterFollowLine(&c1, &r1, -direction);
  RasterFollowLine(&c2, &r2, direction);
  // Place 0 reads as 1, so ends with places 0 and 1 count as the same and get no mark.
  if (PlaceNumber(c1, r1) == PlaceNumber(c2, r2)) return;
  CableMarkSet(column, row);
  LastCableMark& last = LastAutomaticCableMark();
  // Places and parts are stored in the same order: first the end against the direction, then the
  // end along it.
  last = {1, column, row, {PlaceNumber(c1, r1), PlaceNumber(c2, r2)}, {PlacePart(c1, r1), PlacePart(c2, r2)}};
  if (!IsLogicalCellTerminal(c1, r1)) CableMarkSideTerminalStandIn(-direction, column, row);
  if (!IsLogicalCellTerminal(c2, r2)) CableMarkSideTerminalStandIn(direction, c2, r2);
}

void CableMarksAlongPolyline() {
  const RasterWorkPolyline& line = RasterWorkLine();
  // Each pass takes one segment between neighbouring points, so fewer than two points do nothing.
  for (int32_t i = 1; i < line.count; ++i) {
    int32_t c0 = 0, r0 = 0, c1 = 0, r1 = 0;
    PointToGridCell(line.x[i - 1], line.y[i - 1], &c0, &r0);
    PointToGridCell(line.x[i], line.y[i], &c1, &r1);
    if (c0 == c1) {
      // The row step also serves as the direction code, 1 down and -1 up. Rows 5 to 2 test 5, 4
      // and 3; the end cell is left to the next segment.
      const int32_t step = r1 < r0 ? -1 : 1;
      for (int32_t r = r0; r != r1; r += step) CableMarkAtCrossing(c0, r, step);
    } else if (r0 == r1) {
      const int32_t direction = c1 < c0 ? -2 : 2;
      for (int32_t c = std::min(c0, c1); c < std::max(c0, c1); ++c) CableMarkAtCrossing(c, r0, direction);
    } else {
      // A slanted segment is tested only at its start cell. Right and down gives 4, right and up
      // 8, left and up -4, left and down -8.
      const int32_t direction = c0 < c1 ? (r0 < r1 ? 4 : 8) : (r0 > r1 ? -4 : -8);
      CableMarkAtCrossing(c0, r0, direction);
    }
  }
}

void CableMarkSideTerminalStandIn(int32_t direction, int32_t column, int32_t row) {
  (void)direction, (void)column, (void)row;
}

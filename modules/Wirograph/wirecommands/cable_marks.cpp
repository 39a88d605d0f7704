// Cable marks on the wires of a circuit page.
#include "wirecommands/cable_marks.h"

#include <algorithm>
#include <cstring>

#include "command_sequencer.h"
#include "frame/module_shell.h"
#include "frame/frame_utils.h"
#include "moduleentry/module_entry.h"
#include "frame/user_settings.h"
#include "highlight.h"
#include "message_box.h"
#include "work_area.h"
#include "plans/device_edit.h"
#include "point_input.h"
#include "point_mouse.h"
#include "moduleentry/module_boxes.h"
#include "toolbar_state.h"
#include "raster/wires/raster_point_input.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "record_render.h"
#include "stores/places.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "raster/wires/raster_trace.h"
#include "raster/wires/symbol_shapes.h"
#include "optical_data.h"
#include "logical/potential_sign.h"
#include "potnumbering/potential_signs.h"
#include "raster/wires/page_links.h"
#include "stores/apparatus.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "terminals/terminal_cells.h"
#include "terminals/terminal_placing.h"
#include "ui/wirograph_command_ids.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kPlaceFrame = 1 << 1;
constexpr int32_t kReferenceFieldShift = 25;

int32_t Flags(int32_t column, int32_t row) { return logical::LogicalWord(1, column, row); }

// The mounting place of a cell (0 or beyond the field's places reads as 1) and its part.
int32_t PlaceNumber(int32_t column, int32_t row) {
  const int32_t place = (Flags(column, row) >> 2) & 0xFF;
  return place < 1 || place > Places().count ? 1 : place;
}
int32_t PlacePart(int32_t column, int32_t row) { return (Flags(column, row) >> 10) & 0x3F; }

int32_t ReferenceField(int32_t column, int32_t row) {
  const PlaceStore& places = Places();
  const size_t index = static_cast<size_t>(PlaceNumber(column, row) - 1);
  return index < places.records.size() ? places.records[index].field : 1;
}

void Draw(int32_t mask, int32_t column, int32_t row) {
  set_draw_maszk(mask);
  logical::LogicalCellRedraw(3, column, row);
  set_draw_maszk(1);
}

constexpr int32_t kPlaceCommand = IDM_WIROGRAPH_CABLE_MARK_PLACE;
constexpr int32_t kDeleteCommand = IDM_WIROGRAPH_CABLE_MARK_DELETE;
constexpr int32_t kPickPrompt = 363;
constexpr int32_t kDeleteQuestion = 365;
constexpr int32_t kWithinPlace = 112;


int32_t FirstInt(const uint8_t* bytes) {
  int32_t value = 0;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

// The placed element part a pin belongs to; false for a free cell, a special mark, a
// part that cannot be found (told) or an element without parts.
struct PinOwner {
  int32_t originColumn = 0, originRow = 0, box = 0, element = 0, part = 0;
};
bool PinOwnerFind(int32_t column, int32_t row, PinOwner* owner) {
  if ((Flags(column, row) & (1 | raster::kCellConnectionPoint)) != (1 | raster::kCellConnectionPoint)) return false;
  if (raster::RasterSymbolOrigin(column, row, &owner->originColumn, &owner->originRow, &owner->box, &owner->element,
                         &owner->part, 1) != 0)
    return false;
  return owner->part > 0 && owner->element > 0;
}

// At a cell entered in the direction: the direction the wire goes on in, turning at a
// turn point; false where it cannot be followed (a pin, a junction, no further link).
bool WireGoesOn(int32_t column, int32_t row, int32_t* direction) {
  const int32_t goesOn = raster::RasterLinkGoesOn(column, row, *direction);
  if (goesOn == *direction) return true;
  if (goesOn != raster::kTraceTurn && goesOn != raster::kTraceSymbol) return false;
  const int32_t next = raster::RasterNextLink(column, row, *direction);
  if (!raster::IsRasterDirection(next)) return false;
  *direction = next;
  return true;
}

// The potential data of the project (settings flag 0x200): cable marks are potential points.
bool PotentialDataOn() { return SettingsFlagTest(CurrentProjectSettings(), 0x200) != 0; }

}  // namespace

LastCableMark& LastAutomaticCableMark() {
  static LastCableMark mark;
  return mark;
}

void CableMarkSet(int32_t column, int32_t row) {
  int32_t* flags = logical::LogicalWordRef(1, column, row);
  int32_t* links = logical::LogicalWordRef(2, column, row);
  int32_t* content = logical::LogicalWordRef(3, column, row);
  int32_t* number = logical::LogicalWordRef(4, column, row);
  if (!flags || !links || !content || !number) return;
  if ((*flags & 1) && (*flags & 0x20000) && logical::CellContentPart(*content) == logical::kKindCableMark1) CableMarkRemove(column, row);
  *flags = (*flags & ~(raster::kCellConnectionPoint | (3 << 18))) | 1 | 0x20000;
  *content = (*content & ~0x1FFFFE) | (logical::kKindCableMark2 << 1);
  const int32_t field = ReferenceField(column, row);
  *number = (field & 0x7F) << kReferenceFieldShift;
  if (field > 127) *links |= static_cast<int32_t>(0x80000000u);
  else *links &= 0x7FFFFFFF;
  logical::LogicalPageMarkChanged();
  Draw(1, column, row);
  if (PotentialDataOn()) potnumbering::PlaceOrEditPotentialSign(column, row, 0, true);
}

void CableMarkRemove(int32_t column, int32_t row) {
  int32_t* flags = logical::LogicalWordRef(1, column, row);
  int32_t* content = logical::LogicalWordRef(3, column, row);
  int32_t* number = logical::LogicalWordRef(4, column, row);
  if (!flags || !content || !number) return;
  Draw(0, column, row);
  *flags &= ~(1 | 0xF0000);
  *content &= ~0x1FFFFE;
  *number = 0;
  logical::LogicalPageMarkChanged();
}

int32_t FindCableMarkAlongWire(int32_t column, int32_t row, int32_t direction, int32_t* markColumn,
                               int32_t* markRow) {
  const int32_t startColumn = column, startRow = row;
  int32_t found = -1;
  for (;;) {
    raster::RasterStep(&column, &row, direction);
    if (column == startColumn && row == startRow) break;
    if ((Flags(column, row) & 1) && logical::CellContentPart(logical::LogicalWord(3, column, row)) == logical::kKindCableMark2) {
      found = 2;
      *markColumn = column;
      *markRow = row;
    }
    const int32_t goesOn = raster::RasterLinkGoesOn(column, row, direction);
    if (goesOn == direction) continue;
    if (goesOn != raster::kTraceTurn) break;
    const int32_t next = raster::RasterNextLink(column, row, direction);
    if (!raster::IsRasterDirection(next)) break;
    direction = next;
  }
  return found;
}

void CableMarkAtCrossing(int32_t column, int32_t row, int32_t direction) {
  if (!(Flags(column, row) & kPlaceFrame)) return;
  const int32_t type = CableMarkTerminalType();
  int32_t mc = 0, mr = 0;
  if (FindCableMarkAlongWire(column, row, direction, &mc, &mr) == 2 ||
      FindCableMarkAlongWire(column, row, -direction, &mc, &mr) == 2)
    return;
  int32_t c1 = column, r1 = row, c2 = column, r2 = row;
  raster::RasterFollowLine(&c1, &r1, -direction);
  const int32_t entered2 = raster::RasterFollowLine(&c2, &r2, direction);
  if (PlaceNumber(c1, r1) == PlaceNumber(c2, r2)) return;
  const bool end1Connected = logical::IsLogicalCellTerminal(c1, r1) || IsDeviceConnectionEnd(c1, r1);
  const bool end2Connected = logical::IsLogicalCellTerminal(c2, r2) || IsDeviceConnectionEnd(c2, r2);
  CableMarkSet(column, row);
  LastCableMark& last = LastAutomaticCableMark();
  last = {1, column, row, {PlaceNumber(c1, r1), PlaceNumber(c2, r2)}, {PlacePart(c1, r1), PlacePart(c2, r2)}};
  if (!end1Connected) {
    int32_t c = column, r = row, d = -direction;
    raster::RasterStep(&c, &r, d);
    if (logical::LogicalCellInside(c, r) && WireGoesOn(c, r, &d)) CableMarkSideTerminal(d, type, 0, 0, c, r);
  }
  if (!end2Connected && raster::IsRasterDirection(entered2)) {
    // Back from the free end towards the mark, up to the frame of the end's place.
    int32_t c = c2, r = r2, d = -entered2;
    for (int32_t steps = 0; steps < logical::kLogicalColumns * logical::kLogicalRows; ++steps) {
      const int32_t pc = c, pr = r, pd = d;
      raster::RasterStep(&c, &r, d);
      if (!logical::LogicalCellInside(c, r)) break;
      if (Flags(c, r) & kPlaceFrame) {
        CableMarkSideTerminal(-pd, type, 0, 0, pc, pr);
        break;
      }
      if (!WireGoesOn(c, r, &d)) break;
    }
  }
}

void CableMarksAlongPolyline() {
  const raster::RasterWorkPolyline& line = raster::RasterWorkLine();
  for (int32_t i = 1; i < line.count; ++i) {
    int32_t c0 = 0, r0 = 0, c1 = 0, r1 = 0;
    PointToGridCell(line.x[i - 1], line.y[i - 1], &c0, &r0);
    PointToGridCell(line.x[i], line.y[i], &c1, &r1);
    if (c0 == c1) {
      const int32_t step = r1 < r0 ? -1 : 1;
      for (int32_t r = r0; r != r1; r += step) CableMarkAtCrossing(c0, r, step);
    } else if (r0 == r1) {
      const int32_t direction = c1 < c0 ? -2 : 2;
      for (int32_t c = std::min(c0, c1); c < std::max(c0, c1); ++c) CableMarkAtCrossing(c, r0, direction);
    } else {
      const int32_t direction = c0 < c1 ? (r0 < r1 ? 4 : 8) : (r0 > r1 ? -4 : -8);
      CableMarkAtCrossing(c0, r0, direction);
    }
  }
}

int32_t CableSignWithinPlace() {
  static int32_t value = -1;
  if (value < 0) {
    int32_t saved = 1;
    value = 1;
    SettingIntRead("LogicalWireCable", "CableSignWithinPlace", &value, &saved, 0, 1);
  }
  return value;
}

void CableMarkPlaceStart() { raster::RasterPickStart(kPlaceCommand, kPickPrompt, 11, CableMarkPlacePick); }

int32_t CableMarkPlacePick(void) {
  int32_t column = 0, row = 0;
  if (!raster::RasterPickedCell(kPlaceCommand, &column, &row)) return 0;
  if (logical::LogicalCellOccupancy(column, row, 0) == 2) CableMarkToggle(column, row);
  else MessageBeep(0);
  CableMarkPlaceStart();
  return 0;
}

void CableMarkDeleteStart() { raster::RasterPickStart(kDeleteCommand, kPickPrompt, 11, CableMarkDeletePick); }

int32_t CableMarkDeletePick(void) {
  int32_t column = 0, row = 0;
  if (!raster::RasterPickedCell(kDeleteCommand, &column, &row)) return 0;
  const int32_t part = logical::LogicalCellKind(column, row);
  if ((Flags(column, row) & 1) && logical::LogicalCellElementNumber(column, row) == 0 &&
      (part == logical::kKindCableMark2 || part == logical::kKindCableMark1))
    CableMarkDelete(column, row);
  else
    MessageBeep(0);
  CableMarkPlaceStart();
  return 0;
}

void CableMarkToggle(int32_t column, int32_t row) {
  if ((logical::LogicalWord(2, column, row) & raster::kLinkBusWire) || (logical::LogicalWord(2, column - 1, row) & raster::kLinkBusWire)) {
    MessageBeep(0);
    return;
  }
  const int32_t d = raster::RasterNextLink(column, row, raster::kLinkBusWire);
  if (!raster::IsRasterDirection(d)) {
    MessageBeep(0);
    return;
  }
  int32_t c1 = column, r1 = row;
  const int32_t c = -raster::RasterFollowLine(&c1, &r1, d);
  int32_t mc = 0, mr = 0;
  if (FindCableMarkAlongWire(c1, r1, c, &mc, &mr) == 2) {
    CableMarkDelete(mc, mr);
    return;
  }
  int32_t c2 = column, r2 = row;
  raster::RasterFollowLine(&c2, &r2, c);
  if (PlaceNumber(c1, r1) == PlaceNumber(c2, r2) && PlacePart(c1, r1) == PlacePart(c2, r2)) {
    if (CableSignWithinPlace() == 1) CableMarkSet(column, row);
    else if (!BothWireEndsOptical(column, row, c1, r1, c2, r2)) ModuleErrorBox(kWithinPlace);
    return;
  }
  int32_t wc = c1, wr = r1, direction = c;
  for (int32_t steps = 0; steps < logical::kLogicalColumns * logical::kLogicalRows; ++steps) {
    raster::RasterStep(&wc, &wr, direction);
    if (wc == c1 && wr == r1) return;
    if (Flags(wc, wr) & kPlaceFrame) {
      CableMarkSet(wc, wr);
      return;
    }
    const int32_t goesOn = raster::RasterLinkGoesOn(wc, wr, direction);
    if (goesOn == raster::kTraceConnectionPoint || goesOn == raster::kTraceSymbol || goesOn == raster::kTraceJunction) return;
    if (goesOn == raster::kTraceTurn) {
      direction = raster::RasterNextLink(wc, wr, direction);
      if (!raster::IsRasterDirection(direction)) return;
    }
  }
}

void CableMarkDelete(int32_t column, int32_t row) {
  const bool potential = PotentialDataOn() && raster::RasterPointHasLink(column, row);
  SetHighLight();
  if (potential) logical::LogicalCellDrawPotential(3, column, row);
  Draw(1, column, row);
  SetDrawLight();
  const bool rejected = ConfirmRejected(ModuleMainWindow(), kDeleteQuestion);
  if (potential) logical::LogicalCellDrawPotential(3, column, row);
  Draw(1, column, row);
  if (rejected) return;
  int32_t* flags = logical::LogicalWordRef(1, column, row);
  int32_t* content = logical::LogicalWordRef(3, column, row);
  int32_t* number = logical::LogicalWordRef(4, column, row);
  if (!flags || !content || !number) return;
  Draw(0, column, row);
  *flags &= ~(1 | 0x1F0000);
  *content &= ~0x1FFFFE;
  *number = 0;
  logical::LogicalPageMarkChanged();
  if (!PotentialDataOn()) return;
  // The wire goes on through the cell: its sign stands by the wire again.
  if (raster::RasterPointHasLink(column, row)) logical::LogicalCellDrawPotential(3, column, row);
  logical::PotentialSignCodesUpdate(3, column, row);
}

int32_t WireEndOpticalKind(int32_t column, int32_t row) {
  const int32_t flags = Flags(column, row);
  if (!(flags & raster::kCellConnectionPoint)) return 0;
  if (!(flags & 1)) {
    const int32_t type = (logical::LogicalWord(3, column, row) >> 3) & 0x1F;
    if (type < 2 || type - 2 >= kTerminalTypes) return 0;
    return IsOpticalJack(FirstInt(FieldRecords().terminalTypes.values12[type - 2])) ? 1 : 0;
  }
  PinOwner owner;
  if (!PinOwnerFind(column, row, &owner) || owner.part > kApparatusSymbols) return 0;
  const bool box = owner.box != 0;
  if (ApparatusRecordRead(FieldUnit().unit, owner.element, box ? 0 : 1, box ? 1 : 0) < 0) return 0;
  const ApparatusStore& device = Apparatus();
  if (!box) {
    const int32_t k = raster::FindSymbolConnectionAt(owner.part, owner.originColumn, owner.originRow, column, row);
    if (k < 0) return 0;
    const ApparatusSymbolRecord& part = device.symbols.symbol[owner.part - 1];
    if (!IsOpticalJack(FirstInt(part.connector))) return 0;
    return part.portDirection[k][0] ? 3 : 1;
  }
  const int32_t i = raster::BoxTerminalIndexAtCell(owner.part, owner.originColumn, owner.originRow, column, row);
  if (i < 0 || i >= kApparatusTerminals) return 0;
  const TerminalPointRecord& point = device.terminals.point[i];
  if (!IsOpticalJack(FirstInt(point.connector))) return 0;
  return point.portDirection ? 3 : 1;
}

int32_t BothWireEndsOptical(int32_t markColumn, int32_t markRow, int32_t column1, int32_t row1, int32_t column2,
                            int32_t row2) {
  if (!WireEndOpticalKind(column1, row1) || !WireEndOpticalKind(column2, row2)) return 0;
  CableMarkSet(markColumn, markRow);
  return 1;
}

bool IsDeviceConnectionEnd(int32_t column, int32_t row) {
  PinOwner owner;
  if (!PinOwnerFind(column, row, &owner) || owner.box) return false;
  return ApparatusRecordRead(FieldUnit().unit, owner.element, 0, 0) >= 0 && Apparatus().record.cablable > 0 &&
         Apparatus().record.cablable < 0x80;
}

int32_t CableMarkTerminalType() {
  const TerminalTypesRecord& t = FieldRecords().terminalTypes;
  int32_t best = -1;
  for (int32_t b = 0; b < kTerminalTypes; ++b)
    if (t.secondNumber[b] == 2 && t.typeNumber[b] > 0 && (best < 0 || t.typeNumber[b] <= t.typeNumber[best]))
      best = b;
  if (best >= 0) return best + 2;
  int32_t type = 0;
  for (int32_t b = 0; b < kTerminalTypes; ++b)
    if (t.typeNumber[b] == 1) type = b + 2;
  return std::max(type, 2);
}

void CableMarkSideTerminal(int32_t direction, int32_t typeCode, int32_t strip, int32_t options, int32_t column,
                           int32_t row) {
  if (!logical::LogicalCellInside(column, row) || (Flags(column, row) & 1)) return;
  const bool twoCell = (options & kPlaceOptTwoCell) && typeCode >= 2 && TerminalTypeHasStyle(typeCode - 2);
  if (twoCell && (direction == 1 || direction == -1 || direction == 2 || direction == -2)) {
    int32_t nc = column, nr = row, pc = 0, pr = 0;
    raster::RasterStep(&nc, &nr, direction);
    if (logical::LogicalCellInside(nc, nr) && !(Flags(nc, nr) & 1) && !logical::LogicalCellPartner(nc, nr, &pc, &pr)) {
      // The first cell lies left of or above its second one.
      const bool across = direction == 2 || direction == -2;
      const int32_t first = direction > 0 ? 0 : 1;
      const int32_t fc = first ? nc : column, fr = first ? nr : row;
      int32_t turned = options & ~kPlaceOptRight;
      if (across) turned |= kPlaceOptRight;
      LogicalTerminalPlace(typeCode, strip, turned, fc, fr);
      return;
    }
  }
  LogicalTerminalPlace(typeCode, strip, options & ~kPlaceOptTwoCell, column, row);
}

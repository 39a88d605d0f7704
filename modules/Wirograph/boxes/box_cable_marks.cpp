// The cable mark of a moved box terminal's wire, given back to the mark its new wire
// carries.
#include "boxes/box_cable_marks.h"

#include "cables/cable_data.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "record_render.h"
#include "stores/cable_file.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "win32_file.h"
#include "wirecommands/cable_marks.h"
#include "raster/wires/raster_trace.h"

using namespace modulekit;

namespace {

constexpr uint32_t kOccupied = 1u;
constexpr uint32_t kRotationBits = 3u << 18;
constexpr uint32_t kHighCoreBit = 1u << 16, kHighFieldBit = 1u << 31;
constexpr int32_t kDirections[] = {1, 2, 4, 8, -1, -2, -4, -8};

uint32_t Word(int plane, int32_t column, int32_t row) {
  return static_cast<uint32_t>(logical::LogicalWord(plane, column, row));
}

bool IsCableMarkCell(int32_t column, int32_t row) {
  if (!logical::LogicalCellInside(column, row) || !(Word(1, column, row) & kOccupied)) return false;
  const uint32_t content = Word(3, column, row);
  const int32_t part = logical::CellContentPart(content);
  return logical::CellContentElement(content) == 0 && (part == logical::kKindCableMark1 || part == logical::kKindCableMark2);
}

// Whether a wire leaves the cell in the direction: its own link, or the neighbour's that
// ends in it.
bool LinkLeaves(int32_t column, int32_t row, int32_t direction) {
  if (direction > 0) return (Word(2, column, row) & static_cast<uint32_t>(direction)) != 0;
  int32_t c = column, r = row;
  raster::RasterStep(&c, &r, direction);
  return logical::LogicalCellInside(c, r) && (Word(2, c, r) & static_cast<uint32_t>(-direction)) != 0;
}

}  // namespace

bool BoxCableEndsRead(int32_t field, int32_t cable, circuit::CoreMarkEnds* ends) {
  if (cable < 1 || cable > kCableIndexEntries) return false;
  const int32_t file = field > 0 ? field : FieldUnit().currentField;
  if (Cables().currentFile != file) {
    // A field without a cable file has no such cable; reading would make an empty file.
    if (GetFileAttributesA(CableFileNameMake(file).c_str()) == INVALID_FILE_ATTRIBUTES) return false;
    if (CableFileRead(file) == -1) return false;
  }
  if (Cables().index[cable - 1].offset == 0) return false;
  int p1 = 0, r1 = 0, p2 = 0, r2 = 0;
  CableEndsGet(cable - 1, &p1, &r1, &p2, &r2, static_cast<int>(Places().records.size()), circuit::CablePlaceOrder);
  *ends = circuit::CoreMarkEnds{p1, r1, p2, r2};
  return true;
}

BoxFarEndMarking BoxRemovedMarkingTake() {
  BoxFarEndMarking m;
  m.mark = raster::RasterRemovedCableMark();
  if (m.mark.set && m.mark.cable > 0) m.hasEnds = BoxCableEndsRead(m.mark.referenceField, m.mark.cable, &m.ends);
  return m;
}

void BoxFarEndMarkingWrite(const raster::RemovedCableMark& m, int32_t column, int32_t row, bool endsSame) {
  int32_t* flags = logical::LogicalWordRef(1, column, row);
  int32_t* links = logical::LogicalWordRef(2, column, row);
  int32_t* fourth = logical::LogicalWordRef(4, column, row);
  if (!flags || !links || !fourth) return;
  *flags = static_cast<int32_t>((static_cast<uint32_t>(*flags) & ~kRotationBits) |
                                ((static_cast<uint32_t>(m.rotation) & 3u) << 18));
  *links = static_cast<int32_t>(static_cast<uint32_t>(*links) & ~kHighCoreBit);
  int32_t cable = m.cable, count = m.numberBit0;
  if (cable > 0 && !endsSame) cable = 0, count = 0;
  uint32_t number = 0;
  if (count > 0) number |= 1u;
  if (m.numberBit1) number |= 2u;
  if (m.numberBit2) number |= 4u;
  number |= (static_cast<uint32_t>(m.numberBits3to8) & 0x3Fu) << 3;
  *fourth = static_cast<int32_t>(number);
  if (m.core > 0) logical::SetLogicalCellCoreNumber(column, row, m.core);
  if (cable > 0) logical::SetLogicalCellCableIndex(fourth, cable);
  const uint32_t potential = static_cast<uint32_t>(m.referenceField) & 0xFFu;
  uint32_t link = static_cast<uint32_t>(*links);
  link = potential > 127 ? (link | kHighFieldBit) : (link & ~kHighFieldBit);
  *links = static_cast<int32_t>(link);
  *fourth = static_cast<int32_t>(static_cast<uint32_t>(*fourth) | ((potential & 0x7Fu) << 25));
  logical::LogicalPageMarkChanged();
}

void BoxFarEndMarkingRebuild(const BoxFarEndMarking& m, int32_t column, int32_t row) {
  if (!m.mark.set || !IsCableMarkCell(column, row)) return;
  set_draw_maszk(0);
  logical::LogicalCellRedraw(3, column, row);
  set_draw_maszk(1);
  bool endsSame = true;
  if (m.mark.cable > 0) {
    circuit::CoreMarkEnds now;
    endsSame = m.hasEnds && BoxCableEndsRead(m.mark.referenceField, m.mark.cable, &now) && circuit::CoreMarkEndsMatch(now, m.ends);
  }
  BoxFarEndMarkingWrite(m.mark, column, row, endsSame);
  logical::LogicalCellRedraw(3, column, row);
}

int32_t CableMarksAlongConnection(int32_t terminalColumn, int32_t terminalRow, bool alreadyCarried,
                                  int32_t* markColumn, int32_t* markRow) {
  LastCableMark& placed = LastAutomaticCableMark();
  if (!alreadyCarried) {
    placed.placed = 0;
    CableMarksAlongPolyline();
  }
  if (placed.placed && IsCableMarkCell(placed.column, placed.row)) {
    *markColumn = placed.column, *markRow = placed.row;
    return 1;
  }
  for (int32_t direction : kDirections) {
    if (!LinkLeaves(terminalColumn, terminalRow, direction)) continue;
    int32_t c = terminalColumn, r = terminalRow;
    raster::RasterFollowLine(&c, &r, direction);
    if (!IsCableMarkCell(c, r)) continue;
    *markColumn = c, *markRow = r;
    return 1;
  }
  return 0;
}

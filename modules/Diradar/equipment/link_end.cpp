// The end-point classification of a traced wire.
#include "link_end.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "frame/worker.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "moduleentry/progress_dialogs.h"
#include "base/analysis_run.h"
#include "stores/apparatus.h"
#include "terminal_tables.h"
#include "wire_trace.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kApparatusUnit = 1;
constexpr uint32_t kStopMark = 0x10000u;
constexpr uint32_t kOriginBit = 0x20000u;

uint32_t Word(int plane, int32_t column, int32_t row) {
  return static_cast<uint32_t>(logical::LogicalWord(plane, column, row));
}
int32_t Potential(int32_t column, int32_t row) { return static_cast<int32_t>((Word(2, column, row) >> 8) & 0xFF) - 1; }
int32_t Place(int32_t column, int32_t row) { return logical::LogicalCellPlaceNumber(column, row, nullptr, nullptr); }

void Shown(int32_t column, int32_t row) {
  if (ProgressOption(kOptionPagesShown)) logical::LogicalCellRedraw(1, column, row);
}

void Unknown(WireTraceResult& r) {
  std::snprintf(r.name, sizeof r.name, "?");
  std::snprintf(r.point, sizeof r.point, "?");
}

// A device connection point at E: its device, symbol or box part and point.
int32_t ClassifyDevicePoint(int32_t column, int32_t row, int32_t page, WireTraceResult& r) {
  r.fourth = Place(column, row);
  r.targetPlace = r.fourth;
  r.targetRail = static_cast<int32_t>((Word(1, column, row) >> 10) & 0x3F);
  std::memset(r.name, 0, sizeof r.name);
  std::memset(r.point, 0, sizeof r.point);
  if (logical::CellContentPart(Word(3, column, row)) == 0) {
    Unknown(r);
    return r.kind = kLinkEndDevice;
  }
  int32_t c = column, w = row, originColumn = 0, originRow = 0, apparatus = 0, part = 0, device = 0, box = 0;
  if (FindSymbolOriginCell(&c, &w, &originColumn, &originRow, &apparatus, &part, page, &device, &box) != 0 ||
      apparatus < 1 || ApparatusRecordRead(kApparatusUnit, apparatus, 1, 1) < 0) {
    Unknown(r);
    return r.kind = kLinkEndDevice;
  }
  const ApparatusStore& s = Apparatus();
  const int32_t point = box ? FindBoxPointIndex(part, column, row, originColumn, originRow, page)
                            : FindSymbolPointIndex(part, column, row, originColumn, originRow, page);
  if (point < 0) return r.kind = -1;
  std::memcpy(r.name, s.record.designation, sizeof r.name);
  r.name[sizeof r.name - 1] = 0;
  char group[8] = {};
  const char* text = box ? s.terminals.point[point].number : s.symbols.symbol[part - 1].terminalText[point].text;
  const bool grouped = TerminalGroupNameGet(box ? point : part - 1, box ? 1 : 0, group) > 0;
  TerminalLabelJoin(r.point, grouped ? group : nullptr, text);
  r.point[sizeof r.point - 1] = 0;
  r.first = box ? -1 : part - 1;
  r.second = apparatus;
  r.third = point;
  r.device = apparatus;
  r.symbol = box ? -1 : part - 1;
  r.terminal = point;
  return r.kind = kLinkEndDevice;
}

// A free stop-marked cell: screw connection point, terminal or junction point.
int32_t ClassifyFreePoint(int32_t column, int32_t row, int32_t page, WireTraceResult& r) {
  if (ProgressOption(kOptionPagesShown)) {
    Shown(column, row);
    int32_t pc = 0, pr = 0;
    if (logical::IsLogicalCellPairHalf(column, row) && logical::LogicalCellPartner(column, row, &pc, &pr)) Shown(pc, pr);
  }
  r.fourth = Place(column, row);
  const int32_t type = logical::LogicalCellTerminalType(column, row);
  std::memset(r.name, 0, sizeof r.name);
  std::memset(r.point, 0, sizeof r.point);
  if (type == 1) {
    r.first = Potential(column, row);
    r.name[0] = static_cast<char>(column);
    r.name[1] = static_cast<char>(row);
    return r.kind = kLinkEndScrewPoint;
  }
  r.first = page;
  r.second = static_cast<int32_t>((Word(3, column, row) >> 8) & 0x3FF);
  int32_t nameColumn = column, nameRow = row, pc = 0, pr = 0;
  if (logical::IsLogicalCellPairHalf(column, row) && !logical::IsLogicalTerminalDouble(column, row) &&
      logical::LogicalCellPartner(column, row, &pc, &pr) && logical::LogicalCellInside(pc, pr)) {
    nameColumn = pc;
    nameRow = pr;
  }
  char label[5] = {};
  int32_t number = 0;
  logical::LogicalCellLabelRead(column, row, label, &number);
  int32_t level = 0;
  const int32_t levels = TerminalCellLevelCount(type);
  if (levels >= 2) level = std::min(static_cast<int32_t>((Word(1, column, row) >> 20) & 7), levels - 1) + 1;
  r.name[0] = static_cast<char>(nameColumn);
  r.name[1] = static_cast<char>(nameRow);
  r.name[2] = static_cast<char>(logical::LogicalCellRailNumber(column, row));
  // The label kind as the terminal tables keep it: 16 a number label, 1 a text label, 0
  // none, which the fitting plans' chaining reads as "numbered from its position" and
  // names by the number the write-back gave the point.
  r.name[4] = static_cast<char>(number > 0 ? 16 : label[0] != 0 ? 1 : 0);
  r.name[5] = static_cast<char>(level);
  if (number > 0)
    std::snprintf(r.point, sizeof r.point, "%-i", static_cast<int>(static_cast<uint16_t>(number)));
  else
    std::memcpy(r.point, label, 4);
  if (type >= 2) {
    if (Word(2, column, row) & 0x10u) r.junctionPotential = Potential(column, row);
    return r.kind = kLinkEndTerminal;
  }
  return r.kind = kLinkEndJunction;
}

}  // namespace

int32_t ClassifyLinkEnd(int32_t verdict, int32_t endColumn, int32_t endRow, int32_t foundColumn, int32_t foundRow,
                        int32_t page, WireTraceResult& r) {
  if (verdict == kLinkEndPotential) {
    r.first = Potential(foundColumn, foundRow);
    r.fourth = Place(foundColumn, foundRow);
    return r.kind = kLinkEndPotential;
  }
  if (verdict == kLinkEndCore) {
    Shown(foundColumn, foundRow);
    const uint32_t fourth = Word(4, foundColumn, foundRow);
    r.fourth = logical::LogicalCellReferenceField(foundColumn, foundRow);
    r.first = Place(endColumn, endRow);
    r.second = logical::LogicalCellCableIndex(logical::LogicalWordRef(4, foundColumn, foundRow));
    std::memset(r.name, 0, sizeof r.name);
    std::memset(r.point, 0, sizeof r.point);
    r.name[0] = static_cast<char>((Word(1, endColumn, endRow) >> 10) & 0x3F);
    r.point[0] = static_cast<char>((fourth >> 3) & 0x3F);
    r.point[1] = static_cast<char>(((fourth >> 9) & 0x3F) + ((Word(2, foundColumn, foundRow) & 0x10000u) ? 64 : 0));
    r.kindColumn = foundColumn;
    r.kindRow = foundRow;
    return r.kind = kLinkEndCore;
  }
  if (!logical::LogicalCellInside(endColumn, endRow) || !(Word(1, endColumn, endRow) & kStopMark)) return r.kind = -1;
  if (Word(1, endColumn, endRow) & 1u) return ClassifyDevicePoint(endColumn, endRow, page, r);
  return ClassifyFreePoint(endColumn, endRow, page, r);
}

bool IsPageConnectionLabelCell(int32_t column, int32_t row) {
  const uint32_t flags = Word(1, column, row);
  return (flags & 1u) && (flags & kOriginBit) && logical::CellContentPart(Word(3, column, row)) == logical::kKindPageConnector;
}

// Operations on one logical terminal cell shared by the terminal commands.
#include "terminals/terminal_cells.h"

#include <cstring>

#include "frame/module_shell.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "line_draw.h"
#include "record_render.h"
#include "stores/field_records.h"
#include "stores/project_settings.h"
#include "terminals/terminal_cell_words.h"
#include "terminals/terminal_modify.h"
#include "work_area.h"
#include "wirecommands/cable_marks.h"

using namespace modulekit;

namespace {

constexpr size_t kWirePenOffset = 446;
constexpr int32_t kLeaderDirection = 32768;

void Mark() { logical::LogicalPageMarkChanged(); }

void ContentSet(int32_t c, int32_t r, uint32_t value) {
  if (CellWord(kContentPlane, c, r) == value) return;
  CellWordSet(kContentPlane, c, r, value);
  Mark();
}

// The reduction of a cell that becomes a junction or screw point.
void ReduceToPoint(int32_t c, int32_t r) {
  uint32_t content = CellWord(kContentPlane, c, r);
  content &= kContentType | 0xF0000000u;
  content &= ~(kContentRailMark | kContentPairCell | kContentPairFirst);
  CellWordSet(kContentPlane, c, r, content);
  CellBits(kLinkPlane, c, r, kLinkRailMark, false);
  CellBits(kNumberPlane, c, r, kNumberPairFlag, false);
  CellBits(kFlagPlane, c, r, kFlagTurned | kFlagReversed, false);
  CellWordSet(kLabelPlane, c, r, 0);
  Mark();
}

// The type step; false when the whole application is refused.
bool ApplyType(int32_t c, int32_t r, int32_t code) {
  const uint32_t content = CellWord(kContentPlane, c, r);
  const bool second = (content & kContentPairCell) && !(content & kContentPairFirst);
  if (code <= 1 && (TerminalHasLinks(c, r) || (content & kContentPairCell))) {
    MessageBeep(0);
    return false;
  }
  if (code == 1 && !(CellWord(kLinkPlane, c, r) & kLinkStyle)) {
    MessageBeep(0);
    ContentSet(c, r, content & ~kContentType);
    ReduceToPoint(c, r);
    return true;
  }
  ContentSet(c, r, (content & ~kContentType) | ((static_cast<uint32_t>(code) & 0x1Fu) << kContentTypeShift));
  if (code <= 1) {
    ReduceToPoint(c, r);
    return true;
  }
  if (second && !TerminalTypeHasStyle(code - 2)) {
    CellBits(kContentPlane, c, r, kContentPairCell | kContentPairFirst, false);
    CellBits(kNumberPlane, c, r, kNumberPairFlag, false);
    CellBits(kFlagPlane, c, r, kFlagTurned | kFlagReversed, false);
    Mark();
  }
  return true;
}

void ApplyLevel(int32_t c, int32_t r, int32_t wanted) {
  const int32_t code = logical::LogicalCellTerminalType(c, r);
  if (code < 2) return;
  const int32_t n = TerminalTypeLevels(code - 2);
  const int32_t current = static_cast<int32_t>((CellWord(kFlagPlane, c, r) & kFlagLevel) >> kFlagLevelShift);
  int32_t level = wanted;
  if (n < wanted + 1 || current == wanted) {
    if (current < n) return;
    MessageBeep(0);
    level = n > 0 ? n - 1 : 0;
  }
  const uint32_t flags = CellWord(kFlagPlane, c, r);
  const uint32_t value = (flags & ~kFlagLevel) | ((static_cast<uint32_t>(level) & 7u) << kFlagLevelShift);
  if (value != flags) {
    CellWordSet(kFlagPlane, c, r, value);
    Mark();
  }
}

uint32_t Links(int32_t c, int32_t r) { return logical::LogicalCellInside(c, r) ? CellWord(kLinkPlane, c, r) : 0; }

LineAttrib WirePen() {
  LineAttrib attrib{0, 1, 0};
  if (const uint8_t* settings = ModuleSettingsRecord()) std::memcpy(&attrib, settings + kWirePenOffset, sizeof attrib);
  return attrib;
}

}  // namespace

TerminalCellSettings& ActiveTerminalCellSettings() {
  static TerminalCellSettings settings;
  return settings;
}

bool TerminalTypeHasStyle(int32_t typeIndex) {
  if (typeIndex < 0 || typeIndex >= kTerminalTypes) return false;
  StyleRecord style{};
  std::memcpy(&style, FieldRecords().terminalTypes.block1[typeIndex], sizeof style);
  StyleRecord made{};
  return StyleRecordMake(style.kind, style.index, style.values[0], style.values[1], style.values[2], style.size[0],
                         style.size[1], made) == 1;
}

int32_t TerminalTypeLevels(int32_t typeIndex) {
  return logical::TerminalTypeLevelCount(typeIndex);
}

void ApplyTerminalSettingsToCell(int32_t c, int32_t r) {
  const TerminalCellSettings& s = ActiveTerminalCellSettings();
  set_draw_maszk(0);
  logical::LogicalCellDraw(3, c, r, 0);
  set_draw_maszk(1);
  const bool applied = !s.type || ApplyType(c, r, s.typeCode);
  const bool reduced = s.type && s.typeCode <= 1;
  if (applied && !reduced) {
    uint32_t content = CellWord(kContentPlane, c, r);
    if (s.priority) content &= ~kContentPriority;
    if (s.planSign) content = s.planSignOn ? (content | kContentPlanSign) : (content & ~kContentPlanSign);
    if (s.strip)
      content = (content & ~kContentStrip) | ((static_cast<uint32_t>(s.stripIndex) & 0x3Fu) << kContentStripShift);
    if (s.sign) {
      content &= ~(kContentSignHorizontal | kContentSignPosition);
      if (s.signOrientation == 2) content |= kContentSignHorizontal;
      if (s.signPosition >= 1 && s.signPosition <= 3) content |= SignPositionBits(s.signPosition);
    }
    ContentSet(c, r, content);
    if (s.state) SetTerminalState(c, r, s.stateValue);
    if (s.level) ApplyLevel(c, r, s.levelIndex);
  }
  logical::LogicalCellDraw(3, c, r, 0);
}

int32_t IsTerminalOfType(int32_t column, int32_t row, int32_t typeIndex, int32_t* match) {
  if (!logical::IsLogicalCellTerminal(column, row)) return 0;
  if (match) *match = logical::LogicalCellTerminalType(column, row) == typeIndex + 2 ? 1 : 0;
  return 1;
}

void CountCellConnections(int32_t c, int32_t r, int32_t* links, int32_t* marked, int32_t* lastDirection,
                          int32_t* leaders) {
  int32_t n = 0, m = 0, last = 0;
  const uint32_t own = Links(c, r);
  const bool ownStyle = own & kLinkStyle;
  const bool leftStyle = Links(c - 1, r) & kLinkStyle;
  struct Way {
    bool present;
    int32_t code;
    bool counted;
  };
  const Way ways[8] = {
      {(own & 1u) != 0, 1, true},
      {(own & 2u) != 0, 2, !ownStyle},
      {(own & 4u) != 0, 4, true},
      {(own & 8u) != 0, 8, true},
      {r > 0 && (Links(c, r - 1) & 1u), -1, true},
      {c > 0 && (Links(c - 1, r) & 2u), -2, !leftStyle},
      {c > 0 && r > 0 && (Links(c - 1, r - 1) & 4u), -4, true},
      {c > 0 && r + 1 < logical::kLogicalRows && (Links(c - 1, r + 1) & 8u), -8, true},
  };
  for (const Way& way : ways) {
    if (!way.present) continue;
    if (way.counted) {
      ++n;
      last = way.code;
    }
    int32_t mc = 0, mr = 0;
    if (FindCableMarkAlongWire(c, r, way.code, &mc, &mr) == 2) ++m;
  }
  const int32_t drawn = LeaderLinesAt(c, r);
  if (drawn > 0) {
    n += drawn;
    last = kLeaderDirection;
  }
  if (links) *links = n;
  if (marked) *marked = m;
  if (lastDirection) *lastDirection = last;
  if (leaders) *leaders = drawn;
}

void DrawTerminalStubs(int32_t c, int32_t r, double x, double y) {
  if (!logical::LogicalCellInside(c, r)) return;
  const double h = 0.71 * logical::LogicalDotRadius();
  const uint32_t own = Links(c, r);
  if (own & kLinkStyle) {
    LineAttrib pen = WirePen();
    logical::LogicalCellBusWireAttrib(c, r, reinterpret_cast<uint8_t*>(&pen));
    logical::LogicalPageEmitLine(1, pen, x - 7.5, y, x - h, y);
    logical::LogicalPageEmitLine(1, pen, x + h, y, x + 7.5, y);
    return;
  }
  const LineAttrib pen = WirePen();
  if (own & 2u) logical::LogicalPageEmitLine(1, pen, x + h, y, x + 7.5, y);
  if (Links(c - 1, r) & 2u) logical::LogicalPageEmitLine(1, pen, x - 7.5, y, x - h, y);
  if (own & 1u) logical::LogicalPageEmitLine(1, pen, x, y - 7.5, x, y - h);
  if (r > 0 && (Links(c, r - 1) & 1u)) logical::LogicalPageEmitLine(1, pen, x, y + h, x, y + 7.5);
  if (own & 4u) logical::LogicalPageEmitLine(1, pen, x + h, y - h, x + 3.75, y - 3.75);
  if (own & 8u) logical::LogicalPageEmitLine(1, pen, x + h, y + h, x + 3.75, y + 3.75);
  if (c > 0) {
    if (r > 0 && (Links(c - 1, r - 1) & 4u)) logical::LogicalPageEmitLine(1, pen, x - 3.75, y + 3.75, x - h, y + h);
    if (r < logical::kLogicalRows - 1 && (Links(c - 1, r + 1) & 8u))
      logical::LogicalPageEmitLine(1, pen, x - 3.75, y - 3.75, x - h, y - h);
  }
}

bool& DrawCollectedLinesShown() {
  static bool shown = false;
  return shown;
}

void DrawCollectedPolylines(int32_t target, int32_t count, const logical::CollectedPolyline* records) {
  if (!DrawCollectedLinesShown() || !records) return;
  for (int32_t i = 0; i < count; ++i) {
    const logical::CollectedPolyline& shape = records[i];
    if (shape.count < 2 || shape.count > MAX_WORK_POINTS) continue;
    SetLine(&shape.attrib, shape.count, shape.points);
    LineDraw(static_cast<int8_t>(target));
  }
}

// The passes of the logical page drawing.
#include "logical/logical_page_draw.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base_state.h"
#include "frame/frame_utils.h"
#include "frame/segment_readers.h"
#include "moduleentry/module_entry.h"
#include "logical/logical_output.h"
#include "logical/logical_page.h"
#include "logical/document_texts.h"
#include "markers.h"
#include "point_mouse.h"
#include "plans/symbol_data.h"
#include "logical/potential_sign.h"
#include "qualified_db.h"
#include "stores/field_page_offsets.h"
#include "stores/field_unit.h"
#include "logical/symbol_buffer.h"
#include "record_api.h"
#include "stores/designations.h"
#include "stores/field_records.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/project_settings.h"
#include "symbols/symbol_load.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace logical {

namespace {

// Where the drawing's settings stand in the project settings record.
constexpr size_t kTerminalPrefix = 10;  // the designation characters' terminal sign
constexpr size_t kFrameLine = 318;
constexpr size_t kFieldNameText = 330;
constexpr size_t kFieldNameOffset = 382;
constexpr size_t kWireLine = 550;
constexpr size_t kCableText = 582;
constexpr size_t kCoreText = 634;
constexpr size_t kTerminalText = 686;
constexpr size_t kCrossReferenceText = 738;
constexpr size_t kCableOffset = 790;
constexpr size_t kCoreOffset = 806;
constexpr size_t kDotLine = 986;
constexpr size_t kDotRadius = 998;
constexpr size_t kKind0Radius = 1006;
constexpr size_t kKind1Radius = 1014;
constexpr size_t kDoubleRadius = 1022;
constexpr size_t kBusWireText = 1166;
constexpr size_t kFillA = 3778;
constexpr size_t kFillB = 3794;
constexpr size_t kFillC = 6244;
// Terminal bridges: the switch, the distance of a double line and its line attribute.
constexpr size_t kBridgeSwitch = 9321;
constexpr size_t kBridgeDistance = 9322;
constexpr size_t kBridgeLine = 9330;
// Cable and core marks. The first block of mark settings is the plan graphics box's
// (text attributes and offsets of cable names and core numbers); the mode bits, the
// tick bit and the leader's line attribute are the cable sign settings'.
constexpr size_t kCableSignFlags = 4529;
constexpr size_t kCableSignLine = 4585;
// The marks' own values and the second block (marks of the current field's own cables
// of the second kind) lie in the part of the record that no other setting uses.
constexpr size_t kMarkGap = 1230;               // double: leader beyond the wider text
constexpr size_t kExtendedCableMarking = 1238;  // uint8 switch
constexpr size_t kMirroredTexts = 1239;         // uint8 switch: turned texts at 270 degrees
constexpr size_t kBareCorePrefix = 1240;        // 3 characters
constexpr size_t kCoreDefaultText = 1243;       // 2 characters
constexpr size_t kSecondCableText = 1245;
constexpr size_t kSecondCoreText = 1297;
constexpr size_t kSecondCableOffset = 1349;
constexpr size_t kSecondCoreOffset = 1365;
// Bits of the cable sign flags: each text's marking mode 1 and whether its number may
// still be shown then, and the tick at the cell.
constexpr int32_t kCableModeOne = 1 << 0;
constexpr int32_t kCableNumberAllowed = 1 << 1;
constexpr int32_t kCoreModeOne = 1 << 2;
constexpr int32_t kCoreNumberAllowed = 1 << 3;
constexpr int32_t kMarkTick = 1 << 10;
constexpr double kTickHalf = 0.75;
// Text offsets of terminal numbers along the wire and across it, above and below.
constexpr double kNumberAlong = 0.75;
constexpr double kRailAlong = 4.0;
constexpr double kPairSymbolDistance = 2.5;
constexpr double kNumberUpper = 1.0;
constexpr double kNumberLower = -3.5;
constexpr double kCrossReferenceDistance = 1.25;
constexpr double kBoxTabHalfWidth = 5.0;
constexpr double kBoxTabDepth = 5.0;
constexpr size_t kDifferenceColour = ELL_DIFFERENCE_COLOUR_E;
constexpr int kDeviceLevel = 3;

template <class T>
T SettingAt(size_t offset) {
  T value{};
  if (const uint8_t* settings = ModuleSettingsRecord()) std::memcpy(&value, settings + offset, sizeof value);
  return value;
}

double Radius(size_t offset, double fallback) {
  const double r = SettingAt<double>(offset);
  return r > 0.01 && r < 50 ? r : fallback;
}

void CellPoint(int32_t column, int32_t row, double* x, double* y) { GridCellToPoint(column, row, x, y); }

// A terminal with a connection dot: wires end at the dot's edge.
bool DotTerminal(int32_t column, int32_t row) {
  return IsLogicalCellTerminal(column, row) && LogicalCellTerminalSymbol(column, row) > 0;
}

// Targets are stored as offsets from the number before the plan's first page.
int32_t PageFirstNumber() { return PageList().firstPage; }

// The cross reference at a wire end: the target page and its reference column.
void CrossReferenceDraw(int32_t mode, int32_t column, int32_t row, int32_t position, bool vertical) {
  if (!LogicalPage().display.crossReferences || IsLogicalCellTerminal(column, row)) return;
  const uint32_t fourth = static_cast<uint32_t>(LogicalWord(4, column, row));
  if (!fourth) return;
  const int32_t page = PageFirstNumber() + static_cast<int32_t>((fourth >> 7) & 0x1FF);
  const int32_t target = static_cast<int32_t>((fourth >> 16) & 0xFF);
  const uint8_t* settings = ModuleSettingsRecord();
  const bool coarse = settings && (settings[12] & 0x04);
  char text[32];
  std::snprintf(text, sizeof text, "%i/%i", page, coarse ? target / 10 + 1 : target / 5 + 1);
  double x, y;
  CellPoint(column, row, &x, &y);
  const double d = position == 0 ? -kCrossReferenceDistance : kCrossReferenceDistance;
  if (vertical) y -= d;
  else x += d;
  LogicalEmitText(mode, SettingAt<TextAttrib>(kCrossReferenceText), x, y, vertical ? 90 : 0,
                  position == 0 ? 5 : 3, text);
}

// The group slot (0..31) of the bus wire of a cell, -1 when it has none.
int32_t BusWireGroupOf(int32_t column, int32_t row) {
  const int32_t* second = LogicalWordRef(2, column, row);
  if (!second) return -1;
  const int32_t index = LogicalCellBusWireIndex(second);
  if (index < 0 || index > 254) return -1;
  const int32_t group = FieldRecords().busWires.group[index];
  if (group < 1 || group > kBusWireGroups) return -1;
  return group - 1;
}

LineAttrib ClosingAttrib(int32_t column, int32_t row) {
  LineAttrib attrib = SettingAt<LineAttrib>(kWireLine);
  LogicalCellBusWireAttrib(column, row, reinterpret_cast<uint8_t*>(&attrib));
  return attrib;
}

// One pass of straight wires: rows with bit 1 (across) or columns with bit 0 (down).
void WireRuns(int32_t mode, bool vertical) {
  const LineAttrib wire = SettingAt<LineAttrib>(kWireLine);
  const double r = LogicalDotRadius();
  const uint32_t bit = vertical ? 1u : 2u;
  const int32_t outer = vertical ? kLogicalColumns : kLogicalRows;
  const int32_t inner = vertical ? kLogicalRows : kLogicalColumns;
  for (int32_t o = 0; o < outer; ++o) {
    int32_t i = 0;
    while (i < inner) {
      auto cell = [&](int32_t k, int32_t* c, int32_t* rr) {
        *c = vertical ? o : k;
        *rr = vertical ? k : o;
      };
      int32_t c, rr;
      cell(i, &c, &rr);
      if (!(static_cast<uint32_t>(LogicalWord(2, c, rr)) & bit)) {
        ++i;
        continue;
      }
      const int32_t start = i;
      int32_t last = i;
      while (last + 1 < inner) {
        int32_t nc, nr;
        cell(last + 1, &nc, &nr);
        if (!(static_cast<uint32_t>(LogicalWord(2, nc, nr)) & bit)) break;
        ++last;
      }
      if (LogicalCellWireBit4(c, rr) && (LogicalCellCrossReferenceEnd(c, rr, vertical ? 1 : 2)))
        CrossReferenceDraw(mode, c, rr, 0, vertical);
      // The run goes from its first cell to the cell after its last; dots split it.
      double sx, sy;
      CellPoint(c, rr, &sx, &sy);
      const double sign = vertical ? -1 : 1;
      if (DotTerminal(c, rr)) (vertical ? sy : sx) += sign * r;
      for (int32_t k = start + 1; k <= last + 1 && k < inner + 1; ++k) {
        int32_t kc, kr;
        cell(k < inner ? k : inner - 1, &kc, &kr);
        if (k >= inner) break;
        double kx, ky;
        CellPoint(kc, kr, &kx, &ky);
        const bool end = (k == last + 1);
        if (!end && !DotTerminal(kc, kr)) continue;
        double ex = kx, ey = ky;
        if (DotTerminal(kc, kr)) (vertical ? ey : ex) -= sign * r;
        int32_t lc, lr;
        cell(last, &lc, &lr);
        const bool crossEnd = end && LogicalCellWireBit4(lc, lr) &&
                              (vertical ? (LogicalWord(2, lc, lr) & 128) : !(LogicalWord(2, lc, lr) & 128));
        LogicalPageEmitLine(mode, crossEnd ? ClosingAttrib(lc, lr) : wire, sx, sy, ex, ey);
        if (crossEnd) CrossReferenceDraw(mode, kc, kr, 2, vertical);
        sx = kx;
        sy = ky;
        if (DotTerminal(kc, kr)) (vertical ? sy : sx) += sign * r;
      }
      i = last + 1;
    }
  }
}

void Diagonals(int32_t mode) {
  const LineAttrib wire = SettingAt<LineAttrib>(kWireLine);
  const double r = LogicalDotRadius();
  for (int32_t row = 0; row < kLogicalRows; ++row)
    for (int32_t column = 0; column < kLogicalColumns; ++column) {
      const uint32_t second = static_cast<uint32_t>(LogicalWord(2, column, row));
      for (int32_t dy : {1, -1}) {
        if (!(second & (dy == 1 ? 4u : 8u))) continue;
        double x1, y1, x2, y2;
        CellPoint(column, row, &x1, &y1);
        CellPoint(column + 1, row + dy, &x2, &y2);
        const double stepY = y2 > y1 ? r : -r;
        if (DotTerminal(column, row)) {
          x1 += r;
          y1 += stepY;
        }
        if (DotTerminal(column + 1, row + dy)) {
          x2 -= r;
          y2 -= stepY;
        }
        LogicalPageEmitLine(mode, wire, x1, y1, x2, y2);
      }
    }
}

void BusWireLabel(int32_t mode, int32_t column, int32_t row) {
  if (LogicalCellKind(column, row) != kKindBusWireLabel) return;
  const int32_t* second = LogicalWordRef(2, column, row);
  const int32_t index = second ? LogicalCellBusWireIndex(second) : -1;
  if (index < 0 || index > 254) return;
  char name[11] = {};
  std::memcpy(name, FieldRecords().busWires.name[index], 10);
  TextAttrib attrib = SettingAt<TextAttrib>(kBusWireText);
  const int32_t group = BusWireGroupOf(column, row);
  if (group >= 0 && (FieldRecords().busWires.groupOptions[group] & 3) == 3)
    attrib.color = FieldRecords().busWires.groupLine[group].color;
  double x, y;
  CellPoint(column, row, &x, &y);
  const double dx = SettingAt<double>(kFieldNameOffset), dy = SettingAt<double>(kFieldNameOffset + 8);
  if (IsLogicalCellTurned(column, row))
    LogicalEmitText(mode, attrib, x - dy, y + dx, 90, 0, name);
  else
    LogicalEmitText(mode, attrib, x + dx, y + dy, 0, 0, name);
}

// A bridge is one line between the two terminal points, or two lines the distance away
// on either side (above and below a row bridge, left and right of a column bridge).
void Bridges(int32_t mode) {
  const uint8_t* settings = ModuleSettingsRecord();
  if (!settings || !settings[kBridgeSwitch]) return;
  const LineAttrib line = SettingAt<LineAttrib>(kBridgeLine);
  const double distance = SettingAt<double>(kBridgeDistance);
  const bool doubled = distance > 0.05;
  for (int32_t row = 0; row < kLogicalRows; ++row)
    for (int32_t column = 0; column < kLogicalColumns; ++column)
      for (bool across : {true, false}) {
        int32_t tc, tr;
        if (!LogicalTerminalBridge(column, row, across, &tc, &tr)) continue;
        double x1, y1, x2, y2;
        CellPoint(column, row, &x1, &y1);
        CellPoint(tc, tr, &x2, &y2);
        if (!doubled) {
          LogicalPageEmitLine(mode, line, x1, y1, x2, y2);
          continue;
        }
        for (double side : {distance, -distance}) {
          const double dx = across ? 0 : side, dy = across ? side : 0;
          LogicalPageEmitLine(mode, line, x1 + dx, y1 + dy, x2 + dx, y2 + dy);
        }
      }
}

BrushAttrib StateFill(int32_t column, int32_t row) {
  const bool side1 = LogicalTerminalS1Number(column, row) > 0 || LogicalTerminalS1Flag(column, row);
  if (!side1) return SettingAt<BrushAttrib>(kFillA);
  if (LogicalTerminalS2Number(column, row) > 0 && !LogicalTerminalS2Flag(column, row))
    return SettingAt<BrushAttrib>(kFillB);
  return SettingAt<BrushAttrib>(kFillC);
}

void DotAt(int32_t mode, double x, double y, int32_t symbol, const BrushAttrib& fill) {
  const double r = LogicalDotRadius();
  const LineAttrib outline = SettingAt<LineAttrib>(kDotLine);
  const BrushAttrib solid{0, outline.color, 0, 0};
  switch (symbol) {
    case 0: LogicalEmitFilledCircle(mode, solid, x, y, Radius(kKind0Radius, r)); break;
    case 1: LogicalEmitFilledCircle(mode, solid, x, y, Radius(kKind1Radius, r)); break;
    case 2:
    case 3:
      LogicalEmitFilledCircle(mode, fill, x, y, r);
      LogicalEmitCircle(mode, outline, x, y, r);
      if (symbol == 3) {
        const double d = Radius(kDoubleRadius, 1.5 * r);
        LogicalEmitCircle(mode, outline, x, y, d);
        if (LogicalPage().display.crossedKind3) LogicalPageEmitLine(mode, outline, x - d, y - d, x + d, y + d);
      }
      break;
    case 4:
      LogicalEmitCircle(mode, outline, x, y, Radius(kDoubleRadius, 1.5 * r));
      LogicalEmitFilledCircle(mode, fill, x, y, r);
      LogicalEmitCircle(mode, outline, x, y, r);
      break;
    default: {
      const double square[10] = {x - r, y - r, x + r, y - r, x + r, y + r, x - r, y + r, x - r, y - r};
      LogicalEmitFilledPolyline(mode, fill, square, 5);
      if (symbol == 6) {
        LogicalPageEmitLine(mode, outline, x - r, y - r, x + r, y + r);
        LogicalPageEmitLine(mode, outline, x - r, y + r, x + r, y - r);
      }
      LogicalEmitPolyline(mode, outline, square, 5);
      break;
    }
  }
}

void Dot(int32_t mode, int32_t column, int32_t row, int32_t symbol, bool stateA = false) {
  double x, y;
  CellPoint(column, row, &x, &y);
  DotAt(mode, x, y, symbol, stateA ? SettingAt<BrushAttrib>(kFillA) : StateFill(column, row));
}

// A terminal text beside the cell point, by its placement (0-3) and turn; `along` is
// the offset along the wire.
void TextPlaceAt(int32_t mode, double x, double y, int32_t placement, bool turned, bool continues, bool lowerHalf,
                 double along, const char* text) {
  const TextAttrib attrib = SettingAt<TextAttrib>(kTerminalText);
  if (turned) {
    double across = 0;
    if (placement == 1 || (placement == 0 && continues)) across = kNumberUpper;
    else if (placement == 3) across = kNumberLower;
    LogicalEmitText(mode, attrib, x + across, y + along, 90, 0, text);
    return;
  }
  double across = 0;
  if (placement == 3) across = kNumberUpper;
  else if (placement == 1) across = kNumberLower;
  else if (placement == 0 && continues) across = lowerHalf ? kNumberUpper : kNumberLower;
  LogicalEmitText(mode, attrib, x + along, y + across, 0, 0, text);
}

void TerminalTextPlace(int32_t mode, int32_t column, int32_t row, int32_t placement, bool turned,
                       double along, const char* text) {
  double x, y;
  CellPoint(column, row, &x, &y);
  TextPlaceAt(mode, x, y, placement, turned, LogicalCellWireContinues(0, column, row) == 2, row > 23, along, text);
}

int32_t TextPlacement(uint32_t third) {
  return (third & (1u << 27)) ? 3 : (third & (1u << 26)) ? 1 : (third & (1u << 25)) ? 2 : 0;
}

// The rail's name after the place prefix character, as the place record names it.
void RailNameText(int32_t column, int32_t row, char* out, size_t size) {
  out[0] = 0;
  const int32_t place = LogicalCellPlaceNumber(column, row, nullptr, nullptr);
  const int32_t rail = LogicalCellRailNumber(column, row);
  if (place < 1 || place > static_cast<int32_t>(Places().records.size()) || rail < 1 || rail > kPlaceRails) return;
  const uint8_t* settings = ModuleSettingsRecord();
  const char prefix = settings ? static_cast<char>(settings[8]) : 0;
  char name[17];
  BoundedStrCopy(name, Places().records[place - 1].stripName[rail - 1], sizeof name);
  if (static_cast<uint8_t>(prefix) > ' ') std::snprintf(out, size, "%c%s", prefix, name);
  else std::snprintf(out, size, "%s", name);
}

// The number of a terminal of the cell's place and rail.
int32_t RailNumber(int32_t column, int32_t row, int32_t terminal) {
  const int32_t place = LogicalCellPlaceNumber(column, row, nullptr, nullptr);
  const int32_t rail = LogicalCellRailNumber(column, row);
  if (place >= 1 && place <= static_cast<int32_t>(Places().records.size()) && rail >= 1 && rail <= kPlaceRails)
    return terminal + Places().records[place - 1].railValue[rail - 1];
  return terminal;
}

void TerminalNumber(int32_t mode, int32_t column, int32_t row) {
  const LogicalPageDisplay& display = LogicalPage().display;
  const uint32_t third = static_cast<uint32_t>(LogicalWord(3, column, row));
  const int32_t terminal = static_cast<int32_t>((third >> 8) & 0x3FF);
  if (!display.terminalNumbers) return;
  if (!display.placeNumbering && terminal == 0) return;
  if (IsLogicalCellPairHalf(column, row) && !IsLogicalCellPairFirst(column, row)) return;
  char label[5];
  int32_t explicitNumber = 0;
  LogicalCellLabelRead(column, row, label, &explicitNumber);
  int32_t number = RailNumber(column, row, terminal);
  if (explicitNumber) number = explicitNumber;
  char text[24] = "";
  const char sign = SettingAt<char>(kTerminalPrefix);
  const char prefix[2] = {static_cast<uint8_t>(sign) > ' ' ? sign : '\0', '\0'};
  if (label[0]) std::snprintf(text, sizeof text, "%s%s", prefix, label);
  else if (terminal || explicitNumber) std::snprintf(text, sizeof text, "%s%i", prefix, number);
  else std::snprintf(text, sizeof text, "%s?", prefix);
  const int32_t level = static_cast<int32_t>((static_cast<uint32_t>(LogicalWord(1, column, row)) >> 20) & 7);
  const int32_t levels = TerminalTypeLevelCount(TerminalTypeEntry(LogicalCellTerminalType(column, row)));
  if (levels > 0) {
    const uint8_t* settings = ModuleSettingsRecord();
    if (settings && settings[9318]) {
      const size_t n = std::strlen(text);
      const char letter = level < levels ? static_cast<char>(settings[9320] + level) : '?';
      std::snprintf(text + n, sizeof text - n, "%c%c", settings[9319], letter);
    }
  }
  const bool turned = (third & (1u << 24)) != 0;
  TerminalTextPlace(mode, column, row, TextPlacement(third), turned, kNumberAlong, text);
  if ((third & 4u) && !IsLogicalCellPairFirst(column, row)) {
    char rail[24];
    RailNameText(column, row, rail, sizeof rail);
    TerminalTextPlace(mode, column, row, TextPlacement(third), turned, kRailAlong, rail);
  }
}

// The catalogue symbol of a two-cell terminal, drawn once beside the half the pass
// reaches: 2.5 units towards the partner, turned with the element.
void PairSymbol(int32_t mode, int32_t column, int32_t row, int32_t halfSelector) {
  if (!IsLogicalCellPairHalf(column, row)) return;
  const int32_t type = LogicalCellTerminalType(column, row);
  if (type < 2 || type >= kTerminalTypes) return;
  const bool first = IsLogicalCellPairFirst(column, row) != 0;
  if (first != (halfSelector == 1)) return;
  double x, y;
  CellPoint(column, row, &x, &y);
  LogicalTerminalEndMarkDraw(mode, type, x, y, IsLogicalCellTurned(column, row) != 0,
                             IsLogicalCellReversed(column, row) != 0, first);
}

}  // namespace

void LogicalTerminalEndMarkDraw(int32_t mode, int32_t type, double x, double y, bool turned, bool reversed,
                                bool first) {
  if (type < 2 || type >= kTerminalTypes) return;
  const double step = first ? kPairSymbolDistance : -kPairSymbolDistance;
  if (turned) x += step;
  else y -= step;
  double angle = turned ? -90.0 : 0.0;
  if (reversed) angle += 180.0;
  SymbolAttrib attrib;
  std::memcpy(&attrib, FieldRecords().terminalTypes.block1[type], sizeof attrib);
  if (attrib.number <= 0) {
    const LineAttrib stroke{0, 1, 0};
    if (turned) LogicalPageEmitLine(mode, stroke, x, y - 1, x, y + 1);
    else LogicalPageEmitLine(mode, stroke, x - 1, y, x + 1, y);
    return;
  }
  const double position[2] = {x, y};
  SetSymbol(&attrib, position, &angle);
  if (LogicalOutput().symbol) LogicalOutput().symbol(mode);
}

void LogicalPointMarkDraw(int32_t mode, int32_t symbol, double x, double y) {
  DotAt(mode, x, y, symbol, SettingAt<BrushAttrib>(kFillA));
}

void LogicalTerminalTextDraw(int32_t mode, double x, double y, int32_t placement, bool turned, bool continues,
                             bool railName, const char* text) {
  TextPlaceAt(mode, x, y, placement, turned, continues, false, railName ? kRailAlong : kNumberAlong, text);
}

namespace {

// Up to `count` characters of a settings text that need not end in a zero.
void SettingText(size_t offset, size_t count, char* out) {
  out[0] = 0;
  const uint8_t* settings = ModuleSettingsRecord();
  if (!settings) return;
  size_t n = 0;
  while (n < count && settings[offset + n]) {
    out[n] = static_cast<char>(settings[offset + n]);
    ++n;
  }
  out[n] = 0;
}

// The number the users see of cable `index` of a field: the field's first cable number
// + index - 1; field 0 is the open field.
int32_t CableNumber(int32_t field, int32_t index) {
  if (field == 0) field = FieldUnit().currentField;
  const int32_t first = field >= 1 && field <= kFieldSlots ? ProjectFieldNames().indent[field - 1] : 1;
  return first + index - 1;
}

void CableMark(int32_t mode, int32_t column, int32_t row) {
  if (!LogicalPage().display.cableMarks) return;
  const int32_t* fourthRef = LogicalWordRef(4, column, row);
  if (!fourthRef) return;
  const uint32_t fourth = static_cast<uint32_t>(*fourthRef);
  const uint32_t second = static_cast<uint32_t>(LogicalWord(2, column, row));
  const bool numbersHidden = (LogicalWord(1, column, row) & (1 << 20)) != 0;
  const int32_t flags = SettingAt<int32_t>(kCableSignFlags);
  // In marking mode 1 a number is shown only where the settings allow it and the
  // mark does not hide its numbers.
  auto numberShown = [&](int32_t modeBit, int32_t allowBit) {
    return !(flags & modeBit) || ((flags & allowBit) && !numbersHidden);
  };
  const int32_t field = LogicalCellReferenceField(column, row);
  const int32_t cable = LogicalCellCableIndex(fourthRef);
  char cableText[16] = "";
  if (cable > 0) {
    if (numberShown(kCableModeOne, kCableNumberAllowed))
      std::snprintf(cableText, sizeof cableText, "%-4i", CableNumber(field, cable));
  } else if (fourth & 2) {
    // A letter the user fixed is a capital, as the cable lists show it.
    NumberToLetterCode(static_cast<int>((fourth >> 3) & 0x3F) - 1, static_cast<int>(fourth & 1), cableText,
                       sizeof cableText);
  } else if (LogicalPage().display.bareCoreText) {
    SettingText(kBareCorePrefix, 3, cableText);
  } else {
    return;
  }
  char coreText[16] = "";
  const int32_t core = LogicalCellCoreNumber(column, row);
  if (core == 0) SettingText(kCoreDefaultText, 2, coreText);
  else if (numberShown(kCoreModeOne, kCoreNumberAllowed)) std::snprintf(coreText, sizeof coreText, "%-i", core);

  const bool own = LogicalCellKind(column, row) == kKindCableMark2 &&
                   (field == 0 || field == FieldUnit().currentField);
  const TextAttrib cableAttrib = SettingAt<TextAttrib>(own ? kSecondCableText : kCableText);
  const TextAttrib coreAttrib = SettingAt<TextAttrib>(own ? kSecondCoreText : kCoreText);
  const size_t cableOffset = own ? kSecondCableOffset : kCableOffset;
  const size_t coreOffset = own ? kSecondCoreOffset : kCoreOffset;

  // The leader runs from the cell point along the mark: as far as the wider text and
  // the gap, or as far as the extended marking stores; or that stored value moves the
  // whole mark sideways.
  const uint8_t* settings = ModuleSettingsRecord();
  const bool extended = settings && settings[kExtendedCableMarking];
  const int32_t stored = static_cast<int32_t>((second >> 18) & 0x7FF);
  double length = std::max(std::strlen(cableText) * cableAttrib.width, std::strlen(coreText) * coreAttrib.width) +
                  SettingAt<double>(kMarkGap);
  double sideways = 0;
  if (extended && stored) {
    if (second & (1u << 17)) sideways = -stored;
    else length = stored;
  }

  double x, y;
  CellPoint(column, row, &x, &y);
  const bool turned = IsLogicalCellTurned(column, row) != 0;
  const double angle = turned ? (settings && settings[kMirroredTexts] ? 270 : 90) : 0;
  // Along the mark and across it, turned with the mark.
  auto at = [&](double along, double across, double* px, double* py) {
    *px = turned ? x - across : x + along;
    *py = turned ? y + along : y + across;
  };
  double px, py;
  at(SettingAt<double>(cableOffset), SettingAt<double>(cableOffset + 8) + sideways, &px, &py);
  LogicalEmitText(mode, cableAttrib, px, py, angle, cableAttrib.alignment, cableText);
  at(SettingAt<double>(coreOffset), SettingAt<double>(coreOffset + 8) + sideways, &px, &py);
  LogicalEmitText(mode, coreAttrib, px, py, angle, coreAttrib.alignment, coreText);
  const LineAttrib line = SettingAt<LineAttrib>(kCableSignLine);
  double ex, ey;
  at(0, sideways, &px, &py);
  at(length, sideways, &ex, &ey);
  LogicalPageEmitLine(mode, line, px, py, ex, ey);
  if (flags & kMarkTick) {
    at(-kTickHalf, -kTickHalf, &px, &py);
    at(kTickHalf, kTickHalf, &ex, &ey);
    LogicalPageEmitLine(mode, line, px, py, ex, ey);
  }
}

void PageConnector(int32_t mode, int32_t column, int32_t row) {
  double x, y;
  CellPoint(column, row, &x, &y);
  LogicalCellPageConnectorTextDraw(mode, column, row, x, y);
  const LineAttrib line = SettingAt<LineAttrib>(kWireLine);
  const double arrow[6] = {x - 1, y + 1, x, y, x - 1, y - 1};
  LogicalEmitPolyline(mode, line, arrow, 3);
}

// The connection points of a plain symbol as its data record places them for the
// rotation: each a filled circle of the dot radius with its outline.
void SymbolConnectionDots(int32_t mode, int32_t number, int32_t rotation, double x, double y) {
  // The module's current symbol record stays that of the symbol being placed.
  const SymbolDataRecord kept = CurrentSymbolData();
  SymbolFrameRecordLoad(SymbolDatabaseUnit(), number);
  const SymbolDataRecord record = CurrentSymbolData();
  CurrentSymbolData() = kept;
  const double r = LogicalDotRadius();
  const LineAttrib outline = SettingAt<LineAttrib>(kDotLine);
  const BrushAttrib solid{0, outline.color, 0, 0};
  for (int i = 0; i < record.terminalCount; ++i) {
    const double px = x + record.terminal[i].point[rotation][0], py = y + record.terminal[i].point[rotation][1];
    LogicalEmitFilledCircle(mode, solid, px, py, r);
    LogicalEmitCircle(mode, outline, px, py, r);
  }
}

// A plain symbol from the symbol database, or part p of a device from segment p + 3 of
// the device's element in the field unit; the alternative view further on.
void SymbolPart(int32_t mode, int32_t column, int32_t row, int32_t kind, int32_t number) {
  if (number == 0 && kind == 0) return;
  const bool alternative = (LogicalWord(3, column, row) & (1 << 22)) != 0;
  const int32_t shift = alternative ? (LogicalPage().oldFormat ? 48 : 248) : 0;
  bool loaded;
  if (kind == 0) {
    const int32_t unit = UnitNumber_From_SymbolNumber(SymbolDatabaseUnit(), number, 0);
    loaded = SymbolBufferLoad(unit, SymbolDataLevel(), SymbolNumber_From_SymbolNumber(number), 1 + shift);
  } else {
    loaded = SymbolBufferLoad(FieldUnit().unit, kDeviceLevel, number, kind + 3 + shift);
  }
  if (!loaded) return;
  const int32_t rotation = IsLogicalCellTurned(column, row) | (IsLogicalCellReversed(column, row) << 1);
  double x, y;
  CellPoint(column, row, &x, &y);
  // The variant is the paste's draw mask: drawn with the base's raster operation, never
  // with the mode, whose 0 (draw once) would be the erase mask.
  const int32_t operation = ModuleBaseState() ? ModuleBaseState()->DrawMode : R2_COPYPEN;
  SymbolBufferDraw(mode, SymbolDrawVariant(operation, rotation), x, y, -90.0 * rotation);
  if (kind == 0 && LogicalPage().display.connectionPoints) SymbolConnectionDots(mode, number, rotation, x, y);
}

// A terminal of a box: a three-sided tab inside the box, 10 units wide centred on the
// edge cell's point and 5 units deep, open towards the edge.
void BoxTab(int32_t mode, const LineAttrib& line, int32_t column, int32_t row, double inwardX, double inwardY) {
  double x, y;
  CellPoint(column, row, &x, &y);
  const double alongX = inwardY != 0 ? kBoxTabHalfWidth : 0, alongY = inwardX != 0 ? kBoxTabHalfWidth : 0;
  const double dx = inwardX * kBoxTabDepth, dy = inwardY * kBoxTabDepth;
  const double tab[8] = {x - alongX, y - alongY, x - alongX + dx, y - alongY + dy,
                         x + alongX + dx, y + alongY + dy, x + alongX, y + alongY};
  LogicalEmitPolyline(mode, line, tab, 4);
}

// The tabs of the box from its origin cell (lower left) to (right, top): the edge cells
// that are terminal cells of the box.
void BoxTabsDraw(int32_t mode, const LineAttrib& line, int32_t column, int32_t row, int32_t right, int32_t top) {
  auto tab = [](int32_t c, int32_t r) {
    return LogicalCellInside(c, r) && IsLogicalCellElement(c, r) &&
           (static_cast<uint32_t>(LogicalWord(1, c, r)) & (1u << 16)) != 0;
  };
  for (int32_t c = column; c <= right; ++c) {
    if (tab(c, row)) BoxTab(mode, line, c, row, 0, 1);
    if (top != row && tab(c, top)) BoxTab(mode, line, c, top, 0, -1);
  }
  for (int32_t r = top + 1; r < row; ++r) {
    if (tab(column, r)) BoxTab(mode, line, column, r, 1, 0);
    if (right != column && tab(right, r)) BoxTab(mode, line, right, r, -1, 0);
  }
}

void BoxOutline(int32_t mode, int32_t column, int32_t row) {
  if (row < 3) return;
  auto covered = [](int32_t c, int32_t r) { return LogicalCellInside(c, r) && IsLogicalCellElement(c, r); };
  auto third = [](int32_t c, int32_t r) { return static_cast<uint32_t>(LogicalWord(3, c, r)); };
  // The box runs right along its bottom row and up its left column. Where its border
  // cells carry bit 23, the right edge is the column whose cell above the bottom row is
  // a border cell, and the top edge the row whose cell right of the left column is one.
  auto origin = [](int32_t c, int32_t r) { return (LogicalWord(1, c, r) & (1 << 17)) != 0; };
  int32_t right = column;
  while (covered(right + 1, row) && covered(right + 1, row - 1) && covered(right + 1, row - 2) &&
         !origin(right + 1, row) && !(right > column && (third(right, row - 1) & (1u << 23))))
    ++right;
  int32_t top = row;
  while (covered(column, top - 1) && (third(column, top - 1) & (1u << 22)) && !origin(column, top - 1) &&
         !(top < row && (third(column + 1, top) & (1u << 23))))
    --top;
  double x1, y1, x2, y2;
  CellPoint(column, row, &x1, &y1);
  CellPoint(right, top, &x2, &y2);
  const LineAttrib line = SettingAt<LineAttrib>(kFrameLine);
  const double points[10] = {x1, y1, x2, y1, x2, y2, x1, y2, x1, y1};
  LogicalEmitPolyline(mode, line, points, 5);
  BoxTabsDraw(mode, line, column, row, right, top);
}

void FieldNameMark(int32_t mode, int32_t column, int32_t row) {
  if (!LogicalPage().display.fieldNames || LogicalCellKind(column, row) != kKindFieldName) return;
  int32_t rail = 0;
  const int32_t place = LogicalCellPlaceNumber(column, row, nullptr, &rail);
  char text[64] = "";
  PlaceSignText(1, place, rail, text);
  double x, y;
  CellPoint(column, row, &x, &y);
  const TextAttrib attrib = SettingAt<TextAttrib>(kFieldNameText);
  const double dx = SettingAt<double>(kFieldNameOffset), dy = SettingAt<double>(kFieldNameOffset + 8);
  const double angle = 90.0 * (IsLogicalCellTurned(column, row) | (IsLogicalCellReversed(column, row) << 1));
  LogicalEmitText(mode, attrib, x + dx, y + dy, angle, 0, text);
  const int32_t field = LogicalCellPlaceField(column, row);
  const uint8_t* settings = ModuleSettingsRecord();
  const char prefix = settings ? static_cast<char>(settings[7]) : '=';
  if (static_cast<uint8_t>(prefix) > ' ' && field >= 1 && field <= 255 && field - 1 != LogicalPage().pageFieldIndex) {
    char second[24];
    std::snprintf(second, sizeof second, "%c%.16s", prefix, ProjectFieldNames().designation[field - 1]);
    const double step = 0.85 * attrib.height;
    if (IsLogicalCellTurned(column, row))
      LogicalEmitText(mode, attrib, x + dx - step, y + dy, angle, 0, second);
    else
      LogicalEmitText(mode, attrib, x + dx, y + dy - step, angle, 0, second);
  }
}

void FrameRuns(int32_t mode, bool vertical) {
  const LineAttrib line = SettingAt<LineAttrib>(kFrameLine);
  const int32_t outer = vertical ? kLogicalColumns : kLogicalRows;
  const int32_t inner = vertical ? kLogicalRows : kLogicalColumns;
  for (int32_t o = 0; o < outer; ++o) {
    int32_t first = -1, key = -1, length = 0, lastIndex = -1;
    auto flush = [&]() {
      if (first >= 0 && length >= 3) {
        double x1, y1, x2, y2;
        CellPoint(vertical ? o : first, vertical ? first : o, &x1, &y1);
        CellPoint(vertical ? o : lastIndex, vertical ? lastIndex : o, &x2, &y2);
        LogicalPageEmitLine(mode, line, x1, y1, x2, y2);
      }
      first = -1;
      length = 0;
    };
    for (int32_t i = 0; i < inner; ++i) {
      const int32_t c = vertical ? o : i, r = vertical ? i : o;
      int32_t frame = 0, rail = 0;
      const int32_t place = LogicalCellPlaceNumber(c, r, &frame, &rail);
      if (!frame) {
        flush();
        continue;
      }
      const int32_t k = place * 100 + rail;
      if (first >= 0 && k != key) flush();
      if (first < 0) {
        first = i;
        key = k;
      }
      ++length;
      lastIndex = i;
    }
    flush();
  }
}

}  // namespace

double LogicalDotRadius() { return Radius(kDotRadius, 0.75); }

void PageConnectorTextDraw(int32_t mode, double x, double y, int32_t labels, int32_t leave, int32_t rotation,
                           int32_t field, int32_t page, int32_t column, int32_t row) {
  char text[48] = "";
  if (leave) {
    if (!labels && field) std::snprintf(text, sizeof text, "%i. %s", field, DocumentModuleTextsGet().fieldWord);
  } else if (!page) {
    std::snprintf(text, sizeof text, "?\?/?\?");
  } else {
    // The target page as its field numbers its pages.
    const bool here = field == 0 || field == FieldUnit().currentField;
    CrossReferenceText((here ? PageFirstNumber() : FieldPageNumberOffsetOf(field)) + page, column, row, text);
  }
  LogicalEmitText(mode, SettingAt<TextAttrib>(kCrossReferenceText), x, y + 1.25, rotation * -90.0,
                  rotation >= 2 ? 5 : 3, text);
}

void LogicalCellPageConnectorTextDraw(int32_t mode, int32_t column, int32_t row, double x, double y) {
  const uint32_t second = static_cast<uint32_t>(LogicalWord(2, column, row));
  const uint32_t fourth = static_cast<uint32_t>(LogicalWord(4, column, row));
  const int32_t rotation = IsLogicalCellTurned(column, row) | (IsLogicalCellReversed(column, row) << 1);
  const int32_t field = static_cast<int32_t>(fourth & 0x7F) + ((second & (1u << 31)) ? 128 : 0);
  PageConnectorTextDraw(mode, x, y, (second >> 30) & 1, (second >> 29) & 1, rotation, field,
                        static_cast<int32_t>((fourth >> 7) & 0x1FF), static_cast<int32_t>((fourth >> 16) & 0xFF),
                        static_cast<int32_t>((fourth >> 24) & 0x3F));
}

void LogicalPageEmitLine(int32_t mode, const LineAttrib& attrib, double x1, double y1, double x2,
                         double y2) {
  LogicalEmitLine(mode, attrib, x1, y1, x2, y2);
}

void LogicalPageDraw(int32_t mode) {
  if (!LogicalPageReady()) return;
  for (int32_t row = 0; row < kLogicalRows; ++row)
    for (int32_t column = 0; column < kLogicalColumns; ++column)
      if (IsLogicalCellElement(column, row)) BusWireLabel(mode, column, row);
  Diagonals(mode);
  WireRuns(mode, false);
  WireRuns(mode, true);
  uint8_t* settings = ModuleSettingsRecord();
  Bridges(mode);
  const bool potentials =
      settings && SettingsFlagTest(*reinterpret_cast<ProjectSettingsRecord*>(settings), 0) != 0;
  for (int32_t column = 0; column < kLogicalColumns; ++column)
    for (int32_t row = 0; row < kLogicalRows; ++row) {
      if (IsLogicalCellTerminal(column, row)) LogicalCellDraw(mode, column, row, 0);
      else if (potentials && (LogicalWord(2, column, row) & (1 << 5))) LogicalCellDrawPotential(mode, column, row);
    }
}

void LogicalCellDraw(int32_t mode, int32_t column, int32_t row, int32_t halfSelector) {
  const int32_t symbol = LogicalCellTerminalSymbol(column, row);
  if (symbol < 0) return;
  Dot(mode, column, row, symbol);
  PairSymbol(mode, column, row, halfSelector);
  if (symbol >= 2) TerminalNumber(mode, column, row);
}

void LogicalTerminalDrawPreview(int32_t mode, int32_t column, int32_t row, int32_t type, int32_t number,
                                int32_t flags, int32_t numberSwitch) {
  (void)number;  // a terminal not yet placed shows the default text of its rail
  if (type <= 1) {
    Dot(mode, column, row, type < 0 ? 0 : type, true);
    return;
  }
  const int32_t symbol = TerminalTypeSymbol(TerminalTypeEntry(type));
  Dot(mode, column, row, symbol < 2 ? 2 : symbol, true);
  const LogicalPageDisplay& display = LogicalPage().display;
  if (!display.terminalNumbers || !display.placeNumbering) return;
  const int32_t placement = (flags & 16) ? 3 : (flags & 8) ? 1 : (flags & 4) ? 2 : 0;
  const bool turned = (flags & 2) != 0;
  if (numberSwitch) TerminalTextPlace(mode, column, row, placement, turned, kNumberAlong, "?");
  if (flags & 1) {
    char rail[24];
    RailNameText(column, row, rail, sizeof rail);
    TerminalTextPlace(mode, column, row, placement, turned, kRailAlong, rail);
  }
}

void LogicalCellDrawPair(int32_t mode, int32_t column, int32_t row) {
  LogicalCellDraw(mode, column, row, 1);
  int32_t pc, pr;
  if (LogicalCellPartner(column, row, &pc, &pr)) LogicalCellDraw(mode, pc, pr, 1);
}

namespace {

void ElementCellDraw(int32_t mode, int32_t column, int32_t row, LogicalCellDrawProc drawer) {
  if (!(LogicalWord(1, column, row) & (1 << 17))) return;
  const int32_t kind = LogicalCellKind(column, row);
  int32_t number = LogicalCellElementNumber(column, row);
  if (kind == 0 && drawer) {
    const int32_t rotation = IsLogicalCellTurned(column, row) | (IsLogicalCellReversed(column, row) << 1);
    LogicalCellDrawRecord cell;
    cell.mode = mode;
    cell.element = &number;
    cell.angle = -90.0 * rotation;
    cell.column = column;
    cell.row = row;
    cell.option = rotation;
    if (drawer(&cell)) return;
  }
  if (kind == kKindCableMark1 || kind == kKindCableMark2) CableMark(mode, column, row);
  else if (kind == kKindPageConnector) PageConnector(mode, column, row);
  else if (kind == 0 && number == 0) BoxOutline(mode, column, row);
  else if (kind <= 248) SymbolPart(mode, column, row, kind, number);
}

}  // namespace

void LogicalElementCellDraw(int32_t mode, int32_t rowStart, int32_t column, int32_t row) {
  (void)rowStart;
  ElementCellDraw(mode, column, row, nullptr);
}

void LogicalCellRedraw(int32_t mode, int32_t column, int32_t row) {
  if (column > 79 || row > 49) return;
  DrawingDataAdress(0);
  LogicalElementCellDraw(mode, row * kLogicalColumns, column, row);
  DrawingDataAdress(1);
}

void LogicalCellDrawCrossReference(int32_t mode, int32_t column, int32_t row, int32_t kind, int32_t direction) {
  if (column < 0 || row < 0 || column > 79 || row > 49) return;
  CrossReferenceDraw(mode, column, row, kind == 2 ? 2 : 0, direction == 1);
}

void LogicalCellDrawFieldName(int32_t mode, int32_t column, int32_t row) {
  if (column < 0 || row < 0 || column > 79 || row > 49) return;
  FieldNameMark(mode, column, row);
}

void LogicalCellDrawCableCore(int32_t mode, int32_t column, int32_t row) {
  if (column < 0 || row < 0 || column > 79 || row > 49) return;
  const int32_t kind = LogicalCellKind(column, row);
  if (kind == kKindCableMark1 || kind == kKindCableMark2) CableMark(mode, column, row);
}

void LogicalCellDrawPageConnector(int32_t mode, int32_t column, int32_t row) {
  if (column < 0 || row < 0 || column > 79 || row > 49) return;
  if (LogicalCellKind(column, row) == kKindPageConnector) PageConnector(mode, column, row);
}

void LogicalPageDrawMarkedCells(int32_t mode) { LogicalPageDrawMarkedCellsWith(mode, nullptr); }

void LogicalPageDrawMarkedCellsWith(int32_t mode, LogicalCellDrawProc drawer) {
  if (!LogicalPageReady()) return;
  for (int32_t row = 0; row < kLogicalRows; ++row)
    for (int32_t column = 0; column < kLogicalColumns; ++column)
      if (IsLogicalCellElement(column, row)) ElementCellDraw(mode, column, row, drawer);
}

void LogicalPageDrawFieldNames(int32_t mode, int32_t reload) {
  if (!LogicalPageReady()) return;
  LogicalPageState& page = LogicalPage();
  if (reload) {
    int32_t rail = 0;
    page.pagePlace = LogicalCellPlaceNumber(0, 0, nullptr, &rail);
    page.pageRail = rail;
    page.pageFieldIndex = LogicalCellPlaceField(0, 0) - 1;
  }
  for (int32_t row = 0; row < kLogicalRows; ++row)
    for (int32_t column = 0; column < kLogicalColumns; ++column)
      if (IsLogicalCellElement(column, row)) FieldNameMark(mode, column, row);
  FrameRuns(mode, false);
  FrameRuns(mode, true);
}

namespace {

// In difference mode with both difference bits the whole logical page takes the
// difference colour; the colours are given back afterwards.
struct DifferenceColours {
  uint32_t saved[32];
  BaseState* base = nullptr;
  bool restore = false;
  DifferenceColours() {
    ApplDllVezMu* host = ModuleHost();
    Ell* ell = ModuleEll();
    if (!host || !ell || !ell->DifferenceBlock || !ModuleBaseState() || !IsDiffrent(4)) return;
    if ((host->ModuleOptionBits & 0x30) != 0x30) return;
    base = ModuleBaseState();
    std::memcpy(saved, base->ColorsInUse, sizeof saved);
    int32_t colour = 0;
    std::memcpy(&colour, ell->DifferenceBlock + kDifferenceColour, sizeof colour);
    for (size_t i = 0; i < std::size(base->ColorsInUse); ++i) base->ColorsInUse[i] = static_cast<uint32_t>(colour);
    restore = (host->ModuleOptionBits & 0x18) != 0;
  }
  ~DifferenceColours() {
    if (base && restore) std::memcpy(base->ColorsInUse, saved, sizeof saved);
  }
};

}  // namespace

void LogicalPageRedrawWith(void (*install)(), int8_t markTarget, void (*afterFieldNames)()) {
  if (!LogicalPageReady()) return;
  if (install) install();
  SetBaseCheckMouseSkip(1);
  const DifferenceColours difference;
  if (LogicalPage().display.markerGrid) {
    for (int32_t column = 2; column < kLogicalColumns; column += 5)
      for (int32_t row = 2; row < kLogicalRows; row += 5) {
        double position[2];
        CellPoint(column, row, &position[0], &position[1]);
        const double angle = 0;
        SetSymbol(nullptr, position, &angle);
        DrawScreenCrossMarker(markTarget);
      }
  }
  if (CheckMouseState()) return;
  LogicalPageDrawFieldNames(0, 1);
  if (CheckMouseState()) return;
  if (afterFieldNames) {
    afterFieldNames();
    if (CheckMouseState()) return;
  }
  LogicalPageDraw(0);
  if (CheckMouseState()) return;
  LogicalPageDrawMarkedCells(0);
}

void LogicalPageRedrawScreen() { LogicalPageRedrawWith(LogicalOutputScreenInstall, 1); }

}  // namespace logical

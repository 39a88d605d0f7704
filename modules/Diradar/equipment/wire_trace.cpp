// Wire tracing over the logical page.
#include "wire_trace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/analysis_state.h"
#include "cp1250.h"
#include "frame/frame_utils.h"
#include "link_end.h"
#include "logical/logical_page.h"
#include "plans/error_log.h"
#include "raster/wires/raster_point_labels.h"
#include "raster/connections/page_wire.h"
#include "raster/wires/raster_trace.h"
#include "stores/designations.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/project_records.h"
#include "stores/apparatus.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kMessageSymbolPart = 669;
constexpr int32_t kMessageOpenEnd = 670;
constexpr int32_t kMessageJunction = 671;
constexpr int32_t kMessageUnresolvedConnector = 615;
constexpr int32_t kMessageNoSymbol = 618;
constexpr int32_t kMessageNoOrigin = 619;
constexpr int32_t kCableCorePart = 252;
constexpr int32_t kMessageNoSymbolPoint = 616;
constexpr int32_t kMessageNoBoxPoint = 617;
constexpr double kPointTolerance = 1.6666666666666667;
constexpr int32_t kBoxWidthMark = 32000;
constexpr int32_t kBoxMinimumHeight = 15;
constexpr int32_t kGridStep = 5;
constexpr uint32_t kFieldConnectorBit = 0x20000000u;
constexpr uint32_t kOriginBit = 0x20000u;

uint32_t Links(int32_t column, int32_t row) { return static_cast<uint32_t>(logical::LogicalWord(2, column, row)); }
uint32_t Content(int32_t column, int32_t row) { return static_cast<uint32_t>(logical::LogicalWord(3, column, row)); }

bool BusWire(int32_t column, int32_t row, bool vertical) {
  const uint32_t w = Links(column, row);
  return (w & raster::kLinkBusWire) && ((w & raster::kLinkBusWireVertical) != 0) == vertical;
}
int32_t PotentialIndex(int32_t column, int32_t row) { return static_cast<int32_t>((Links(column, row) >> 8) & 0xFF) - 1; }

bool LeavesGrid(int32_t column, int32_t row, int32_t direction) {
  const bool down = row > 48, up = row == 0, right = column >= 79, left = column == 0;
  switch (direction) {
    case 1: return down;
    case -1: return up;
    case 2: return right;
    case -2: return left;
    case 4: return down || right;
    case -4: return up || left;
    case 8: return up || right;
    case -8: return down || left;
    default: return true;
  }
}

void BusWireFound(WireTraceResult& r, int32_t column, int32_t row) {
  r.kind = kTraceBusWire;
  r.first = PotentialIndex(column, row);
  r.kindColumn = column;
  r.kindRow = row;
}

int32_t Stop(int32_t message, int32_t page, int32_t column, int32_t row) {
  ErrorListAddMessage(message, page, column, row);
  return kTraceError;
}

int32_t Deliver(const WireTraceResult& r, int32_t* first, int32_t* second, char* name17, char* point9,
                int32_t* fourth) {
  if (first) *first = r.first;
  if (second) *second = r.second;
  if (fourth) *fourth = r.fourth;
  if (name17) std::memcpy(name17, r.name, sizeof r.name);
  if (point9) std::memcpy(point9, r.point, sizeof r.point);
  return r.kind;
}

}  // namespace

WireTraceResult& CurrentWireTrace() {
  static WireTraceResult trace;
  return trace;
}

FollowedConnector& LastFollowedConnector() {
  static FollowedConnector connector;
  return connector;
}

bool CellLinksToward(int32_t column, int32_t row, int32_t direction) {
  switch (direction) {
    case 1: return Links(column, row) & 1u;
    case 2: return Links(column, row) & 2u;
    case 4: return Links(column, row) & 4u;
    case 8: return Links(column, row) & 8u;
    case -1: return Links(column, row - 1) & 1u;
    case -2: return Links(column - 1, row) & 2u;
    case -4: return Links(column - 1, row - 1) & 4u;
    case -8: return Links(column - 1, row + 1) & 8u;
    default: return false;
  }
}

int32_t TraceWireFromCell(int32_t column, int32_t row, int32_t direction, int32_t* first, int32_t* second,
                          char* name17, char* point9, int32_t page, int32_t* fourth, int32_t followConnectors) {
  WireTraceResult& r = CurrentWireTrace();
  r = WireTraceResult{};
  if (LeavesGrid(column, row, direction) || !CellLinksToward(column, row, direction))
    return Deliver(r, first, second, name17, point9, fourth);
  int32_t c = column, w = row, d = direction;
  for (bool firstStep = true;; firstStep = false) {
    raster::RasterStep(&c, &w, d);
    if (c == column && w == row) {
      r = WireTraceResult{};
      return Deliver(r, first, second, name17, point9, fourth);
    }
    r.stopColumn = c;
    r.stopRow = w;
    const int32_t on = raster::RasterLinkGoesOn(c, w, d);
    if (on == raster::kTraceConnectionPoint) {
      if (firstStep && (d == 2 || d == -2) && BusWire(c, w, false)) BusWireFound(r, c, w);
      break;
    }
    if (on == raster::kTraceTurn && firstStep && r.kind == kTraceNothing) {
      if ((d == -2 && BusWire(c, w, false)) || (d == -1 && BusWire(c, w, true))) BusWireFound(r, c, w);
      else if (d == 2 && BusWire(c - 1, w, false)) BusWireFound(r, c - 1, w);
      else if (d == 1 && BusWire(c, w - 1, true)) BusWireFound(r, c, w - 1);
    }
    if (on == raster::kTraceSymbol || on == raster::kTraceTurn) {
      const int32_t next = raster::RasterNextLink(c, w, d);
      if (next == raster::kTraceJunction || next == raster::kTraceTurn) {
        if (r.kind != kTraceNothing) return Deliver(r, first, second, name17, point9, fourth);
        r.kind = Stop(next == raster::kTraceJunction ? kMessageJunction : kMessageOpenEnd, page, c, w);
        return Deliver(r, first, second, name17, point9, fourth);
      }
      if (next == raster::kTraceSymbol) {
        r.kind = Stop(kMessageSymbolPart, page, c, w);
        return Deliver(r, first, second, name17, point9, fourth);
      }
      if (next == raster::kTraceConnectionPoint) break;
      d = next;
      continue;
    }
    if (on == raster::kTraceJunction) {
      if (r.kind == kTraceCableCore) break;
      if (!followConnectors) {
        r.kind = kTraceConnectorUnresolved;
        return Deliver(r, first, second, name17, point9, fourth);
      }
      const int32_t expected = r.kind == kTraceBusWire ? r.first : -1;
      return ReadPageWireConnections(c, w, first, second, name17, point9, page, fourth, expected);
    }
    // The wire runs on straight.
    if ((logical::LogicalWord(1, c, w) & 1) && logical::CellContentPart(Content(c, w)) == kCableCorePart) {
      r.kind = kTraceCableCore;
      r.kindColumn = c;
      r.kindRow = w;
    } else if (r.kind == kTraceNothing && PotentialIndex(c, w) >= 0 &&
               (((d == 1 || d == -1) && BusWire(c, w, true)) || ((d == 2 || d == -2) && BusWire(c, w, false)))) {
      BusWireFound(r, c, w);
    }
    d = on;
  }
  ClassifyLinkEnd(r.kind, r.stopColumn, r.stopRow, r.kindColumn, r.kindRow, page, r);
  return Deliver(r, first, second, name17, point9, fourth);
}

namespace {

constexpr int32_t kMessageOtherFieldRecord = 653;
constexpr int32_t kMessageOtherFieldBack = 652;
constexpr int32_t kMessagePotentialDiffers = 680;
constexpr int32_t kMessageFieldPotentialDiffers = 681;
constexpr int32_t kMessageNoBackReference = 694;
constexpr int32_t kTraceFollowed = 9;

std::string Reference(int32_t page, int32_t column, int32_t row) {
  char text[64] = {};
  PageGridRefFormat(page, column, row, text);
  return text;
}

std::string BusWireName(int32_t index) {
  if (index < 0 || index >= kBusWires) return "";
  const char* name = FieldRecords().busWires.name[index];
  return std::string(name, strnlen(name, sizeof FieldRecords().busWires.name[index]));
}

// The potential a record carries: a bus wire's index, -1 none.
int32_t RecordIndex(const PageWireRecord& record) { return record.State == kTraceBusWire ? record.ValueA : -1; }

std::string FieldName(int32_t field) {
  if (field < 1 || field > 254) return "";
  const char* name = ProjectFieldNames().designation[field - 1];
  return std::string(name, strnlen(name, 17));
}

// The record of the connector end at (page, column, row) in the field's page connection
// file: 1 found, 0 not in the file, -1 the file cannot be opened or is of no known kind.
int FindConnectionRecord(int32_t field, int32_t page, int32_t column, int32_t row, PageWireRecord& out) {
  raster::PageWireFile file;
  if (raster::PageWireFileOpen(field, false, file) != 0) return -1;
  PageWireRecord record;
  int found = 0;
  while (!found && raster::PageWireRecordNext(file, record)) {
    if (record.Page > 512 || record.Column > 80 || record.Row > 49) continue;
    if (record.Page == page && record.Column == column && record.Row == row) {
      out = record;
      found = 1;
    }
  }
  raster::PageWireFileClose(file);
  return found;
}

bool PointsBack(const PageWireRecord& record, int32_t page, int32_t column, int32_t row) {
  return record.PartnerPage == page && record.PartnerColumn == column && record.PartnerRow == row;
}

void TakeRecord(WireTraceResult& r, const PageWireRecord& record) {
  r.kind = record.State;
  r.first = record.ValueA;
  r.second = record.ValueB;
  r.third = record.TerminalIndex;
  r.fourth = record.PlaceByte;
  r.device = record.DeviceNumber;
  r.symbol = record.SymbolIndex;
  r.terminal = record.TerminalIndex;
  r.targetPlace = record.PlaceNumber;
  r.targetRail = record.RailNumber;
  std::memcpy(r.name, record.Element.NameA, sizeof r.name);
  r.name[sizeof r.name - 1] = 0;
  std::memcpy(r.point, record.Element.NameB, sizeof r.point);
  if (record.State == kTraceCableCore) {
    r.targetField = record.PlaceByte;
    r.fourth = 0;
  } else if (record.State == kTraceFollowed && record.PlaceByte != 0) {
    r.targetField = record.PlaceByte;
  }
}

void Log(const std::string& line) { HibaNaplo(kErrorContinuation, line.c_str()); }

int32_t Unresolved(WireTraceResult& r, int32_t page, int32_t column, int32_t row) {
  r.first = r.second = r.fourth = 0;
  std::snprintf(r.name, sizeof r.name, "%s", "Lapot el.:.....");
  std::snprintf(r.point, sizeof r.point, "%s", "?/?");
  ErrorListAddMessage(kMessageUnresolvedConnector, page, column, row);
  return r.kind = kTraceConnectorUnresolved;
}

}  // namespace

int32_t ReadPageWireConnections(int32_t column, int32_t row, int32_t* first, int32_t* second, char* name17,
                                char* point9, int32_t page, int32_t* fourth, int32_t expectedIndex) {
  WireTraceResult& r = CurrentWireTrace();
  const uint32_t reference = static_cast<uint32_t>(logical::LogicalWord(4, column, row));
  const uint32_t links = Links(column, row);
  const int32_t field = static_cast<int32_t>((reference & 0x7F) | ((links >> 31) << 7));
  const int32_t targetPage = static_cast<int32_t>((reference >> 7) & 0x1FF);
  const int32_t targetColumn = static_cast<int32_t>((reference >> 16) & 0xFF);
  const int32_t targetRow = static_cast<int32_t>((reference >> 24) & 0xFF);
  const bool targetSet = (reference & 0xFFFFFF80u) != 0 || field != 0;
  r.first = r.second = 0;
  r.fourth = 0;
  r.targetPlace = r.targetRail = 0;
  if (!targetSet) {
    Unresolved(r, page, column, row);
    return Deliver(r, first, second, name17, point9, fourth);
  }
  if (links & kFieldConnectorBit) {
    char label1[64] = {}, label2[64] = {};
    raster::RasterPointLabels(column, row, label1, label2, 0, 0, 0, 0, 0);
    if (label1[0]) std::snprintf(r.name, sizeof r.name, "%s", label1);
    else std::snprintf(r.name, sizeof r.name, "%s", cp1250::FromUtf8("Mezőt el.:.....").c_str());
    if (label2[0]) std::snprintf(r.point, sizeof r.point, "%s", label2);
    else std::snprintf(r.point, sizeof r.point, "%i.", field);
    r.kind = kTraceFieldConnector;
    return Deliver(r, first, second, name17, point9, fourth);
  }
  const int32_t analysed = FieldUnit().currentField;
  FollowedConnector followed{page, column, row, field, targetPage, targetColumn, targetRow, 0, 0};
  PageWireRecord record{};
  char line[160];
  if (field == 0 || field == analysed) {
    if (FindConnectionRecord(analysed, targetPage, targetColumn, targetRow, record) != 1) {
      Unresolved(r, page, column, row);
      return Deliver(r, first, second, name17, point9, fourth);
    }
    const int32_t index = RecordIndex(record);
    if (index != expectedIndex && (index >= 0 || expectedIndex >= 0)) {
      ErrorListAddMessage(kMessagePotentialDiffers, page, column, row);
      char mismatch[160];
      std::snprintf(mismatch, sizeof mismatch, "[%s] ---> (%s) [%s]", BusWireName(expectedIndex).c_str(),
                    Reference(targetPage, targetColumn, targetRow).c_str(), BusWireName(index).c_str());
      Log(mismatch);
    }
    if (!PointsBack(record, page, column, row)) {
      ErrorListAddMessage(kMessageNoBackReference, page, column, row);
      const std::string back = record.PartnerPage > 0
                                   ? Reference(record.PartnerPage, record.PartnerColumn, record.PartnerRow)
                                   : cp1250::FromUtf8("- (?/?) Lapot/mezőt elhagyó!!!.......");
      std::snprintf(line, sizeof line, "%s %s", AnalysisText(454, "Lapcsatlakozó").c_str(),
                    Reference(page, column, row).c_str());
      Log(line);
      std::snprintf(line, sizeof line, "%s %s", AnalysisText(455, "Visszamutat").c_str(), back.c_str());
      Log(line);
    }
    TakeRecord(r, record);
    followed.targetPlace = r.targetPlace;
    followed.targetRail = r.targetRail;
    LastFollowedConnector() = followed;
    return Deliver(r, first, second, name17, point9, fourth);
  }
  const int found = FindConnectionRecord(field, targetPage, targetColumn, targetRow, record);
  if (found < 0) {
    ErrorListAddMessage(kMessageOtherFieldRecord, page, column, row);
    std::snprintf(line, sizeof line, "%s: %3i:=%s", cp1250::FromUtf8("Csatlakozó mező.......").c_str(), field,
                  FieldName(field).c_str());
    Log(line);
  } else if (found == 0) {
    ErrorListAddMessage(kMessageOtherFieldRecord, page, column, row);
    std::snprintf(line, sizeof line, "%s: %3i:=%s: %s", cp1250::FromUtf8("Mezőkapcsolat: Mező.......").c_str(), field,
                  FieldName(field).c_str(), Reference(targetPage, targetColumn, targetRow).c_str());
    Log(line);
  } else {
    if (!PointsBack(record, page, column, row) || record.PartnerField != analysed) {
      ErrorListAddMessage(kMessageOtherFieldBack, page, column, row);
      std::snprintf(line, sizeof line, "%s: %3i:=%s: %s", cp1250::FromUtf8("Mezőkapcsolat: Mező.......").c_str(),
                    analysed, FieldName(analysed).c_str(), Reference(page, column, row).c_str());
      Log(line);
      std::snprintf(line, sizeof line, "%s: %3i:=%s: %s", cp1250::FromUtf8("Ahová mutat  : Mező........").c_str(),
                    record.PartnerField, FieldName(record.PartnerField).c_str(),
                    Reference(record.PartnerPage, record.PartnerColumn, record.PartnerRow).c_str());
      Log(line);
    }
    if (record.State == kTraceCableCore) {
      TakeRecord(r, record);
      followed.targetPlace = r.targetPlace;
      followed.targetRail = r.targetRail;
      LastFollowedConnector() = followed;
      return Deliver(r, first, second, name17, point9, fourth);
    }
    const int32_t index = RecordIndex(record);
    if ((index >= 0 || expectedIndex >= 0) && BusWireName(index) != BusWireName(expectedIndex)) {
      ErrorListAddMessage(kMessageFieldPotentialDiffers, page, column, row);
      std::snprintf(line, sizeof line, "[%s] ---> =%s:(%s) [%s]", BusWireName(expectedIndex).c_str(),
                    FieldName(field).c_str(), Reference(targetPage, targetColumn, targetRow).c_str(),
                    BusWireName(index).c_str());
      Log(line);
    }
    followed.targetPlace = record.PlaceNumber;
    followed.targetRail = record.RailNumber;
  }
  LastFollowedConnector() = followed;
  r.kind = kTraceFollowed;
  r.first = targetPage;
  r.second = targetColumn;
  r.third = targetRow;
  r.fourth = 0;
  r.targetField = field;
  std::memset(r.name, 0, sizeof r.name);
  std::memset(r.point, 0, sizeof r.point);
  const int16_t traced[3] = {static_cast<int16_t>(page), static_cast<int16_t>(column), static_cast<int16_t>(row)};
  std::memcpy(r.name, traced, sizeof traced);
  return Deliver(r, first, second, name17, point9, fourth);
}

int32_t FindSymbolOriginCell(int32_t* column, int32_t* row, int32_t* originColumn, int32_t* originRow,
                             int32_t* apparatus, int32_t* part, int32_t page, int32_t* isDevice, int32_t* isBox) {
  int32_t c = *column, w = *row;
  if (!(logical::LogicalWord(1, c, w) & 1)) return Stop(kMessageNoSymbol, page, c, w), 1;
  const uint32_t content = Content(c, w);
  const int32_t element = logical::CellContentElement(content), code = logical::CellContentPart(content);
  const bool box = (content & raster::kContentBox) != 0;
  auto same = [&](int32_t x, int32_t y) {
    if (!logical::LogicalCellInside(x, y) || !(logical::LogicalWord(1, x, y) & 1)) return false;
    const uint32_t other = Content(x, y);
    return logical::CellContentElement(other) == element && logical::CellContentPart(other) == code &&
           ((other & raster::kContentBox) != 0) == box;
  };
  while (same(c, w + 1)) ++w;
  while (same(c - 1, w)) --c;
  int32_t step = 1;
  for (int guard = 0; guard < logical::kLogicalColumns * logical::kLogicalRows; ++guard) {
    if (static_cast<uint32_t>(logical::LogicalWord(1, c, w)) & kOriginBit) {
      *originColumn = c;
      *originRow = w;
      if (apparatus) *apparatus = element;
      if (part) *part = code;
      if (isDevice) *isDevice = 1;
      if (isBox) *isBox = box ? 1 : 0;
      return 0;
    }
    if (same(c + step, w)) {
      c += step;
      continue;
    }
    if (!same(c, w - 1)) break;
    --w;
    step = -step;
  }
  return Stop(kMessageNoOrigin, page, c, w), 1;
}

int32_t FindSymbolPointIndex(int32_t part, int32_t column, int32_t row, int32_t originColumn, int32_t originRow,
                             int32_t page) {
  const ApparatusStore& s = Apparatus();
  if (part >= 1 && part <= kApparatusSymbols) {
    double x = 0, y = 0, ox = 0, oy = 0;
    GridCellToPoint(column, row, &x, &y);
    GridCellToPoint(originColumn, originRow, &ox, &oy);
    const ApparatusSymbolRecord& symbol = s.symbols.symbol[part - 1];
    const int points = std::min<int>(std::max<int>(symbol.terminalTextCount, 0), 16);
    for (int p = 0; p < points; ++p) {
      const float px = symbol.terminalText[p].pointX, py = symbol.terminalText[p].pointY;
      if (std::fabs(x - ox - px) <= kPointTolerance && std::fabs(y - oy - py) <= kPointTolerance) return p;
    }
  }
  ErrorListAddMessage(kMessageNoSymbolPoint, page, column, row);
  return -1;
}

int32_t FindBoxPointIndex(int32_t boxPart, int32_t column, int32_t row, int32_t originColumn, int32_t originRow,
                          int32_t page) {
  const ApparatusStore& s = Apparatus();
  if (boxPart >= 1 && boxPart <= kApparatusSymbols) {
    const TerminalPlacementRecord& box = s.terminals.placement[boxPart - 1];
    const int32_t width = box.width;
    const int32_t height = std::max<int32_t>(box.height, kBoxMinimumHeight);
    const bool edge = column == originColumn || column == originColumn + width / kGridStep;
    const int32_t wantX = (column - originColumn) * kGridStep;
    const int32_t wantY = edge ? (originRow - row) * kGridStep : (row < originRow ? height : 0);
    const int points = std::min<int>(std::max<int>(s.record.terminalCount, 0), kApparatusTerminals);
    for (int q = 0; q < points; ++q) {
      const TerminalPointRecord& point = s.terminals.point[q];
      if (point.placement != boxPart) continue;
      int32_t x = point.x == -1 ? 0 : point.x;
      if (x == kBoxWidthMark) x = width;
      if (x == wantX && point.y == wantY) return q;
    }
  }
  ErrorListAddMessage(kMessageNoBoxPoint, page, column, row);
  return -1;
}

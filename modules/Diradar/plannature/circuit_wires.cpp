// The wire records of a circuit diagram page (plan analysis control): the raster traced
// cell by cell, the drawn wires, bridges and rails, and the links over page connections.
#include "circuit_wires.h"

#include <cmath>
#include <cstdlib>

#include "equipment/wire_trace.h"
#include "frame/frame_utils.h"
#include "frame/worker.h"
#include "grafik_record.h"
#include "logical/logical_page.h"
#include "record_api.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"
#include "raster/wires/raster_trace.h"
#include "work_area.h"

using namespace modulekit;

namespace {

constexpr int32_t kDirections[] = {1, 2, 4, 8, -1, -2, -4, -8};

struct Cell {
  uint32_t first, second, third, fourth;
  bool Element() const { return (first & 1) != 0; }
  bool Junction() const { return (first & (1u << 16)) != 0; }
  int32_t Code() const { return static_cast<int32_t>((third >> 1) & 0xFF); }
};

Cell CellAt(int32_t column, int32_t row) {
  return {static_cast<uint32_t>(logical::LogicalWord(1, column, row)), static_cast<uint32_t>(logical::LogicalWord(2, column, row)),
          static_cast<uint32_t>(logical::LogicalWord(3, column, row)), static_cast<uint32_t>(logical::LogicalWord(4, column, row))};
}

bool IsDirection(int32_t d) {
  for (int32_t k : kDirections)
    if (k == d) return true;
  return false;
}

int32_t LinkBit(int32_t d) {
  switch (std::abs(d)) {
    case 1: return 1;
    case 2: return 2;
    case 4: return 4;
    default: return 8;
  }
}

// A direction is tried inside the raster only, and only along a link the cells hold: a
// link in a negative direction is stored in the neighbour it starts from.
bool LinkInDirection(int32_t column, int32_t row, int32_t d) {
  const bool down = d == 1 || d == 4 || d == -8, up = d == -1 || d == -4 || d == 8;
  const bool right = d == 2 || d == 4 || d == 8, left = d == -2 || d == -4 || d == -8;
  if ((down && row > logical::kLogicalRows - 2) || (up && row < 1) || (right && column > logical::kLogicalColumns - 2) ||
      (left && column < 1))
    return false;
  int32_t c = column, r = row;
  if (d < 0) raster::RasterStep(&c, &r, d);
  return (logical::LogicalWord(2, c, r) & LinkBit(d)) != 0;
}

GeoPoint CellPoint(int32_t column, int32_t row) {
  GeoPoint p;
  GridCellToPoint(column, row, &p.x, &p.y);
  return p;
}

int16_t CurrentField() { return static_cast<int16_t>(FieldUnit().currentField); }
int32_t CurrentPage() { return CurrentFieldState().pageNumber; }

bool TerminalPointCell(const Cell& cell) {
  if (!cell.Element() || cell.Junction()) return false;
  if (cell.Code() != logical::kKindCableMark1 && cell.Code() != logical::kKindCableMark2) return false;
  const int32_t fourth = static_cast<int32_t>(cell.fourth);
  return logical::LogicalCellCableIndex(&fourth) > 0;
}

// The bus wire bits of a cell's second word that break a trace: bit 4 with or without
// bit 7.
bool Bit4Only(const Cell& cell) { return (cell.second & 16) && !(cell.second & 128); }
bool Bit4And7(const Cell& cell) { return (cell.second & 16) && (cell.second & 128); }

bool Interrupted(int32_t d, const Cell& entered, const Cell& left) {
  return (d == -2 && Bit4Only(entered)) || (d == 2 && Bit4Only(left)) || (d == -1 && Bit4And7(entered)) ||
         (d == 1 && Bit4And7(left));
}

void PlacesOfEnds(CircuitWire& wire) {
  int32_t frame = 0, rail = 0;
  wire.a.cellPlace = logical::LogicalCellPlaceNumber(wire.a.column, wire.a.row, &frame, &rail);
  wire.b.cellPlace = logical::LogicalCellPlaceNumber(wire.b.column, wire.b.row, &frame, &rail);
}

bool StartsAt(const WireList& list, int32_t column, int32_t row) {
  for (const CircuitWire& w : list)
    if (w.a.column == column && w.a.row == row) return true;
  return false;
}

void TraceOne(WireList& list, int32_t startColumn, int32_t startRow, int32_t d) {
  CircuitWire wire;
  wire.points.push_back(CellPoint(startColumn, startRow));
  int32_t column = startColumn, row = startRow;
  // A raster has fewer links than this; a damaged one must not hold the trace for ever.
  for (int steps = 0; steps < 2 * logical::kLogicalCells; ++steps) {
    const int32_t fromColumn = column, fromRow = row;
    raster::RasterStep(&column, &row, d);
    if (!logical::LogicalCellInside(column, row)) return;
    const Cell entered = CellAt(column, row);
    if (TerminalPointCell(entered)) {
      const GeoPoint from = CellPoint(fromColumn, fromRow), to = CellPoint(column, row);
      wire.points.push_back({(from.x + to.x) / 2, (from.y + to.y) / 2});
      if (ClassifyWireEnd(startColumn, startRow, wire.a, 0) != 0) return;
      ClassifyWireEnd(column, row, wire.b, 0);
      PlacesOfEnds(wire);
      list.push_back(std::move(wire));
      return;
    }
    if (Interrupted(d, entered, CellAt(fromColumn, fromRow))) return;
    if (column == startColumn && row == startRow) break;
    int32_t next = raster::RasterLinkGoesOn(column, row, d);
    if (next == 100 || next == 300) break;
    if (next == 400 || next == 500) next = raster::RasterNextLink(column, row, d);
    if (!IsDirection(next)) break;
    if (next != d) wire.points.push_back(CellPoint(column, row));
    d = next;
  }
  // Traced from its other end before: the wire is recorded once.
  if (StartsAt(list, column, row)) return;
  wire.points.push_back(CellPoint(column, row));
  if (ClassifyWireEnd(startColumn, startRow, wire.a, 0) != 0) return;
  if (ClassifyWireEnd(column, row, wire.b, 0) != 0) return;
  PlacesOfEnds(wire);
  list.push_back(std::move(wire));
}

bool PageConnectionCell(const Cell& cell) {
  return cell.Element() && !cell.Junction() && cell.Code() == logical::kKindPageConnector;
}

template <class Take>
void ForEachCell(Take take) {
  for (int32_t row = 0; row < logical::kLogicalRows; ++row)
    for (int32_t column = 0; column < logical::kLogicalColumns; ++column) take(column, row, CellAt(column, row));
}

// The point of a device symbol or box that the cell shows, counted as the device's record
// counts them: a symbol point within its part (group = the part's index), a box point
// among the device's terminal definitions (group -1). 0 when the point is known.
int32_t DevicePointOfCell(int32_t column, int32_t row, int32_t code, WireEnd& end) {
  int32_t c = column, r = row, originColumn = 0, originRow = 0, apparatus = 0, part = 0, device = 0, box = 0;
  const int32_t page = CurrentPage();
  if (FindSymbolOriginCell(&c, &r, &originColumn, &originRow, &apparatus, &part, page, &device, &box) != 0) return 1;
  if (end.device < 1 || ApparatusRecordRead(FieldUnit().unit, end.device, 1, 1) < 0) return 1;
  const int32_t point = box ? FindBoxPointIndex(part, column, row, originColumn, originRow, page)
                            : FindSymbolPointIndex(part, column, row, originColumn, originRow, page);
  if (point < 0) return 1;
  end.group = static_cast<int16_t>(box ? -1 : code - 1);
  end.point = static_cast<int16_t>(point);
  return 0;
}

// A page connection into another field goes on there: when that field's page connection
// file says it reaches a cable core, the end carries the core's numbers as a terminal point
// does. A connection the file cannot resolve makes the end unusable.
int32_t OtherFieldCore(int32_t column, int32_t row, WireEnd& end) {
  int32_t first = 0, second = 0, fourth = 0;
  char name[17] = {}, point[9] = {};
  const int32_t kind = ReadPageWireConnections(column, row, &first, &second, name, point, CurrentPage(), &fourth, -1);
  if (kind == kTraceConnectorUnresolved || kind == kTraceError || kind < 0) return 1;
  if (kind != kTraceCableCore) return 0;
  end.field = end.targetField;
  end.cableField = static_cast<int16_t>(CurrentWireTrace().targetField);
  end.cable = static_cast<int16_t>(second);
  end.core = static_cast<int16_t>(static_cast<uint8_t>(point[1]));
  return 0;
}

}  // namespace

void TraceWiresFromCell(WireList& list, int32_t column, int32_t row) {
  for (int32_t d : kDirections) {
    if (!WorkerKeepRunning()) return;
    if (LinkInDirection(column, row, d)) TraceOne(list, column, row, d);
  }
}

void CollectCellWires(WireList& list) {
  ForEachCell([&](int32_t c, int32_t r, const Cell& cell) {
    if (cell.Junction()) TraceWiresFromCell(list, c, r);
  });
  CollectPageConnectionWires(list);
}

void CollectPageConnectionWires(WireList& list) {
  ForEachCell([&](int32_t c, int32_t r, const Cell& cell) {
    if (PageConnectionCell(cell)) TraceWiresFromCell(list, c, r);
  });
}

int32_t ClassifyWireEnd(int32_t column, int32_t row, WireEnd& end, int32_t) {
  const Cell cell = CellAt(column, row);
  const int32_t code = cell.Code();
  const int32_t third = static_cast<int32_t>(cell.third);
  end.column = column;
  end.row = row;
  end.kind = kWireEndUnusable;
  int32_t frame = 0, rail = 0;
  if (cell.Element() && !cell.Junction()) {
    if (code == logical::kKindCableMark1 || code == logical::kKindCableMark2) {
      const int32_t fourth = static_cast<int32_t>(cell.fourth);
      end.kind = kWireEndTerminalPoint;
      end.field = code == logical::kKindCableMark1 ? static_cast<int16_t>((third >> 9) & 0xFFF) : CurrentField();
      end.cableField = static_cast<int16_t>(logical::LogicalCellReferenceField(column, row));
      end.cable = static_cast<int16_t>(logical::LogicalCellCableIndex(&fourth));
      end.core = static_cast<int16_t>(logical::LogicalCellCoreNumber(column, row));
      return 0;
    }
    if (code == logical::kKindPageConnector) {
      end.kind = kWireEndPageConnection;
      end.targetField = static_cast<int16_t>((cell.fourth & 0x7F) + (static_cast<int32_t>(cell.second) < 0 ? 128 : 0));
      end.targetPage = static_cast<int16_t>((cell.fourth >> 7) & 0x1FF);
      end.targetColumn = static_cast<int16_t>((cell.fourth >> 16) & 0xFF);
      end.targetRow = static_cast<int16_t>((cell.fourth >> 24) & 0xFF);
      end.pageConnection = static_cast<int16_t>((cell.third >> 9) & 0xFFF);
      end.partnerConnection = static_cast<int16_t>((cell.second >> 17) & 0xFFF);
      return end.targetField != 0 && end.targetField != CurrentField() ? OtherFieldCore(column, row, end) : 0;
    }
    return 1;
  }
  if (!cell.Element() && cell.Junction()) {
    const int32_t symbol = logical::LogicalCellTerminalSymbol(column, row);
    end.terminal = static_cast<int16_t>((cell.third >> 8) & 0x3FF);
    if (symbol == 0) {
      end.kind = kWireEndCableJunction;
      if (cell.second & 16) {
        const int32_t second = static_cast<int32_t>(cell.second);
        end.potential = logical::LogicalCellBusWireIndex(&second);
      }
      return 0;
    }
    if (symbol == 1) {
      end.kind = kWireEndScrewJunction;
      return 0;
    }
    end.kind = kWireEndCableCore;
    end.place = logical::LogicalCellPlaceNumber(column, row, &frame, &rail);
    // A cell that names no strip of its own lies on the page's strip.
    if (rail == 0) rail = logical::LogicalCellRailNumber(column, row);
    end.strip = static_cast<int16_t>(rail);
    end.connection = static_cast<int16_t>((cell.first >> 20) & 7);
    return end.terminal != 0 ? 0 : 1;
  }
  if (cell.Element() && cell.Junction() && code >= 1 && code <= 248) {
    end.kind = kWireEndDevicePoint;
    end.device = static_cast<int16_t>((third >> 9) & 0xFFF);
    return DevicePointOfCell(column, row, code, end);
  }
  return 1;
}

namespace {

// A junction cell without element whose terminal symbol, number and connection bits
// make it the end of a bridge or rail of the record's type.
bool DrawnTerminalEnd(int32_t column, int32_t row, int32_t base, int32_t graphic, int shiftA, uint8_t kindA,
                      int shiftB, uint8_t kindB, BridgeRailEnd& end) {
  if (!logical::LogicalCellInside(column, row)) return false;
  const Cell cell = CellAt(column, row);
  if (cell.Element() || !cell.Junction() || logical::LogicalCellTerminalSymbol(column, row) < 2) return false;
  const int32_t terminal = static_cast<int32_t>((cell.third >> 8) & 0x3FF);
  if (terminal == 0 || ((cell.first >> 20) & 7) != 0) return false;
  uint8_t kind = 0;
  if (base + static_cast<int32_t>((cell.fourth >> shiftA) & 0x7F) == graphic) kind = kindA;
  else if (base + static_cast<int32_t>((cell.fourth >> shiftB) & 0x7F) == graphic) kind = kindB;
  if (kind == 0) return false;
  int32_t frame = 0, rail = 0;
  end.column = column;
  end.row = row;
  end.kind = kind;
  end.place = static_cast<int16_t>(logical::LogicalCellPlaceNumber(column, row, &frame, &rail));
  if (rail == 0) rail = logical::LogicalCellRailNumber(column, row);
  end.strip = static_cast<int16_t>(rail);
  end.terminal = static_cast<int16_t>(terminal);
  return true;
}

bool OnCellPoint(const GeoPoint& p, int32_t& column, int32_t& row) {
  PointToGridCell(p.x, p.y, &column, &row);
  const GeoPoint c = CellPoint(column, row);
  return std::fabs(c.x - p.x) <= 1 && std::fabs(c.y - p.y) <= 1;
}

}  // namespace

void CollectDrawingConnections(WireList& wires, BridgeRailList& bridges, const DrawnConnectionKinds& kinds) {
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) {
    if (type != REC_POLYLINE) continue;
    const int32_t graphic = GetGrafikType();
    const bool wire = graphic >= 800000 && graphic <= 800127;
    const bool bridge = kinds.bridges && graphic >= 28000 && graphic <= 28064;
    const bool rail = kinds.rails && graphic >= 30000 && graphic <= 30064;
    if (!wire && !bridge && !rail) continue;
    record_data_read(type);
    LineAttrib attrib{};
    int32_t count = 0;
    static double raw[2 * 1024];
    GetLine(&attrib, &count, raw);
    if (count < 2) continue;
    std::vector<GeoPoint> points;
    for (int32_t i = 0; i < count && i < 1024; ++i) points.push_back({raw[2 * i], raw[2 * i + 1]});
    int32_t c1 = 0, r1 = 0, c2 = 0, r2 = 0;
    PointToGridCell(points.front().x, points.front().y, &c1, &r1);
    PointToGridCell(points.back().x, points.back().y, &c2, &r2);
    if (wire) {
      CircuitWire w;
      if (ClassifyWireEnd(c1, r1, w.a, 0) != 0 || ClassifyWireEnd(c2, r2, w.b, 0) != 0) continue;
      PlacesOfEnds(w);
      w.points = std::move(points);
      wires.push_back(std::move(w));
      continue;
    }
    if (bridge) {
      BridgeRail b;
      if (!DrawnTerminalEnd(c1, r1, 28000, graphic, 7, 1, 21, 2, b.a)) continue;
      if (!DrawnTerminalEnd(c2, r2, 28000, graphic, 7, 1, 21, 2, b.b)) continue;
      b.points = std::move(points);
      bridges.push_back(std::move(b));
      continue;
    }
    // A rail over several terminals is cut at each terminal it passes.
    BridgeRail current;
    if (!DrawnTerminalEnd(c1, r1, 30000, graphic, 0, 3, 14, 4, current.a)) continue;
    current.points.push_back(points.front());
    for (size_t i = 1; i < points.size(); ++i) {
      current.points.push_back(points[i]);
      int32_t c = 0, r = 0;
      BridgeRailEnd end;
      if (!OnCellPoint(points[i], c, r) || !DrawnTerminalEnd(c, r, 30000, graphic, 0, 3, 14, 4, end)) continue;
      current.b = end;
      bridges.push_back(current);
      current = BridgeRail{};
      current.a = end;
      current.points.push_back(points[i]);
    }
  }
}

namespace {

// The partner of a page connection end: a page connection end of the current field on
// another wire that points back to this end's cell on page `page` and whose connection
// numbers cross-match.
bool PointsBack(const WireEnd& end, const WireEnd& other, int32_t page) {
  if (other.kind != kWireEndPageConnection || other.targetField != CurrentField()) return false;
  return other.targetPage == page && other.targetColumn == end.column && other.targetRow == end.row &&
         other.pageConnection == end.partnerConnection && other.partnerConnection == end.pageConnection;
}

}  // namespace

bool PageConnectionPartner(const WireEnd& end, const WireEnd& other, int32_t page) {
  return PointsBack(end, other, page);
}

void CollectCrossPageLinks(std::vector<WireList>& pages, bool& found) {
  found = false;
  WireList links;
  const int16_t field = CurrentField();
  for (size_t p = 0; p < pages.size(); ++p) {
    for (size_t i = 0; i < pages[p].size(); ++i) {
      const CircuitWire& wire = pages[p][i];
      for (int e = 0; e < 2; ++e) {
        const WireEnd& end = e == 0 ? wire.a : wire.b;
        if (end.kind != kWireEndPageConnection || end.targetField != field) continue;
        for (size_t q = 0; q < pages.size(); ++q) {
          for (size_t k = 0; k < pages[q].size(); ++k) {
            if (q == p && k == i) continue;
            const CircuitWire& other = pages[q][k];
            for (int oe = 0; oe < 2; ++oe) {
              const WireEnd& partner = oe == 0 ? other.a : other.b;
              if (!PointsBack(end, partner, static_cast<int32_t>(p + 1))) continue;
              CircuitWire link;
              link.a = e == 0 ? wire.b : wire.a;
              link.b = oe == 0 ? other.b : other.a;
              link.points = wire.points;
              link.points.insert(link.points.end(), other.points.begin(), other.points.end());
              link.firstPage = static_cast<int32_t>(p + 1);
              link.firstRecord = static_cast<int32_t>(i + 1);
              link.firstEnd = static_cast<uint8_t>(1 - e);
              link.secondPage = static_cast<int32_t>(q + 1);
              link.secondRecord = static_cast<int32_t>(k + 1);
              link.secondEnd = static_cast<uint8_t>(1 - oe);
              links.push_back(std::move(link));
            }
          }
        }
      }
    }
  }
  if (links.empty()) return;
  pages.push_back(std::move(links));
  found = true;
}

namespace {

WireEnd& EndOf(CircuitWire& wire, uint8_t which) { return which == 0 ? wire.a : wire.b; }

CircuitWire* Source(std::vector<WireList>& pages, int32_t page, int32_t record) {
  if (page < 1 || static_cast<size_t>(page) > pages.size()) return nullptr;
  WireList& list = pages[static_cast<size_t>(page - 1)];
  if (record < 1 || static_cast<size_t>(record) > list.size()) return nullptr;
  return &list[static_cast<size_t>(record - 1)];
}

}  // namespace

void PropagateCrossPageLinks(std::vector<WireList>& pages) {
  if (pages.empty()) return;
  // The links are the last list; their sources lie in the lists before it.
  WireList& links = pages.back();
  for (CircuitWire& link : links) {
    if (link.firstPage == 0 || link.secondPage == 0) continue;
    CircuitWire* first = Source(pages, link.firstPage, link.firstRecord);
    CircuitWire* second = Source(pages, link.secondPage, link.secondRecord);
    if (!first || !second || first == &link || second == &link) continue;
    WireEnd& firstFar = EndOf(*first, link.firstEnd);
    WireEnd& secondFar = EndOf(*second, link.secondEnd);
    firstFar.flags |= link.a.flags & kWireEndMarked;
    secondFar.flags |= link.b.flags & kWireEndMarked;
    EndOf(*first, static_cast<uint8_t>(1 - link.firstEnd)).flags |= secondFar.flags & kWireEndMarked;
    EndOf(*second, static_cast<uint8_t>(1 - link.secondEnd)).flags |= firstFar.flags & kWireEndMarked;
  }
}

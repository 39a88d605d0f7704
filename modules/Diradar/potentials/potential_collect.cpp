// The points and links of one loaded circuit page, and its potential signs: drawn wires,
// raster wires between stop marks, page connector arrows, double terminals and rails,
// each a link between two points of the run's lists. A cancel ends the page at once and
// writes nothing back.
#include <cmath>
#include <cstring>
#include <string>

#include "frame/frame_utils.h"
#include "frame/worker.h"
#include "logical_page.h"
#include "logical_page_draw.h"
#include "logical_page_store.h"
#include "moduleentry/progress_dialogs.h"
#include "plans/error_log.h"
#include "potential_analysis.h"
#include "potential_sign.h"
#include "raster/wires/raster_trace.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "wire_lines.h"

namespace {

constexpr int32_t kStopMark = 0x10000;
constexpr int32_t kOccupied = 0x1;
constexpr int32_t kSymbolOrigin = 0x20000;
constexpr int32_t kPageConnectorPart = 253;
constexpr int32_t kSignMissing = 2051, kSignWithoutId = 2052, kSignDuplicate = 2053, kSignOffWire = 2054;
constexpr int32_t kDirections[] = {1, 2, 4, 8, -1, -2, -4, -8};

PotentialAnalysisLists& L() { return PotentialLists(); }
bool Shown() { return ProgressOption(kOptionPagesShown) != 0; }
uint32_t W(int plane, int32_t c, int32_t r) { return static_cast<uint32_t>(LogicalWord(plane, c, r)); }

// The potential label of a cell: the field's name table entry its link word selects.
void CellPotentialLabel(int32_t column, int32_t row, char* name11) {
  std::memset(name11, 0, 11);
  const uint32_t links = W(2, column, row);
  if (!(links & 0x10)) return;
  const int32_t index = static_cast<int32_t>((links >> 8) & 0xFF) - 1;
  if (index < 0 || index > 254) return;
  std::memcpy(name11, FieldRecords().busWires.name[index], 10);
}

int32_t CellPoint(int32_t field, int32_t page, int32_t column, int32_t row, bool labelled) {
  PotentialPoint p;
  p.field = field;
  p.page = page;
  GridCellToPoint(column, row, &p.x, &p.y);
  if (labelled) CellPotentialLabel(column, row, p.name);
  return AddPoint(p);
}

int32_t Here(int32_t page, int32_t column, int32_t row, bool labelled) {
  return CellPoint(FieldUnit().currentField, page, column, row, labelled);
}

double GridStep() {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  GridCellToPoint(0, 0, &x0, &y0);
  GridCellToPoint(1, 0, &x1, &y1);
  return std::fabs(x1 - x0);
}

// A drawn wire's end on a stop mark or a special cell: its cell, or false.
bool WireEndCell(double x, double y, int32_t* column, int32_t* row) {
  PointToGridCell(x, y, column, row);
  if (!LogicalCellInside(*column, *row)) return false;
  double cx = 0, cy = 0;
  GridCellToPoint(*column, *row, &cx, &cy);
  const double reach = 1.25 * GridStep();
  if (std::fabs(cx - x) > reach || std::fabs(cy - y) > reach) return false;
  const int32_t goes = RasterLinkGoesOn(*column, *row, kTraceDrawnLines);
  return goes == kTraceConnectionPoint || goes == kTraceJunction;
}

bool AddWireLinks(int32_t page) {
  for (const WireLine& line : WireLines()) {
    if (!WorkerKeepRunning()) return false;
    const size_t n = line.points.size() / 2;
    if (n < 2) continue;
    int32_t c1, r1, c2, r2;
    if (!WireEndCell(line.points[0], line.points[1], &c1, &r1) ||
        !WireEndCell(line.points[2 * n - 2], line.points[2 * n - 1], &c2, &r2))
      continue;
    AddLink("WIRE", Here(page, c1, r1, true), Here(page, c2, r2, true));
  }
  return true;
}

// The neighbour's link that leads into the cell for the negative directions.
int32_t CellLinksToward(int32_t column, int32_t row, int32_t direction) {
  const uint32_t own = W(2, column, row);
  switch (direction) {
    case 1: return row < kLogicalRows - 1 && (own & 1) ? 1 : 0;
    case 2: return column < kLogicalColumns - 1 && (own & 2) ? 2 : 0;
    case 4: return row < kLogicalRows - 1 && column < kLogicalColumns - 1 && (own & 4) ? 4 : 0;
    case 8: return row > 0 && column < kLogicalColumns - 1 && (own & 8) ? 8 : 0;
    case -1: return row > 0 && (W(2, column, row - 1) & 1) ? -1 : 0;
    case -2: return column > 0 && (W(2, column - 1, row) & 2) ? -2 : 0;
    case -4: return row > 0 && column > 0 && (W(2, column - 1, row - 1) & 4) ? -4 : 0;
    case -8: return row < kLogicalRows - 1 && column > 0 && (W(2, column - 1, row + 1) & 8) ? -8 : 0;
    default: return 0;
  }
}

bool IsCoreMarkCell(int32_t column, int32_t row) {
  const uint32_t flags = W(1, column, row);
  const int32_t part = CellContentPart(W(3, column, row));
  return (flags & kOccupied) && (flags & kSymbolOrigin) && (part == 251 || part == 252);
}

struct Vertex {
  int32_t column, row;
};

// The trace of a raster wire from a stop mark in one direction, with its vertices.
bool TraceWireFromCell(int32_t column, int32_t row, int32_t direction, bool* core, std::vector<Vertex>& vertices) {
  vertices.clear();
  *core = false;
  if (CellLinksToward(column, row, direction) != direction) return false;
  if ((direction == 2 || direction == -2) && (W(2, column, row) & 0x10)) return false;
  vertices.push_back({column, row});
  int32_t c = column, r = row, d = direction;
  // A raster of 4000 cells cannot hold a longer wire: a trace past that runs in a circle.
  for (int steps = 0; steps < kLogicalColumns * kLogicalRows; ++steps) {
    RasterStep(&c, &r, d);
    if (c == column && r == row) return false;
    const int32_t goes = RasterLinkGoesOn(c, r, d);
    if (goes == kTraceConnectionPoint || goes == kTraceSymbol) {
      vertices.push_back({c, r});
      return true;
    }
    if (goes == kTraceTurn || goes == kTraceJunction) {
      vertices.push_back({c, r});
      const int32_t next = RasterNextLink(c, r, d);
      if (next < kTraceTurn && IsRasterDirection(next)) {
        d = next;
        continue;
      }
      vertices.push_back({c, r});
      return true;
    }
    if (IsCoreMarkCell(c, r)) *core = true;
    if (d == 4 || d == 8 || d == -4 || d == -8) vertices.push_back({c, r});
  }
  return false;
}

template <class Cell>
bool EachCell(Cell cell) {
  for (int32_t row = 0; row < kLogicalRows; ++row)
    for (int32_t column = 0; column < kLogicalColumns; ++column) {
      if (!WorkerKeepRunning()) return false;
      cell(column, row);
    }
  return true;
}

bool TraceStopMarkLinks(int32_t page) {
  std::vector<Vertex> vertices;
  return EachCell([&](int32_t column, int32_t row) {
    if (!(W(1, column, row) & kStopMark)) return;
    for (int32_t d : kDirections) {
      bool core = false;
      if (!TraceWireFromCell(column, row, d, &core, vertices) || vertices.size() < 2) continue;
      const Vertex a = vertices.front(), b = vertices.back();
      AddLink(core ? "CORE" : "BASE", Here(page, a.column, a.row, true), Here(page, b.column, b.row, true));
    }
  });
}

bool AddArrowLinks(int32_t page) {
  return EachCell([&](int32_t column, int32_t row) {
    const uint32_t flags = W(1, column, row), links = W(2, column, row), fourth = W(4, column, row);
    if (!(flags & kOccupied) || !(flags & kSymbolOrigin) || CellContentPart(W(3, column, row)) != kPageConnectorPart)
      return;
    if (links & (1u << 29)) return;
    const int32_t field = static_cast<int32_t>(fourth & 0x7F) + ((links & 0x80000000u) ? 128 : 0);
    const int32_t targetPage = static_cast<int32_t>((fourth >> 7) & 0x1FF);
    if (field == 0 || targetPage == 0) return;
    if (Shown()) LogicalCellRedraw(1, column, row);
    const int32_t targetColumn = static_cast<int32_t>((fourth >> 16) & 0xFF);
    const int32_t targetRow = static_cast<int32_t>((fourth >> 24) & 0xFF);
    AddLink("ARROW", Here(page, column, row, false), CellPoint(field, targetPage, targetColumn, targetRow, false));
  });
}

bool AddTerminalPairLinks(int32_t page) {
  return EachCell([&](int32_t column, int32_t row) {
    const uint32_t flags = W(1, column, row);
    if (!(flags & kStopMark) || (flags & kOccupied) || !IsLogicalTerminalDouble(column, row)) return;
    int32_t pc = -1, pr = -1;
    LogicalCellPartner(column, row, &pc, &pr);
    if (!LogicalCellInside(pc, pr)) return;
    if (Shown()) LogicalCellRedraw(1, column, row);
    AddLink("TERMINAL", Here(page, column, row, true), Here(page, pc, pr, true));
  });
}

// The sign's wire: the points at its two ends on this page (-1 where none is known).
int32_t SignWireEnds(int32_t column, int32_t row, int32_t* second) {
  int32_t first = -1;
  *second = -1;
  if (RasterFirstLink(column, row) == 0) return -1;
  const int32_t out = RasterNextLink(column, row, 16);
  if (!IsRasterDirection(out)) return -1;
  int32_t ends[2] = {-1, -1};
  for (int i = 0; i < 2; ++i) {
    int32_t c = column, r = row;
    RasterFollowLine(&c, &r, i == 0 ? out : -out);
    double x = 0, y = 0;
    GridCellToPoint(c, r, &x, &y);
    ends[i] = PointAtPosition(x, y);
  }
  first = ends[0] >= 0 ? ends[0] : ends[1];
  *second = ends[0] >= 0 ? ends[1] : -1;
  return first;
}

bool CollectSigns(int32_t page) {
  return EachCell([&](int32_t column, int32_t row) {
    if (!(W(2, column, row) & 0x20)) return;
    AnalysisSign sign;
    const int32_t id = LogicalWord(5, column, row);
    if (id <= 0) {
      std::strcpy(sign.record.signName, "???");
      ErrorListAddMessage(kSignWithoutId, page, column, row);
    } else if (PotencialDisplayById(id, &sign.record, nullptr, column, row, 0) != 0) {
      ErrorListAddMessage(kSignMissing, page, column, row);
      *LogicalWordRef(5, column, row) = 0;
      L().pageChanged = true;
    }
    double x = 0, y = 0;
    GridCellToPoint(column, row, &x, &y);
    if (Shown()) LogicalCellDrawPotential(1, column, row);
    sign.record.state &= ~kSignError;
    for (size_t i = 0; i < L().signs.size(); ++i)
      if (id > 0 && L().signs[i].record.identifier == sign.record.identifier) {
        ErrorListAddMessage(kSignDuplicate, page, column, row);
        ReportPotential(static_cast<int32_t>(i));
        return;
      }
    int32_t second = -1;
    const int32_t first = SignWireEnds(column, row, &second);
    if (first < 0) ErrorListAddMessage(kSignOffWire, page, column, row);
    sign.record.equalGroup = first;
    sign.firstEnd = first;
    sign.secondEnd = second;
    sign.record.posField = FieldUnit().currentField;
    sign.record.posPage = page;
    sign.record.posX = x;
    sign.record.posY = y;
    if (sign.record.prefixField < 1 || sign.record.prefixField > 255)
      sign.record.prefixField = static_cast<int16_t>(FieldUnit().currentField);
    L().signs.push_back(sign);
  });
}

}  // namespace

int32_t CollectPagePotentials(int32_t page) {
  if (!SettingsFlagTest(CurrentProjectSettings(), 0)) return 0;
  PotentialAnalysisLists& l = L();
  l.pageChanged = false;
  l.pageIndex.clear();
  if (WorkerShowTexts()) ProgressInfoText(PotentialModuleText(2012, "Potenciálok kigyűjtése a lapról...").c_str());
  const bool whole = AddWireLinks(page) && TraceStopMarkLinks(page) && AddArrowLinks(page) &&
                     AddTerminalPairLinks(page) && CollectSigns(page);
  if (whole && l.pageChanged) {
    LogicalPage().changed = kLogicalPageChanged;
    LogicalPageWrite(page);
  }
  l.pageIndex.clear();
  if (whole) PageProgressAdvance(1);
  return 0;
}

int32_t PotentialCollectPageStep(int32_t page, int32_t) { return CollectPagePotentials(page); }

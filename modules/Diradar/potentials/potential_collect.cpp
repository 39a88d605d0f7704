// The points and links of one loaded circuit page, and its potential signs: drawn wires,
// raster wires between stop marks, page connector arrows, double terminals and rails,
// each a link between two points of the run's lists. A cancel ends the page at once and
// writes nothing back.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "drawing_settings_record.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "optical_data.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/places.h"
#include "frame/worker.h"
#include "logical/logical_output.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "logical/logical_page_store.h"
#include "moduleentry/progress_dialogs.h"
#include "plans/error_log.h"
#include "potential_analysis.h"
#include "logical/potential_sign.h"
#include "potnumbering/potential_signs.h"
#include "raster/wires/raster_pieces.h"
#include "raster/wires/raster_trace.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "logical/wire_lines.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kStopMark = 0x10000;
constexpr int32_t kOccupied = 0x1;
constexpr int32_t kSymbolOrigin = 0x20000;
constexpr int32_t kPageConnectorPart = 253;
constexpr int32_t kSignMissing = 2051, kSignWithoutId = 2052, kSignDuplicate = 2053, kSignOffWire = 2054;
constexpr int32_t kSignInOneArea = 2058;
// The state the sign's query leaves when it failed, as against -1 for a missing row.
constexpr int32_t kSignQueryFailed = -2;
// The project option of the warning for a sign whose wire stays in one field area.
constexpr int32_t kSignAreaOption = 0x400;
constexpr int32_t kDirections[] = {1, 2, 4, 8, -1, -2, -4, -8};

PotentialAnalysisLists& L() { return PotentialLists(); }
bool Shown() { return ProgressOption(kOptionPagesShown) != 0; }
uint32_t W(int plane, int32_t c, int32_t r) { return static_cast<uint32_t>(logical::LogicalWord(plane, c, r)); }

// What the collection takes from the shown page, drawn over it: a drawn wire or rail, or
// the turns of a traced raster wire (as many as the work area holds).
void ShowPolyline(const LineAttrib& attrib, const std::vector<double>& xy) {
  const size_t count = std::min<size_t>(xy.size() / 2, MAX_WORK_POINTS);
  if (Shown() && count >= 2) logical::LogicalEmitPolyline(1, attrib, xy.data(), static_cast<int32_t>(count));
}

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

// The reach of a drawn wire's end: 1.25 of the drawing's own grid step, in x and in y;
// the raster's pitch where the drawing gives none.
void WireEndReach(double* x, double* y) {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  GridCellToPoint(0, 0, &x0, &y0);
  GridCellToPoint(1, 1, &x1, &y1);
  *x = std::fabs(x1 - x0);
  *y = std::fabs(y1 - y0);
  if (const ApplDllVezMu* host = ModuleHost(); host && host->DrawingSettingsRecord) {
    const DrawingSettings& settings = *host->DrawingSettingsRecord;
    if (settings.GridStepX > 0) *x = settings.GridStepX;
    if (settings.GridStepY > 0) *y = settings.GridStepY;
  }
  *x *= 1.25;
  *y *= 1.25;
}

// A drawn wire's end on a stop mark or a special cell: its cell, or false.
bool WireEndCell(double x, double y, int32_t* column, int32_t* row) {
  PointToGridCell(x, y, column, row);
  if (!logical::LogicalCellInside(*column, *row)) return false;
  double cx = 0, cy = 0;
  GridCellToPoint(*column, *row, &cx, &cy);
  double reachX = 0, reachY = 0;
  WireEndReach(&reachX, &reachY);
  if (std::fabs(cx - x) > reachX || std::fabs(cy - y) > reachY) return false;
  const int32_t goes = raster::RasterLinkGoesOn(*column, *row, raster::kTraceDrawnLines);
  return goes == raster::kTraceConnectionPoint || goes == raster::kTraceJunction;
}

bool AddWireLinks(int32_t page) {
  for (const logical::WireLine& line : logical::WireLines()) {
    if (!WorkerKeepRunning()) return false;
    const size_t n = line.points.size() / 2;
    if (n < 2) continue;
    int32_t c1, r1, c2, r2;
    if (!WireEndCell(line.points[0], line.points[1], &c1, &r1) ||
        !WireEndCell(line.points[2 * n - 2], line.points[2 * n - 1], &c2, &r2))
      continue;
    ShowPolyline(line.attrib, line.points);
    AddLink("WIRE", Here(page, c1, r1, true), Here(page, c2, r2, true));
  }
  return true;
}

// The neighbour's link that leads into the cell for the negative directions.
int32_t CellLinksToward(int32_t column, int32_t row, int32_t direction) {
  const uint32_t own = W(2, column, row);
  switch (direction) {
    case 1: return row < logical::kLogicalRows - 1 && (own & 1) ? 1 : 0;
    case 2: return column < logical::kLogicalColumns - 1 && (own & 2) ? 2 : 0;
    case 4: return row < logical::kLogicalRows - 1 && column < logical::kLogicalColumns - 1 && (own & 4) ? 4 : 0;
    case 8: return row > 0 && column < logical::kLogicalColumns - 1 && (own & 8) ? 8 : 0;
    case -1: return row > 0 && (W(2, column, row - 1) & 1) ? -1 : 0;
    case -2: return column > 0 && (W(2, column - 1, row) & 2) ? -2 : 0;
    case -4: return row > 0 && column > 0 && (W(2, column - 1, row - 1) & 4) ? -4 : 0;
    case -8: return row < logical::kLogicalRows - 1 && column > 0 && (W(2, column - 1, row + 1) & 8) ? -8 : 0;
    default: return 0;
  }
}

bool IsCoreMarkCell(int32_t column, int32_t row) {
  const uint32_t flags = W(1, column, row);
  const int32_t part = logical::CellContentPart(W(3, column, row));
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
  for (int steps = 0; steps < logical::kLogicalColumns * logical::kLogicalRows; ++steps) {
    raster::RasterStep(&c, &r, d);
    if (c == column && r == row) return false;
    const int32_t goes = raster::RasterLinkGoesOn(c, r, d);
    if (goes == raster::kTraceConnectionPoint || goes == raster::kTraceSymbol) {
      vertices.push_back({c, r});
      return true;
    }
    if (goes == raster::kTraceTurn || goes == raster::kTraceJunction) {
      vertices.push_back({c, r});
      const int32_t next = raster::RasterNextLink(c, r, d);
      if (next < raster::kTraceTurn && raster::IsRasterDirection(next)) {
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
  for (int32_t row = 0; row < logical::kLogicalRows; ++row)
    for (int32_t column = 0; column < logical::kLogicalColumns; ++column) {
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
      if (!TraceWireFromCell(column, row, d, &core, vertices)) continue;
      if (Shown()) {
        std::vector<double> xy(2 * vertices.size());
        for (size_t i = 0; i < vertices.size(); ++i)
          GridCellToPoint(vertices[i].column, vertices[i].row, &xy[2 * i], &xy[2 * i + 1]);
        ShowPolyline(raster::RasterPiecePen(0, 0), xy);
      }
      if (vertices.size() < 2) continue;
      const Vertex a = vertices.front(), b = vertices.back();
      AddLink(core ? "CORE" : "BASE", Here(page, a.column, a.row, true), Here(page, b.column, b.row, true));
    }
  });
}

bool AddArrowLinks(int32_t page) {
  return EachCell([&](int32_t column, int32_t row) {
    const uint32_t flags = W(1, column, row), links = W(2, column, row), fourth = W(4, column, row);
    if (!(flags & kOccupied) || !(flags & kSymbolOrigin) || logical::CellContentPart(W(3, column, row)) != kPageConnectorPart)
      return;
    if (links & (1u << 29)) return;
    const int32_t field = static_cast<int32_t>(fourth & 0x7F) + ((links & 0x80000000u) ? 128 : 0);
    const int32_t targetPage = static_cast<int32_t>((fourth >> 7) & 0x1FF);
    if (field == 0 || targetPage == 0) return;
    if (Shown()) logical::LogicalCellRedraw(1, column, row);
    const int32_t targetColumn = static_cast<int32_t>((fourth >> 16) & 0xFF);
    const int32_t targetRow = static_cast<int32_t>((fourth >> 24) & 0xFF);
    AddLink("ARROW", Here(page, column, row, false), CellPoint(field, targetPage, targetColumn, targetRow, false));
  });
}

bool AddTerminalPairLinks(int32_t page) {
  return EachCell([&](int32_t column, int32_t row) {
    const uint32_t flags = W(1, column, row);
    if (!(flags & kStopMark) || (flags & kOccupied) || !logical::IsLogicalTerminalDouble(column, row)) return;
    int32_t pc = -1, pr = -1;
    logical::LogicalCellPartner(column, row, &pc, &pr);
    if (!logical::LogicalCellInside(pc, pr)) return;
    if (Shown()) logical::LogicalCellDraw(1, column, row, 0);
    AddLink("TERMINAL", Here(page, column, row, true), Here(page, pc, pr, true));
  });
}

constexpr int32_t kRailFirstType = 30000;
constexpr int32_t kRailLastType = 30064;
constexpr double kSamePosition = 0.1;

bool Near(double a, double b) { return std::fabs(a - b) < kSamePosition; }

// A rail's vertex on a terminal of that rail whose jumper of that side is not drawn.
bool RailTerminalAt(double x, double y, int32_t rail, int32_t* column, int32_t* row) {
  PointToGridCell(x, y, column, row);
  if (!logical::LogicalCellInside(*column, *row)) return false;
  double cx = 0, cy = 0;
  GridCellToPoint(*column, *row, &cx, &cy);
  if (!Near(cx, x) && !Near(cy, y)) return false;
  if (!logical::IsLogicalCellTerminal(*column, *row)) return false;
  return (logical::LogicalTerminalS1Number(*column, *row) == rail && !logical::LogicalTerminalS1Flag(*column, *row)) ||
         (logical::LogicalTerminalS2Number(*column, *row) == rail && !logical::LogicalTerminalS2Flag(*column, *row));
}

// Each rail drawing links the terminals of its own rail number that it passes, in turn.
bool AddRailLinks(int32_t page) {
  for (const logical::WireLine& line : logical::DrawingPolylinesOfTypes(kRailFirstType, kRailLastType)) {
    if (!WorkerKeepRunning()) return false;
    const int32_t rail = line.graphicType - kRailFirstType;
    ShowPolyline(line.attrib, line.points);
    int32_t last = -1;
    for (size_t i = 0; 2 * i + 1 < line.points.size(); ++i) {
      const double x = line.points[2 * i], y = line.points[2 * i + 1];
      if (i > 0 && Near(x, line.points[2 * i - 2]) && Near(y, line.points[2 * i - 1])) continue;
      int32_t column = 0, row = 0;
      if (!RailTerminalAt(x, y, rail, &column, &row)) continue;
      const int32_t point = Here(page, column, row, false);
      if (last >= 0) AddLink("RAIL", last, point);
      last = point;
    }
  }
  return true;
}

constexpr int32_t kSideBelow = 512, kSideAbove = 1024, kSideLeft = 2048, kSideRight = 4096;
constexpr int kApparatusUnit = 1;

int32_t FirstInt(const uint8_t* bytes, int at = 0) {
  int32_t value = 0;
  std::memcpy(&value, bytes + 4 * at, sizeof value);
  return value;
}

struct OpticalPoint {
  int32_t column, row, side;
};

// The side of a box point on its box: the right or left edge, the top, else the bottom.
int32_t BoxPointSide(const TerminalPointRecord& point) {
  if (point.x == 32000) return kSideRight;
  if (point.x == -1) return kSideLeft;
  return point.y > 0 ? kSideBelow : kSideAbove;
}

// The side of a symbol point: on the x-extents left or right, on the y-extents above or
// below; parts whose kind word is 0 or 2 are tried on the y-extents first.
int32_t SymbolPointSide(const ApparatusSymbolRecord& symbol, double x, double y) {
  auto onX = [&]() {
    if (std::fabs(x - symbol.frame[0]) <= 1) return kSideLeft;
    return std::fabs(x - symbol.frame[2]) <= 1 ? kSideRight : 0;
  };
  auto onY = [&]() {
    if (std::fabs(y - symbol.frame[1]) <= 1) return kSideAbove;
    return std::fabs(y - symbol.frame[3]) <= 1 ? kSideBelow : 0;
  };
  if (symbol.rotation == 0 || symbol.rotation == 2) {
    const int32_t side = onY();
    return side ? side : onX();
  }
  const int32_t side = onX();
  return side ? side : onY();
}

// The optical jacks of the device part whose origin is the cell, linked across the part:
// a jack below with one above in the same column, one left with one right in the row.
void CollectDeviceOpticalLinks(int32_t page, int32_t column, int32_t row) {
  const uint32_t content = W(3, column, row);
  const int32_t part = logical::CellContentPart(content);
  if (Shown()) logical::LogicalCellRedraw(1, column, row);
  const bool box = (content & 0x400000u) != 0;
  if (ApparatusRecordRead(kApparatusUnit, logical::CellContentElement(content), box ? 0 : 1, box ? 1 : 0) < 0) return;
  const ApparatusStore& device = Apparatus();
  double ox = 0, oy = 0;
  GridCellToPoint(column, row, &ox, &oy);
  std::vector<OpticalPoint> points;
  auto place = [&](double dx, double dy, int32_t side) {
    int32_t c = 0, r = 0;
    PointToGridCell(ox + dx, oy + dy, &c, &r);
    if (logical::LogicalCellInside(c, r)) points.push_back({c, r, side});
  };
  if (box) {
    const int count = std::min<int>(std::max<int>(device.record.terminalCount, 0), kApparatusTerminals);
    for (int q = 0; q < count; ++q) {
      const TerminalPointRecord& point = device.terminals.point[q];
      if (point.placement != part || !IsOpticalJack(FirstInt(point.connector)) ||
          IsOpticalFiber(FirstInt(point.fibre), FirstInt(point.fibre, 1)))
        continue;
      const double x = point.x == 32000 ? device.terminals.placement[part - 1].width : point.x == -1 ? 0 : point.x;
      place(x, point.y, BoxPointSide(point));
    }
  } else {
    const ApparatusSymbolRecord& symbol = device.symbols.symbol[part - 1];
    if (!IsOpticalJack(FirstInt(symbol.connector)) || IsOpticalFiber(FirstInt(symbol.fibre), FirstInt(symbol.fibre, 1)))
      return;
    const int count = std::min<int>(std::max<int>(symbol.terminalTextCount, 0), 16);
    for (int p = 0; p < count; ++p) {
      const double x = symbol.terminalText[p].pointX, y = symbol.terminalText[p].pointY;
      place(x, y, SymbolPointSide(symbol, x, y));
    }
  }
  for (size_t i = 0; i < points.size(); ++i)
    for (size_t j = i + 1; j < points.size(); ++j) {
      const OpticalPoint& a = points[i];
      const OpticalPoint& b = points[j];
      const bool across = a.column == b.column && ((a.side == kSideBelow && b.side == kSideAbove) ||
                                                   (a.side == kSideAbove && b.side == kSideBelow));
      const bool along = a.row == b.row && ((a.side == kSideLeft && b.side == kSideRight) ||
                                            (a.side == kSideRight && b.side == kSideLeft));
      if (across || along) AddLink("OPTICAL", Here(page, a.column, a.row, false), Here(page, b.column, b.row, false));
    }
}

bool AddOpticalLinks(int32_t page) {
  return EachCell([&](int32_t column, int32_t row) {
    const uint32_t flags = W(1, column, row);
    if (!(flags & kOccupied) || !(flags & kSymbolOrigin)) return;
    const int32_t part = logical::CellContentPart(W(3, column, row));
    if (part >= 1 && part <= 248) CollectDeviceOpticalLinks(page, column, row);
  });
}

int32_t PointAtCell(int32_t column, int32_t row) {
  double x = 0, y = 0;
  GridCellToPoint(column, row, &x, &y);
  return PointAtPosition(x, y);
}

// The sign's wire: the points at its two ends on this page (-1 where none is known),
// along the raster wire through the cell, else along the drawn wire under it.
int32_t SignWireEnds(int32_t column, int32_t row, int32_t* second) {
  *second = -1;
  int32_t ends[2] = {-1, -1};
  if (raster::RasterFirstLink(column, row) != 0) {
    const int32_t out = raster::RasterNextLink(column, row, 16);
    if (!raster::IsRasterDirection(out)) return -1;
    for (int i = 0; i < 2; ++i) {
      int32_t c = column, r = row;
      raster::RasterFollowLine(&c, &r, i == 0 ? out : -out);
      ends[i] = PointAtCell(c, r);
    }
  } else {
    int32_t c1 = 0, r1 = 0, c2 = 0, r2 = 0;
    if (potnumbering::FindDrawnWireEnds(column, row, &c1, &r1, &c2, &r2)) return -1;
    ends[0] = PointAtCell(c1, r1);
    ends[1] = PointAtCell(c2, r2);
  }
  *second = ends[0] >= 0 ? ends[1] : -1;
  return ends[0] >= 0 ? ends[0] : ends[1];
}

bool CollectSigns(int32_t page) {
  return EachCell([&](int32_t column, int32_t row) {
    if (!(W(2, column, row) & 0x20)) return;
    AnalysisSign sign;
    const int32_t id = logical::LogicalWord(5, column, row);
    if (id <= 0) {
      std::strcpy(sign.record.name, "???");
      ErrorListAddMessage(kSignWithoutId, page, column, row);
    } else if (logical::PotencialDisplayById(id, &sign.record, nullptr, column, row, 0) != 0) {
      // A query that failed (the database locked or damaged) says nothing of the row: the
      // sign keeps its ID, and the run stops before it saves what it could not read.
      if (sign.record.state == kSignQueryFailed) {
        WorkerKeepRunningSet(0);
        return;
      }
      ErrorListAddMessage(kSignMissing, page, column, row);
      *logical::LogicalWordRef(5, column, row) = 0;
      L().pageChanged = true;
    }
    if (id > 0 && SettingsFlagTest(CurrentProjectSettings(), kSignAreaOption) &&
        potnumbering::WireEndsInSamePlace(column, row, true)) {
      ErrorListAddMessage(kSignInOneArea, page, column, row);
      sign.record.state |= kSignAreaWarning;
    }
    double x = 0, y = 0;
    GridCellToPoint(column, row, &x, &y);
    if (Shown()) logical::LogicalCellDrawPotential(1, column, row);
    sign.record.state &= ~kSignError;
    if (const int32_t earlier = id > 0 ? SignFind(sign.record.id) : -1; earlier >= 0) {
      ErrorListAddMessage(kSignDuplicate, page, column, row);
      ReportPotential(earlier);
      return;
    }
    int32_t second = -1;
    const int32_t first = SignWireEnds(column, row, &second);
    if (first < 0) ErrorListAddMessage(kSignOffWire, page, column, row);
    sign.record.equalId = first;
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
  l.indexField = FieldUnit().currentField;
  l.indexPage = page;
  l.indexFirstPoint = l.points.size();
  if (WorkerShowTexts()) ProgressInfoText(PotentialModuleText(2012, "Potenciálok kigyűjtése a lapról...").c_str());
  const bool whole = AddWireLinks(page) && TraceStopMarkLinks(page) && AddArrowLinks(page) &&
                     AddTerminalPairLinks(page) && AddRailLinks(page) && AddOpticalLinks(page) && CollectSigns(page);
  if (whole && l.pageChanged) {
    logical::LogicalPage().changed = logical::kLogicalPageChanged;
    logical::LogicalPageWrite(page);
  }
  l.pageIndex.clear();
  l.indexField = l.indexPage = 0;
  if (whole) PageProgressAdvance(1);
  return 0;
}

int32_t PotentialCollectPageStep(int32_t page, int32_t) { return CollectPagePotentials(page); }

namespace {

struct Appearance {
  int occurrence;
  int32_t point;
};

// The appearances of a terminal drawn in several places: each occurrence's cell, and
// for a two-cell terminal its neighbour too; -1 where the point list lacks one.
std::vector<Appearance> TerminalAppearances(const ConnectionPointEntry& entry) {
  std::vector<Appearance> out;
  const ConnectionPointLevel& level = entry.sub[0];
  const bool twoCell = (level.marker & 1) != 0, across = (level.marker & 4) != 0;
  for (int k = 0; k < 4; ++k) {
    if (k > 0 && level.values9[k] == -1) continue;
    const int32_t page = level.values9[k], column = level.values17[k], row = level.values21[k];
    PotentialPoint p;
    p.field = FieldUnit().currentField;
    p.page = page;
    GridCellToPoint(column, row, &p.x, &p.y);
    out.push_back({k, PointFind(p)});
    if (!twoCell) continue;
    GridCellToPoint(across ? column + 1 : column, across ? row : row + 1, &p.x, &p.y);
    out.push_back({k, PointFind(p)});
  }
  return out;
}

bool Linked(int32_t a, int32_t b) { return a >= 0 && b >= 0 && LinkFind(a, b) >= 0; }

}  // namespace

void AddTerminalEntryLinks(const ConnectionPointTable& table) {
  for (int32_t e = 0; e < table.count; ++e) {
    const ConnectionPointEntry& entry = table.entries[e];
    if (entry.inUse != 2 || entry.sub[0].values9[1] == -1) continue;
    const std::vector<Appearance> all = TerminalAppearances(entry);
    for (size_t i = 0; i + 1 < all.size(); ++i) {
      const Appearance& a = all[i];
      bool left = false;
      for (const Appearance& b : all) {
        if (b.occurrence != a.occurrence && Linked(a.point, b.point)) left = true;
        if (&b != &a && b.occurrence == a.occurrence)
          for (const Appearance& c : all)
            if (&c != &a && &c != &b && Linked(b.point, c.point)) left = true;
      }
      if (left) continue;
      for (const Appearance& b : all)
        if (b.occurrence != a.occurrence) {
          if (a.point >= 0 && b.point >= 0) AddLink("TERMINALS", a.point, b.point);
          break;
        }
    }
  }
}

void CollectTerminalLinks() {
  if (!WorkerKeepRunning()) return;
  // A field whose terminals were not analysed has no connection points file: the open
  // stops the running job on its refusal, but the potential run goes on without the links.
  if (OpenConnectionPointsFile(kConnectionPointsUnit, 0, 0) > 0) {
    WorkerKeepRunningSet(1);
    return;
  }
  const PlaceStore& places = Places();
  for (int32_t place = 1; place <= places.count && place <= static_cast<int32_t>(places.records.size()); ++place) {
    if (!WorkerKeepRunning()) break;
    const PlaceRecord& record = places.records[place - 1];
    if (record.planned == 0 || record.order <= 0) continue;
    for (int32_t rail = 1; rail <= kPlaceRails; ++rail) {
      if (record.kind && record.railName[rail - 1][0] == '.') continue;
      ReadFieldConnectionPoints(kConnectionPointsUnit, place, rail);
      if (ConnectionPoints().count > 0) AddTerminalEntryLinks(ConnectionPoints());
    }
  }
  DataBaseUnitClose(kConnectionPointsUnit);
}

int32_t TerminalLinksStep(int32_t, int32_t) {
  CollectTerminalLinks();
  return 0;
}

#include "attributes/element_designation.h"

#include <algorithm>
#include <cstring>

#include "attributes/cell_description.h"
#include "attributes/raster_elements.h"
#include "designation.h"
#include "frame/frame_utils.h"
#include "frame/module_globals.h"
#include "list_control.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "selection_lists.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "terminals/terminal_cell_words.h"
#include "raster/wires/bus_wires.h"
#include "raster/wires/raster_trace.h"
#include "work_area.h"

using namespace modulekit;

namespace {

constexpr uint32_t kOccupied = 1u;
constexpr int32_t kContentBoxFrame = 0x400000;
constexpr size_t kWireLineOffset = 446;
constexpr int8_t kCoreMarkPoint = static_cast<int8_t>(258 & 0xff);
constexpr int32_t kScreenMode = 3;

uint32_t Word(int plane, int32_t column, int32_t row) {
  return static_cast<uint32_t>(logical::LogicalWord(plane, column, row));
}

void CellPoint(int32_t column, int32_t row, double* x, double* y) { GridCellToPoint(column, row, x, y); }

LineAttrib WireLine() {
  LineAttrib attrib{};
  const uint8_t* settings = ModuleGlobalsRecord().settings;
  if (settings) std::memcpy(&attrib, settings + kWireLineOffset, sizeof attrib);
  return attrib;
}

void AddPoint(TracedPointList& list, double x, double y) {
  // A longer trace keeps its first points; the bends beyond the list are not kept.
  if (list.count >= kTracedPointsMax) return;
  list.x[list.count] = x;
  list.y[list.count] = y;
  ++list.count;
}

void Designate(int32_t kind, int32_t column, int32_t row) {
  int32_t position = 0;
  RasterPositionPack(column, row, &position);
  if (DesignationElemListaAdd(static_cast<int8_t>(kind), position, 0)) DesignateElementPoints(kind, position);
}

}  // namespace

TracedPointList& TracedPoints() {
  static TracedPointList list;
  return list;
}

TracedCableMark& TracedMark() {
  static TracedCableMark mark;
  return mark;
}

void MarkCableMarkAtCell(int32_t target, int32_t drawFlag, int32_t column, int32_t row) {
  (void)target;
  if (!logical::LogicalCellInside(column, row) || !(Word(1, column, row) & kOccupied)) return;
  if (logical::IsLogicalCellTerminal(column, row)) return;
  const int32_t part = logical::LogicalCellKind(column, row);
  double x = 0, y = 0;
  CellPoint(column, row, &x, &y);
  auto point = [&](int32_t index) {
    if (drawFlag) DrawDesignationPoint(x, y, 0, 0);
    else DesignationPointListaAdd(x, y, static_cast<int8_t>(index & 0xff));
  };
  switch (part) {
    case logical::kKindCableMark2:
    case logical::kKindCableMark1:
      logical::LogicalCellRedraw(kScreenMode, column, row);
      point(part == logical::kKindCableMark2 ? 258 : 259);
      TracedMark() = {part == logical::kKindCableMark2 ? 1 : 2, column, row};
      break;
    case logical::kKindBusWireLabel:
      logical::LogicalCellRedraw(kScreenMode, column, row);
      point(260);
      break;
    case logical::kKindPageConnector:
      logical::LogicalCellRedraw(kScreenMode, column, row);
      break;
    default:
      break;
  }
}

void TraceWirePoints(int32_t target, int32_t handle, int32_t column, int32_t row, int32_t direction,
                     int32_t markFlag) {
  TracedPointList& list = TracedPoints();
  double x0 = 0, y0 = 0;
  CellPoint(column, row, &x0, &y0);
  if (markFlag) {
    if (handle == 0) {
      DesignationPointListaAdd(x0, y0, 0);
    } else {
      MarkCableMarkAtCell(target, 1, column, row);
      DrawDesignationPoint(x0, y0, 0, 0);
    }
  }
  TracedMark() = TracedCableMark{};
  list.count = 0;
  AddPoint(list, x0, y0);
  int32_t index = 1;
  double lastX = x0, lastY = y0;
  const LineAttrib pen = WireLine();
  const int32_t startColumn = column, startRow = row;
  // A bend or the end: numbered in the designation or drawn from the last bend.
  auto bend = [&](int32_t c, int32_t r) {
    double x = 0, y = 0;
    CellPoint(c, r, &x, &y);
    if (markFlag) {
      if (handle == 0) {
        DesignationPointListaAdd(x, y, static_cast<int8_t>(std::min(index, 127)));
        ++index;
      } else {
        logical::LogicalPageEmitLine(kScreenMode, pen, lastX, lastY, x, y);
        DrawDesignationPoint(x, y, 1, 0);
      }
    }
    AddPoint(list, x, y);
    lastX = x;
    lastY = y;
  };
  // The raster has 4000 cells: a walk longer than that has come round without its start.
  for (int32_t steps = 0; steps < logical::kLogicalCells && raster::IsRasterDirection(direction); ++steps) {
    raster::RasterStep(&column, &row, direction);
    if (column == startColumn && row == startRow) return;
    if (handle != 0 && markFlag) MarkCableMarkAtCell(target, 1, column, row);
    const int32_t goesOn = raster::RasterLinkGoesOn(column, row, direction);
    if (goesOn == direction) continue;
    if (goesOn == raster::kTraceTurn || goesOn == raster::kTraceJunction) {
      bend(column, row);
      direction = raster::RasterNextLink(column, row, direction);
      if (direction >= raster::kTraceTurn) return;
      continue;
    }
    // A stop mark, a symbol part or anything else ends the wire at this cell.
    bend(column, row);
    return;
  }
}

void DesignateElementPoints(int32_t kind, int32_t position) {
  int32_t c = 0, r = 0;
  RasterPositionUnpack(position, &c, &r);
  if (!logical::LogicalCellInside(c, r)) return;
  double x = 0, y = 0;
  CellPoint(c, r, &x, &y);
  switch (kind) {
    case kToolTerminal: {
      DesignationPointListaAdd(x, y, 0);
      int32_t pc = 0, pr = 0;
      if (logical::LogicalCellPartner(c, r, &pc, &pr)) {
        double px = 0, py = 0;
        CellPoint(pc, pr, &px, &py);
        DesignationPointListaAdd(px, py, kPartnerPointIndex);
      }
      return;
    }
    case kToolSymbolOrigin:
    case kToolSymbolPart: {
      int32_t oc = 0, orow = 0, box = 0, element = 0, part = 0;
      if (raster::RasterSymbolOrigin(c, r, &oc, &orow, &box, &element, &part, 0) != 0) return;
      if ((kind == kToolSymbolOrigin) != (part == 0)) return;
      CellPoint(oc, orow, &x, &y);
      DesignationPointListaAdd(x, y, 0);
      if (!(logical::LogicalWord(3, oc, orow) & kContentBoxFrame)) return;
      int32_t c1 = 0, r1 = 0, c2 = 0, r2 = 0;
      if (raster::RasterSymbolExtent(element, part, oc, orow, &c1, &r1, &c2, &r2) != 0) return;
      // The origin is the first column and the bottom row; r2 is the top row.
      const int32_t midColumn = (c1 + c2) / 2, midRow = (r1 + r2) / 2;
      const int32_t corners[7][2] = {{c1, r2}, {c2, r2}, {c2, r1}, {c1, midRow}, {c2, midRow},
                                     {midColumn, r2}, {midColumn, r1}};
      for (int8_t i = 0; i < 7; ++i) {
        double cx = 0, cy = 0;
        CellPoint(corners[i][0], corners[i][1], &cx, &cy);
        DesignationPointListaAdd(cx, cy, static_cast<int8_t>(i + 1));
      }
      return;
    }
    case kToolWireRun: {
      DesignationPointListaAdd(x, y, 0);
      int32_t c1 = 0, c2 = 0, r1 = 0, r2 = 0;
      raster::RasterWireRunExtent(c, r, &c1, &c2, &r1, &r2);
      double ex = 0, ey = 0;
      CellPoint(c1, r1, &ex, &ey);
      DesignationPointListaAdd(ex, ey, 1);
      CellPoint(c2, r2, &ex, &ey);
      DesignationPointListaAdd(ex, ey, 2);
      return;
    }
    case kToolConnectionLine: {
      const int32_t d = raster::RasterNextLink(c, r, 16);
      if (d >= 100) return;
      int32_t ec = c, er = r;
      const int32_t e = raster::RasterFollowLine(&ec, &er, d);
      TraceWirePoints(0, 0, ec, er, -e, 1);
      return;
    }
    case kToolPotential:
      if (SettingsFlagTest(CurrentProjectSettings(), 0) != 0) DesignationPointListaAdd(x, y, 0);
      return;
    case kToolFieldName:
    case kToolPageConnector:
    case kToolCableCoreMark:
    case kToolPotentialName:
    case kToolFieldCableMark:
      DesignationPointListaAdd(x, y, 0);
      return;
    default:
      return;
  }
}

void DesignateElementsInWindow() {
  double history[8] = {};
  GetPoint(history);
  int32_t ca = 0, ra = 0, cb = 0, rb = 0;
  PointToGridCell(history[4], history[5], &ca, &ra);
  PointToGridCell(history[0], history[1], &cb, &rb);
  DesignateElementsInCells(ca, ra, cb, rb, history[0], history[1]);
}

void DesignateElementsInCells(int32_t ca, int32_t ra, int32_t cb, int32_t rb, double x, double y) {
  const int32_t c1 = std::min(ca, cb), c2 = std::max(ca, cb);
  const int32_t r1 = std::min(ra, rb), r2 = std::max(ra, rb);
  const double history[2] = {x, y};
  auto inside = [&](int32_t c, int32_t r) { return c >= c1 && c <= c2 && r >= r1 && r <= r2; };
  for (int32_t column = c1; column <= c2; ++column) {
    for (int32_t row = r1; row <= r2; ++row) {
      int32_t position = 0;
      const int32_t kind = ClassifyRasterElement(&position, column, row, history[0], history[1]);
      if (!IsLogicalToolKind(kind)) continue;
      int32_t c = 0, r = 0;
      RasterPositionUnpack(position, &c, &r);
      switch (kind) {
        case kToolTerminal:
          if (RasterContentBit29(c, r) && !logical::IsLogicalTerminalDouble(c, r)) break;
          if (inside(c, r)) Designate(kind, c, r);
          break;
        case kToolBoxPart:
        case kToolConnectionLine:
        case kToolPlaceArea:
          break;
        case kToolPotentialName:
        case kToolWireRun: {
          if (kind == kToolPotentialName && inside(c, r)) Designate(kind, c, r);
          int32_t fc = 0, lc = 0, fr = 0, lr = 0;
          raster::RasterWireRunExtent(c, r, &fc, &lc, &fr, &lr);
          // The run is one element, named by its first cell: designated once it starts in
          // the scanned column (or row) and ends inside the window.
          // A run along a row is tested by its columns, one down a column by its rows.
          const bool along = fc != lc;
          if (along && column == fc && lc <= c2) Designate(kToolWireRun, fc, fr);
          if (!along && row == fr && lr <= r2) Designate(kToolWireRun, fc, fr);
          break;
        }
        case kToolPotential:
          if (SettingsFlagTest(CurrentProjectSettings(), 0) == 0) break;
          if (inside(c, r)) Designate(kind, c, r);
          break;
        default:
          if (inside(c, r)) Designate(kind, c, r);
          break;
      }
    }
  }
}

void AddRasterPositionRow(HWND list, ListControlDesc* record, double x, double y, int32_t flags) {
  if (!list || !record) return;
  int32_t column = 0, row = 0;
  PointToGridCell(x, y, &column, &row);
  char label[kCellTextSize] = "", description[kCellTextSize] = "";
  int32_t own = 0;
  RasterCellDescription(column, row, label, description, &own);
  LVITEMA item{};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = record->rowCount;
  item.lParam = static_cast<LPARAM>(flags | own);
  item.pszText = label;
  const int at = static_cast<int>(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
  LVITEMA sub{};
  sub.iSubItem = 1;
  sub.pszText = description;
  SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(at < 0 ? record->rowCount : at), reinterpret_cast<LPARAM>(&sub));
  record->rowCount += 1;
}

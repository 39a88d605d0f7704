// Wire lines met at a cell of the logical page.
#include "logical/wire_lines.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "frame/frame_utils.h"
#include "moduleentry/module_entry.h"
#include "logical/logical_output.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "record_api.h"
#include "undo.h"
#include "work_area.h"

using namespace modulekit;

namespace logical {

namespace {

constexpr int32_t kCurrentAddress = 1002;
constexpr double kPassDistance = 0.1;
constexpr double kConnectorDistance = 0.5;

double SegmentDistance(double x1, double y1, double x2, double y2, double px, double py) {
  const double dx = x2 - x1, dy = y2 - y1;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? ((px - x1) * dx + (py - y1) * dy) / length2 : 0;
  t = t < 0 ? 0 : t > 1 ? 1 : t;
  return std::hypot(x1 + t * dx - px, y1 + t * dy - py);
}

}  // namespace

std::vector<WireLine> WireLines() {
  DrawingDataAdress(1);
  return CurrentBufferWireLines();
}

std::vector<WireLine> CurrentBufferWireLines() {
  return CurrentBufferPolylinesOfTypes(kWireLineFirstType, kWireLineLastType);
}

std::vector<WireLine> DrawingPolylinesOfTypes(int32_t first, int32_t last) {
  DrawingDataAdress(1);
  return CurrentBufferPolylinesOfTypes(first, last);
}

std::vector<WireLine> CurrentBufferPolylinesOfTypes(int32_t first, int32_t last) {
  std::vector<WireLine> lines;
  ApplDllVezMu* host = ModuleHost();
  const int32_t skip = host ? host->GroupSkipMode : 0;
  if (host) host->GroupSkipMode = 0;
  rewind_record();
  for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) {
    if (type != REC_POLYLINE) continue;
    const int32_t graphic = GetGrafikType();
    if (graphic < first || graphic > last) continue;
    record_data_read(type);
    LineAttrib attrib;
    int32_t count = 0;
    std::vector<double> points(2 * MAX_POLYLINE_POINTS);
    GetLine(&attrib, &count, points.data());
    points.resize(2 * static_cast<size_t>(count));
    lines.push_back({get_record_adress(kCurrentAddress), get_record_layer(), graphic, points, attrib});
  }
  if (host) host->GroupSkipMode = skip;
  return lines;
}

namespace {

// The line back in the work area, for drawing it and reading its ends.
void LineToWorkArea(const WireLine& line) {
  set_record_adress(line.address);
  record_data_read(REC_POLYLINE);
}

void LineRedraw(int32_t mode) {
  if (LogicalOutput().line) LogicalOutput().line(mode);
}

void ConnectorAt(double x, double y, int32_t mode, int32_t draw, int32_t clear) {
  int32_t column, row;
  PointToGridCell(x, y, &column, &row);
  double cx, cy;
  GridCellToPoint(column, row, &cx, &cy);
  if (std::hypot(cx - x, cy - y) > kConnectorDistance) return;
  if (!IsLogicalCellElement(column, row) || LogicalCellKind(column, row) != kKindPageConnector) return;
  if (draw) LogicalElementCellDraw(mode, row * kLogicalColumns, column, row);
  if (!clear) return;
  *LogicalWordRef(1, column, row) &= ~static_cast<int32_t>(1u | (0xFu << 16));
  *LogicalWordRef(3, column, row) &= ~static_cast<int32_t>(0xFFFFFu << 1);
  *LogicalWordRef(4, column, row) = 0;
  *LogicalWordRef(2, column, row) &= static_cast<int32_t>(0x1FFFFu);
  LogicalPageMarkChanged();
}

}  // namespace

void LogicalConnectorsAtLineEnds(int32_t mode, int32_t draw, int32_t clear) {
  LineAttrib attrib;
  int32_t count = 0;
  std::vector<double> points(2 * MAX_POLYLINE_POINTS);
  GetLine(&attrib, &count, points.data());
  if (count < 1) return;
  const double fx = points[0], fy = points[1];
  const double lx = points[2 * (count - 1)], ly = points[2 * (count - 1) + 1];
  ConnectorAt(fx, fy, mode, draw, clear);
  ConnectorAt(lx, ly, mode, draw, clear);
}

int32_t FindWireLineAtCell(int32_t column, int32_t row, int32_t redraw, int32_t mode, int32_t deleteFlag) {
  double x, y;
  GridCellToPoint(column, row, &x, &y);
  for (const WireLine& line : WireLines()) {
    bool passes = false;
    for (size_t i = 2; i + 1 < line.points.size() && !passes; i += 2)
      passes = SegmentDistance(line.points[i - 2], line.points[i - 1], line.points[i], line.points[i + 1], x, y) <=
               kPassDistance;
    if (!passes) continue;
    LineToWorkArea(line);
    if (redraw) LineRedraw(mode);
    if (deleteFlag) {
      CommandTypeChange();
      set_record_sign(0, line.address);
      set_command_arrow();
      LogicalConnectorsAtLineEnds(mode, 0, 1);
    }
    return 1;
  }
  return 0;
}

int32_t DeleteWireLinesEndingAtCell(int32_t mode, int32_t deleteFlag, int32_t column, int32_t row) {
  double x, y;
  GridCellToPoint(column, row, &x, &y);
  const double reach = 1.25 * LogicalDotRadius();
  int32_t found = 0;
  for (const WireLine& line : WireLines()) {
    const size_t n = line.points.size();
    if (n < 2) continue;
    const bool ends = std::hypot(line.points[0] - x, line.points[1] - y) <= reach ||
                      std::hypot(line.points[n - 2] - x, line.points[n - 1] - y) <= reach;
    if (!ends) continue;
    LineToWorkArea(line);
    LineRedraw(mode);
    if (deleteFlag) {
      if (found == 0) CommandTypeChange();
      set_record_sign(0, line.address);
      set_command_arrow();
      LogicalConnectorsAtLineEnds(mode, 0, 1);
    } else {
      LogicalConnectorsAtLineEnds(mode, 1, 0);
    }
    ++found;
  }
  return found;
}

void TerminalLeaderLinesCollect(int32_t column, int32_t row, int32_t newColumn, int32_t newRow, int32_t most,
                                int32_t* count, CollectedPolyline* shapes) {
  *count = 0;
  double tx = 0, ty = 0, nx = 0, ny = 0;
  GridCellToPoint(column, row, &tx, &ty);
  GridCellToPoint(newColumn, newRow, &nx, &ny);
  const auto at = [&](double x, double y) { return std::fabs(x - tx) < 0.01 && std::fabs(y - ty) < 0.01; };
  for (const WireLine& line : WireLines()) {
    if (*count >= most) return;
    const int32_t points = std::min<int32_t>(static_cast<int32_t>(line.points.size() / 2), MAX_WORK_POINTS);
    if (points < 2) continue;
    const int32_t last = points - 1;
    if (!at(line.points[0], line.points[1]) && !at(line.points[2 * last], line.points[2 * last + 1])) continue;
    CollectedPolyline& shape = shapes[*count];
    shape.attrib = line.attrib;
    shape.count = points;
    for (int32_t i = 0; i < points; ++i) {
      shape.points[2 * i] = line.points[2 * i] - nx;
      shape.points[2 * i + 1] = line.points[2 * i + 1] - ny;
    }
    ++*count;
  }
}

}  // namespace logical

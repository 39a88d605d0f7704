// Drawn wire lines ending at a cell, and their far ends classified.
#include "wire_ends.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "base/analysis_run.h"
#include "frame/frame_utils.h"
#include "link_end.h"
#include "logical/logical_page.h"
#include "logical/wire_lines.h"
#include "wire_trace.h"

using namespace modulekit;

namespace {

struct WireEndSearch {
  std::vector<logical::WireLine> lines;
  size_t next = 0;
  bool restart = true;
  bool off = false;
  int32_t scannedLoad = -1;  // the page load whose lines these are
};

WireEndSearch& Search() {
  static WireEndSearch search;
  return search;
}

double GridStep() {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  GridCellToPoint(0, 0, &x0, &y0);
  GridCellToPoint(1, 0, &x1, &y1);
  return std::fabs(x1 - x0);
}

}  // namespace

void RestartWireEndSearch() { Search().restart = true; }

int32_t ScanPageElements(int32_t, int32_t) {
  WireEndSearch& s = Search();
  s.lines = logical::WireLines();
  s.scannedLoad = CurrentAnalysisRun().pagesLoaded;
  s.restart = true;
  return 0;
}

int32_t FindNextWireEnd(int32_t column, int32_t row, int32_t* farColumn, int32_t* farRow, int32_t* wireType) {
  WireEndSearch& s = Search();
  if (s.restart) {
    s.restart = false;
    if (s.scannedLoad != CurrentAnalysisRun().pagesLoaded) s.lines = logical::WireLines();
    s.next = 0;
    s.off = s.lines.empty();
  }
  if (s.off) return 0;
  double x = 0, y = 0;
  GridCellToPoint(column, row, &x, &y);
  const double reach = 1.25 * GridStep();
  auto at = [&](double px, double py) { return std::fabs(px - x) <= reach && std::fabs(py - y) <= reach; };
  while (s.next < s.lines.size()) {
    const logical::WireLine& line = s.lines[s.next++];
    const size_t n = line.points.size() / 2;
    if (n < 2) continue;
    const bool first = at(line.points[0], line.points[1]);
    if (!first && !at(line.points[2 * n - 2], line.points[2 * n - 1])) continue;
    const size_t other = first ? n - 1 : 0;
    PointToGridCell(line.points[2 * other], line.points[2 * other + 1], farColumn, farRow);
    if (wireType) *wireType = line.graphicType - logical::kWireLineFirstType;
    return 1;
  }
  return 0;
}

int32_t NextWireEndConnection(int32_t column, int32_t row, int32_t* first, int32_t* second, char* name17,
                              char* point9, int32_t page, int32_t* fourth, int32_t* wireType) {
  if (Search().off && !Search().restart) return -1;
  WireTraceResult& r = CurrentWireTrace();
  r = WireTraceResult{};
  int32_t farColumn = 0, farRow = 0, type = 0;
  if (!FindNextWireEnd(column, row, &farColumn, &farRow, &type)) return -1;
  if (wireType) *wireType = type;
  if (IsPageConnectionLabelCell(farColumn, farRow))
    return ReadPageWireConnections(farColumn, farRow, first, second, name17, point9, page, fourth, -1);
  r.stopColumn = farColumn;
  r.stopRow = farRow;
  ClassifyLinkEnd(-1, farColumn, farRow, farColumn, farRow, page, r);
  if (first) *first = r.first;
  if (second) *second = r.second;
  if (fourth) *fourth = r.fourth;
  if (name17) std::memcpy(name17, r.name, sizeof r.name);
  if (point9) std::memcpy(point9, r.point, sizeof r.point);
  return r.kind;
}

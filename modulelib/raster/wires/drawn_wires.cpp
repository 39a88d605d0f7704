// The writer and reader of drawn wire records and the small geometry they use.
#include "raster/wires/drawn_wires.h"

#include <cmath>
#include <cstring>

#include "frame/frame_utils.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "line_draw.h"
#include "record_render.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "logical/potential_sign.h"
#include "record_api.h"
#include "undo.h"
#include "work_area.h"
#include "raster/wires/raster_trace.h"

using namespace modulekit;

namespace raster {

namespace {

// The gaps before terminals of symbol value 0 and 1 are the radii of their dots.
constexpr size_t kGapSymbol0 = 1006;
constexpr size_t kGapSymbol1 = 1014;
constexpr int32_t kLinkEnd = 0x20;
constexpr int32_t kPairHalf = 1 << 29;
constexpr int32_t kPairPart = 249;
// How far a moving point may stray from its piece and still lie on it.
constexpr double kOnPiece = 1e-6;

double SettingDouble(size_t offset, double fallback) {
  double value = 0;
  if (const uint8_t* settings = ModuleSettingsRecord()) std::memcpy(&value, settings + offset, sizeof value);
  return value > 0.01 && value < 50 ? value : fallback;
}

// The element number that a run of two-cell terminal halves shares.
int32_t& PairRun() {
  static int32_t run = 0;
  return run;
}

bool OnPiece(const double* a, const double* b, const double* p) {
  const double dx = b[0] - a[0], dy = b[1] - a[1];
  const double length2 = dx * dx + dy * dy;
  if (length2 <= 0) return false;
  const double t = ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / length2;
  if (t < -kOnPiece || t > 1 + kOnPiece) return false;
  const double ex = a[0] + t * dx - p[0], ey = a[1] + t * dy - p[1];
  return ex * ex + ey * ey <= 1e-6;
}

// The polyline being built: its points relative to the origin, and whether one is open.
struct Builder {
  double origin[2] = {};
  bool open = false;
  int32_t draw = 0;

  void Start(const double* p) {
    WorkPolylineAddPoint(&DrawnWires().line, p[0] - origin[0], p[1] - origin[1]);
    open = true;
  }
  void Add(const double* p) {
    if (open) WorkPolylineAddPoint(nullptr, p[0] - origin[0], p[1] - origin[1]);
  }
  void Write() {
    if (!open) return;
    open = false;
    static GeoPoint distinct[kWorkPolylineMaximum];
    if (WorkPolylineDistinct(distinct, kWorkPolylineMaximum) < 2) return;
    WorkPolylineWrite(origin[0], origin[1]);
    if (draw) LineDraw(3);
  }
};

void CellPointOf(double* p) {
  int32_t column = 0, row = 0;
  PointToGridCell(p[0], p[1], &column, &row);
  GridCellToPoint(column, row, &p[0], &p[1]);
}

}  // namespace

DrawnWireState& DrawnWires() {
  static DrawnWireState state;
  return state;
}

double DrawnWireStepLength() { return logical::LogicalDotRadius(); }

double DrawnWireGap(int32_t symbol) {
  const double s = DrawnWireStepLength();
  if (symbol == 0) return SettingDouble(kGapSymbol0, s);
  if (symbol == 1) return SettingDouble(kGapSymbol1, s);
  return s;
}

void DrawnWireCrossingReset() { PairRun() = 0; }

int32_t DrawnWireCrossing(double x, double y, int32_t* kind, int32_t* mark, int32_t* element, int32_t* part,
                          double* gap) {
  *kind = 0;
  *mark = 0;
  *element = 0;
  *part = 0;
  *gap = DrawnWireStepLength();
  int32_t column = 0, row = 0;
  PointToGridCell(x, y, &column, &row);
  if (IsOffRasterPoint(0.5, x, y, column, row)) return 0;
  if (logical::LogicalCellOccupancy(column, row, 1) != 1) {
    PairRun() = 0;
    return 1;
  }
  int32_t symbol = static_cast<int16_t>(logical::LogicalCellTerminalSymbol(column, row) & 0xFFFF);
  *gap = DrawnWireGap(symbol);
  if (symbol == 0) symbol = 1;
  *kind = symbol;
  const int32_t flags = logical::LogicalWord(1, column, row);
  const int32_t content = logical::LogicalWord(3, column, row);
  if (content & kPairHalf) {
    if (PairRun() == 0) PairRun() = (column + 1) * (row + 1);
    *mark = 1;
    *element = PairRun();
    *part = kPairPart;
  } else {
    PairRun() = 0;
  }
  if ((symbol == -1 || symbol == 100) && (flags & 1) && (flags & kCellConnectionPoint)) {
    *mark = 1;
    *element = logical::LogicalCellElementNumber(column, row);
    *part = logical::LogicalCellKind(column, row);
  }
  return 1;
}

void StepAlongPiece(const double* from, double* point, const double* to, double distance) {
  const double dx = to[0] - from[0], dy = to[1] - from[1];
  const double length = std::hypot(dx, dy);
  if (length <= 0) return;
  point[0] += distance * dx / length;
  point[1] += distance * dy / length;
}

int32_t IsOffRasterPoint(double tolerance, double x, double y, int32_t column, int32_t row) {
  double cx = 0, cy = 0;
  GridCellToPoint(column, row, &cx, &cy);
  if (std::fabs(x - cx) >= tolerance) return 1;
  return std::fabs(y - cy) >= tolerance ? 1 : 0;
}

int32_t PolylineLeavesRect(double* r) {
  if (r[0] > r[2]) std::swap(r[0], r[2]);
  if (r[1] > r[3]) std::swap(r[1], r[3]);
  LineAttrib attrib{};
  int32_t count = 0;
  static double points[2 * MAX_POLYLINE_POINTS];
  GetLine(&attrib, &count, points);
  for (int32_t i = 0; i < count; ++i) {
    const double x = points[2 * i], y = points[2 * i + 1];
    if (x < r[0] || x > r[2] || y < r[1] || y > r[3]) return 1;
  }
  return 0;
}

void DrawnWireWrite(int32_t draw) {
  RasterWorkPolyline& line = RasterWorkLine();
  if (line.count < 2) return;
  double first[2] = {line.x[0], line.y[0]};
  double last[2] = {line.x[line.count - 1], line.y[line.count - 1]};
  CellPointOf(first);
  CellPointOf(last);
  line.x[0] = first[0], line.y[0] = first[1];
  line.x[line.count - 1] = last[0], line.y[line.count - 1] = last[1];

  const double s = DrawnWireStepLength();
  Builder builder;
  builder.draw = draw;
  builder.origin[0] = first[0], builder.origin[1] = first[1];
  bool due = true, firstObstacle = true, markState = false;
  int32_t lastElement = -1, lastPart = -1;
  DrawnWireCrossingReset();
  for (int32_t k = 0; k + 1 < line.count; ++k) {
    const double a[2] = {line.x[k], line.y[k]};
    const double b[2] = {line.x[k + 1], line.y[k + 1]};
    double p[2] = {a[0], a[1]};
    int32_t kind = 0, mark = 0, element = 0, part = 0;
    double gap = s;
    DrawnWireCrossing(a[0], a[1], &kind, &mark, &element, &part, &gap);
    if (mark) {
      markState = true;
      lastElement = element, lastPart = part;
    } else {
      markState = false;
    }
    if (kind > 0) StepAlongPiece(a, p, b, gap);
    if (due) {
      builder.Start(p);
      due = false;
      if (kind < 0) StepAlongPiece(a, p, b, gap);
    }
    StepAlongPiece(a, p, b, s);
    bool left = false, atEnd = false;
    if (!OnPiece(a, b, p)) p[0] = b[0], p[1] = b[1], atEnd = true;
    while (OnPiece(a, b, p)) {
      if (DrawnWireCrossing(p[0], p[1], &kind, &mark, &element, &part, &gap) && kind != 0) {
        CellPointOf(p);
        if (kind > 0) StepAlongPiece(b, p, a, gap);
        bool write = true;
        if (mark && !markState) {
          markState = true;
          lastElement = element, lastPart = part;
        } else if (!mark) {
          markState = false;
          lastElement = lastPart = -1;
        } else if (element != lastElement || part != lastPart || firstObstacle) {
          lastElement = element, lastPart = part;
        } else {
          write = false;
        }
        if (write) {
          builder.Add(p);
          builder.Write();
        }
        builder.open = false;
        firstObstacle = false;
        if (kind > 0) StepAlongPiece(a, p, b, 2 * s);
        if (!OnPiece(a, b, p)) {
          due = true;
          left = true;
          break;
        }
        builder.origin[0] = p[0], builder.origin[1] = p[1];
        builder.Start(p);
      }
      StepAlongPiece(a, p, b, s);
      // The last step lands on the piece's end, so that what stands there is met
      // whatever the length of the piece.
      if (!OnPiece(a, b, p) && !atEnd) {
        p[0] = b[0], p[1] = b[1];
        atEnd = true;
      }
    }
    if (!left) builder.Add(b);
  }
  builder.Write();
}

void DrawnWireRecordWrite(int32_t layer, int32_t type, int32_t draw) {
  if (RasterWorkLine().count < 2) return;
  if (draw) set_draw_maszk(1);
  SetWriteGrafikType(kDrawnWireBaseType + type);
  SetWriteLayer(layer);
  DrawnWireWrite(draw);
  SetWriteGrafikType(0);
  SetWriteLayer(DrawnWires().wireLayer);
}

void DrawnWireCommit(int32_t startColumn, int32_t startRow, int32_t endColumn, int32_t endRow) {
  (void)startColumn, (void)startRow, (void)endColumn, (void)endRow;
  if (RasterWorkLine().count < 2) return;
  set_draw_maszk(1);
  CommandTypeChange();
  SetWriteGrafikType(kDrawnWireBaseType + DrawnWires().currentType);
  SetWriteLayer(DrawnWires().wireLayer);
  DrawnWireWrite(1);
  SetWriteGrafikType(0);
  SetWriteLayer(DrawnWires().wireLayer);
}

void DrawnWireReadPoints() {
  LineAttrib attrib{};
  int32_t count = 0;
  static double points[2 * MAX_POLYLINE_POINTS];
  GetLine(&attrib, &count, points);
  RasterWorkPolyline& line = RasterWorkLine();
  line.count = count < kWorkLinePoints ? count : kWorkLinePoints;
  for (int32_t i = 0; i < line.count; ++i) {
    line.x[i] = points[2 * i];
    line.y[i] = points[2 * i + 1];
  }
}

void DrawnWirePotentialsShow(int32_t target, int32_t update) {
  LineAttrib attrib{};
  int32_t count = 0;
  static double points[2 * MAX_POLYLINE_POINTS];
  GetLine(&attrib, &count, points);
  const double s = DrawnWireStepLength();
  int32_t lastColumn = -1, lastRow = -1;
  for (int32_t k = 0; k + 1 < count; ++k) {
    const double a[2] = {points[2 * k], points[2 * k + 1]};
    const double b[2] = {points[2 * k + 2], points[2 * k + 3]};
    if (a[0] == b[0] && a[1] == b[1]) continue;
    for (double p[2] = {a[0], a[1]}; OnPiece(a, b, p); StepAlongPiece(a, p, b, s)) {
      int32_t column = 0, row = 0;
      PointToGridCell(p[0], p[1], &column, &row);
      if (IsOffRasterPoint(0.5, p[0], p[1], column, row)) continue;
      if (column == lastColumn && row == lastRow) continue;
      lastColumn = column, lastRow = row;
      if (!(logical::LogicalWord(2, column, row) & kLinkEnd)) continue;
      logical::LogicalCellDrawPotential(target, column, row);
      if (update) logical::PotentialSignCodesUpdate(target, column, row);
    }
  }
}

}  // namespace raster

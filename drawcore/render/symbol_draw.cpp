// The interpreter of the symbol table's vector code: one walk over a symbol's code
// words, checked against the table's end, that the screen drawer, the device context
// painter and the hit test of identification share.
#include "symbol_draw.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "identify_rules.h"
#include "line_draw.h"
#include "../database/line_geometry.h"
#include "output_targets.h"
#include "picture.h"
#include "render_internal.h"
#include "render_state.h"
#include "shape_draw.h"
#include "symbol_table.h"
#include "toolbar_state.h"
#include "user_transform.h"
#include "vector_geometry.h"
#include "../base/base.h"
#include "../database/database.h"

namespace drawrender {
namespace {

using drawbase::Host;
using drawbase::State;

constexpr int32_t kCodeWords = 5000;
constexpr double kFrameScale = 0.00005;  // 20000 units are one symbol size

enum class Part { Polyline, Polygon, Circle, FilledCircle, Arc, FilledArc };

// One drawing item of a symbol: its words follow the code word in the table.
struct Item {
  Part part;
  int32_t points;          // polylines and polygons
  const BaseSymbolTable* table = nullptr;
  int32_t at = 0;          // code area index of the first word after the code word

  int16_t w(int32_t k) const { return table->Strokes[at + k]; }
};

enum class WalkEnd { Done, Missing, Overrun, Damaged };

// Words after the code word, 0 for a code that is none of ours.
int32_t ItemWords(int32_t code, Item& item) {
  if (code >= 20001 && code <= 20999) {
    item = Item{Part::Polyline, code - 20000};
    return 2 * item.points;
  }
  if (code >= 21001 && code != SYMBOL_END) {
    item = Item{Part::Polygon, code - 21000};
    return 2 * item.points;
  }
  switch (code) {
    case SYMBOL_CIRCLE: item = Item{Part::Circle, 0}; return 3;
    case SYMBOL_CIRCLE_FILLED: item = Item{Part::FilledCircle, 0}; return 3;
    case SYMBOL_ARC: item = Item{Part::Arc, 0}; return 7;
    case SYMBOL_ARC_FILLED: item = Item{Part::FilledArc, 0}; return 8;
  }
  return 0;
}

// Hands each item of the symbol to `visit`. Every word read lies in the code area: a
// start index or an item that reaches past it ends the walk as an overrun, before the
// item is handed out. A code word of no kind is overwritten with the end code, which
// ends the symbol there from then on.
template <class Visit>
WalkEnd SymbolWalk(int32_t kind, int32_t number, Visit&& visit) {
  auto* table = static_cast<BaseSymbolTable*>(Host()->BaseSymbolTable);
  if (!table || kind < 0 || kind > 5 || number < 1 || number > 36) return WalkEnd::Missing;
  const int32_t start = table->Start[kind * 36 + number - 1];
  if (start == -1) return WalkEnd::Missing;
  if (start < 0 || start >= kCodeWords) return WalkEnd::Overrun;
  for (int32_t i = start;;) {
    if (i >= kCodeWords) return WalkEnd::Overrun;
    const int16_t code = table->Strokes[i];
    if (code == SYMBOL_END) return WalkEnd::Done;
    Item item{};
    const int32_t words = ItemWords(code, item);
    if (words == 0) {
      table->Strokes[i] = SYMBOL_END;
      return WalkEnd::Damaged;
    }
    if (words > kCodeWords - 1 - i) return WalkEnd::Overrun;
    item.table = table;
    item.at = i + 1;
    visit(item);
    i += 1 + words;
  }
}

bool g_OverrunReported = false;

void ReportOverrun(WalkEnd end) {
  if (end != WalkEnd::Overrun || g_OverrunReported) return;
  g_OverrunReported = true;
  BaseErrorBox(309);
}

// A kind or number out of range takes the symbol attribute in use.
void SymbolChoice(int32_t& kind, int32_t& number) {
  if (static_cast<uint32_t>(kind) <= 5 && number >= 1 && number <= 36) return;
  const SymbolAttrib& inUse = State().SymbolAttribSetting;
  kind = inUse.kind;
  number = inUse.number;
}

void LineChoice(int32_t& lineType, int32_t& color, int32_t& width) {
  if (lineType < 0 || lineType > 7) lineType = 0;
  if (color < 0 || color > 32) color = 0;
  if (width < 0 || width > 7) width = 0;
}

double SizeClamped(double size) {
  if (!(size > 0)) return 1;
  return size > 1000 ? 1000 : size;
}

// The item's circle or arc in the work-area arc block, scaled into the drawing.
void ArcOfItem(const Item& item, double fx, double fy) {
  const double cx = item.w(0), cy = item.w(1), r = item.w(2);
  ArcBlock& a = State().Arc;
  a.x1 = (cx - r) * fx;
  a.y1 = (cy - r) * fy;
  a.x2 = (cx + r) * fx;
  a.y2 = (cy + r) * fy;
  if (item.part == Part::Circle || item.part == Part::FilledCircle) {
    a.startX = a.endX = (cx + r) * fx;
    a.startY = a.endY = cy * fy;
  } else {
    a.startX = item.w(3) * fx;
    a.startY = item.w(4) * fy;
    a.endX = item.w(5) * fx;
    a.endY = item.w(6) * fy;
  }
}

// Points first..first+count of the item into the work-area polyline, scaled.
void PointsOfItem(const Item& item, int32_t first, int32_t count, double fx, double fy) {
  BaseState& s = State();
  for (int32_t k = 0; k < count; ++k) {
    s.PointList[k][0] = item.w(2 * (first + k)) * fx;
    s.PointList[k][1] = item.w(2 * (first + k) + 1) * fy;
  }
  s.PointCount = count;
}

void DrawItemOnScreen(const Item& item, double fx, double fy) {
  BaseState& s = State();
  switch (item.part) {
    case Part::Polyline:
      // Longer than the work-area polyline holds: drawn in pieces that share their
      // joining point.
      for (int32_t first = 0; first < item.points - 1; first += MAX_WORK_POINTS - 1) {
        PointsOfItem(item, first, std::min(item.points - first, MAX_WORK_POINTS), fx, fy);
        LineTranszformacio();
        LineDrawScreen();
      }
      return;
    case Part::Polygon:
      PointsOfItem(item, 0, std::min(item.points, MAX_WORK_POINTS), fx, fy);
      LineTranszformacio();
      FillLineDrawScreen();
      return;
    case Part::Circle:
    case Part::Arc:
      ArcOfItem(item, fx, fy);
      ArcTranszformacio();
      ArcDrawScreen();
      return;
    case Part::FilledArc:
      s.ElementBrushAttrib.arcFillMode = item.w(7);
      [[fallthrough]];
    case Part::FilledCircle:
      ArcOfItem(item, fx, fy);
      ArcTranszformacio();
      FillArcDrawScreen();
      return;
  }
}

COLORREF ColorInUse(int32_t index) {
  const BaseState& s = State();
  return index == 32 ? s.HighlightColor : s.ColorsInUse[index];
}

int PenStyleOfLineType(int32_t lineType) {
  static const int kStyles[8] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_SOLID, PS_DASH, PS_DOT};
  return kStyles[lineType];
}

// A frame coordinate scaled to pixels, rounded half up.
int32_t PixelOf(int32_t value, double factor) {
  return static_cast<int32_t>(std::clamp(std::floor(value * factor + 0.5), -1e9, 1e9));
}

struct DcPainter {
  HDC dc;
  double fx, fy;
  bool turned;  // the mapping mirrors, so an arc's ends change places

  POINT At(int32_t x, int32_t y) const {
    int32_t px = PixelOf(x, fx), py = PixelOf(y, fy);
    drawgeo::SymbolPixelMap(&px, &py);
    return POINT{px, py};
  }
  void Paint(const Item& item) const {
    if (item.part == Part::Polyline || item.part == Part::Polygon) {
      std::vector<POINT> points(static_cast<size_t>(item.points));
      for (int32_t k = 0; k < item.points; ++k) points[k] = At(item.w(2 * k), item.w(2 * k + 1));
      if (item.part == Part::Polygon) {
        Polygon(dc, points.data(), item.points);
        return;
      }
      MoveToEx(dc, points[0].x, points[0].y, nullptr);
      for (int32_t k = 1; k < item.points; ++k) LineTo(dc, points[k].x, points[k].y);
      return;
    }
    const int32_t cx = item.w(0), cy = item.w(1), r = item.w(2);
    const POINT c1 = At(cx - r, cy - r), c2 = At(cx + r, cy + r);
    const RECT box{std::min(c1.x, c2.x), std::min(c1.y, c2.y), std::max(c1.x, c2.x), std::max(c1.y, c2.y)};
    POINT start, end;
    if (item.part == Part::Circle || item.part == Part::FilledCircle) {
      start = end = At(cx + r, cy);
    } else {
      start = At(item.w(3), item.w(4));
      end = At(item.w(5), item.w(6));
      if (turned) std::swap(start, end);
    }
    switch (item.part) {
      case Part::Circle:
      case Part::Arc:
        Arc(dc, box.left, box.top, box.right, box.bottom, start.x, start.y, end.x, end.y);
        return;
      case Part::FilledArc:
        if (item.w(7) == 1) {
          Pie(dc, box.left, box.top, box.right, box.bottom, start.x, start.y, end.x, end.y);
          return;
        }
        [[fallthrough]];
      default:
        Chord(dc, box.left, box.top, box.right, box.bottom, start.x, start.y, end.x, end.y);
        return;
    }
  }
};

}  // namespace
}  // namespace drawrender

using namespace drawrender;

TARVO_EXPORT void SimbolDrawScreen(int32_t kind, int32_t number, int32_t lineType, int32_t color, int32_t width,
                                   double* sizeX, double* sizeY) {
  SymbolChoice(kind, number);
  LineChoice(lineType, color, width);
  double sx = SizeClamped(sizeX ? *sizeX : 1), sy = SizeClamped(sizeY ? *sizeY : 1);
  if (sizeX) *sizeX = sx;
  if (sizeY) *sizeY = sy;

  BaseState& s = State();
  const LineAttrib savedLine = s.ElementLineAttrib;
  const BrushAttrib savedBrush = s.ElementBrushAttrib;
  s.ElementLineAttrib = LineAttrib{lineType, color, width};
  s.ElementBrushAttrib.kind = 0;
  s.ElementBrushAttrib.color = color;
  const double fx = sx * kFrameScale, fy = sy * kFrameScale;
  const WalkEnd end = SymbolWalk(kind, number, [&](const Item& item) { DrawItemOnScreen(item, fx, fy); });
  s.ElementLineAttrib = savedLine;
  s.ElementBrushAttrib = savedBrush;
  ReportOverrun(end);
}

TARVO_EXPORT void SimbolDraw(int32_t kind, int32_t number, int32_t lineType, int32_t color, int32_t width,
                             double* sizeX, double* sizeY) {
  ScreenON();
  SimbolDrawScreen(kind, number, lineType, color, width, sizeX, sizeY);
  ScreenOFF();
}

TARVO_EXPORT void SymDraw(int8_t target) { DrawOnTarget(target, SymbolDraw, TargetRule::Plain); }

TARVO_EXPORT void SymbolDrawDC(HDC dc, int32_t kind, int32_t number, int32_t lineType, int32_t color, int32_t width,
                               double* xPixels, double* yPixels) {
  if (!dc || !xPixels || !yPixels || !std::isfinite(*xPixels) || !std::isfinite(*yPixels)) return;
  SymbolChoice(kind, number);
  LineChoice(lineType, color, width);
  const BaseState& s = State();
  const COLORREF colour = ColorInUse(color);
  const int penWidth = std::max(1, int{s.ScreenPenWidths[width]});
  HPEN pen = CreatePen(PenStyleOfLineType(lineType), penWidth, colour);
  HBRUSH brush = CreateSolidBrush(colour);
  HGDIOBJ previousPen = SelectObject(dc, pen);
  HGDIOBJ previousBrush = SelectObject(dc, brush);
  const int previousMode = SetBkMode(dc, TRANSPARENT);

  const drawgeo::SymbolPixelOrigin& o = drawgeo::g_SymbolPixelOrigin;
  DcPainter painter{dc, *xPixels * kFrameScale, *yPixels * kFrameScale, false};
  // The frame maps y up onto the screen as the eye sees it, so the arcs keep their
  // counter-clockwise sweep; each mirror of the mapping turns it round.
  const int flips = (o.yDown != 0) + (o.mirrored != 0) + (painter.fx < 0) + (painter.fy < 0);
  painter.turned = flips % 2 == 1;
  const WalkEnd end = SymbolWalk(kind, number, [&](const Item& item) { painter.Paint(item); });

  SetBkMode(dc, previousMode);
  SelectObject(dc, previousBrush);
  SelectObject(dc, previousPen);
  DeleteObject(brush);
  DeleteObject(pen);
  ReportOverrun(end);
}

TARVO_EXPORT int32_t SymbolShapeHit(int32_t kind, int32_t number, int32_t, int32_t, int32_t, double sizeX,
                                    double sizeY, double* best) {
  if (!best) return 0;
  SymbolChoice(kind, number);
  const double fx = SizeClamped(sizeX) * kFrameScale, fy = SizeClamped(sizeY) * kFrameScale;
  const double* q = drawdb::IdentSearchPoint();
  bool hit = false;
  const WalkEnd end = SymbolWalk(kind, number, [&](const Item& item) {
    switch (item.part) {
      case Part::Polyline:
      case Part::Polygon:
        for (int32_t first = 0; first < item.points - 1; first += MAX_WORK_POINTS - 1) {
          PointsOfItem(item, first, std::min(item.points - first, MAX_WORK_POINTS), fx, fy);
          LineTranszformacio();
          hit |= PolylineRuleHit(q, best);
        }
        return;
      default:
        ArcOfItem(item, fx, fy);
        ArcTranszformacio();
        hit |= ArcCircleHit(q, best);
        return;
    }
  });
  ReportOverrun(end);
  return hit ? 1 : 0;
}

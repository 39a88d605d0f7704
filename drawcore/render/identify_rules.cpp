// The per-type measures of identification on the work-area element: polyline, arc,
// ellipse, point symbol and text. Rendering layer; the walks that apply them are in
// identify.cpp and snap_existing.cpp.
#include "identify_rules.h"

#include <algorithm>
#include <cstddef>
#include <cmath>
#include <cstring>

#include "drawing_scale.h"
#include "picture.h"
#include "render_state.h"
#include "shape_draw.h"
#include "symbol_draw.h"
#include "text_draw.h"
#include "user_transform.h"
#include "vector_geometry.h"

namespace drawrender {
namespace {

using drawbase::Settings;
using drawbase::State;

constexpr double kTiny = 1.1920928955078125e-07;
constexpr double kPi = 3.14159265358979323846;

IdentSnapPoint g_Snap{};

void SnapAt(double x, double y, uint8_t kind) {
  g_Snap.point[0] = x;
  g_Snap.point[1] = y;
  g_Snap.kind = kind;
}

// q in the frame of a placement by origin and angle (degrees; clockwise when the
// placement is a user transformation, counterclockwise for a text).
void IntoFrame(const double* q, double ox, double oy, double degrees, bool clockwise, double* out) {
  const double a = degrees * kPi / 180.0;
  const double c = std::cos(a), s = clockwise ? -std::sin(a) : std::sin(a);
  const double dx = q[0] - ox, dy = q[1] - oy;
  out[0] = dx * c + dy * s;
  out[1] = -dx * s + dy * c;
}

}  // namespace

IdentSnapPoint& IdentSnap() { return g_Snap; }

bool PolylineRuleHit(const double* q, double* best, int32_t* segment) {
  const BaseState& s = State();
  const int32_t n = std::clamp<int32_t>(int32_t{s.PointCount}, 0, MAX_WORK_POINTS);
  return PolylinePointsHit(reinterpret_cast<const uint8_t*>(&s) + offsetof(BaseState, PointList), n, q,
                           best, segment);
}

bool PolylinePointsHit(const uint8_t* points, int32_t n, const double* q, double* best,
                       int32_t* segment) {
  bool hit = false;
  auto at = [points](int32_t i, int32_t axis) {
    double v;
    std::memcpy(&v, points + (static_cast<size_t>(i) * 2 + axis) * sizeof(double), sizeof v);
    return v;
  };
  for (int32_t i = 0; i + 1 < n; ++i) {
    const double ax = at(i, 0), ay = at(i, 1);
    const double bx = at(i + 1, 0), by = at(i + 1, 1);
    const double qa = (q[0] - ax) * (q[0] - ax) + (q[1] - ay) * (q[1] - ay);
    const double qb = (q[0] - bx) * (q[0] - bx) + (q[1] - by) * (q[1] - by);
    const double ab = (ax - bx) * (ax - bx) + (ay - by) * (ay - by);
    if (qa + qb - ab > 0) continue;
    double d;
    if (std::fabs(ax - bx) <= kTiny) {
      d = std::fabs(q[0] - ax);
    } else {
      d = std::fabs((bx - ax) * (ay - q[1]) - (ax - q[0]) * (by - ay)) / std::sqrt(ab);
    }
    if (d < *best) {
      *best = d;
      if (segment) *segment = i;
      hit = true;
    }
  }
  return hit;
}

bool ArcCircleHit(const double* q, double* best) { return ArcBlockHit(State().Arc, q, best); }

bool ArcBlockHit(const ArcBlock& arc, const double* q, double* best) {
  const ArcBlock a = arc;
  const double cx = (a.x1 + a.x2) / 2, cy = (a.y1 + a.y2) / 2, r = std::fabs(a.x2 - a.x1) / 2;
  const double dq = std::hypot(q[0] - cx, q[1] - cy);
  const double measure = std::fabs(dq - r);
  if (!(measure < *best)) return false;
  const bool full = a.startX == a.endX && a.startY == a.endY;
  if (!full) {
    const double px = dq > 0 ? cx + (q[0] - cx) * r / dq : cx + r;
    const double py = dq > 0 ? cy + (q[1] - cy) * r / dq : cy;
    double sx = a.startX, sy = a.startY, ex = a.endX, ey = a.endY;
    // A point on the counterclockwise sweep from start to end lies right of the chord.
    if (OrderArcEndsThroughPoint(&sx, &sy, &ex, &ey, px, py, 0)) return false;
  }
  *best = measure;
  return true;
}

bool ArcRuleHit(const double* q, double* best) {
  const double before = *best;
  if (!ArcCircleHit(q, best)) return false;
  const ArcBlock a = State().Arc;
  SnapAt((a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2, SNAP_CENTRE);
  if (a.startX == a.endX && a.startY == a.endY) return true;
  // The ends compare their squared distance with twice the distance, as the stored
  // behaviour does; the best never grows past the distance the search had before the
  // arc, so nothing beyond the capture distance is taken after it.
  const double toStart = (q[0] - a.startX) * (q[0] - a.startX) + (q[1] - a.startY) * (q[1] - a.startY);
  if (toStart < 2 * before) {
    SnapAt(a.startX, a.startY, SNAP_START);
    *best = std::min(toStart, before);
  }
  const double toEnd = (q[0] - a.endX) * (q[0] - a.endX) + (q[1] - a.endY) * (q[1] - a.endY);
  if (toEnd < 2 * *best) {
    SnapAt(a.endX, a.endY, SNAP_END);
  }
  return true;
}

bool EllipseRuleHit(const double* q, double* best) {
  BaseState& s = State();
  const EllipseBlock e = s.Ellipse;
  const bool partial = (e.flags & 1) != 0;
  MadeLineFromEllipse(0, 0);
  const int32_t n = std::clamp<int32_t>(int32_t{s.PointCount}, 0, MAX_WORK_POINTS);
  if (n == 0) return false;
  const double first[2] = {s.PointList[0][0], s.PointList[0][1]};
  const double last[2] = {s.PointList[n - 1][0], s.PointList[n - 1][1]};
  int32_t segment = 0;
  if (PolylineRuleHit(q, best, &segment)) {
    if (partial && segment == 0) SnapAt(first[0], first[1], SNAP_START);
    else if (partial && segment == n - 2) SnapAt(last[0], last[1], SNAP_END);
    else SnapAt(e.centerX, e.centerY, SNAP_CENTRE);
    return true;
  }
  bool hit = false;
  if (partial) {
    const double d0 = std::hypot(q[0] - first[0], q[1] - first[1]);
    if (d0 < *best) {
      *best = d0;
      SnapAt(first[0], first[1], SNAP_START);
      hit = true;
    }
    const double d1 = std::hypot(q[0] - last[0], q[1] - last[1]);
    if (d1 < *best) {
      *best = d1;
      SnapAt(last[0], last[1], SNAP_END);
      hit = true;
    }
    if (hit) return true;
  }
  for (int32_t i = 0; i < n; ++i) {
    const double d = std::hypot(q[0] - s.PointList[i][0], q[1] - s.PointList[i][1]);
    if (d < *best) {
      *best = d;
      hit = true;
    }
  }
  if (hit) SnapAt(e.centerX, e.centerY, SNAP_CENTRE);
  return hit;
}

bool SymbolRuleHit(const double* q, double* best) {
  BaseState& s = State();
  const SymbolAttrib a = s.ElementSymbolAttrib;
  const double x = s.SymbolPosition[0], y = s.SymbolPosition[1], angle = s.SymbolAngle;
  double local[2];
  IntoFrame(q, x, y, angle, true, local);
  if (!(std::fabs(local[0]) <= a.sizeX / 2) || !(std::fabs(local[1]) <= a.sizeY / 2)) return false;
  // The record holds drawing coordinates: the symbol is placed by one level over the
  // identity.
  const UserTransform saved = s.Transform;
  const double zero = 0.0;
  SetTranszform(0, &zero, &zero, &zero);
  SetTranszform(1, &x, &y, &angle);
  const int32_t hit = SymbolShapeHit(a.kind, a.number, a.lineType, a.color, a.width, a.sizeX, a.sizeY, best);
  s.Transform = saved;
  return hit != 0;
}

bool TextRuleHit(const double* q) {
  BaseState& s = State();
  TextAttrib t = s.ElementTextAttrib;
  const bool paper = t.paperSize != 0;
  const double scale = Settings().DrawingScale;
  const double unit = paper && scale != 0 ? 1.0 / scale : 1.0;
  if (!(t.width >= kTiny)) t.width = unit;
  if (!(t.height >= kTiny)) t.height = unit;
  s.ElementTextAttrib = t;
  const double turn = s.OrthoOn && s.OrthoViewTurned ? s.OrthoAngle : 0.0;
  const int32_t count = std::clamp<int32_t>(int32_t{s.CharacterCount}, 0, MAX_TEXT_CHARS);
  const double position[2] = {s.TextPosition[0], s.TextPosition[1]};
  return TextBoxHit(t, s.TextCharacters, count, position, turn, scale,
                    std::fabs(double{s.XScale}), q);
}

bool TextBoxHit(const TextAttrib& attrib, const char* characters, int32_t count,
                const double* position, double viewTurn, double drawingScale, double pixel,
                const double* q) {
  const TextAttrib t = attrib;
  const bool paper = t.paperSize != 0;
  double angle = t.angle - viewTurn;
  angle = std::fmod(angle, 360.0);
  if (angle < 0) angle += 360.0;
  if (!t.keepUpsideDown && angle >= 120.0 && angle <= 300.0) angle = std::fmod(angle + 180.0, 360.0);

  count = std::clamp<int32_t>(count, 0, MAX_TEXT_CHARS);
  char text[MAX_TEXT_CHARS];
  std::memcpy(text, characters, static_cast<size_t>(count));
  double relW = 0, relH = 0;
  TxtBefMeretKiszamol(nullptr, t.width / t.height, angle, &relW, &relH, text, count, t.bold, t.fontSlot);
  const double divisor = paper && drawingScale != 0 ? drawingScale : 1.0;
  const double w = relW * t.width / divisor, h = relH * t.height / divisor;
  const int32_t alignment = std::clamp<int32_t>(t.alignment, 0, 8);
  const double x0 = -w * (alignment % 3) / 2.0, y0 = -h * (alignment / 3) / 2.0;

  double local[2];
  IntoFrame(q, position[0], position[1], angle, false, local);
  return local[0] >= x0 - pixel && local[0] <= x0 + w + pixel && local[1] >= y0 - pixel &&
         local[1] <= y0 + h + pixel;
}

}  // namespace drawrender

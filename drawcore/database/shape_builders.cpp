// Work-area shape builders: what the drawing commands and their rubber bands make of the
// entered points, put straight into the element work area for drawing or writing.
#include "shape_builders.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "database_hooks.h"
#include "db_internal.h"
#include "line_geometry.h"
#include "packed_field.h"
#include "paths.h"
#include "user_transform.h"
#include "vector_geometry.h"

using drawbase::State;

namespace drawdb {
namespace {

constexpr double kTwoPi = 6.283185005187988;
// The degree factor of the polygon builder.
constexpr double kPolygonRadian = 0.017453291681077746;

struct Pt {
  double x, y;
};

bool OrthoTurned(const BaseState& s) {
  const int32_t on = s.OrthoOn;
  const double angle = s.OrthoAngle;
  return on != 0 && angle != 0.0;
}

// A user point in the coordinates of the ortho frame, and back.
Pt IntoOrthoFrame(const BaseState& s, Pt p) {
  double x = p.x - s.OrthoOriginX, y = p.y - s.OrthoOriginY;
  const double zero = 0.0, angle = s.OrthoAngle;
  UserPointTransz(&x, &y, &zero, &zero, &angle);
  return Pt{x, y};
}

Pt FromOrthoFrame(const BaseState& s, Pt p) {
  const double ox = s.OrthoOriginX, oy = s.OrthoOriginY, angle = -s.OrthoAngle;
  UserPointTransz(&p.x, &p.y, &ox, &oy, &angle);
  return p;
}

void StorePolyline(BaseState& s, const Pt* points, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    s.PointList[i][0] = points[i].x;
    s.PointList[i][1] = points[i].y;
  }
  s.PointCount = count;
}

// The full circle of a centre and a radius, through the box of its corners.
void FullCircle(double cx, double cy, double r) {
  double x1 = cx - r, y1 = cy + r, x2 = cx + r, y2 = cy - r;
  SetFullCircleArc(&x1, &y1, &x2, &y2);
}

double Distance(Pt a, Pt b) { return std::hypot(b.x - a.x, b.y - a.y); }

}  // namespace

void RegularPolygonPoints(const double* cx, const double* cy, const double* x, const double* y, int32_t sides) {
  if (!cx || !cy || !x || !y) return;
  ResetWorkLine();
  BaseState& s = State();
  s.ElementBrushAttrib = s.BrushAttribSetting;
  // No sides would divide by zero, and more than the point list holds less one (the
  // closing point) would run past it.
  if (sides < 1 || sides > MAX_WORK_POINTS - 1) return;
  const double step = 360.0 / sides;
  double direction = 0.0;
  drawgeo::ket_pont_iranyszoge(x, y, cx, cy, &direction);
  const int32_t bits = s.ConstructionFlags;
  double start = 0.0;
  if (bits & 0x20) start = -90.0;
  else if (bits & 0x40) start = -step / 2.0;
  else if (bits & 0x80) start = -(step / 2.0 + 90.0);
  else if (bits & 0x100) start = -direction;
  else if (bits & 0x200) start = -(step / 2.0 + direction);
  double r = 0.0;
  drawgeo::PointDistance(cx, cy, x, y, &r);
  // The point lies on the middle of a side: the corners are farther out.
  if ((bits & 0x8) && step != 180.0) r /= std::cos(step / 2.0 * kPolygonRadian);
  if (OrthoTurned(s) && !(bits & 0x300)) start -= s.OrthoAngle;
  for (int32_t k = 0; k <= sides; ++k) {
    double px = r, py = 0.0;
    const double angle = start + k * step;
    UserPointTransz(&px, &py, cx, cy, &angle);
    s.PointList[k][0] = px;
    s.PointList[k][1] = py;
  }
  s.PointCount = sides + 1;
}

}  // namespace drawdb

using namespace drawdb;

TARVO_EXPORT void ClearInputPointList(void) {
  BaseState& s = State();
  s.InputPointCount = 0;
  std::memset(s.InputPointList, 0, sizeof s.InputPointList);
}

TARVO_EXPORT void LineFromPufferToLine(void) {
  BaseState& s = State();
  const int32_t stored = s.InputPointCount;
  const int32_t n = std::clamp<int32_t>(stored, 0, MAX_WORK_POINTS);
  s.PointCount = n;
  if (n > 0) std::memmove(s.PointList, s.InputPointList, static_cast<size_t>(n) * 16);
}

TARVO_EXPORT void ResetWorkLine(void) {
  BaseState& s = State();
  s.ElementLineAttrib = s.LineAttribSetting;
  s.PointCount = 0;
}

TARVO_EXPORT void TwoPointWorkLine(const double* x1, const double* y1, const double* x2, const double* y2) {
  if (!x1 || !y1 || !x2 || !y2) return;
  // The points may be fields of the packed base state: they are copied.
  const Pt points[2] = {{PackedLoad(x1), PackedLoad(y1)}, {PackedLoad(x2), PackedLoad(y2)}};
  StorePolyline(State(), points, 2);
}

TARVO_EXPORT void RectangleLineFromTwoPoint(const double* x1, const double* y1, const double* x2, const double* y2) {
  if (!x1 || !y1 || !x2 || !y2) return;
  BaseState& s = State();
  const Pt a{*x1, *y1}, c{*x2, *y2};
  Pt b{a.x, c.y}, d{c.x, a.y};
  if (OrthoTurned(s)) {
    const Pt fa = IntoOrthoFrame(s, a), fc = IntoOrthoFrame(s, c);
    b = FromOrthoFrame(s, Pt{fa.x, fc.y});
    d = FromOrthoFrame(s, Pt{fc.x, fa.y});
  }
  const Pt points[5] = {a, b, c, d, a};
  StorePolyline(s, points, 5);
}

TARVO_EXPORT void RectangleLineWithAttrib(const double* x1, const double* y1, const double* x2, const double* y2,
                                          int32_t lineType, int32_t color, int32_t width) {
  if (!x1 || !y1 || !x2 || !y2) return;
  BaseState& s = State();
  const Pt points[5] = {{*x1, *y1}, {*x1, *y2}, {*x2, *y2}, {*x2, *y1}, {*x1, *y1}};
  StorePolyline(s, points, 5);
  s.ElementLineAttrib = LineAttrib{lineType, color, width};
}

TARVO_EXPORT void SetFullCircleArc(double* x1, double* y1, double* x2, double* y2) {
  FullArcFromRect(x1, y1, x2, y2);
}

TARVO_EXPORT void CircleOnDiameter(const double* x1, const double* y1, const double* x2, const double* y2) {
  if (!x1 || !y1 || !x2 || !y2) return;
  double d = 0.0, cx = 0.0, cy = 0.0;
  drawgeo::PointDistance(x1, y1, x2, y2, &d);
  drawgeo::SegmentMidPoint(x1, y1, x2, y2, &cx, &cy);
  FullCircle(cx, cy, d / 2.0);
}

TARVO_EXPORT void CircleThroughPoint(const double* cx, const double* cy, const double* x, const double* y) {
  if (!cx || !cy || !x || !y) return;
  double r = 0.0;
  drawgeo::PointDistance(cx, cy, x, y, &r);
  FullCircle(*cx, *cy, r);
}

TARVO_EXPORT int32_t ArcThroughThreePoints(const double* x1, const double* y1, const double* x2, const double* y2,
                                           const double* x3, const double* y3, int32_t arc) {
  if (!x1 || !y1 || !x2 || !y2 || !x3 || !y3) return 0;
  Pt start{*x1, *y1}, end{*x2, *y2};
  const Pt third{*x3, *y3};
  // The arc runs counterclockwise, so it passes the third point only from the end
  // that has the third point on its right.
  OrderArcEndsThroughPoint(&start.x, &start.y, &end.x, &end.y, third.x, third.y, 1);
  double cx = 0.0, cy = 0.0, r = 0.0;
  if (drawgeo::CircleThroughThreePoints(&start.x, &start.y, &end.x, &end.y, &third.x, &third.y, &cx, &cy, &r) != 1)
    return 0;
  FullCircle(cx, cy, r);
  if (arc) {
    BaseState& s = State();
    ArcBlock a = s.Arc;
    a.startX = start.x;
    a.startY = start.y;
    a.endX = end.x;
    a.endY = end.y;
    s.Arc = a;
  }
  return 1;
}

TARVO_EXPORT void EllipseFromRectangle(double x1, double y1, double x2, double y2) {
  RectangleLineFromTwoPoint(&x1, &y1, &x2, &y2);
  BaseState& s = State();
  const Pt p0{s.PointList[0][0], s.PointList[0][1]};
  const Pt p1{s.PointList[1][0], s.PointList[1][1]};
  const Pt p2{s.PointList[2][0], s.PointList[2][1]};
  EllipseBlock e{};
  e.flags = 0;
  e.centerX = (p0.x + p2.x) / 2.0;
  e.centerY = (p0.y + p2.y) / 2.0;
  e.semiAxisA = Distance(p1, p2) / 2.0;
  // A rectangle without width has no ratio; it stays a point instead of a division by 0.
  e.axisRatio = e.semiAxisA > 0.0 ? Distance(p0, p1) / 2.0 / e.semiAxisA : 1.0;
  e.rotation = OrthoTurned(s) ? -s.OrthoAngle * kTwoPi / 360.0 : 0.0;
  e.startAngle = 0.0;
  e.endAngle = kTwoPi;
  s.Ellipse = e;
}


TARVO_EXPORT void WorkLineFromTwoPoints(const double* x1, const double* y1, const double* x2, const double* y2) {
  TwoPointWorkLine(x1, y1, x2, y2);
}

TARVO_EXPORT void RectangleLineFromCorners(const double* x1, const double* y1, const double* x2, const double* y2,
                                           int32_t lineType, int32_t color, int32_t width) {
  RectangleLineWithAttrib(x1, y1, x2, y2, lineType, color, width);
}

TARVO_EXPORT void CircleFromDiameter(const double* x1, const double* y1, const double* x2, const double* y2) {
  CircleOnDiameter(x1, y1, x2, y2);
}

TARVO_EXPORT void CircleFromCentre(const double* cx, const double* cy, const double* x, const double* y) {
  CircleThroughPoint(cx, cy, x, y);
}

TARVO_EXPORT int32_t ArcFromThreePoints(const double* x1, const double* y1, const double* x2, const double* y2,
                                        const double* x3, const double* y3, int32_t arc) {
  return ArcThroughThreePoints(x1, y1, x2, y2, x3, y3, arc);
}

// The mirror transforms of the work-area element about the axis the mirror command
// entered, and the stretch of the work-area polyline by the stretch window. A point is
// mirrored by the construction geometry of the slope-intercept family, so that the
// result agrees with the other construction commands to their tolerance.
#include "mirror_transforms.h"

#include <cmath>

#include "../base/context.h"
#include "coordinates.h"
#include "database.h"
#include "line_geometry.h"
#include "stretch_transform.h"
#include "vector_geometry.h"

using drawbase::State;

namespace drawdb {
namespace {

MirrorAxisLine g_Axis;

constexpr double kOnAxis = 0.001;
// Text alignments 0..8 on a 3 x 3 grid from the bottom left: the rows exchange.
constexpr int32_t kMirroredAlignment[9] = {6, 7, 8, 3, 4, 5, 0, 1, 2};

// The point of parameter phi on the ellipse's a circle, as the ellipse block measures
// its angles.
void EllipsePointAt(double cx, double cy, double a, double c, double s, double phi, double* x,
                    double* y) {
  *x = cx + a * std::cos(phi) * c + a * std::sin(phi) * s;
  *y = cy + a * std::sin(phi) * c - a * std::cos(phi) * s;
}

}  // namespace

MirrorAxisLine& MirrorAxis() { return g_Axis; }

}  // namespace drawdb

using namespace drawdb;

BlokkFrame BlokkNyujtStruct = {};

TARVO_EXPORT void MirrorPoint(double* x, double* y) {
  const MirrorAxisLine& axis = g_Axis;
  double fx = 0, fy = 0, d = 0;
  drawgeo::PointLineFoot(x, y, &axis.slope, axis.vertical, &axis.intercept, &fx, &fy, &d);
  if (d < kOnAxis) return;
  double m = 0, k = 0;
  int32_t vertical = 0;
  drawgeo::LineFromTwoPoints(x, y, &fx, &fy, &m, &vertical, &k);
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (drawgeo::CircleLineIntersect(&fx, &fy, &d, &m, vertical, &k, &x1, &y1, &x2, &y2) == 0) return;
  double d1 = 0, d2 = 0;
  drawgeo::PointDistance(x, y, &x1, &y1, &d1);
  drawgeo::PointDistance(x, y, &x2, &y2, &d2);
  if (d1 >= d2) {
    *x = x1;
    *y = y1;
  } else {
    *x = x2;
    *y = y2;
  }
}

TARVO_EXPORT void MirrorPointAngle(double* x, double* y, double* angle) {
  MirrorPoint(x, y);
  *angle = std::fmod(2 * g_Axis.angle - *angle, 360.0);
}

TARVO_EXPORT void MirrorPolyline(void) {
  BaseState& s = State();
  const int32_t count = s.PointCount;
  for (int32_t i = 0; i < count && i < MAX_WORK_POINTS; ++i) {
    double x = s.PointList[i][0], y = s.PointList[i][1];
    MirrorPoint(&x, &y);
    s.PointList[i][0] = x;
    s.PointList[i][1] = y;
  }
}

TARVO_EXPORT void MirrorArc(void) {
  BaseState& s = State();
  ArcBlock a = s.Arc;
  double cx = (a.x1 + a.x2) / 2, cy = (a.y1 + a.y2) / 2;
  const double hx = (a.x2 - a.x1) / 2, hy = (a.y2 - a.y1) / 2;
  MirrorPoint(&cx, &cy);
  a.x1 = cx - hx;
  a.y1 = cy - hy;
  a.x2 = cx + hx;
  a.y2 = cy + hy;
  double sx = a.startX, sy = a.startY, ex = a.endX, ey = a.endY;
  MirrorPoint(&sx, &sy);
  MirrorPoint(&ex, &ey);
  // A mirror reverses the sense of rotation; exchanging the rays restores it.
  a.startX = ex;
  a.startY = ey;
  a.endX = sx;
  a.endY = sy;
  s.Arc = a;
}

TARVO_EXPORT void MirrorText(void) {
  BaseState& s = State();
  TextAttrib attrib = s.ElementTextAttrib;
  double x = s.TextPosition[0], y = s.TextPosition[1], angle = attrib.angle;
  MirrorPointAngle(&x, &y, &angle);
  s.TextPosition[0] = x;
  s.TextPosition[1] = y;
  attrib.angle = angle;
  if (attrib.alignment >= 0 && attrib.alignment <= 8)
    attrib.alignment = kMirroredAlignment[attrib.alignment];
  s.ElementTextAttrib = attrib;
}

TARVO_EXPORT void MirrorEllipse(void) {
  BaseState& s = State();
  EllipseBlock e = s.Ellipse;
  const double a = e.semiAxisA, c = std::cos(e.rotation), sn = std::sin(e.rotation);
  const bool isArc = (e.flags & 1) != 0;
  double p1x = 0, p1y = 0, p2x = 0, p2y = 0;
  if (isArc) {
    EllipsePointAt(e.centerX, e.centerY, a, c, sn, e.startAngle, &p1x, &p1y);
    EllipsePointAt(e.centerX, e.centerY, a, c, sn, e.endAngle, &p2x, &p2y);
    MirrorPoint(&p1x, &p1y);
    MirrorPoint(&p2x, &p2y);
  }
  double p0x = a * c + e.centerX, p0y = e.centerY - a * sn;
  MirrorPoint(&p0x, &p0y);
  double cx = e.centerX, cy = e.centerY;
  MirrorPoint(&cx, &cy);
  e.centerX = cx;
  e.centerY = cy;
  e.rotation = -std::atan2(p0y - cy, p0x - cx);
  if (isArc) {
    // Start and end exchange so that the arc keeps its sense of rotation.
    e.startAngle = std::atan2(p2y - cy, p2x - cx) + e.rotation;
    e.endAngle = std::atan2(p1y - cy, p1x - cx) + e.rotation;
  }
  s.Ellipse = e;
}

TARVO_EXPORT void StretchPolylinePoints(void) {
  BaseState& s = State();
  const UserTransformEntry level0 = s.Transform.entries[0];
  const BlokkFrame w = BlokkNyujtStruct;
  const double dx = level0.x - w.refX, dy = level0.y - w.refY;
  const int32_t stored = s.PointCount;
  const int32_t n = stored < 0 ? 0 : (stored > MAX_WORK_POINTS ? MAX_WORK_POINTS : stored);
  for (int32_t i = 0; i < n; ++i) {
    const double x = s.PointList[i][0], y = s.PointList[i][1];
    if (AskPoint(&x, &y, &w.x1, &w.y1, &w.x2, &w.y2) != 0) continue;
    s.PointList[i][0] = x + dx;
    s.PointList[i][1] = y + dy;
  }
}

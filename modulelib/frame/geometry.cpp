// Plane geometry and the work polyline.
#include "frame/geometry.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace modulekit {

namespace {

double Cross(const GeoPoint& v, const GeoPoint& w) { return v.x * w.y - v.y * w.x; }
double Dot(const GeoPoint& v, const GeoPoint& w) { return v.x * w.x + v.y * w.y; }
double Length(const GeoPoint& a, const GeoPoint& b) { return std::hypot(b.x - a.x, b.y - a.y); }

struct RotationCache {
  double angle = 0;
  double c = 1;
  double s = 0;
  void For(double a) {
    if (a == angle) return;
    angle = a;
    c = std::cos(a * kDegreeToRadian);
    s = std::sin(a * kDegreeToRadian);
  }
};
RotationCache g_rotate;
RotationCache g_toLocal;

bool OnSegment(const GeoPoint& p, const GeoPoint& a, const GeoPoint& b) {
  GeoPoint foot;
  return PointNearSegment(a, b, p, foot, kGeometryEpsilon) == 1;
}

}  // namespace

double VectorAngle(double dx, double dy) {
  if (std::fabs(dx) < 0.01 && std::fabs(dy) < 0.01) return 0;
  if (std::fabs(dy) < 0.01) return dx > 0 ? 0 : 180;
  if (std::fabs(dx) < 0.01) return dy > 0 ? 90 : 270;
  double a = std::atan2(dy, dx) / 0.017453291681077746;
  if (a < 0) a += 360;
  return a;
}

double VectorAngleDeg(double x1, double y1, double x2, double y2) {
  if (x1 == x2 && y1 == y2) return -90;
  double a = std::atan2(y2 - y1, x2 - x1) * 57.295780490442965;
  if (a < 0) a += 360;
  return -a;
}

void AngleRangeNormalize(double& start, double& end) {
  if (std::fabs(start - end) < 0.001) {
    start = end = 0;
  } else if (start > end) {
    end += 360;
  }
}

void VectorFromPoints(double x1, double y1, double x2, double y2, GeoPoint& out) {
  out = {x2 - x1, y2 - y1};
}

void MidPoint(double x1, double y1, double x2, double y2, GeoPoint& out) {
  out = {(x1 + x2) / 2, (y1 + y2) / 2};
}

double PointPairDistance(double x1, double y1, double x2, double y2) {
  return std::hypot(x2 - x1, y2 - y1);
}

void PolarPoint(double cx, double cy, double r, double angle, GeoPoint& out) {
  out = {cx + r * std::cos(-angle * kDegreeToRadian), cy + r * std::sin(-angle * kDegreeToRadian)};
}

void PointRotateInPlace(double& x, double& y, double ax, double ay, double angle) {
  const double c = std::cos(angle * kDegreeToRadian), s = std::sin(angle * kDegreeToRadian);
  const double nx = x * c + y * s + ax;
  const double ny = y * c - x * s + ay;
  x = nx;
  y = ny;
}

void PointRotateCached(double ax, double ay, double angle, double dx, double dy, GeoPoint& out) {
  g_rotate.For(angle);
  out = {g_rotate.s * dy + g_rotate.c * dx + ax, g_rotate.c * dy - g_rotate.s * dx + ay};
}

void PointToLocalCached(double ax, double ay, double angle, double px, double py, GeoPoint& out) {
  g_toLocal.For(-angle);
  const double dx = px - ax, dy = py - ay;
  out = {g_toLocal.s * dy + g_toLocal.c * dx, g_toLocal.c * dy - g_toLocal.s * dx};
}

int TriangleOrientation(const GeoPoint& a, const GeoPoint& b, const GeoPoint& c) {
  const double v = (c.x - a.x) * (b.y - a.y) - (b.x - a.x) * (c.y - a.y);
  return v > 0 ? 1 : v < 0 ? -1 : 0;
}

int PolygonOrientation(const GeoPoint* points, int n) {
  int sum = 0;
  for (int i = 0; i + 2 < n; ++i) sum += TriangleOrientation(points[i], points[i + 1], points[i + 2]);
  return sum > 0 ? 1 : 0;
}

int PointBetween(const GeoPoint& a, const GeoPoint& p, const GeoPoint& b) {
  const double ab = Length(a, b);
  return Length(a, p) <= ab && Length(b, p) <= ab ? 1 : 0;
}

int PointNearSegment(const GeoPoint& a, const GeoPoint& b, const GeoPoint& p, GeoPoint& foot,
                     double tolerance) {
  const double ab = Length(a, b);
  if (ab <= 1.1920928955078125e-7) {
    foot = a;
    return 0;
  }
  const GeoPoint d{(b.x - a.x) / ab, (b.y - a.y) / ab};
  const double along = (p.x - a.x) * d.x + (p.y - a.y) * d.y;
  foot = {a.x + d.x * along, a.y + d.y * along};
  if (Length(foot, p) > tolerance) return 0;
  return along >= 0 && along <= ab + tolerance ? 1 : 0;
}

// A foot the test accepts lies on the segment or at most the tolerance past its end, and
// the point within the tolerance of it; the margin beyond twice the tolerance covers
// the rounding of the foot.
bool PointMayBeNearSegment(const GeoPoint& a, const GeoPoint& b, const GeoPoint& p, double tolerance) {
  const double scale = 1 + std::fabs(a.x) + std::fabs(a.y) + std::fabs(b.x) + std::fabs(b.y) + std::fabs(p.x) + std::fabs(p.y);
  const double margin = 2 * tolerance + 1e-9 * scale;
  return !(p.x < std::min(a.x, b.x) - margin || p.x > std::max(a.x, b.x) + margin ||
           p.y < std::min(a.y, b.y) - margin || p.y > std::max(a.y, b.y) + margin);
}

int LineIntersectionPoint(const GeoPoint& a1, const GeoPoint& b1, const GeoPoint& a2,
                          const GeoPoint& b2, GeoPoint& out) {
  const GeoPoint v{b1.x - a1.x, b1.y - a1.y}, w{b2.x - a2.x, b2.y - a2.y};
  const double lv = std::hypot(v.x, v.y), lw = std::hypot(w.x, w.y);
  if (lv == 0 || lw == 0) return 0;
  const double cross = Cross(v, w);
  if (std::fabs(cross / (lv * lw)) <= kGeometryEpsilon) return -1;
  const double t = Cross({a2.x - a1.x, a2.y - a1.y}, w) / cross;
  out = {a1.x + v.x * t, a1.y + v.y * t};
  return 1;
}

int SegmentIntersection(const GeoPoint& a1, const GeoPoint& b1, const GeoPoint& a2,
                        const GeoPoint& b2, GeoPoint& out) {
  const GeoPoint* ends[4][3] = {{&a2, &a1, &b1}, {&b2, &a1, &b1}, {&a1, &a2, &b2}, {&b1, &a2, &b2}};
  for (const auto& e : ends)
    if (OnSegment(*e[0], *e[1], *e[2])) {
      out = *e[0];
      return 1;
    }
  for (const GeoPoint* p : {&a1, &b1})
    for (const GeoPoint* q : {&a2, &b2})
      if (Length(*p, *q) <= kGeometryEpsilon) {
        out = *p;
        return 1;
      }
  GeoPoint meet;
  if (LineIntersectionPoint(a1, b1, a2, b2, meet) != 1) return 0;
  if (!OnSegment(meet, a1, b1) || !OnSegment(meet, a2, b2)) return 0;
  out = meet;
  return 1;
}

int VectorOrder(const GeoPoint& v, const GeoPoint& w1, const GeoPoint& w2) {
  const double a1 = Cross(v, w1), a2 = Cross(v, w2), d1 = Dot(v, w1), d2 = Dot(v, w2);
  if (std::fabs(a1 - a2) <= kGeometryEpsilon && std::fabs(d1 - d2) <= kGeometryEpsilon) return -1;
  if (a1 < 0) return a2 >= 0 || d1 < d2 ? 1 : 2;
  if (a2 < 0) return 2;
  return d2 < d1 ? 1 : 2;
}

int DirectionOrder(const GeoPoint& base, const GeoPoint& u, const GeoPoint& v) {
  const double du = Dot(u, base), dv = Dot(v, base), cu = Cross(base, u), cv = Cross(base, v);
  if (std::fabs(du - dv) < kGeometryEpsilon && std::fabs(cu - cv) < kGeometryEpsilon) return -1;
  if (cu < 0) return cv < 0 && du < dv ? 1 : 2;
  return cv < 0 || dv < du ? 1 : 2;
}

GeoVector3 VectorUnit(double x, double y, double z) {
  const double length = std::sqrt(x * x + y * y + z * z);
  if (length < 1.1920928955078125e-7) return {1, 0, 0};
  return {x / length, y / length, z / length};
}

GeoVector3 VectorDiff(const GeoVector3& p, const GeoVector3& q) { return {p.x - q.x, p.y - q.y, p.z - q.z}; }

double PointDistance3D(const GeoVector3& p, const GeoVector3& q) {
  const GeoVector3 d = VectorDiff(p, q);
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

double SegmentBendAngle(const GeoVector3& a1, const GeoVector3& a2, const GeoVector3& b1,
                        const GeoVector3& b2) {
  // The ends tried in the system's order; the first pair closer than 1 unit meets.
  const struct {
    const GeoVector3 &meet, &aOther, &b, &bOther;
  } pairs[] = {{a2, a1, b1, b2}, {a1, a2, b1, b2}, {a2, a1, b2, b1}, {a1, a2, b2, b1}};
  for (const auto& pair : pairs) {
    if (PointDistance3D(pair.meet, pair.b) >= 1) continue;
    const GeoVector3 in = VectorDiff(pair.aOther, pair.meet), out = VectorDiff(pair.meet, pair.bOther);
    const GeoVector3 u = VectorUnit(in.x, in.y, in.z), w = VectorUnit(out.x, out.y, out.z);
    const double d = u.x * w.x + u.y * w.y + u.z * w.z;
    if (d >= 1 || d <= -1) return 0;
    // The system's factor, a little above 180 / pi.
    return std::acos(d) * 57.295780490442965;
  }
  return 0;
}

int PointInsidePolygon(double x, double y, int n, const GeoPoint* points) {
  if (n < 2 || points == nullptr) return 0;
  // A point outside the polygon's box is outside it: the probe ray below is 10,000 long,
  // and on a wider page it could end inside a polygon far off.
  double left = points[0].x, right = left, low = points[0].y, high = low;
  for (int i = 1; i < n; ++i) {
    left = std::min(left, points[i].x);
    right = std::max(right, points[i].x);
    low = std::min(low, points[i].y);
    high = std::max(high, points[i].y);
  }
  if (x < left || x > right || y < low || y > high) return 0;
  double rx = 10000, ry = 0, stepX = -100, stepY = 100;
  bool swungDown = false;
  int crossings = 0;
  // The intersection test finds a meeting only within a few epsilons of both segments:
  // an edge whose box lies wider than that off the ray's box is passed over untested.
  const double margin = 4 * kGeometryEpsilon + 1e-9 * (std::fabs(x) + std::fabs(y) + 20000);
  // The aims the sweep below runs through before its steps bring it back to the first.
  constexpr int kSweepAims = 396;
  int aims = 0;
  for (;;) {
    crossings = 0;
    bool atEnd = false;
    const GeoPoint from{x, y}, to{x + rx, y + ry};
    const double rayLeft = std::min(from.x, to.x) - margin, rayRight = std::max(from.x, to.x) + margin;
    const double rayLow = std::min(from.y, to.y) - margin, rayHigh = std::max(from.y, to.y) + margin;
    for (int i = 0; i + 1 < n; ++i) {
      const GeoPoint& a = points[i];
      const GeoPoint& b = points[i + 1];
      if ((a.y < rayLow && b.y < rayLow) || (a.y > rayHigh && b.y > rayHigh) || (a.x < rayLeft && b.x < rayLeft) ||
          (a.x > rayRight && b.x > rayRight))
        continue;
      GeoPoint meet;
      if (!SegmentIntersection(from, to, points[i], points[i + 1], meet)) continue;
      ++crossings;
      if (Length(meet, points[i]) <= kGeometryEpsilon || Length(meet, points[i + 1]) <= kGeometryEpsilon)
        atEnd = true;
    }
    if (!atEnd) break;
    // Every aim of the sweep touched a vertex (the point lies on one): the sweep would
    // start over with the same aims, so the last count stands.
    if (++aims >= kSweepAims) break;
    // The ray touched a vertex: aim it elsewhere, sweeping until rx swung back up.
    rx += stepX;
    if (rx <= -9900 || rx >= 9900) stepX = -stepX;
    if (rx <= -9900) swungDown = true;
    ry += stepY;
    if (ry <= -9900 || ry >= 9900) stepY = -stepY;
    if (swungDown && rx >= 9900) break;
  }
  return crossings % 2;
}

WorkPolyline& WorkPolylineState() {
  static WorkPolyline polyline;
  return polyline;
}

void WorkPolylineAddPoint(const LineAttrib* attrib, double x, double y) {
  WorkPolyline& w = WorkPolylineState();
  if (attrib != nullptr) {
    w.attrib = *attrib;
    w.count = 0;
  }
  if (w.count >= kWorkPolylineMaximum) return;
  w.points[w.count++] = {x, y};
}

void WorkPolylineAddPointRef(const LineAttrib* attrib, const GeoPoint& point) {
  WorkPolylineAddPoint(attrib, point.x, point.y);
}

void WorkPolylineRectangle(const LineAttrib* attrib, double x, double y, double width,
                           double height) {
  WorkPolylineAddPoint(attrib, x, y);
  WorkPolylineAddPoint(nullptr, x, y + height);
  WorkPolylineAddPoint(nullptr, x + width, y + height);
  WorkPolylineAddPoint(nullptr, x + width, y);
  WorkPolylineAddPoint(nullptr, x, y);
}

int WorkPolylineDistinct(GeoPoint* out, int capacity) {
  const WorkPolyline& w = WorkPolylineState();
  int n = 0;
  for (int i = 0; i < w.count && n < capacity; ++i) {
    if (n > 0 && out[n - 1].x == w.points[i].x && out[n - 1].y == w.points[i].y) continue;
    out[n++] = w.points[i];
  }
  return n;
}

}  // namespace modulekit

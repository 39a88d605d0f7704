// The capture geometry index and the capture point search. Point input snaps to what
// is on the screen, so the index holds the geometry the primitives actually drew since
// the last full redraw instead of reading the drawing records on every mouse move.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "capture_index.h"
#include "coordinates.h"
#include "render_state.h"
#include "vector_geometry.h"

namespace drawrender {
namespace {

using drawbase::State;

constexpr double kEps = 1.1920928955078125e-07;

struct V {
  double x = 0, y = 0;
};
V operator+(V a, V b) { return {a.x + b.x, a.y + b.y}; }
V operator-(V a, V b) { return {a.x - b.x, a.y - b.y}; }
V operator*(V a, double k) { return {a.x * k, a.y * k}; }
double Dot(V a, V b) { return a.x * b.x + a.y * b.y; }
double Cross(V a, V b) { return a.x * b.y - a.y * b.x; }
double Length(V a) { return std::sqrt(Dot(a, a)); }
V Perp(V a) { return {-a.y, a.x}; }

struct CapturePoint {
  int32_t inUse;
  double x, y;
  int32_t pixelX, pixelY;
  int32_t kind;
};

struct CaptureArc {
  int32_t full;
  double centreX, centreY, radius;
  double startX, startY, endX, endY;
  double startDir[2];
  double endDir[2];
  int32_t points[3];
};

// Each table keeps its storage between redraws; count is its fill.
template <typename T>
struct Table {
  std::vector<T> items;
  size_t count = 0;
  size_t Add(const T& item) {
    if (count < items.size()) {
      items[count] = item;
    } else {
      items.push_back(item);
    }
    return count++;
  }
  void Remove(size_t at) {
    for (size_t i = at; i + 1 < count; ++i) items[i] = items[i + 1];
    --count;
  }
};

Table<CapturePoint> g_Points;
Table<CaptureSegment> g_Segments;
Table<CaptureArc> g_Arcs;

V PointAt(int32_t index) {
  const CapturePoint& p = g_Points.items[static_cast<size_t>(index)];
  return {p.x, p.y};
}

void Release(int32_t index) {
  if (index >= 0 && static_cast<size_t>(index) < g_Points.count) g_Points.items[static_cast<size_t>(index)].inUse = 0;
}

bool Same(const double* a, V b) { return a[0] == b.x && a[1] == b.y; }

bool ArcHolds(const CaptureArc& a, V direction) {
  if (a.full) return true;
  const double d[2] = {direction.x, direction.y};
  return DirectionOutsideSweep(a.startDir, a.endDir, d) == 1;
}

bool ArcHoldsPoint(const CaptureArc& a, V p) {
  const V d = p - V{a.centreX, a.centreY};
  const double l = Length(d);
  if (l < kEps) return false;
  return ArcHolds(a, d * (1.0 / l));
}

// The points where a line (point and unit direction) meets a circle.
int LineCircle(V point, V unit, V centre, double radius, V out[2]) {
  const V foot = point + unit * Dot(centre - point, unit);
  const double l = Length(centre - foot);
  if (std::fabs(l - radius) < kEps) {
    out[0] = foot;
    return 1;
  }
  if (l > radius) return 0;
  const double h = std::sqrt(radius * radius - l * l);
  out[0] = foot + unit * h;
  out[1] = foot - unit * h;
  return 2;
}

struct LineCandidate {
  V p1, p2, u;
  double length;
  double side;      // signed distance of the cursor from the line
  bool trueEnd1, trueEnd2;
};

// The best point of one step by user distance to the cursor.
struct Best {
  double distance = INFINITY;
  V point;
  int32_t kind = 0;
  void Offer(V p, V cursor, int32_t k = 0) {
    const double d = Length(p - cursor);
    if (d < distance) {
      distance = d;
      point = p;
      kind = k;
    }
  }
};

}  // namespace
}  // namespace drawrender

using namespace drawrender;

TARVO_EXPORT int32_t AddCapturePoint(const double* point, int32_t pixelX, int32_t pixelY, int32_t trueEnd,
                                     int32_t kind) {
  const CapturePoint p{1, point[0], point[1], pixelX, pixelY, trueEnd ? kind + CAPTURE_TRUE_END : kind};
  return static_cast<int32_t>(g_Points.Add(p));
}

TARVO_EXPORT void AddCaptureSegment(const CaptureSegment* segment) { g_Segments.Add(*segment); }

TARVO_EXPORT void RecordScreenSegment(const double* point1, double pixelX1, double pixelY1, int32_t end1,
                                      const double* point2, double pixelX2, double pixelY2, int32_t end2) {
  const int32_t x1 = static_cast<int32_t>(pixelX1), y1 = static_cast<int32_t>(pixelY1);
  const int32_t x2 = static_cast<int32_t>(pixelX2), y2 = static_cast<int32_t>(pixelY2);
  const int64_t dx = int64_t{x2} - x1, dy = int64_t{y2} - y1;
  if (dx * dx + dy * dy < 9) return;
  CaptureSegment s{1, 0, 0};
  s.first = AddCapturePoint(point1, x1, y1, end1, CAPTURE_SEGMENT_END);
  s.second = AddCapturePoint(point2, x2, y2, end2, CAPTURE_SEGMENT_END);
  AddCaptureSegment(&s);
}

TARVO_EXPORT void UnrecordScreenSegment(const double* point1, const double* point2) {
  for (size_t i = 0; i < g_Segments.count; ++i) {
    const CaptureSegment& s = g_Segments.items[i];
    const V a = PointAt(s.first), b = PointAt(s.second);
    if (!((Same(point1, a) && Same(point2, b)) || (Same(point1, b) && Same(point2, a)))) continue;
    Release(s.first);
    Release(s.second);
    g_Segments.Remove(i);
    return;
  }
}

TARVO_EXPORT void RecordArc(const double* centre, double radius, const double* start, const double* end,
                            int32_t full) {
  CaptureArc a{};
  a.full = full;
  a.centreX = centre[0];
  a.centreY = centre[1];
  a.radius = radius;
  a.startX = start[0];
  a.startY = start[1];
  a.endX = end[0];
  a.endY = end[1];
  EgysegVektor_2Pt(centre, start, a.startDir);
  EgysegVektor_2Pt(centre, end, a.endDir);
  const auto window = WindowRectOf(State());
  const double* points[3] = {centre, start, end};
  for (int i = 0; i < 3; ++i) {
    int32_t px = 0, py = 0;
    PointFromUserToSreen(&points[i][0], &points[i][1], &px, &py);
    const bool visible = px >= window[0] && px < window[2] && py >= window[1] && py < window[3];
    a.points[i] = visible ? AddCapturePoint(points[i], px, py, 1, i == 0 ? CAPTURE_CIRCLE_CENTRE : CAPTURE_ARC_END)
                          : -1;
  }
  g_Arcs.Add(a);
}

TARVO_EXPORT void UnrecordArc(const double* centre, double radius, const double* start, const double* end,
                              int32_t full) {
  for (size_t i = 0; i < g_Arcs.count; ++i) {
    const CaptureArc& a = g_Arcs.items[i];
    if (a.centreX != centre[0] || a.centreY != centre[1] || a.radius != radius || a.startX != start[0] ||
        a.startY != start[1] || a.endX != end[0] || a.endY != end[1] || a.full != full)
      continue;
    for (int32_t p : a.points) Release(p);
    g_Arcs.Remove(i);
    return;
  }
}

TARVO_EXPORT void ClearCaptureIndex(int32_t release) {
  g_Points.count = g_Segments.count = g_Arcs.count = 0;
  if (!release) return;
  g_Points.items = {};
  g_Segments.items = {};
  g_Arcs.items = {};
}

TARVO_EXPORT int32_t CapturePointSearch(int32_t pixelX, int32_t pixelY, double* outPoint) {
  const BaseState& s = State();
  int32_t opt[9];
  std::memcpy(opt, s.CaptureOptions, sizeof opt);
  const bool existing = opt[0], midpoint = opt[1], perpendicular = opt[2], intersection = opt[3];
  const bool centreOpt = opt[4], tangent = opt[5], parallel = opt[6], limited = opt[7] || opt[8];
  const double scale = s.XScale;
  if (!(scale > 0)) return 0;
  const double captureDistance = s.CaptureDistance;
  const double band = captureDistance * scale;
  const int64_t cap2 = static_cast<int64_t>(captureDistance * captureDistance);
  V cursor;
  PointFromSreenToUser(pixelX, pixelY, &cursor.x, &cursor.y, 0);
  const V last{s.PointHistory[0], s.PointHistory[1]};
  auto pixels2 = [scale](double userDistance) {
    const double p = std::trunc(userDistance / scale);
    return p > 3.0e9 ? INT64_MAX / 2 : static_cast<int64_t>(p) * static_cast<int64_t>(p);
  };

  // 1. The nearest recorded point.
  bool haveNearest = false;
  int64_t nearestD2 = 0;
  const CapturePoint* nearest = nullptr;
  if (existing) {
    bool tie = false;
    for (size_t i = 0; i < g_Points.count; ++i) {
      const CapturePoint& p = g_Points.items[i];
      if (!p.inUse) continue;
      const int32_t k = p.kind & 0xFF;
      // Points where a segment was cut at the window edge are not ends of anything.
      if (k == CAPTURE_SEGMENT_END && !(p.kind & CAPTURE_TRUE_END)) continue;
      if (k != CAPTURE_SEGMENT_END && k != CAPTURE_ARC_END && !(k == CAPTURE_CIRCLE_CENTRE && centreOpt)) continue;
      const int64_t dx = int64_t{p.pixelX} - pixelX, dy = int64_t{p.pixelY} - pixelY;
      const int64_t d2 = dx * dx + dy * dy;
      if (d2 >= cap2) continue;
      if (nearest && d2 == nearestD2) {
        if (p.pixelX != nearest->pixelX && p.pixelY != nearest->pixelY) tie = true;
        continue;
      }
      if (!nearest || d2 < nearestD2) {
        nearest = &p;
        nearestD2 = d2;
        tie = false;
      }
    }
    haveNearest = nearest && !tie;
  }

  // 2. Lines near the cursor.
  std::vector<LineCandidate> lines;
  if (midpoint || perpendicular || intersection || parallel) {
    for (size_t i = 0; i < g_Segments.count; ++i) {
      const CaptureSegment& seg = g_Segments.items[i];
      const CapturePoint& a = g_Points.items[static_cast<size_t>(seg.first)];
      const CapturePoint& b = g_Points.items[static_cast<size_t>(seg.second)];
      LineCandidate c{{a.x, a.y}, {b.x, b.y}, {}, 0, 0, (a.kind & CAPTURE_TRUE_END) != 0,
                      (b.kind & CAPTURE_TRUE_END) != 0};
      c.length = Length(c.p2 - c.p1);
      if (c.length < kEps) continue;
      c.u = (c.p2 - c.p1) * (1.0 / c.length);
      const double t = Dot(cursor - c.p1, c.u);
      c.side = Cross(c.u, cursor - c.p1);
      if (t < -band || t > c.length + band || std::fabs(c.side) >= 1.5 * band) continue;
      lines.push_back(c);
    }
  }

  // 3. Arcs near the cursor.
  std::vector<const CaptureArc*> arcs;
  if (intersection || centreOpt || tangent) {
    for (size_t i = 0; i < g_Arcs.count; ++i) {
      const CaptureArc& a = g_Arcs.items[i];
      const V c{a.centreX, a.centreY};
      if (std::fabs(Length(cursor - c) - a.radius) > band) continue;
      if (!ArcHoldsPoint(a, cursor)) continue;
      arcs.push_back(&a);
    }
  }

  // 4. The centre of the arc the cursor lies nearest to.
  Best centre;
  if (centreOpt) {
    double off = INFINITY;
    for (const CaptureArc* a : arcs) {
      const V c{a->centreX, a->centreY};
      const double o = std::fabs(Length(cursor - c) - a->radius);
      if (o < off) {
        off = o;
        centre = Best{};
        centre.Offer(c, cursor);
      }
    }
  }

  // 5. Points on the lines.
  Best onLine;
  if (!lines.empty()) {
    auto offer = [&](V p, double limit, int32_t kind) {
      const double d = Length(p - cursor);
      if (d >= onLine.distance || (limited && d >= limit)) return;
      onLine.distance = d;
      onLine.point = p;
      onLine.kind = kind;
    };
    for (size_t i = 0; i < lines.size(); ++i) {
      const LineCandidate& c = lines[i];
      if (existing) {
        if (c.trueEnd1) offer(c.p1, band, 1);
        if (c.trueEnd2) offer(c.p2, band, 1);
      }
      if (midpoint) offer((c.p1 + c.p2) * 0.5, 2 * band, 2);
      if (perpendicular) {
        const double t = Dot(last - c.p1, c.u);
        if (t >= 0 && t < c.length) offer(c.p1 + c.u * t, 2 * band, 4);
      }
      if (intersection) {
        for (size_t j = i + 1; j < lines.size(); ++j) {
          const double p1[2] = {c.p1.x, c.p1.y}, d1[2] = {c.u.x, c.u.y};
          const double p2[2] = {lines[j].p1.x, lines[j].p1.y}, d2[2] = {lines[j].u.x, lines[j].u.y};
          double x[2];
          if (KetVektEgyenesMetsz_2D(p1, d1, p2, d2, x) == 1) offer({x[0], x[1]}, band, 3);
        }
      }
    }
  }

  // 6. Lines crossing arcs.
  Best lineArc;
  if (intersection) {
    for (const LineCandidate& c : lines)
      for (const CaptureArc* a : arcs) {
        V x[2];
        const int n = LineCircle(c.p1, c.u, {a->centreX, a->centreY}, a->radius, x);
        for (int k = 0; k < n; ++k)
          if (ArcHoldsPoint(*a, x[k])) lineArc.Offer(x[k], cursor);
      }
  }

  // 7. Arcs crossing arcs.
  Best arcArc;
  if (intersection) {
    for (size_t i = 0; i < arcs.size(); ++i)
      for (size_t j = i + 1; j < arcs.size(); ++j) {
        const CaptureArc* g = arcs[i]->radius <= arcs[j]->radius ? arcs[i] : arcs[j];
        const CaptureArc* h = g == arcs[i] ? arcs[j] : arcs[i];
        const V cg{g->centreX, g->centreY}, ch{h->centreX, h->centreY};
        const double d = Length(ch - cg);
        if (d <= kEps) continue;
        const V w = (ch - cg) * (1.0 / d);
        const double a = (g->radius * g->radius + d * d - h->radius * h->radius) / (2 * d);
        V x[2];
        const int n = LineCircle(cg + w * a, Perp(w), ch, h->radius, x);
        for (int k = 0; k < n; ++k)
          if (ArcHoldsPoint(*h, x[k]) && ArcHoldsPoint(*g, x[k])) arcArc.Offer(x[k], cursor);
      }
  }

  // 8. Tangent points from the current point.
  Best tangentPoint;
  if (tangent) {
    for (const CaptureArc* a : arcs) {
      const V c{a->centreX, a->centreY};
      const double m = Length(last - c);
      if (m <= a->radius + kEps) continue;
      const V toLast = (last - c) * (1.0 / m);
      V x[2];
      const int n = LineCircle(c + toLast * (a->radius * a->radius / m), Perp(toLast), c, a->radius, x);
      for (int k = 0; k < n; ++k)
        if (ArcHoldsPoint(*a, x[k])) tangentPoint.Offer(x[k], cursor);
    }
  }

  // 9. Points at the parallel distance on the cursor's side of the lines.
  Best parallelPoint;
  if (parallel && !lines.empty()) {
    const double offset = s.ParallelDistance;
    auto shifted = [offset](const LineCandidate& c) {
      const V normal = Perp(c.u) * (c.side < 0 ? -1.0 : 1.0);
      return c.p1 + normal * offset;
    };
    const LineCandidate* closest = &lines[0];
    for (const LineCandidate& c : lines)
      if (std::fabs(c.side) < std::fabs(closest->side)) closest = &c;
    const V foot = closest->p1 + closest->u * Dot(cursor - closest->p1, closest->u);
    const V normal = Perp(closest->u) * (closest->side < 0 ? -1.0 : 1.0);
    parallelPoint.Offer(foot + normal * offset, cursor);
    for (size_t i = 0; i < lines.size(); ++i)
      for (size_t j = i + 1; j < lines.size(); ++j) {
        const V a = shifted(lines[i]), b = shifted(lines[j]);
        const double p1[2] = {a.x, a.y}, d1[2] = {lines[i].u.x, lines[i].u.y};
        const double p2[2] = {b.x, b.y}, d2[2] = {lines[j].u.x, lines[j].u.y};
        double x[2];
        if (KetVektEgyenesMetsz_2D(p1, d1, p2, d2, x) == 1) parallelPoint.Offer({x[0], x[1]}, cursor);
      }
  }

  // 10. The nearest in pixels wins, in this order of precedence.
  int64_t f = 2147483647;
  int32_t kind = 0;
  V point;
  if (haveNearest) {
    f = nearestD2;
    kind = (nearest->kind & CAPTURE_CIRCLE_CENTRE) + 1;
    point = {nearest->x, nearest->y};
  }
  auto take = [&](const Best& b, int32_t k, int64_t margin) {
    if (!std::isfinite(b.distance)) return;
    const int64_t v = pixels2(b.distance);
    if (v + margin >= f) return;
    f = v;
    kind = k;
    point = b.point;
  };
  take(onLine, onLine.kind, 0);
  take(lineArc, 3, 0);
  take(arcArc, 3, 0);
  take(tangentPoint, 6, 0);
  take(centre, 5, cap2);
  take(parallelPoint, 7, 0);
  if (kind != 0 && outPoint) {
    outPoint[0] = point.x;
    outPoint[1] = point.y;
  }
  return kind;
}

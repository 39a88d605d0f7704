// The linear dimensions' model, shared by the point and section commands and the edit of
// a line block.
#include "linear_model.h"

#include <cmath>
#include <utility>

#include "dimens_module.h"
#include "slope_geometry.h"

namespace qvdimens {
namespace {

LinearState g_Linear;

double Dist(Pt a, Pt b) { return std::hypot(a.x - b.x, a.y - b.y); }

Pt FarReference(double d) {
  constexpr double far = 10000000;
  if (d > 35 && d < 55) return Pt{-far, -far};
  if (d >= 55 && d <= 125) return Pt{0, -far};
  if (d > 125 && d < 145) return Pt{far, -far};
  if (d >= 145 && d <= 225) return Pt{far, 0};
  if (d > 225 && d < 245) return Pt{far, far};
  if (d >= 245 && d <= 305) return Pt{0, far};
  return Pt{-far, 0};
}

}  // namespace

LinearState& Linear() { return g_Linear; }

double DimensionDirection(bool horizontal) {
  double d = (horizontal ? 0 : 90) + UserAngle();
  if (d < 0) d += 180;
  return d;
}

SlopeForm LineOfDirection(double degrees, Pt through) {
  SlopeForm l;
  AngleToSlope(&degrees, &l.m, &l.vertical);
  LineInterceptThroughPoint(&through.x, &through.y, &l.m, l.vertical, &l.k);
  return l;
}

Pt FootOn(const SlopeForm& l, Pt p) {
  Pt f;
  double d = 0;
  PointLineFoot(&p.x, &p.y, &l.m, l.vertical, &l.k, &f.x, &f.y, &d);
  return f;
}

void MeretVonalSzamol(int32_t advance) {
  LinearState& s = g_Linear;
  double r = s.chainLevel * Module().chainSpacing;
  const Pt f = FootOn(s.base, s.p2);
  Pt a = f;
  SlopeForm toP2;
  if (LineFromTwoPoints(&s.p2.x, &s.p2.y, &f.x, &f.y, &toP2.m, &toP2.vertical, &toP2.k) == 0) {
    Pt q[2];
    const int32_t n = CircleLineIntersect(&f.x, &f.y, &r, &toP2.m, toP2.vertical, &toP2.k, &q[0].x, &q[0].y, &q[1].x,
                                          &q[1].y);
    if (n >= 1) a = n == 2 && Dist(q[1], s.p2) < Dist(q[0], s.p2) ? q[1] : q[0];
  }
  s.current = s.base;
  LineInterceptThroughPoint(&a.x, &a.y, &s.current.m, s.current.vertical, &s.current.k);
  s.currentPoint = a;
  s.chainLevel += advance;
}

void ProjectPoints() {
  LinearState& s = g_Linear;
  for (int32_t i = 0; i < s.count; ++i) {
    const Pt m = s.points[i];
    const Pt f = FootOn(s.current, m);
    // The extension line runs from the foot towards the measured point: the direction
    // of the vector from f to m (the routine takes the vector's end first).
    double direction = 0;
    ket_pont_iranyszoge(&m.x, &m.y, &f.x, &f.y, &direction);
    direction -= s.direction;
    if (direction < 0) direction += 360;
    else if (direction >= 360) direction -= 360;
    s.measured[i] = m;
    s.points[i] = f;
    s.ext[i][0] = direction;
    s.ext[i][1] = Dist(m, f);
  }
}

void MeretPontRendez(bool record) {
  LinearState& s = g_Linear;
  const Pt q = FarReference(s.direction);
  for (int32_t i = 0; i + 1 < s.count; ++i)
    for (int32_t j = i + 1; j < s.count; ++j)
      if (Dist(s.points[i], q) > Dist(s.points[j], q)) {
        std::swap(s.points[i], s.points[j]);
        std::swap(s.ext[i], s.ext[j]);
        std::swap(s.measured[i], s.measured[j]);
      }
  if (s.count > 0) s.dist[0] = 0;
  for (int32_t i = 1; i < s.count; ++i) s.dist[i] = Dist(s.points[i - 1], s.points[i]);
  if (!record || s.count < 1) return;
  if (s.chainCount + 2 + 2 >= 255 || s.chainCount + 2 > kChainPoints) return;
  s.chain[s.chainCount++] = s.measured[0];
  s.chain[s.chainCount++] = s.measured[s.count - 1];
}

void ZeroStepRemoval() {
  LinearState& s = g_Linear;
  int32_t i = 1;
  while (i < s.count) {
    if (s.dist[i] >= 1e-10) {
      ++i;
      continue;
    }
    for (int32_t j = i; j + 1 < s.count; ++j) {
      s.dist[j] = s.dist[j + 1];
      s.points[j] = s.points[j + 1];
      s.measured[j] = s.measured[j + 1];
      s.ext[j][0] = s.ext[j + 1][0];
      s.ext[j][1] = s.ext[j + 1][1];
    }
    --s.count;
  }
}

DimensionData LinearDimension() {
  const LinearState& s = g_Linear;
  DimensionData d;
  d.kind = kLineDimension;
  d.style = CurrentStyle();
  d.count = s.count;
  for (int32_t i = 0; i < s.count; ++i) {
    d.positions[i] = s.dist[i];
    d.pairs[i][0] = s.ext[i][0];
    d.pairs[i][1] = s.ext[i][1];
  }
  return d;
}

bool TogglePoint(Pt p) {
  LinearState& s = g_Linear;
  for (int32_t i = 0; i < s.count; ++i) {
    if (s.points[i].x != p.x || s.points[i].y != p.y) continue;
    for (int32_t j = i; j + 1 < s.count; ++j) s.points[j] = s.points[j + 1];
    --s.count;
    return false;
  }
  if (s.count < kLinearPoints) s.points[s.count++] = p;
  return true;
}

}  // namespace qvdimens

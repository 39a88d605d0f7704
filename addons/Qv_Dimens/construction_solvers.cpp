// The circle constructions as closed formulas: each solver picks its formula set by the
// exact relations of its inputs, as the designer's picks make them, and keeps only the
// candidates that really touch what was picked.
#include "construction_solvers.h"

#include <algorithm>
#include <cmath>

#include "slope_geometry.h"

namespace qvdimens {
namespace {

bool Nearly(double a, double b) { return DoublesNearlyEqual(&a, &b) != 0; }

double Distance(Pt a, Pt b) {
  double d = 0;
  PointDistance(&a.x, &a.y, &b.x, &b.y, &d);
  return d;
}

// The line y = m * x + k. A vertical line has no such form and is marked by the flag, so the three
// values have to be passed on together.
struct SlopeLine {
  double m = 0, k = 0;
  int32_t vertical = 0;
};

// False when the two points nearly coincide.
bool LineThrough(Pt a, Pt b, SlopeLine* line) {
  return LineFromTwoPoints(&a.x, &a.y, &b.x, &b.y, &line->m, &line->vertical, &line->k) == 0;
}

// The slope and the vertical flag must be known before the intercept is computed, as the intercept
// depends on both.
SlopeLine PerpendicularThrough(const SlopeLine& l, Pt p) {
  SlopeLine out;
  out.vertical = PerpendicularSlope(&l.m, l.vertical, &out.m);
  LineInterceptThroughPoint(&p.x, &p.y, &out.m, out.vertical, &out.k);
  return out;
}

// 0 crossing, 1 parallel, 2 coincident.
int32_t Cross(const SlopeLine& a, const SlopeLine& b, Pt* out) {
  return TwoLineIntersect(&a.m, a.vertical, &a.k, &b.m, b.vertical, &b.k, &out->x, &out->y);
}

Pt Foot(const SlopeLine& l, Pt p) {
  Pt f;
  double d = 0;
  PointLineFoot(&p.x, &p.y, &l.m, l.vertical, &l.k, &f.x, &f.y, &d);
  return f;
}

// A fifth solution is dropped silently. The solvers set count to 0 at their start, so a store can
// be used again.
void Store(SolutionStore* store, double x, double y, double r) {
  if (store->count >= 4) return;
  store->circles[store->count++] = Circle{x, y, r};
}

}  // namespace

// Returns the number of roots written. The one with the positive square root comes first: x * x -
// 5x + 6 gives 3, then 2. The order of the stored solutions follows from it.
int32_t SolveQuadratic(double a, double b, double c, double roots[2]) {
  // Without a square term the equation is linear and has one root; a constant has none, even if it
  // is zero.
  if (Nearly(a, 0)) {
    if (Nearly(b, 0)) return 0;
    roots[0] = -c / b;
    return 1;
  }
  const double d = b * b - 4 * a * c;
  // A discriminant this close to zero, on either side, counts as a double root. The limit is
  // absolute, so scaling all three coefficients can change a borderline result.
  if (std::fabs(d) < 0.001) {
    roots[0] = -0.5 * b / a;
    return 1;
  }
  if (d <= 0) return 0;
  const double root = std::sqrt(d);
  roots[0] = (root - b) * 0.5 / a;
  roots[1] = (-b - root) * 0.5 / a;
  return 2;
}

// A vertical line's frame is turned by exactly a right angle: the stored pi of the
// construction commands (3.1415926) would tilt it by 3e-8 and move a large tangent circle
// off the line by micrometres.
double LineFrameAngle(double slope, int32_t vertical) { return vertical ? std::acos(0.0) : std::atan(slope); }

// Moves o to the origin and turns the line onto the first axis, so y becomes the signed distance
// from the line. For a vertical line through o = (2, 0), the point (5, 1) becomes (1, -3): points
// to its right are negative.
Pt ToLineFrame(double s, Pt o, Pt p) {
  return Pt{std::cos(s) * (p.x - o.x) + std::sin(s) * (p.y - o.y), std::sin(s) * (o.x - p.x) + std::cos(s) * (p.y - o.y)};
}

// The inverse of ToLineFrame for the same s and o: (1, -3) in that example goes back to (5, 1).
Pt FromLineFrame(double s, Pt o, Pt uv) {
  return Pt{std::cos(s) * uv.x + o.x - std::sin(s) * uv.y, std::sin(s) * uv.x + o.y + std::cos(s) * uv.y};
}

// The first four values are opposite corners of the circle's box, in either order; the radius
// comes from the width alone. Corners (0, 0) and (10, 10) give centre (5, 5) and radius 5.
Circle CircleOfArc(const double* arc8) {
  return Circle{(arc8[0] + arc8[2]) / 2, (arc8[1] + arc8[3]) / 2, std::fabs(arc8[0] - arc8[2]) / 2};
}

// Both x values come before both y values here, unlike in arc8. The start and end points are both
// set to the rightmost point, which MultiFillArcPoints reads as a full turn.
void ArcFromCorners(double x1, double x2, double y1, double y2, double* arc8) {
  const double right = std::max(x1, x2), middle = (y1 + y2) / 2;
  const double v[8] = {std::min(x1, x2), std::min(y1, y2), right, std::max(y1, y2), right, middle, right, middle};
  for (int i = 0; i < 8; ++i) arc8[i] = v[i];
}

void ArcOfCircle(const Circle& c, double* arc8) { ArcFromCorners(c.x - c.r, c.x + c.r, c.y - c.r, c.y + c.r, arc8); }

// The result has the gap between p and the circle, measured along the ray from the centre, as its
// diameter, so it passes through p and touches the circle.
bool AtloPontKorSzamol(const Circle& c, Pt p, Circle* out) {
  const Pt centre{c.x, c.y};
  const double d = Distance(centre, p);
  // On the circle the gap is zero and no circle is left to draw.
  if (d == c.r) return false;
  SlopeLine ray;
  if (!LineThrough(centre, p, &ray)) return false;
  double rho, t;
  // For radius 3 and d = 7, rho is 2 and the centre lies at 5, spanning 3 to 7. In the other
  // branch radius 5 and d = 1 give rho 2 and centre 3, spanning 1 to 5.
  if (d > c.r) {
    rho = (d - c.r) / 2;
    t = c.r + rho;
  } else {
    rho = (c.r - d) / 2;
    t = c.r - rho;
  }
  Pt q[2];
  const int32_t n = CircleLineIntersect(&c.x, &c.y, &t, &ray.m, ray.vertical, &ray.k, &q[0].x, &q[0].y, &q[1].x, &q[1].y);
  if (n == 0) return false;
  // The line through centre and p meets the circle of radius t on both sides of the centre; the
  // intersection on p's side is the nearer one.
  const Pt chosen = n == 2 && Distance(q[1], p) < Distance(q[0], p) ? q[1] : q[0];
  *out = Circle{chosen.x, chosen.y, rho};
  return true;
}

bool KozepPontKorSzamol(const Circle& c, Pt p, Circle* out) {
  const double d = Distance(Pt{c.x, c.y}, p);
  // The radius is the distance from p to the circle, from inside or outside; zero is refused.
  if (d == c.r) return false;
  *out = Circle{p.x, p.y, std::fabs(d - c.r)};
  return true;
}

bool TangentPointsFromPoint(Pt centre, double r, Pt m, Pt out[2]) {
  const double d = Distance(m, centre);
  if (r > d || Nearly(d, r)) return false;
  // The circle over the line from m to the centre as diameter sees that line at a right angle from
  // each of its points, so where it meets the given circle, radius and tangent are perpendicular.
  const double mx = (m.x + centre.x) / 2, my = (m.y + centre.y) / 2, half = d / 2;
  return CircleCircleIntersect(&centre.x, &centre.y, &r, &mx, &my, &half, &out[0].x, &out[0].y, &out[1].x,
                               &out[1].y) > 0;
}

bool KetPontEgyenesKorSzamol(Pt a, Pt b, const Segment& seg, SolutionStore* store) {
  store->count = 0;
  SlopeLine l, ab;
  if (!LineThrough(seg.a, seg.b, &l) || !LineThrough(a, b, &ab)) return false;
  const double dab = Distance(a, b);
  if (dab < 0.01) return false;
  Pt m;
  const int32_t relation = Cross(ab, l, &m);
  // With both points on the line, no circle through them can just touch it.
  if (relation == 2) return false;
  const double pa[2] = {a.x, a.y}, pm[2] = {m.x, m.y}, pb[2] = {b.x, b.y};
  // If the line passes between the points, a circle through both has to cross it, so there is no
  // solution.
  if (relation == 0 && PointInSpan(pa, pm, pb, 0)) return false;
  const Pt mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
  const SlopeLine bisector = PerpendicularThrough(ab, mid);
  // One of the points lies on the line, so the circle touches there: its centre is where the
  // perpendicular at that point meets the bisector of a and b.
  if (relation == 0 && (Distance(b, m) < 0.01 || Distance(a, m) < 0.01)) {
    Pt centre;
    if (Cross(PerpendicularThrough(l, m), bisector, &centre) == 0) {
      Store(store, centre.x, centre.y, Distance(m, centre));
      return true;
    }
  }
  // For a line parallel to ab the touching point lies on the bisector. With a = (-1, 1), b = (1,
  // 1) and the line y = 0 it is (0, 0), and the circle through all three has centre (0, 1) and
  // radius 1.
  if (relation == 1) {
    Pt t, centre;
    if (Cross(bisector, l, &t) != 0) return false;
    double r = 0;
    if (CircleThroughThreePoints(&a.x, &a.y, &b.x, &b.y, &t.x, &t.y, &centre.x, &centre.y, &r) != 1) return false;
    Store(store, centre.x, centre.y, r);
    return true;
  }
  Pt touch[2];
  // The tangent length from m is the same for each circle through a and b, so it can be measured
  // on the simplest one, with ab as diameter. With a at 2 and b at 8 from m, that circle has its
  // centre at 5 and radius 3, and the length is 4.
  if (!TangentPointsFromPoint(mid, dab / 2, m, touch)) return false;
  double t = Distance(m, touch[0]);
  Pt p[2];
  // The line is touched at that length from m, on one side or the other, which gives up to two
  // circles.
  const int32_t n = CircleLineIntersect(&m.x, &m.y, &t, &l.m, l.vertical, &l.k, &p[0].x, &p[0].y, &p[1].x, &p[1].y);
  for (int32_t i = 0; i < n; ++i) {
    Pt centre;
    if (Cross(bisector, PerpendicularThrough(l, p[i]), &centre) != 0) continue;
    // The centre is on the bisector, so the distances to a and b are equal and either one is the
    // radius.
    Store(store, centre.x, centre.y, Distance(centre, i == 0 ? a : b));
  }
  return store->count > 0;
}

bool PontKorEgyenesSzamol(Pt p, const Circle& c, const Segment& seg, SolutionStore* store) {
  store->count = 0;
  SlopeLine l;
  const Pt centre{c.x, c.y};
  if (!LineThrough(seg.a, seg.b, &l) || c.r <= 0 || c.r > Distance(p, centre)) return false;
  const double s = LineFrameAngle(l.m, l.vertical);
  // With the foot of the centre as origin, the circle's centre is (0, d) in the line's frame,
  // which keeps the equations short.
  const Pt origin = Foot(l, centre);
  const double d = ToLineFrame(s, origin, centre).y;
  const Pt pf = ToLineFrame(s, origin, p);
  const double pp = pf.x, f = pf.y, r = c.r;
  const bool onLine = std::fabs(f) < 0.001;
  // Height of the centre, at position x, of a circle above the line that touches the given one
  // from outside: its distance from (0, d) is r + y. Below the line the radius is -y, which turns
  // d + r into d - r in yb.
  auto ya = [&](double x) { return (x * x + d * d - r * r) / (2 * (d + r)); };
  auto yb = [&](double x) { return (x * x + d * d - r * r) / (2 * (d - r)); };
  Pt centres[2];
  int32_t n = 0;
  auto solveA = [&] {
    double roots[2];
    // Comes from (x - pp)^2 + f^2 = 2 * f * y, which says that p is as far from the centre as the
    // line is, with ya put in for y. solveB does the same with yb.
    const int32_t k = SolveQuadratic(f - d - r, 2 * pp * (d + r), (d * d - r * r) * f - (pp * pp + f * f) * (d + r), roots);
    for (int32_t i = 0; i < k; ++i) centres[n++] = Pt{roots[i], ya(roots[i])};
  };
  auto solveB = [&] {
    double roots[2];
    const int32_t k = SolveQuadratic(f - d + r, 2 * pp * (d - r), (pp * pp + f * f) * (r - d) + (d * d - r * r) * f, roots);
    for (int32_t i = 0; i < k; ++i) centres[n++] = Pt{roots[i], yb(roots[i])};
  };
  // The line cuts the circle, so touching circles exist on both sides of it, and the side of p
  // selects the formula. On the line itself p is the touching point, x is pp, and both sides give
  // a circle.
  if (r > std::fabs(d)) {
    if (onLine) {
      centres[n++] = Pt{pp, ya(pp)};
      centres[n++] = Pt{pp, yb(pp)};
    } else if (f > 0) {
      solveA();
    } else {
      solveB();
    }
  } else if (d <= 0) {
    if (onLine) centres[n++] = Pt{pp, yb(pp)};
    else solveB();
  } else {
    if (onLine) centres[n++] = Pt{pp, ya(pp)};
    else solveA();
  }
  for (int32_t i = 0; i < n; ++i) {
    const Pt z = FromLineFrame(s, origin, centres[i]);
    // The circle passes through p, so the distance to p is its radius.
    Store(store, z.x, z.y, Distance(z, p));
  }
  return store->count > 0;
}

bool HaromKorSzamol(const Circle& in1, const Circle& in2, const Circle& in3, SolutionStore* store) {
  store->count = 0;
  auto equal = [](const Circle& a, const Circle& b) { return CirclesEqual(&a.x, &a.y, &a.r, &b.x, &b.y, &b.r) != 0; };
  if (equal(in1, in2) || equal(in1, in3) || equal(in2, in3)) return false;
  Circle c1 = in1, c2 = in2, c3 = in3;
  // Brings two equal radii into c1 and c2, which the branches below rely on: radii 5, 3, 5 become
  // 5, 5, 3. Three different radii keep their order.
  if (c1.r != c2.r) {
    if (c1.r == c3.r) {
      c2 = in3;
      c3 = in2;
    } else if (c2.r == c3.r) {
      c1 = in2;
      c2 = in3;
      c3 = in1;
    }
  }
  const double x1 = c1.x, y1 = c1.y, x2 = c2.x, y2 = c2.y, x3 = c3.x, y3 = c3.y;
  Pt candidates[2];
  int32_t n = 0;
  if (c1.r == c2.r && c1.r == c3.r) {
    Pt z;
    double big = 0;
    // For three equal radii the wanted centre is as far from all three centres, so it is that of
    // the circle through them. The new radius is big - c1.r and has to be positive.
    if (CircleThroughThreePoints(&x1, &y1, &x2, &y2, &x3, &y3, &z.x, &z.y, &big) != 1 || big - c1.r <= 0) return false;
    candidates[n++] = z;
  } else if (c1.r == c2.r) {
    const double a = c1.r - c3.r;
    // With a as the difference of the radii, the distance from the wanted centre to c1 is the
    // linear expression kx * x + ky * y + k0. Setting its square equal to the squared distance
    // from c1 leaves one quadratic.
    const double kx = (x3 - x1) / a, ky = (y3 - y1) / a;
    const double k0 = (x1 * x1 + y1 * y1 + a * a - x3 * x3 - y3 * y3) / (2 * a);
    double roots[2];
    // Equal radii put the centre on the bisector of c1 and c2. At equal heights the bisector is
    // vertical, x is fixed and the quadratic is in y; otherwise it is y = m * x + c and the
    // quadratic is in x.
    if (y2 == y1) {
      const double x = (x1 + x2) / 2, k = kx * x + k0;
      const int32_t count = SolveQuadratic(ky * ky - 1, 2 * (ky * k + y1),
                                           (kx * kx - 1) * x * x + 2 * (k0 * kx + x1) * x + k0 * k0 - x1 * x1 - y1 * y1, roots);
      for (int32_t i = 0; i < count; ++i) candidates[n++] = Pt{x, roots[i]};
    } else {
      const double m = (x1 - x2) / (y2 - y1);
      const double c = (y2 * y2 - y1 * y1 + x2 * x2 - x1 * x1) / (2 * (y2 - y1));
      const double u = kx + m * ky, t = k0 + c * ky;
      const int32_t count = SolveQuadratic(u * u - (m * m + 1), 2 * u * t - 2 * (m * (c - y1) - x1),
                                           t * t - (x1 * x1 + (c - y1) * (c - y1)), roots);
      for (int32_t i = 0; i < count; ++i) candidates[n++] = Pt{roots[i], m * roots[i] + c};
    }
  } else {
    // The distance to c1 can be written linearly twice, by way of c2 and of c3. Equating the two
    // gives a line on which the centre must lie.
    const double a12 = c1.r - c2.r, a13 = c1.r - c3.r;
    double roots[2];
    if (y1 != y2 || y1 != y3) {
      // Equality makes D zero, and the line could not be written as y = m * x + c.
      if ((y1 - y3) * a12 == (y1 - y2) * a13) return false;
      const double D = (y2 - y1) * a13 + (y1 - y3) * a12;
      const double e12 = (a12 * a12 + x1 * x1 + y1 * y1 - x2 * x2 - y2 * y2) / 2;
      const double e13 = (a13 * a13 + x1 * x1 + y1 * y1 - x3 * x3 - y3 * y3) / 2;
      const double m = ((x1 - x2) * a13 + (x3 - x1) * a12) / D;
      const double c = (e13 * a12 - e12 * a13) / D;
      const double u = ((y2 - y1) * m + x2 - x1) / a12, t = ((y2 - y1) * c + e12) / a12;
      const int32_t count = SolveQuadratic(u * u - m * m - 1, 2 * (t * u + m * y1 - c * m + x1),
                                           2 * c * y1 + t * t - c * c - x1 * x1 - y1 * y1, roots);
      for (int32_t i = 0; i < count; ++i) candidates[n++] = Pt{roots[i], m * roots[i] + c};
    } else {
      // With all three centres at one height y drops out of the linear expressions, and equating
      // them fixes x directly; g of zero leaves no single x.
      const double k = (x2 - x1) / a12, h = (a12 * a12 + x1 * x1 - x2 * x2) / (2 * a12);
      const double g = k - (x3 - x1) / a13;
      if (g == 0) return false;
      const double x = ((a13 * a13 + x1 * x1 - x3 * x3) / (2 * a13) - h) / g;
      const int32_t count = SolveQuadratic(1, -2 * y1, (1 - k * k) * x * x - 2 * (h * k + x1) * x + x1 * x1 + y1 * y1 - h * h, roots);
      for (int32_t i = 0; i < count; ++i) candidates[n++] = Pt{x, roots[i]};
    }
  }
  for (int32_t i = 0; i < n; ++i) {
    const Pt z = candidates[i];
    // Squaring lets in centres whose circle would touch from the wrong side or have a negative
    // radius. The gap to each circle must come out nearly equal and positive, and that gap is the
    // radius stored.
    const double e1 = Distance(z, Pt{x1, y1}) - c1.r;
    const double e2 = Distance(z, Pt{x2, y2}) - c2.r;
    const double e3 = Distance(z, Pt{x3, y3}) - c3.r;
    if (Nearly(e1, e2) && Nearly(e1, e3) && e1 > 0) Store(store, z.x, z.y, e1);
  }
  return store->count > 0;
}

namespace {

// Solves for the position along the line, then gets each height from the function that matches the
// family. The out array needs room for two points.
int32_t FamilyRoots(double a, double b, double c, double (*y)(double, double, double), double h, double r, Pt out[2]) {
  double roots[2];
  const int32_t n = SolveQuadratic(a, b, c, roots);
  for (int32_t i = 0; i < n; ++i) out[i] = Pt{roots[i], y(roots[i], h, r)};
  return n;
}

// Same relation as in PontKorEgyenesSzamol, for a circle at (0, h). With h = 5, r = 2 and x = 0 it
// gives 21 / 14 = 1.5, a circle from height 0 to 3, where the given one begins.
double YAbove(double x, double h, double r) { return (x * x + h * h - r * r) / (2 * (h + r)); }
double YBelow(double x, double h, double r) { return (x * x + h * h - r * r) / (2 * (h - r)); }

}  // namespace

int32_t TangentFamilyAbove(double h1, double r1, double u2, double h2, double r2, Pt out[2]) {
  // Equates the heights required by the two circles. If h1 + r1 equals h2 + r2 the square term
  // vanishes: for h = 5 and r = 2 twice, with u2 = 6, the linear equation 168x - 504 = 0 gives x =
  // 3, midway between them.
  return FamilyRoots(2 * (h2 + r2 - r1 - h1), 4 * u2 * (h1 + r1),
                     2 * ((h1 * h1 - r1 * r1) * (h2 + r2) - (u2 * u2 + h2 * h2 - r2 * r2) * (h1 + r1)), YAbove, h1, r1, out);
}

int32_t TangentFamilyBelow(double h1, double r1, double u2, double h2, double r2, Pt out[2]) {
  // The same equation with both radii negated, for circles on the negative side of the line.
  return FamilyRoots(2 * (r1 - r2 + h2 - h1), 4 * u2 * (h1 - r1),
                     2 * ((h1 * h1 - r1 * r1) * (h2 - r2) - (u2 * u2 + h2 * h2 - r2 * r2) * (h1 - r1)), YBelow, h1, r1, out);
}

bool KetKorEgyenesSzamol(const Circle& c1, const Circle& c2, const Segment& seg, SolutionStore* store) {
  store->count = 0;
  SlopeLine l;
  if (!LineThrough(seg.a, seg.b, &l) || c1.r <= 0 || c2.r <= 0) return false;
  if (CirclesEqual(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r)) return false;
  const double s = LineFrameAngle(l.m, l.vertical);
  const Pt origin = Foot(l, Pt{c1.x, c1.y});
  const double h1 = ToLineFrame(s, origin, Pt{c1.x, c1.y}).y, r1 = c1.r;
  const Pt f2 = ToLineFrame(s, origin, Pt{c2.x, c2.y});
  const double u2 = f2.x, h2 = f2.y, r2 = c2.r;
  const bool H = Nearly(u2, 0), I = Nearly(h1 + r1, 0), J = Nearly(h1 - r1, 0), K = Nearly(h2 + r2, 0),
             L = Nearly(h2 - r2, 0);
  const bool cross1 = -r1 < h1 && h1 < r1, cross2 = -r2 < h2 && h2 < r2;
  auto ya2 = [&](double x) { return ((x - u2) * (x - u2) + h2 * h2 - r2 * r2) / (2 * (h2 + r2)); };
  auto yb2 = [&](double x) { return ((x - u2) * (x - u2) + h2 * h2 - r2 * r2) / (2 * (h2 - r2)); };
  // Room for two centres above and two below, reached when the line cuts both circles.
  Pt centres[4];
  int32_t n = 0;
  auto above = [&] { n += TangentFamilyAbove(h1, r1, u2, h2, r2, centres + n); };
  auto below = [&] { n += TangentFamilyBelow(h1, r1, u2, h2, r2, centres + n); };
  auto one = [&](double x, double y) { centres[n++] = Pt{x, y}; };
  // The first matching case wins, so the order counts. Here both circles reach above the line and
  // at least one has no part below it, so solutions lie above; the next case mirrors this.
  if ((h1 > r1 && h2 > -r2) || (J && (h2 > r2 || L)) || (h1 > -r1 && h2 > r2)) {
    above();
  } else if ((h1 < -r1 && h2 < r2) || (I && (h2 < -r2 || K)) || (h1 < r1 && h2 < -r2)) {
    below();
  } else if (cross1 && cross2) {
    above();
    Pt b[2];
    const int32_t nb = TangentFamilyBelow(h1, r1, u2, h2, r2, b);
    // One root above and two below come out as the first above, then the second and
    // the first below.
    if (n == 1 && nb == 2) {
      centres[n++] = b[1];
      centres[n++] = b[0];
    } else {
      for (int32_t i = 0; i < nb; ++i) centres[n++] = b[i];
    }
  } else if (h1 > r1 && K) {
    one(u2, YAbove(u2, h1, r1));
  } else if (I && h2 > r2) {
    one(0, ya2(0));
  } else if (J && h2 < -r2) {
    one(0, yb2(0));
  } else if (h1 < -r1 && L) {
    one(u2, YBelow(u2, h1, r1));
  } else if (J && K && !H) {
    one(0, yb2(0));
    one(u2, YAbove(u2, h1, r1));
  } else if (I && L && !H) {
    one(0, ya2(0));
    one(u2, YBelow(u2, h1, r1));
  } else if (J && cross2) {
    above();
    one(0, yb2(0));
  } else if (cross1 && L) {
    above();
    one(u2, YBelow(u2, h1, r1));
  } else if (cross1 && K) {
    below();
    one(u2, YAbove(u2, h1, r1));
  } else if (I && cross2) {
    below();
    one(0, ya2(0));
  }
  for (int32_t i = 0; i < n; ++i) {
    const Pt z = FromLineFrame(s, origin, centres[i]);
    // The solutions touch from outside, so the radius is the distance between the centres less r1.
    Store(store, z.x, z.y, Distance(z, Pt{c1.x, c1.y}) - r1);
  }
  return store->count > 0;
}

bool SugarKetPontSzamol(Pt a, Pt b, double r, SolutionStore* store) {
  store->count = 0;
  const double d = Distance(a, b);
  if (d < 0.01 || d > 2 * r + 0.01) return false;
  // Points one diameter apart, within 0.01, have their midpoint as the single centre. Tested
  // first, since rounding might leave the intersection below empty.
  if (std::fabs(d - 2 * r) <= 0.01) {
    Store(store, (a.x + b.x) / 2, (a.y + b.y) / 2, r);
    return true;
  }
  SlopeLine ab;
  if (!LineThrough(a, b, &ab)) return false;
  const SlopeLine bisector = PerpendicularThrough(ab, Pt{(a.x + b.x) / 2, (a.y + b.y) / 2});
  Pt q[2];
  // Centres are on the bisector at distance r from a. For (0, 0), (6, 0) and r = 5 they are (3, 4)
  // and (3, -4).
  const int32_t n = CircleLineIntersect(&a.x, &a.y, &r, &bisector.m, bisector.vertical, &bisector.k, &q[0].x, &q[0].y,
                                        &q[1].x, &q[1].y);
  for (int32_t i = 0; i < n; ++i) Store(store, q[i].x, q[i].y, r);
  return store->count > 0;
}

bool SugarKorPontSzamol(const Circle& c, Pt p, double r, SolutionStore* store) {
  store->count = 0;
  const Pt centre{c.x, c.y};
  const double d = Distance(centre, p);
  // Touching from outside puts the centre at r + c.r from the circle's centre, while passing
  // through p puts it at r from p.
  double outer = r + c.r;
  // At both ends of the possible range the two centres merge into one on the ray to p. For c.r = 3
  // and r = 2 the ends are d = 3 and d = 7, and the centre is at 5 in both cases.
  if (std::fabs(d - c.r) <= 0.01 || std::fabs(d - (2 * r + c.r)) <= 0.01) {
    SlopeLine ray;
    if (!LineThrough(centre, p, &ray)) return false;
    Pt q[2];
    const int32_t n = CircleLineIntersect(&c.x, &c.y, &outer, &ray.m, ray.vertical, &ray.k, &q[0].x, &q[0].y, &q[1].x,
                                          &q[1].y);
    if (n == 0) return false;
    const Pt z = n == 2 && Distance(q[1], p) < Distance(q[0], p) ? q[1] : q[0];
    Store(store, z.x, z.y, r);
    return true;
  }
  // Beyond that range the circle cannot reach p, and inside the given circle there is no outside
  // touch.
  if (d >= 2 * r + c.r || d <= c.r) return false;
  Pt q[2];
  const int32_t n = CircleCircleIntersect(&c.x, &c.y, &outer, &p.x, &p.y, &r, &q[0].x, &q[0].y, &q[1].x, &q[1].y);
  for (int32_t i = 0; i < n && i < 2; ++i) Store(store, q[i].x, q[i].y, r);
  return store->count > 0;
}

bool SugarKorEgyenesSzamol(const Circle& c, const Segment& seg, double r, SolutionStore* store) {
  store->count = 0;
  SlopeLine l;
  if (!LineThrough(seg.a, seg.b, &l)) return false;
  const Pt centre{c.x, c.y};
  Pt f;
  double dist = 0;
  PointLineFoot(&centre.x, &centre.y, &l.m, l.vertical, &l.k, &f.x, &f.y, &dist);
  // Farther away than the given circle's radius plus a whole diameter, the new circle cannot touch
  // both.
  if (dist > 2 * r + c.r + 0.01) return false;
  const SlopeLine normal = PerpendicularThrough(l, f);
  Pt q[2];
  // The normal at the foot gives one point at distance r on either side of the line; the centres
  // lie on the parallels through these two points.
  if (CircleLineIntersect(&f.x, &f.y, &r, &normal.m, normal.vertical, &normal.k, &q[0].x, &q[0].y, &q[1].x, &q[1].y) < 2)
    return false;
  if (std::fabs(dist - (2 * r + c.r)) <= 0.01) {
    // At the limiting distance one circle just fits between, with its centre on the parallel
    // nearer the given circle.
    const Pt z = Distance(q[0], centre) > Distance(q[1], centre) ? q[1] : q[0];
    Store(store, z.x, z.y, r);
    return true;
  }
  double outer = c.r + r;
  // Each parallel can meet the circle of possible centres twice, so up to four solutions fill the
  // store.
  for (const Pt& through : q) {
    SlopeLine parallel = l;
    LineInterceptThroughPoint(&through.x, &through.y, &parallel.m, parallel.vertical, &parallel.k);
    Pt z[2];
    const int32_t n = CircleLineIntersect(&c.x, &c.y, &outer, &parallel.m, parallel.vertical, &parallel.k, &z[0].x,
                                          &z[0].y, &z[1].x, &z[1].y);
    for (int32_t i = 0; i < n; ++i) Store(store, z[i].x, z[i].y, r);
  }
  return store->count > 0;
}

bool SugarKetEgyenesSzamol(const Segment& seg1, Pt pick1, const Segment& seg2, Pt pick2, double r,
                           SolutionStore* store) {
  store->count = 0;
  SlopeLine l1, l2;
  if (!LineThrough(seg1.a, seg1.b, &l1) || !LineThrough(seg2.a, seg2.b, &l2)) return false;
  Pt x;
  if (Cross(l1, l2, &x) != 0) return false;
  // The picks are dropped onto their lines so that the directions from the crossing point follow
  // the lines exactly, however far off the user clicked.
  const Pt f1 = Foot(l1, pick1), f2 = Foot(l2, pick2);
  double a1 = 0, a2 = 0;
  ket_pont_iranyszoge(&f1.x, &f1.y, &x.x, &x.y, &a1);
  ket_pont_iranyszoge(&f2.x, &f2.y, &x.x, &x.y, &a2);
  // Keeps a1 at or above a2, so h is half the angle from the second direction round to the first.
  if (a2 > a1) a1 += 360;
  const double h = (a1 - a2) / 2;
  double beta = (a1 + a2) / 2;
  // More than 90 means the angle went the long way round, and the wanted bisector points the other
  // way. For 350 and 10 degrees h is 170 and beta 180, which becomes 360, midway between the two;
  // the sine of 170 equals that of 10.
  if (h > 90) beta += 180;
  constexpr double kDegree = 0.017453291681077746;
  const double s = std::sin(h * kDegree);
  if (s == 0) return false;
  // Along the bisector the distance to either line grows with sin(h), so it is r at r / sin(h): in
  // a square corner with r = 5 that is about 7.07.
  const double reach = r / s;
  Store(store, x.x + reach * std::cos(beta * kDegree), x.y + reach * std::sin(beta * kDegree), r);
  return true;
}

// The length of the direction does not matter, as it is normalised. A zero direction gives a
// segment with both ends at c.
Segment LineCentred(Pt c, double dx, double dy, double half) {
  const double l = std::hypot(dx, dy);
  if (l == 0) return Segment{c, c};
  const double ux = dx / l * half, uy = dy / l * half;
  return Segment{{c.x - ux, c.y - uy}, {c.x + ux, c.y + uy}};
}

int32_t KetKorErintoSzamol(const Circle& first, const Circle& second, double half, Segment out[2]) {
  // The larger circle becomes a, so that the centre of similarity lies beyond b and the radius
  // difference is not negative.
  const Circle& a = first.r < second.r ? second : first;
  const Circle& b = first.r < second.r ? first : second;
  const Pt ca{a.x, a.y}, cb{b.x, b.y};
  const double d = Distance(ca, cb);
  if (d == 0 || a.r - b.r > d) return -1;
  const double dx = cb.x - ca.x, dy = cb.y - ca.y;
  // For nearly equal radii the centre of similarity moves off towards infinity. The tangents are
  // then parallel to the line of centres, one radius to either side.
  if (a.r - b.r < 0.001) {
    const double nx = -dy / d, ny = dx / d;
    out[0] = LineCentred(Pt{ca.x + a.r * nx, ca.y + a.r * ny}, dx, dy, half);
    out[1] = LineCentred(Pt{ca.x - a.r * nx, ca.y - a.r * ny}, dx, dy, half);
    return 2;
  }
  // The outer centre of similarity, beyond the smaller circle.
  const double reach = d * b.r / (a.r - b.r);
  // For radii 4 and 2 with d = 10, reach is 10 and this point lies 20 from the larger centre; 4 /
  // 20 equals 2 / 10, so one line through it touches both circles.
  const Pt x{cb.x + dx / d * reach, cb.y + dy / d * reach};
  const Pt mid{(ca.x + x.x) / 2, (ca.y + x.y) / 2};
  // The circle over ca to x as diameter meets the larger circle at the touching points, as in
  // TangentPointsFromPoint.
  double halfD = Distance(ca, x) / 2, ra = a.r;
  Pt t[2];
  const int32_t n = CircleCircleIntersect(&a.x, &a.y, &ra, &mid.x, &mid.y, &halfD, &t[0].x, &t[0].y, &t[1].x, &t[1].y);
  if (n < 1 || n > 2) return 0;
  int32_t count = 0;
  for (int32_t i = 0; i < n; ++i) {
    // When the smaller circle touches the larger from inside, x falls on the touching point itself
    // and gives no direction. Radii 5 and 2 with d = 3 put x at 5, on the larger circle.
    if (Nearly(t[i].x, x.x) && Nearly(t[i].y, x.y)) continue;
    out[count++] = LineCentred(t[i], x.x - t[i].x, x.y - t[i].y, half);
  }
  return count;
}

int32_t SzogOsztasSzamol(const Segment& seg1, Pt pick1, const Segment& seg2, Pt pick2, int32_t n, double length,
                         Segment* out) {
  SlopeLine l1, l2;
  if (!LineThrough(seg1.a, seg1.b, &l1) || !LineThrough(seg2.a, seg2.b, &l2)) return -1;
  Pt x;
  if (Cross(l1, l2, &x) != 0) return -1;
  const Pt f1 = Foot(l1, pick1), f2 = Foot(l2, pick2);
  double a1 = 0, a2 = 0;
  ket_pont_iranyszoge(&f1.x, &f1.y, &x.x, &x.y, &a1);
  ket_pont_iranyszoge(&f2.x, &f2.y, &x.x, &x.y, &a2);
  // At least two parts, which gives the bisector alone. The out array needs room for n - 1 rays.
  if (n < 2) n = 2;
  // The division runs from the second pick's direction up to the first's and may exceed 180
  // degrees. 80 and 20 in three parts give rays at 40 and 60; 20 and 80 become 380 and 80, with
  // rays at 180 and 280.
  if (a2 > a1) a1 += 360;
  const double step = (a1 - a2) / n;
  int32_t count = 0;
  for (int32_t i = 1; i < n; ++i) {
    const double t = (a2 + i * step) * 6.283185005187988 / 360;
    out[count++] = Segment{x, {x.x + length * std::cos(t), x.y + length * std::sin(t)}};
  }
  return count;
}

// Needs at least two points and no point equal to its predecessor, as the segment lengths are
// divisors. The parallels keep the number of points, so indices match those of p.
void OffsetPolylines(const Pt* p, int32_t n, double d, Pt* left, Pt* right) {
  for (int32_t i = 0; i < n; ++i) {
    // The first and last points have one segment, which serves as both directions, so the ends are
    // offset squarely.
    const Pt in = i > 0 ? Pt{p[i].x - p[i - 1].x, p[i].y - p[i - 1].y} : Pt{p[1].x - p[0].x, p[1].y - p[0].y};
    const Pt outDir = i + 1 < n ? Pt{p[i + 1].x - p[i].x, p[i + 1].y - p[i].y} : in;
    const double l1 = std::hypot(in.x, in.y), l2 = std::hypot(outDir.x, outDir.y);
    const Pt u1{in.x / l1, in.y / l1}, u2{outDir.x / l2, outDir.y / l2};
    double wx = u1.x + u2.x, wy = u1.y + u2.y;
    const double wl = std::hypot(wx, wy);
    // A polyline that turns back on itself keeps the incoming side's offset there.
    if (wl < 1e-12) {
      wx = u1.x;
      wy = u1.y;
    } else {
      wx /= wl;
      wy /= wl;
    }
    // At a corner the offset point must lie farther out than d to keep both segments d away. For a
    // right-angle turn and d = 2, k is about 2.83 and the left point moves by (-2, 2) when going
    // right and then up.
    const double k = d / (wx * u1.x + wy * u1.y);
    left[i] = Pt{p[i].x - k * wy, p[i].y + k * wx};
    right[i] = Pt{p[i].x + k * wy, p[i].y - k * wx};
  }
}

int32_t MultiFillArcPoints(const double* arc8, double scale, Pt* out) {
  const double r = std::fabs(arc8[2] - arc8[0]) / 2;
  const Pt c{(arc8[0] + arc8[2]) / 2, (arc8[1] + arc8[3]) / 2};
  // The number of steps follows the radius at the given scale, and a scale that is not positive
  // counts as 1. Radius 20 at scale 2 is 10, so a full circle gets 24 steps.
  const double paper = r / (scale > 0 ? scale : 1);
  const int32_t m = paper < 5 ? 16 : paper < 15 ? 24 : paper < 60 ? 36 : paper < 100 ? 54 : 72;
  double as = 0, ae = 0;
  ket_pont_iranyszoge(&arc8[4], &arc8[5], &c.x, &c.y, &as);
  ket_pont_iranyszoge(&arc8[6], &arc8[7], &c.x, &c.y, &ae);
  // Raising the end angle makes the sweep zero or negative, so the points run from the arc's end
  // back to its start. For 350 to 10 degrees ae becomes 370 and the sweep is -20.
  if (as > ae) ae += 360;
  double sweep = as - ae;
  // Equal start and end directions mean a full circle, as ArcFromCorners writes it.
  if (sweep == 0) sweep = 360;
  int32_t k = static_cast<int32_t>(m * sweep / 360);
  if (k < 0) k = -k;
  double step;
  // Short arcs still get four steps so that they stay curved.
  if (k < 2) {
    k = 4;
    step = sweep / 4;
  } else {
    step = sweep / k;
  }
  // Both ends are included, so k steps write k + 1 points, at most 73. For 30 to 90 degrees with m
  // = 24 there are four steps of -15, from 90 down to 30.
  for (int32_t i = 0; i <= k; ++i) {
    const double t = (ae + i * step) * 6.283185005187988 / 360;
    out[i] = Pt{c.x + r * std::cos(t), c.y + r * std::sin(t)};
  }
  return k + 1;
}

bool MultiFillJoin(Pt* o, int32_t* count, const Pt* q, int32_t n) {
  const int32_t c = *count;
  // Refused before anything is changed, so outline and count remain valid on false.
  if (c + n >= 256) return false;
  // An outline of no more than one point has no end to join to and is replaced by the piece.
  if (c <= 1) {
    for (int32_t i = 0; i < n; ++i) o[i] = q[i];
    *count = n;
    return true;
  }
  // u and v are the distances from the outline's last point to the piece's last and first point; w
  // and b those from the outline's first point to the piece's first and last.
  const double u = Distance(o[c - 1], q[n - 1]), v = Distance(o[c - 1], q[0]), w = Distance(o[0], q[0]),
               b = Distance(o[0], q[n - 1]);
  // Built apart from the outline, because putting the piece in front would overwrite points still
  // to be copied.
  Pt joined[512];
  int32_t m = 0;
  auto take = [&](const Pt* from, int32_t k, bool reverse, int32_t skipFirst) {
    for (int32_t i = skipFirst; i < k; ++i) joined[m++] = reverse ? from[k - 1 - i] : from[i];
  };
  // The four strict cases need one end of the outline to be nearer than the other. A tie between
  // its two ends falls through to the last two cases, which append.
  if (v <= u && v < w && v < b) {
    take(o, c, false, 0);
    // A joint closer than 0.1 is taken once, so that no point is repeated; across a wider gap both
    // points stay and a straight edge links them.
    take(q, n, false, v < 0.1 ? 1 : 0);
  } else if (u <= v && u < w && u < b) {
    take(o, c, false, 0);
    take(q, n, true, u < 0.1 ? 1 : 0);
  } else if (w <= b && w < v && w < u) {
    // The piece reversed comes before the outline, its last point (the joint) left out.
    take(q, n, true, 0);
    if (w < 0.1) --m;
    take(o, c, false, 0);
  } else if (b <= w && b < v && b < u) {
    take(q, n, false, 0);
    // Stepping back lets the outline's first point overwrite the piece's last one, which is the
    // same joint.
    if (b < 0.1) --m;
    take(o, c, false, 0);
  } else if (u < v) {
    // A piece that closes the outline touches both its ends: it continues from the last
    // point, so that the outline does not run back along it.
    take(o, c, false, 0);
    // Outline (0, 0), (10, 0), (10, 10) with the piece (0, 0), (10, 10) has u and w both zero;
    // reversed and without its first point, the piece adds (0, 0) and closes the outline.
    take(q, n, true, u < 0.1 ? 1 : 0);
  } else {
    take(o, c, false, 0);
    take(q, n, false, v < 0.1 ? 1 : 0);
  }
  for (int32_t i = 0; i < m; ++i) o[i] = joined[i];
  *count = m;
  return true;
}

// Writes the inner points from p1 towards p2 without the ends, at most 63 of them; fewer than two
// parts give none.
void DivisionPoints(Pt p1, Pt p2, int32_t n, Pt* out, int32_t* count) {
  const int32_t m = n > 64 ? 64 : n;
  *count = 0;
  if (m <= 1) return;
  Pt previous = p1;
  for (int32_t e = m - 1; e >= 1; --e) {
    // Each point moves from the previous one by 1 / (e + 1) of the way left to p2, which makes
    // equal parts. From 0 to 8 in four parts: 8 / 4 = 2, then (2 * 2 + 8) / 3 = 4, then (4 + 8) /
    // 2 = 6.
    previous = Pt{(e * previous.x + p2.x) / (e + 1), (e * previous.y + p2.y) / (e + 1)};
    out[(*count)++] = previous;
  }
}

}  // namespace qvdimens

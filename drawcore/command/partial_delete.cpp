// The piece of a polyline segment or of a circle or arc between the nearest crossings
// on either side of the click is cut out; the rest stays, split into records where
// needed. Each cut is one undo step, and the rest is written before the element goes.
#include "partial_delete.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "designation.h"
#include "../base/context.h"
#include "construction_common.h"
#include "coordinates.h"
#include "identify.h"
#include "point_input.h"
#include "record_api.h"
#include "shape_draw.h"
#include "toolbar_state.h"
#include "vector_geometry.h"
#include "work_area.h"

using drawbase::State;
using namespace drawcmd;

namespace drawcmd {
// How many of the sorted crossings lie no farther from P1 than the click's foot on
// P1-P2; -1 when no line can be formed.
int32_t CountCrossingsBefore(const double* P1, const double* P2, const double* points, int32_t n,
                             const double* click);
// The crossings ordered by distance from P, nearest first.
void SortByDistance(const double* P, double* points, int32_t n);
}  // namespace drawcmd

namespace {

// Most crossings kept for one segment. CutSegment sizes its buffer from it, two doubles per
// crossing, and SzakaszReszMetszetek stops storing once the count is reached.
constexpr int32_t kMaxCrossings = 255;
constexpr int32_t kSegmentId = 507, kCurveId = 508;
// Compared with lengths, squared lengths and determinants alike: as a squared length it stands for
// a length of 1e-6.
constexpr double kTiny = 1e-12;
constexpr double kTwoPi = 6.283185307179586;

struct Pt {
  double x, y;
};

double Dist(Pt a, Pt b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Parameters of the crossing of line P + t(Q - P) with segment A-B (u on A-B).
bool LineCrossSegment(Pt p, Pt q, Pt a, Pt b, double* t, double* u) {
  // Solved by determinants. P(0,0), Q(10,0) with A(4,-1), B(4,1) gives den = 20, t = 0.4, u = 0.5.
  // Neither parameter is limited here, so callers test the 0 to 1 ranges they need.
  const double dx = q.x - p.x, dy = q.y - p.y, ex = b.x - a.x, ey = b.y - a.y;
  const double den = dx * ey - dy * ex;
  // Parallel lines, including segments lying on top of each other, give no crossing.
  if (std::fabs(den) < kTiny) return false;
  *t = ((a.x - p.x) * ey - (a.y - p.y) * ex) / den;
  *u = ((a.x - p.x) * dy - (a.y - p.y) * dx) / den;
  return true;
}

// The crossings of line P-Q with a circle, as parameters t of the line.
int32_t LineCrossCircle(Pt p, Pt q, Pt c, double r, double* t) {
  // Puts the line into the circle's equation and solves a*t^2 + b*t + cc = 0. From (-10,0) to
  // (10,0) with radius 5 at the origin, a = 400, b = -400, cc = 75, so t is 0.25 and 0.75, the
  // points x = -5 and x = 5. The array t needs room for two values, and the smaller comes first
  // because a is positive.
  const double dx = q.x - p.x, dy = q.y - p.y;
  const double a = dx * dx + dy * dy;
  if (a < kTiny) return 0;
  const double fx = p.x - c.x, fy = p.y - c.y;
  const double b = 2 * (fx * dx + fy * dy), cc = fx * fx + fy * fy - r * r;
  const double disc = b * b - 4 * a * cc;
  if (disc < 0) return 0;
  const double s = std::sqrt(disc);
  t[0] = (-b - s) / (2 * a);
  t[1] = (-b + s) / (2 * a);
  return disc == 0 ? 1 : 2;
}

// A circle, or an arc running counterclockwise from start to end. Ends closer than 0.001 mean the
// full circle.
struct ArcData {
  Pt centre;
  double r;
  Pt start, end;
};

// Takes the arc last read into the work area, so record_data_read(REC_ARC) has to come first. The
// centre is the middle of the box x1, y1, x2, y2 and the radius is half its width.
ArcData ArcOfWorkArea() {
  const ArcBlock a = State().Arc;
  ArcData d;
  d.centre = {(a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2};
  d.r = std::fabs(a.x2 - a.x1) / 2;
  d.start = {a.startX, a.startY};
  d.end = {a.endX, a.endY};
  return d;
}

// Expects x to be on the circle already and tests only whether it falls between the ends. The ends
// are copied because OrderArcEndsThroughPoint takes them by address.
bool OnArc(const ArcData& arc, Pt x) {
  double sx = arc.start.x, sy = arc.start.y, ex = arc.end.x, ey = arc.end.y;
  if (Dist(arc.start, arc.end) < 0.001) return true;
  return OrderArcEndsThroughPoint(&sx, &sy, &ex, &ey, x.x, x.y, 0) == 0;
}

// The polylines of the drawing as segments, the arcs as circles with their ends, the
// ellipses as their polylines: every element a crossing can come from.
struct DrawingShapes {
  std::vector<std::pair<Pt, Pt>> segments;
  std::vector<ArcData> arcs;
};

// Walks all records and leaves out the one at skipAddress, so that an element is not crossed with
// itself. Reading overwrites the work area: a caller must copy what it needs of its own element
// before calling this.
DrawingShapes CollectShapes(int32_t skipAddress) {
  DrawingShapes shapes;
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    if (t == REC_EMPTY) continue;
    const int32_t at = get_record_adress(1002);
    if (at == skipAddress) continue;
    if (t == REC_POLYLINE || t == REC_ELLIPSE) {
      record_data_read(t);
      // The ellipse becomes a polyline in the work area, so the lines below serve both record
      // types.
      if (t == REC_ELLIPSE) MadeLineFromEllipse(1, 0);
      const PolyPoints l = WorkPolyline();
      for (int32_t k = 0; k + 1 < l.Count(); ++k)
        shapes.segments.push_back({{l.At(k)[0], l.At(k)[1]}, {l.At(k + 1)[0], l.At(k + 1)[1]}});
      // Puts the walk back on this record before next_record moves on.
      set_record_adress(at);
    } else if (t == REC_ARC) {
      record_data_read(t);
      shapes.arcs.push_back(ArcOfWorkArea());
      set_record_adress(at);
    }
  }
  return shapes;
}

// Declared ahead because Arm queues PieceStep and PieceStep calls Arm again.
int32_t PieceStep();

// Clears the process list and queues the point request, the escape handling and then PieceStep,
// which relies on the point being given. PieceStep ends by calling this again, so the command goes
// on cutting click after click.
void Arm(int32_t commandId) {
  ProcessClear();
  PressedToolBar(commandId);
  ProcessParam(0);
  ProcessItem(Point, nullptr, commandId == kSegmentId ? 110 : 111, nullptr, 11);
  ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
  ProcessItem(PieceStep, nullptr, 0, nullptr, 0);
  CommandProcessing();
}

// The running command, set before Arm and read by PieceStep to choose between segments and curves.
int32_t g_Command = kSegmentId;

// Cuts the segment from point d to point d + 1 of the polyline found by SearchExistItem. The
// points up to d and from d + 1 on survive, extended to the crossings where there are any.
void CutSegment() {
  const int32_t record = GetIndentJel();
  const PolyPoints line = ReadPolyline(record);
  const int32_t n = line.Count();
  int32_t d = GetIndentPont();
  // An index that names no segment falls back to the first one.
  if (d < 0 || d + 1 >= n) d = 0;
  double p1[2] = {line.At(d)[0], line.At(d)[1]}, p2[2] = {line.At(d + 1)[0], line.At(d + 1)[1]};
  HourGlassOn();
  std::vector<double> crossings(2 * kMaxCrossings);
  int32_t b = SzakaszReszMetszetek(&p1[0], &p1[1], &p2[0], &p2[1], crossings.data());
  // A segment too short to form a line returns -1 and is treated as having no crossings, so it
  // goes whole.
  if (b < 0) b = 0;
  SortByDistance(p1, crossings.data(), b);
  // With the crossings sorted from p1, k splits them: number k - 1 is the last one before the
  // click and number k the first one after it.
  const int32_t k = b ? CountCrossingsBefore(p1, p2, crossings.data(), b, &State().PointHistory[0]) : 0;
  HourGlassOff();
  // The crossing search has walked through the other records, so this one is read again before it
  // is replaced.
  ReadPolyline(record);
  // Copies points from..to, both included, with the line's attributes.
  auto slice = [&](int32_t from, int32_t to) {
    PolyPoints p;
    p.attrib = line.attrib;
    for (int32_t i = from; i <= to; ++i) p.AddPoint(line.At(i));
    return p;
  };
  std::vector<PolyPoints> parts;
  const double* X = crossings.data();
  // No crossings: the whole segment goes. With n = 5 and d = 2 the points 0..2 and 3..4 remain as
  // two lines; at either end of the polyline one shorter line remains; a line of two points leaves
  // no part at all.
  if (b == 0) {
    if (d == 0 && n > 2) parts.push_back(slice(1, n - 1));
    else if (n == d + 2 && n > 2) parts.push_back(slice(0, n - 2));
    else if (n > 2) parts.push_back(slice(0, d)), parts.push_back(slice(d + 1, n - 1));
  } else if (k == 0) {
    // The click is before the first crossing, so the piece from p1 to that crossing goes. On the
    // first segment it is enough to move the starting point; 16 bytes are one x, y pair.
    if (d == 0) {
      PolyPoints p = line;
      std::memcpy(&p.xy[0], X, 16);
      parts.push_back(p);
    } else {
      PolyPoints tail = slice(d + 1, n - 1);
      tail.xy.insert(tail.xy.begin(), X, X + 2);
      parts.push_back(slice(0, d)), parts.push_back(tail);
    }
  } else if (k >= b) {
    // The mirror case: the click is past the last crossing, number b - 1, and the piece from there
    // to p2 goes.
    if (n == d + 2) {
      PolyPoints p = line;
      std::memcpy(&p.xy[2 * (n - 1)], X + 2 * (b - 1), 16);
      parts.push_back(p);
    } else {
      PolyPoints head = slice(0, d);
      head.AddPoint(X + 2 * (b - 1));
      parts.push_back(head), parts.push_back(slice(d + 1, n - 1));
    }
  } else {
    // The click is between two crossings. With crossings at 2, 5 and 8 from p1 and the click at 6,
    // k is 2: the head ends at 5 and the tail starts at 8.
    PolyPoints head = slice(0, d), tail = slice(d + 1, n - 1);
    head.AddPoint(X + 2 * (k - 1));
    tail.xy.insert(tail.xy.begin(), X + 2 * k, X + 2 * k + 2);
    parts.push_back(head), parts.push_back(tail);
  }
  std::vector<EditPart> edit;
  for (const PolyPoints& p : parts) {
    EditPart e;
    e.line = p;
    edit.push_back(e);
  }
  ReplaceRecords({record}, edit);
}

// atan2 gives -pi to pi; negative angles get a full turn added, so the result starts at 0.
double AngleOf(const ArcData& arc, Pt x) {
  double a = std::atan2(x.y - arc.centre.y, x.x - arc.centre.x);
  return a < 0 ? a + kTwoPi : a;
}

void CutArc() {
  const int32_t record = GetIndentJel();
  set_record_adress(record);
  record_data_read(REC_ARC);
  LineAttrib attrib{};
  double arc8[8];
  GetArc(&attrib, arc8);
  const ArcData arc = ArcOfWorkArea();
  // Written as a negation so that a NaN radius also leaves here, before the hourglass is switched
  // on.
  if (!(arc.r > 0)) return;
  HourGlassOn();
  const Pt clickRaw{State().PointHistory[0], State().PointHistory[1]};
  const double cd = Dist(clickRaw, arc.centre);
  // Moves the click radially onto the circle. A click exactly on the centre has no direction, so
  // the arc's start is used.
  const Pt click = cd > 0 ? Pt{arc.centre.x + (clickRaw.x - arc.centre.x) * arc.r / cd,
                               arc.centre.y + (clickRaw.y - arc.centre.y) * arc.r / cd}
                          : arc.start;
  const bool full = Dist(arc.start, arc.end) < 0.001;
  const DrawingShapes shapes = CollectShapes(record);
  std::vector<Pt> crossings;
  for (const auto& s : shapes.segments) {
    double t[2];
    const int32_t m = LineCrossCircle(s.first, s.second, arc.centre, arc.r, t);
    for (int32_t i = 0; i < m; ++i)
      if (t[i] >= 0 && t[i] <= 1)
        crossings.push_back({s.first.x + t[i] * (s.second.x - s.first.x), s.first.y + t[i] * (s.second.y - s.first.y)});
  }
  for (const ArcData& other : shapes.arcs) {
    const double dd = Dist(arc.centre, other.centre);
    // Skips concentric circles, circles too far apart and circles lying one inside the other.
    // Touching circles pass and give the same point twice, which does not change the nearest
    // crossing.
    if (!(dd > 0) || dd > arc.r + other.r || dd < std::fabs(arc.r - other.r)) continue;
    // a is the distance from this centre to the chord through both crossings, h half that chord.
    // Radii 5 and 5 with centres 6 apart give a = 3 and h = 4. The max keeps rounding from putting
    // a negative number under the root.
    const double a = (arc.r * arc.r - other.r * other.r + dd * dd) / (2 * dd);
    const double h = std::sqrt(std::max(0.0, arc.r * arc.r - a * a));
    const Pt mid{arc.centre.x + a * (other.centre.x - arc.centre.x) / dd, arc.centre.y + a * (other.centre.y - arc.centre.y) / dd};
    const Pt xs[2] = {{mid.x + h * (other.centre.y - arc.centre.y) / dd, mid.y - h * (other.centre.x - arc.centre.x) / dd},
                      {mid.x - h * (other.centre.y - arc.centre.y) / dd, mid.y + h * (other.centre.x - arc.centre.x) / dd}};
    for (const Pt& x : xs)
      if (OnArc(other, x)) crossings.push_back(x);
  }
  // Angles counterclockwise from the start: the nearest crossing after the click and
  // the nearest before it.
  const double a0 = AngleOf(arc, arc.start);
  // Measures from the arc's start, so an open arc runs from 0 to span even across angle zero: with
  // the start at 350 degrees, a point at 10 degrees becomes 20.
  auto rel = [&](Pt x) {
    double a = AngleOf(arc, x) - a0;
    while (a < 0) a += kTwoPi;
    while (a >= kTwoPi) a -= kTwoPi;
    return a;
  };
  // On a full circle the end coincides with the start and would measure about 0, hence the fixed
  // full turn.
  const double span = full ? kTwoPi : rel(arc.end);
  const double c = rel(click);
  bool hasAfter = false, hasBefore = false;
  double after = 0, before = 0;
  for (const Pt& x : crossings) {
    const double a = rel(x);
    // Drops crossings beyond the arc and those on its ends, where a cut would leave an empty
    // piece.
    if (!full && (a <= 1e-9 || a >= span - 1e-9)) continue;
    double ahead = a - c, behind = c - a;
    if (full) {
      // On a full circle both gaps wrap round. In degrees, with the click at 350 and a crossing at
      // 10, ahead is -340 + 360 = 20 and after becomes 370; sine and cosine in pointAt accept
      // angles past a full turn.
      if (ahead < 0) ahead += kTwoPi;
      if (behind < 0) behind += kTwoPi;
      if (!hasAfter || ahead < after - c) after = c + ahead, hasAfter = true;
      if (!hasBefore || behind < c - before) before = c - behind, hasBefore = true;
    } else if (a > c) {
      if (!hasAfter || a < after) after = a, hasAfter = true;
    } else if (!hasBefore || a > before) {
      before = a, hasBefore = true;
    }
  }
  HourGlassOff();
  auto pointAt = [&](double a) {
    return Pt{arc.centre.x + arc.r * std::cos(a0 + a), arc.centre.y + arc.r * std::sin(a0 + a)};
  };
  auto part = [&](Pt s, Pt e) {
    EditPart p;
    p.type = REC_ARC;
    p.line.attrib = attrib;
    std::memcpy(&p.arc, arc8, sizeof arc8);
    p.arc.startX = s.x, p.arc.startY = s.y, p.arc.endX = e.x, p.arc.endY = e.y;
    return p;
  };
  std::vector<EditPart> parts;
  // A single crossing is found both ahead and behind, exactly one turn apart, as 370 and 10
  // degrees.
  if (full && hasAfter && hasBefore && std::fabs(after - before - kTwoPi) < 1e-9) {
    return;  // one crossing on a full circle: the circle stays as it is
  }
  if (hasAfter && hasBefore) {
    // A circle leaves one arc, from the crossing after the click round to the one before it. An
    // open arc leaves a piece on each side.
    if (full) parts.push_back(part(pointAt(after), pointAt(before)));
    else parts.push_back(part(arc.start, pointAt(before))), parts.push_back(part(pointAt(after), arc.end));
  } else if (hasBefore) {
    parts.push_back(part(arc.start, pointAt(before)));
  } else if (hasAfter) {
    parts.push_back(part(pointAt(after), arc.end));
  }
  std::vector<EditPart> kept;
  // A piece whose ends coincide is dropped, since equal ends would stand for a full circle. With
  // no crossings the list is empty and the element goes whole.
  for (const EditPart& p : parts)
    if (std::hypot(p.arc.startX - p.arc.endX, p.arc.startY - p.arc.endY) >= 1.1920928955078125e-6) kept.push_back(p);
  ReplaceRecords({record}, kept);
}

// The ellipse or elliptic arc cut between the crossings on either side of the click:
// positions along its polyline approximation order the crossings, the new angles are
// the crossings' directions in the ellipse's own frame.
void CutEllipse() {
  const int32_t record = GetIndentJel();
  set_record_adress(record);
  record_data_read(REC_ELLIPSE);
  // The block and the attributes are copied now because MadeLineFromEllipse and CollectShapes
  // reuse the work area.
  const EllipseBlock e = State().Ellipse;
  const LineAttrib attrib = State().ElementLineAttrib;
  MadeLineFromEllipse(1, 0);
  const PolyPoints approx = WorkPolyline();
  const int32_t m = approx.Count();
  if (m < 2) return;
  HourGlassOn();
  // Bit 0 of the flags marks an elliptic arc with its own start and end angles; part() sets it on
  // each remaining piece.
  const bool full = !(e.flags & 1);
  const Pt click{State().PointHistory[0], State().PointHistory[1]};
  auto P = [&](int32_t k) { return Pt{approx.At(k)[0], approx.At(k)[1]}; };
  // The click's position along the approximation.
  double clickAt = 0, best = -1;
  for (int32_t k = 0; k + 1 < m; ++k) {
    const Pt a = P(k), b = P(k + 1);
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    double u = len2 > 0 ? ((click.x - a.x) * dx + (click.y - a.y) * dy) / len2 : 0;
    u = std::clamp(u, 0.0, 1.0);
    const double d = Dist(click, Pt{a.x + u * dx, a.y + u * dy});
    // A position is the segment number plus the fraction along it: a quarter of the way along
    // segment 3 is 3.25.
    if (best < 0 || d < best) best = d, clickAt = k + u;
  }
  const DrawingShapes shapes = CollectShapes(record);
  std::vector<std::pair<double, Pt>> crossings;  // position, point
  for (int32_t k = 0; k + 1 < m; ++k) {
    const Pt a = P(k), b = P(k + 1);
    for (const auto& s : shapes.segments) {
      double t = 0, u = 0;
      if (LineCrossSegment(a, b, s.first, s.second, &t, &u) && t >= 0 && t <= 1 && u >= 0 && u <= 1)
        crossings.push_back({k + t, Pt{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}});
    }
    for (const ArcData& arc : shapes.arcs) {
      double t[2];
      const int32_t n = LineCrossCircle(a, b, arc.centre, arc.r, t);
      for (int32_t i = 0; i < n; ++i) {
        if (t[i] < 0 || t[i] > 1) continue;
        const Pt x{a.x + t[i] * (b.x - a.x), a.y + t[i] * (b.y - a.y)};
        if (OnArc(arc, x)) crossings.push_back({k + t[i], x});
      }
    }
  }
  // m points make m - 1 segments, so this is one full turn in positions. With m = 73, a click at
  // 70 and a crossing at 2, ahead is -68 + 72 = 4.
  const double period = m - 1;
  bool hasBefore = false, hasAfter = false;
  double beforeGap = 0, afterGap = 0;
  Pt before{}, after{};
  for (const auto& [at, x] : crossings) {
    // Crossings on the ends of an open arc cut nothing off and are ignored.
    if (!full && (Dist(x, P(0)) < 1.1920928955078125e-7 || Dist(x, P(m - 1)) < 1.1920928955078125e-7)) continue;
    double ahead = at - clickAt, behind = clickAt - at;
    if (full) {
      if (ahead < 0) ahead += period;
      if (behind < 0) behind += period;
    }
    if (ahead > 0 && (full || at > clickAt) && (!hasAfter || ahead < afterGap))
      afterGap = ahead, after = x, hasAfter = true;
    if (behind > 0 && (full || at < clickAt) && (!hasBefore || behind < beforeGap))
      beforeGap = behind, before = x, hasBefore = true;
    DrawUserPointMarker(&x.x, &x.y, 0);
  }
  HourGlassOff();
  // The direction from the centre, with the rotation added to bring it into the frame of
  // startAngle and endAngle.
  auto angleOf = [&](Pt x) {
    double a = std::atan2(x.y - e.centerY, x.x - e.centerX) + e.rotation;
    return a < 0 ? a + kTwoPi : a;
  };
  auto part = [&](double start, double end) {
    EditPart p;
    p.type = REC_ELLIPSE;
    p.line.attrib = attrib;
    p.ellipse = e;
    p.ellipse.flags |= 1;
    p.ellipse.startAngle = start;
    p.ellipse.endAngle = end;
    return p;
  };
  std::vector<EditPart> parts;
  if (full) {
    if (hasAfter && hasBefore && Dist(after, before) < 1e-9) return;  // one crossing: unchanged
    if (hasAfter && hasBefore) parts.push_back(part(angleOf(after), angleOf(before)));
  } else if (hasAfter && hasBefore) {
    // Each side is kept only if something is left of it: more than about 1.2e-6 radians at the
    // start, at least about half a degree at the end.
    const double b = angleOf(before), a = angleOf(after);
    if (std::fabs(b - e.startAngle) > 1.1920928955078125e-6) parts.push_back(part(e.startAngle, b));
    if (!(std::fabs(e.endAngle - a) < 0.008726645840538873)) parts.push_back(part(a, e.endAngle));
  } else if (hasAfter) {
    parts.push_back(part(angleOf(after), e.endAngle));
  } else if (hasBefore) {
    parts.push_back(part(e.startAngle, angleOf(before)));
  }
  ReplaceRecords({record}, parts);
}

// Runs after the click. SearchExistItem has to succeed before a cut, because the cuts take their
// record from GetIndentJel. A miss only beeps, and the command is armed again; a missing point or
// the edit lock ends it.
int32_t PieceStep() {
  if (!PointStatusGiven() || EditLockCheck()) return ProcessClear();
  if (g_Command == kSegmentId) {
    if (SearchExistItem(REC_POLYLINE)) CutSegment();
    else MessageBeep(MB_OK);
  } else if (SearchExistItem(REC_ARC)) {
    CutArc();
  } else if (SearchExistItem(REC_ELLIPSE)) {
    CutEllipse();
  } else {
    MessageBeep(MB_OK);
  }
  Arm(g_Command);
  return 0;
}

}  // namespace

TARVO_EXPORT void PieceDeleteCommand(int32_t commandId) {
  if (commandId != kSegmentId && commandId != kCurveId) return;
  // Checked here and again in PieceStep, just before the drawing is changed.
  if (EditLockCheck()) return;
  g_Command = commandId;
  Arm(commandId);
}

// Fills points with the x, y pairs where the drawing crosses the segment, in the order found, and
// returns their number, or -1 for a segment without length. The buffer must hold 2 * kMaxCrossings
// doubles. No record is skipped, so a polyline's own other segments count too.
TARVO_EXPORT int32_t SzakaszReszMetszetek(double* x1, double* y1, double* x2, double* y2, double* points) {
  const Pt p{*x1, *y1}, q{*x2, *y2};
  if (Dist(p, q) < kTiny) return -1;
  const DrawingShapes shapes = CollectShapes(-1);
  int32_t count = 0;
  auto add = [&](double t) {
    // Crossings at the segment's ends are left out: neighbouring segments of the same polyline
    // meet there and would otherwise always count.
    if (count >= kMaxCrossings || t <= 1e-9 || t >= 1 - 1e-9) return;
    points[2 * count] = p.x + t * (q.x - p.x);
    points[2 * count + 1] = p.y + t * (q.y - p.y);
    ++count;
  };
  for (const auto& s : shapes.segments) {
    double t = 0, u = 0;
    if (LineCrossSegment(p, q, s.first, s.second, &t, &u) && u >= 0 && u <= 1) add(t);
  }
  for (const ArcData& arc : shapes.arcs) {
    double t[2];
    const int32_t m = LineCrossCircle(p, q, arc.centre, arc.r, t);
    for (int32_t i = 0; i < m; ++i) {
      const Pt x{p.x + t[i] * (q.x - p.x), p.y + t[i] * (q.y - p.y)};
      if (OnArc(arc, x)) add(t[i]);
    }
  }
  return count;
}

int32_t drawcmd::CountCrossingsBefore(const double* P1, const double* P2, const double* points, int32_t n,
                                      const double* clickField) {
  double click[2];  // the click may be a field of the packed base state
  std::memcpy(click, clickField, sizeof click);
  const double dx = P2[0] - P1[0], dy = P2[1] - P1[1];
  const double len2 = dx * dx + dy * dy;
  if (len2 < kTiny) return -1;
  // Projects the click onto the line. P1(0,0), P2(10,0) and a click at (6,3) give t = 0.6 and a
  // foot 6 from P1, so of crossings at 2, 5 and 8 two are counted. One exactly at the foot counts
  // as before it.
  const double t = ((click[0] - P1[0]) * dx + (click[1] - P1[1]) * dy) / len2;
  const double footDistance = std::fabs(t) * std::sqrt(len2);
  int32_t k = 0;
  for (int32_t i = 0; i < n; ++i)
    if (std::hypot(points[2 * i] - P1[0], points[2 * i + 1] - P1[1]) <= footDistance) ++k;
  return k;
}

void drawcmd::SortByDistance(const double* P, double* points, int32_t n) {
  // Distances are worked out once and sorted with their points, then the points are written back
  // in place. The stable sort keeps equally distant crossings in the order they were found.
  std::vector<std::pair<double, Pt>> v;
  for (int32_t i = 0; i < n; ++i)
    v.push_back({std::hypot(points[2 * i] - P[0], points[2 * i + 1] - P[1]), {points[2 * i], points[2 * i + 1]}});
  std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (int32_t i = 0; i < n; ++i) points[2 * i] = v[i].second.x, points[2 * i + 1] = v[i].second.y;
}

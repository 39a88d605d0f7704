// Window cutting of records: the element read into the work area is written into the
// paste buffer only as far as it lies inside the cut window, shifted to the reference
// point. Line-like elements are cut at the border (polylines into runs, polygons
// clipped edge by edge, arcs into arc pieces); texts, symbols, pictures and groups are
// taken whole or not at all by the "Blokk" settings of the host record.
#include "window_cut.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "coordinates.h"
#include "curve_lines.h"
#include "text_measure.h"
#include "database.h"
#include "db_internal.h"
#include "line_geometry.h"
#include "record_api.h"
#include "user_transform.h"
#include "vector_geometry.h"

using drawbase::Host;
using drawbase::Live;
using drawbase::State;

namespace drawdb {
namespace {

// This slack serves several measures: distances in ClipPolygon, degrees of arc in CutArc and the
// spacing of ray hits in QuadOverlapsWindow. Changing it moves them all.
constexpr double kEps = 1.1920928955078125e-07;      // 2^-23
// Two crossings no farther apart than this count as one, as when a segment meets the window near a
// corner and both adjoining edges report it.
constexpr double kSameCrossing = 2.384185791015625e-07;  // 2^-22
constexpr int32_t kMaxArcPieces = 5;
constexpr int32_t kMaxPolygon = 255;

struct Pt {
  double x, y;
};

// The cut window of the collecting loop.
double g_Window[6] = {};
// Four x, y pairs in counter-clockwise order, so the inside of the window lies to the left of each
// edge. ClipPolygon and CutArc depend on that order.
double g_Corners[8] = {};

// Group-taking state.
int32_t g_GroupTaken = 0;
// While this is set, the Cut routines write their element whole without testing it against the
// window, because the group around it has been taken.
int32_t g_InsideTaken = 0;
int32_t g_GroupSkipped = 0;
int32_t g_SavedSkipMode = 0;

void SetLevel0(double x, double y, double angle) { SetTranszform(0, &x, &y, &angle); }

// The frame every routine shares: the shift to the reference point and the ortho turn
// of what is written.
struct Frame {
  double refX, refY;
  bool ortho;
  double orthoAngle;
  // These point at the caller's own window corners, so a Frame must not outlive the call that
  // built it.
  const double *x1, *y1, *x2, *y2;
};

// Every Cut routine starts here, because the edge tests read the global corners and the write
// helpers expect the shift at level 0. With reference (100, 50), a point at (130, 70) is written
// as (30, 20).
Frame Begin(double* x1, double* y1, double* x2, double* y2, double* x, double* y) {
  const BaseState& s = State();
  Frame f{*x, *y, s.OrthoOn != 0, s.OrthoAngle, x1, y1, x2, y2};
  CutWindowSet(*x1, *y1, *x2, *y2, *x, *y);
  SetLevel0(-f.refX, -f.refY, 0.0);
  return f;
}

bool Inside(const Frame& f, Pt p) { return AskPoint(&p.x, &p.y, f.x1, f.y1, f.x2, f.y2) == 0; }

void TransformElement(uint8_t t) {
  if (t == REC_GROUP_START) DbReferenciaEsKeretTranszform();
  else if (t != REC_GROUP_END && t != REC_CHARACTERISTIC) TransformWorkAreaByType(t);
}

// Shifts the work area in place and writes it. With ortho on, the shift and the turn are two
// separate passes, so the turn goes about the reference point, which is the origin by then.
void WriteTaken(uint8_t t, double refX, double refY, bool ortho, double orthoAngle) {
  TransformElement(t);
  DrawingDataAdress(0);
  if (ortho) {
    SetLevel0(0.0, 0.0, orthoAngle);
    TransformElement(t);
    record_write(t);
    // The shift is put back because CutArc and CutEllipse write several pieces after a single
    // Begin.
    SetLevel0(-refX, -refY, 0.0);
  } else {
    record_write(t);
  }
  DrawingDataAdress(1);
}

void WriteTaken(uint8_t t, const Frame& f) { WriteTaken(t, f.refX, f.refY, f.ortho, f.orthoAngle); }

// Returns a copy, because writing a piece overwrites and transforms the work area while the caller
// is still walking the original points. A negative count gives an empty list.
std::vector<Pt> WorkPolyline() {
  const BaseState& s = State();
  const int32_t stored = s.PointCount;
  const int32_t n = stored < 0 ? 0 : (stored > MAX_WORK_POINTS ? MAX_WORK_POINTS : stored);
  std::vector<Pt> out;
  out.reserve(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) out.push_back({s.PointList[i][0], s.PointList[i][1]});
  return out;
}

void PutWorkPolyline(const std::vector<Pt>& points) {
  BaseState& s = State();
  const size_t n = points.size() > MAX_WORK_POINTS ? MAX_WORK_POINTS : points.size();
  for (size_t i = 0; i < n; ++i) {
    s.PointList[i][0] = points[i].x;
    s.PointList[i][1] = points[i].y;
  }
  s.PointCount = static_cast<int32_t>(n);
}

// Lists of fewer than two points are dropped here, so callers may pass on runs that only touch the
// window, or an empty clip result. The work polyline is overwritten.
void WritePiece(uint8_t t, const std::vector<Pt>& points, const Frame& f) {
  if (points.size() < 2) return;
  PutWorkPolyline(points);
  double x = f.refX, y = f.refY;
  WritePolylinePiece(t, &x, &y, static_cast<int32_t>(points.size()));
}

// An empty list counts as inside, which is why the polyline routines check for points before they
// write.
bool AllInside(const Frame& f, const std::vector<Pt>& points) {
  for (const Pt& p : points)
    if (!Inside(f, p)) return false;
  return true;
}

double Distance(Pt a, Pt b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Crossings of the segment with the window edges, in edge order.
std::vector<Pt> EdgeCrossings(Pt a, Pt b) {
  std::vector<Pt> out;
  const double segment[4] = {a.x, a.y, b.x, b.y};
  for (int e = 0; e < 4; ++e) {
    const int n = (e + 1) % 4;
    const double edge[4] = {g_Corners[2 * e], g_Corners[2 * e + 1], g_Corners[2 * n], g_Corners[2 * n + 1]};
    double at[2];
    // Only a result of 1 adds a point. Near a corner two edges may report the same place, so
    // callers compare distances before using a second crossing.
    if (KetSzakaszMetsz_2D(edge, segment, at) == 1) out.push_back({at[0], at[1]});
  }
  return out;
}

// Extends the current run with a point, not adding a crossing twice.
void CutPolylineRunStep(std::vector<Pt>& run, Pt p) {
  // When a vertex lies on the border, the crossing and the vertex coincide, and adding both would
  // give a segment of no length.
  if (!run.empty() && Distance(run.back(), p) <= kSameCrossing) return;
  run.push_back(p);
}

// Walks a polyline through the window: the runs inside, each ending on the border where
// it leaves, and the pieces of segments crossing the window with both ends outside.
// Runs are handed over as lists of points; crossing pieces as two points.
template <class Run>
void WalkThroughWindow(const Frame& f, const std::vector<Pt>& points, Run emit) {
  std::vector<Pt> run;
  if (points.empty()) return;
  bool wasIn = Inside(f, points[0]);
  if (wasIn) run.push_back(points[0]);
  for (size_t i = 1; i < points.size(); ++i) {
    const Pt a = points[i - 1], b = points[i];
    const bool in = Inside(f, b);
    if (wasIn && in) {
      run.push_back(b);
    } else if (wasIn) {
      const std::vector<Pt> c = EdgeCrossings(a, b);
      // If no crossing is reported, the run simply ends at its last inside point.
      if (!c.empty()) CutPolylineRunStep(run, c.front());
      emit(run, false);
      run.clear();
    } else if (in) {
      const std::vector<Pt> c = EdgeCrossings(a, b);
      run.clear();
      if (!c.empty()) run.push_back(c.front());
      CutPolylineRunStep(run, b);
    } else {
      const std::vector<Pt> c = EdgeCrossings(a, b);
      // With both ends outside, a piece needs two distinct crossings; a segment that only grazes a
      // corner yields one place and nothing is emitted.
      for (size_t k = 1; k < c.size(); ++k) {
        if (Distance(c[0], c[k]) <= kSameCrossing) continue;
        std::vector<Pt> piece{c[0], c[k]};
        // Crossings come in edge order, not in the direction of travel. For a window from (0, 0)
        // to (10, 10) and a segment from (-5, 5) to (15, 5), the right edge is found first, so
        // (10, 5) and (0, 5) are swapped.
        if (Distance(a, piece[0]) > Distance(a, piece[1])) std::swap(piece[0], piece[1]);
        emit(piece, true);
        break;
      }
    }
    wasIn = in;
  }
  // A polyline that ends inside never meets a leaving segment, so its last run is handed over
  // here.
  if (!run.empty()) emit(run, false);
}

// The polygon clipped against the four window edges one after the other; closed.
std::vector<Pt> ClipPolygon(std::vector<Pt> poly) {
  if (poly.size() < 2) return {};
  // The ring must be closed, since the loop below clips only the sides between neighbouring points
  // and would otherwise miss the last one.
  if (Distance(poly.front(), poly.back()) != 0.0) poly.push_back(poly.front());
  // Each edge clips what the previous one left, and the loop stops early once nothing remains.
  for (int e = 0; e < 4 && poly.size() >= 2; ++e) {
    const int n = (e + 1) % 4;
    const Pt e0{g_Corners[2 * e], g_Corners[2 * e + 1]}, e1{g_Corners[2 * n], g_Corners[2 * n + 1]};
    const double dx = e1.x - e0.x, dy = e1.y - e0.y;
    const double length = std::hypot(dx, dy);
    // A window without width or height has an edge of no length, and nothing is kept.
    if (!(length > 0.0)) return {};
    // This is the signed distance from the edge, positive on the inner side. Dividing by the
    // length keeps the slack the same for short and long edges.
    auto inner = [&](Pt p) { return (dx * (p.y - e0.y) - dy * (p.x - e0.x)) / length >= -kEps; };
    std::vector<Pt> out;
    for (size_t i = 0; i + 1 < poly.size(); ++i) {
      const Pt a = poly[i], b = poly[i + 1];
      const bool ia = inner(a), ib = inner(b);
      // A side gives its start point if that is inside, then its crossing if the ends lie on
      // different sides. Against a right edge at x = 10, the side from (5, 5) to (15, 5) gives (5,
      // 5) and (10, 5).
      if (ia) out.push_back(a);
      if (ia == ib) continue;
      const double p1[2] = {e0.x, e0.y}, d1[2] = {dx, dy};
      const double p2[2] = {a.x, a.y}, d2[2] = {b.x - a.x, b.y - a.y};
      double at[2];
      if (KetVektEgyenesMetsz_2D(p1, d1, p2, d2, at) != 1) continue;
      const double segment = Distance(a, b);
      // A crossing is accepted only if it is no farther from either end than the side is long, so
      // a point on the side's extension is dropped.
      if (Distance(a, {at[0], at[1]}) > segment + kEps || Distance(b, {at[0], at[1]}) > segment + kEps) continue;
      out.push_back({at[0], at[1]});
    }
    // The ring is closed again so that the next edge sees all its sides.
    if (!out.empty()) out.push_back(out.front());
    if (out.size() > static_cast<size_t>(kMaxPolygon)) {
      out.resize(kMaxPolygon);
    }
    poly = out;
  }
  return poly;
}

// The result is a filled polyline whatever the element was, since a clipped arc or ellipse can no
// longer be described by its own block.
void WriteClippedPolygon(const std::vector<Pt>& polygon, const Frame& f) {
  const std::vector<Pt> clipped = ClipPolygon(polygon);
  WritePiece(REC_FILLED_POLYLINE, clipped, f);
}

// Mode 2 asks only for the reference point, mode 1 for any overlap, and other values for the whole
// outline. With a window from 0 to 10, a box from 8 to 12 with its reference at 8 passes modes 2
// and 1 but not 0. The outline needs at least four points for mode 1; a fifth closing point is
// ignored there.
bool Inner(int32_t mode, const Frame& f, Pt reference, const std::vector<Pt>& outline) {
  if (mode == 2) return Inside(f, reference);
  if (mode == 1) {
    double quad[8];
    for (int i = 0; i < 4; ++i) {
      quad[2 * i] = outline[static_cast<size_t>(i)].x;
      quad[2 * i + 1] = outline[static_cast<size_t>(i)].y;
    }
    return QuadOverlapsWindow(quad, g_Corners) == 1;
  }
  return AllInside(f, outline);
}

// The point p is an offset from the turning centre, not a position: (2, 0) about (10, 10) by 90
// degrees gives about (10, 12).
Pt Turned(Pt p, Pt about, double degrees) {
  const double r = degrees * 6.283185005187988 / 360.0;
  const double c = std::cos(r), s = std::sin(r);
  return {about.x + p.x * c - p.y * s, about.y + p.x * s + p.y * c};
}

// Angles in degrees on the circle of the arc.
struct ArcPiece {
  double from, to;  // to > from
};

double DirectionDeg(Pt centre, Pt p) {
  double angle = 0.0;
  drawgeo::ket_pont_iranyszoge(&p.x, &p.y, &centre.x, &centre.y, &angle);
  return angle;
}

// Angles past 360 are fine here, so arc pieces need not be brought back into one turn.
Pt OnCircle(Pt centre, double r, double degrees) {
  const double a = degrees * 6.283185005187988 / 360.0;
  return {centre.x + r * std::cos(a), centre.y + r * std::sin(a)};
}

}  // namespace

void CutWindowSet(double x1, double y1, double x2, double y2, double refX, double refY) {
  const double stored[6] = {x1, y1, x2, y2, refX, refY};
  std::memcpy(g_Window, stored, sizeof g_Window);
  const BaseState& s = State();
  Pt c[4];
  if (s.OrthoOn && s.OrthoViewTurned) {
    // The screen-parallel rectangle through the two corners: the diagonal projected
    // onto the turned axes.
    const double a = s.OrthoAngle * 6.283185005187988 / 360.0;
    const double ux = std::cos(a), uy = std::sin(a);
    const double dx = x2 - x1, dy = y2 - y1;
    // With an angle of 90 degrees and corners (0, 0) and (10, 4), along is 4 and across is -10, so
    // the other two corners become (0, 4) and (10, 0).
    const double along = dx * ux + dy * uy, across = -dx * uy + dy * ux;
    c[0] = {x1, y1};
    c[1] = {x1 + along * ux, y1 + along * uy};
    c[2] = {x2, y2};
    c[3] = {x1 - across * uy, y1 + across * ux};
  } else {
    c[0] = {x1, y1};
    c[1] = {x2, y1};
    c[2] = {x2, y2};
    c[3] = {x1, y2};
  }
  const double cross = (c[1].x - c[0].x) * (c[2].y - c[1].y) - (c[1].y - c[0].y) * (c[2].x - c[1].x);
  // A window drawn from top left to bottom right comes out clockwise. Swapping the second and
  // fourth corners reverses the order and leaves the two given corners at places 0 and 2, where
  // QuadOverlapsWindow reads them.
  if (cross < 0) std::swap(c[1], c[3]);
  for (int i = 0; i < 4; ++i) {
    g_Corners[2 * i] = c[i].x;
    g_Corners[2 * i + 1] = c[i].y;
  }
}

// Either output may be null when the caller needs only the other.
void CutWindowGet(double out6[6], double outCorners8[8]) {
  if (out6) std::memcpy(out6, g_Window, sizeof g_Window);
  if (outCorners8) std::memcpy(outCorners8, g_Corners, sizeof g_Corners);
}

int32_t CutGroupTaken() { return g_GroupTaken; }
int32_t CutGroupSkipped() { return g_GroupSkipped; }

void CutGroupEnd() {
  // The saved mode is valid only after a group was skipped, and it must be restored before the
  // reset clears that flag.
  if (g_GroupSkipped) Host()->GroupSkipMode = g_SavedSkipMode;
  CutGroupStateReset();
}

void CutGroupStateReset() {
  g_GroupTaken = 0;
  g_InsideTaken = 0;
  g_GroupSkipped = 0;
}

// Writes the work area without any window test. It sets the shift itself, because Begin has not
// run for this call.
void CutWriteWhole(uint8_t type, double refX, double refY) {
  const BaseState& s = State();
  SetLevel0(-refX, -refY, 0.0);
  WriteTaken(type, refX, refY, s.OrthoOn != 0, s.OrthoAngle);
}

}  // namespace drawdb

using namespace drawdb;

// The points must already be in the work polyline; this call sets the count, transforms them in
// place and writes them.
TARVO_EXPORT void WritePolylinePiece(int32_t type, double* x, double* y, int32_t count) {
  if (count < 2) return;
  BaseState& s = State();
  s.PointCount = count > MAX_WORK_POINTS ? MAX_WORK_POINTS : count;
  LineTranszformacio();
  DrawingDataAdress(0);
  if (s.OrthoOn) {
    SetLevel0(0.0, 0.0, s.OrthoAngle);
    LineTranszformacio();
    record_write(type);
    // The next piece of the same element needs the shift again.
    SetLevel0(-*x, -*y, 0.0);
  } else {
    record_write(type);
  }
  DrawingDataAdress(1);
}

TARVO_EXPORT void CutPolyline(int32_t type, double* x1, double* y1, double* x2, double* y2, double* x, double* y) {
  const Frame f = Begin(x1, y1, x2, y2, x, y);
  const uint8_t t = static_cast<uint8_t>(type);
  const std::vector<Pt> points = WorkPolyline();
  if (g_InsideTaken || AllInside(f, points)) {
    if (!points.empty()) WriteTaken(t, f);
    return;
  }
  // With cutting off, a polyline that is partly outside is left out altogether.
  if (!Host()->BlokkVagas) return;
  // Runs and crossing pieces are treated alike, each becoming an element of its own with the same
  // type.
  WalkThroughWindow(f, points, [&](const std::vector<Pt>& piece, bool) { WritePiece(t, piece, f); });
}

TARVO_EXPORT void CutFilledPolyline(int32_t type, double* x1, double* y1, double* x2, double* y2, double* x,
                                    double* y) {
  const Frame f = Begin(x1, y1, x2, y2, x, y);
  const std::vector<Pt> points = WorkPolyline();
  if (g_InsideTaken || AllInside(f, points)) {
    if (!points.empty()) WriteTaken(static_cast<uint8_t>(type), f);
    return;
  }
  if (!Host()->BlokkVagas) return;
  // The result is a single polygon: a concave shape that falls into several parts stays one ring,
  // joined along the border.
  WriteClippedPolygon(points, f);
}

TARVO_EXPORT int32_t ArcInWindow(double* x1, double* y1, double* x2, double* y2) {
  const ArcBlock a = State().Arc;
  const Pt centre{(a.x1 + a.x2) / 2.0, (a.y1 + a.y2) / 2.0};
  // The radius comes from the width of the box alone, so the box is taken to be square.
  const double r = std::fabs(a.x2 - a.x1) / 2.0;
  const double start = DirectionDeg(centre, {a.startX, a.startY});
  double end = DirectionDeg(centre, {a.endX, a.endY});
  // An arc from 350 to 10 degrees becomes 350 to 370. Equal start and end directions give a full
  // circle.
  if (start >= end) end += 360.0;
  // The arc is judged by 73 evenly spaced points, both ends included: every 5 degrees on a full
  // circle, every 1.25 on a quarter.
  for (int i = 0; i <= 72; ++i) {
    Pt p = OnCircle(centre, r, end - (end - start) * i / 72.0);
    if (AskPoint(&p.x, &p.y, x1, y1, x2, y2) != 0) return 0;
  }
  return 1;
}

TARVO_EXPORT void CutArc(int32_t type, double* x1, double* y1, double* x2, double* y2, double* x, double* y) {
  const Frame f = Begin(x1, y1, x2, y2, x, y);
  const uint8_t t = static_cast<uint8_t>(type);
  if (g_InsideTaken || ArcInWindow(x1, y1, x2, y2)) {
    WriteTaken(t, f);
    return;
  }
  // With cutting off an arc that leaves the window is not taken at all.
  if (!Host()->BlokkVagas) return;
  BaseState& s = State();
  const ArcBlock arc = s.Arc;
  const Pt centre{(arc.x1 + arc.x2) / 2.0, (arc.y1 + arc.y2) / 2.0};
  const double r = std::fabs(arc.x2 - arc.x1) / 2.0;
  const double start = DirectionDeg(centre, {arc.startX, arc.startY});
  double end = DirectionDeg(centre, {arc.endX, arc.endY});
  if (start >= end) end += 360.0;
  // The arc starts as one piece, and each window edge then trims the list, possibly splitting a
  // piece.
  std::vector<ArcPiece> pieces{{start, end}};
  for (int e = 0; e < 4; ++e) {
    const int n = (e + 1) % 4;
    const Pt e0{g_Corners[2 * e], g_Corners[2 * e + 1]}, e1{g_Corners[2 * n], g_Corners[2 * n + 1]};
    double m = 0, k = 0;
    int32_t vertical = 0;
    if (drawgeo::LineFromTwoPoints(&e0.x, &e0.y, &e1.x, &e1.y, &m, &vertical, &k)) return;
    double qx1 = 0, qy1 = 0, qx2 = 0, qy2 = 0;
    const int32_t crossings = drawgeo::CircleLineIntersect(&centre.x, &centre.y, &r, &m, vertical, &k, &qx1, &qy1, &qx2, &qy2);
    const double dx = e1.x - e0.x, dy = e1.y - e0.y;
    auto inner = [&](Pt p) { return dx * (p.y - e0.y) - dy * (p.x - e0.x) >= 0.0; };
    // With fewer than two crossings the circle does not pass through the edge line, so its centre
    // decides for all of it.
    if (crossings < 2) {
      if (!inner(centre)) pieces.clear();
      continue;
    }
    // The part of the circle on the inner side of the edge, counter-clockwise.
    double a = DirectionDeg(centre, {qx1, qy1}), b = DirectionDeg(centre, {qx2, qy2});
    if (b <= a) b += 360.0;
    // The middle of the span tells which side it is on. For radius 10 about the origin and a right
    // edge at x = 5, crossings at 300 and 60 give the span 300 to 420, whose middle is outside, so
    // it is replaced by 420 to 660.
    if (!inner(OnCircle(centre, r, (a + b) / 2.0))) {
      const double from = b;
      b = a + 360.0;
      a = from;
    }
    std::vector<ArcPiece> kept;
    for (const ArcPiece& p : pieces) {
      // Piece and span may be whole turns apart, so the span is tried at several turns. A piece
      // from 0 to 360 and a span from 300 to 420 give two pieces, 300 to 360 and 0 to 60.
      for (int turn = -2; turn <= 2; ++turn) {
        const double from = std::fmax(p.from, a + 360.0 * turn), to = std::fmin(p.to, b + 360.0 * turn);
        if (to - from > kEps) kept.push_back({from, to});
      }
    }
    // Nothing has been written at this point, so giving up here leaves out the whole arc.
    if (kept.size() > static_cast<size_t>(kMaxArcPieces)) {
      MessageBeep(0);
      return;
    }
    pieces = kept;
  }
  for (const ArcPiece& p : pieces) {
    ArcBlock piece = arc;
    const Pt from = OnCircle(centre, r, p.from), to = OnCircle(centre, r, p.to);
    piece.startX = from.x;
    piece.startY = from.y;
    piece.endX = to.x;
    piece.endY = to.y;
    // WriteTaken transforms the work area in place, so each piece is built afresh from the saved
    // arc and only its end points differ.
    s.Arc = piece;
    WriteTaken(t, f);
  }
  s.Arc = arc;
}

TARVO_EXPORT void CutFilledArc(int32_t type, double* x1, double* y1, double* x2, double* y2, double* x, double* y) {
  const Frame f = Begin(x1, y1, x2, y2, x, y);
  const BaseState& s = State();
  const ArcBlock arc = s.Arc;
  const BrushAttrib brush = s.ElementBrushAttrib;
  const Pt centre{(arc.x1 + arc.x2) / 2.0, (arc.y1 + arc.y2) / 2.0};
  const double r = std::fabs(arc.x2 - arc.x1) / 2.0;
  const Pt startPoint{arc.startX, arc.startY}, endPoint{arc.endX, arc.endY};
  const double start = DirectionDeg(centre, startPoint);
  double end = DirectionDeg(centre, endPoint);
  while (end <= start) end += 360.0;
  constexpr double kStep = 2.0;
  // The remainder is shared between both ends: 91 degrees gives samples at 0.5, 2.5 and so on to
  // 90.5. A remainder near zero would put a sample on the start point, so the offset becomes 1.
  double offset = std::fmod(end - start, kStep) / 2.0;
  if (offset < 0.1) offset = 1.0;
  std::vector<Pt> samples;
  for (double a = start + offset; a < end; a += kStep) samples.push_back(OnCircle(centre, r, a));
  const bool sector = brush.arcFillMode == 1;
  bool whole = Inside(f, startPoint) && Inside(f, endPoint) && AllInside(f, samples);
  // The centre is a corner of a sector, so it must be inside as well; for other fill modes it does
  // not matter.
  if (sector && !Inside(f, centre)) whole = false;
  if (g_InsideTaken || whole) {
    WriteTaken(static_cast<uint8_t>(type), f);
    return;
  }
  if (!Host()->BlokkVagas) return;
  // The ring runs from the end point, through the centre for a sector, to the start point and then
  // along the samples back to the end. ClipPolygon closes it.
  std::vector<Pt> polygon{endPoint};
  if (sector) polygon.push_back(centre);
  polygon.push_back(startPoint);
  polygon.insert(polygon.end(), samples.begin(), samples.end());
  WriteClippedPolygon(polygon, f);
}

TARVO_EXPORT void CutEllipse(int32_t type, double* x1, double* y1, double* x2, double* y2, double* x, double* y) {
  const Frame f = Begin(x1, y1, x2, y2, x, y);
  BaseState& s = State();
  const uint8_t t = static_cast<uint8_t>(type);
  const EllipseBlock ellipse = s.Ellipse;
  const BrushAttrib brush = s.ElementBrushAttrib;
  if (t == REC_FILLED_ELLIPSE) {
    MadeLineFromEllipse(0, brush.arcFillMode);
  } else {
    const int32_t slot = s.ElementLineAttrib.width;
    // A pen slot outside 0 to 7 falls back to width 1.
    MadeLineFromEllipse(slot >= 0 && slot < 8 ? s.ScreenPenWidths[slot] : 1, 0);
  }
  const std::vector<Pt> points = WorkPolyline();
  if (g_InsideTaken || AllInside(f, points)) {
    WriteTaken(t, f);
    return;
  }
  if (!Host()->BlokkVagas) return;
  if (t == REC_FILLED_ELLIPSE) {
    WriteClippedPolygon(points, f);
    return;
  }
  struct Run {
    Pt first, last;
  };
  std::vector<Run> runs;
  bool runsFromFirstPoint = false;
  WalkThroughWindow(f, points, [&](const std::vector<Pt>& piece, bool crossing) {
    if (crossing) {
      // A piece that crosses between two outside points is written at once as a polyline; the runs
      // are collected and written later as elliptical arcs.
      WritePiece(REC_POLYLINE, piece, f);
      return;
    }
    if (piece.size() < 2) return;
    // Only the first run can begin at the first point of the polyline; this is remembered for the
    // joining below.
    if (runs.empty() && Distance(piece.front(), points.front()) == 0.0) runsFromFirstPoint = true;
    runs.push_back({piece.front(), piece.back()});
  });
  // A full ellipse whose polyline starts inside the window: the last run goes on into
  // the first.
  if (!(ellipse.flags & 1) && runsFromFirstPoint && runs.size() > 1 &&
      Distance(runs.back().last, points.back()) == 0.0) {
    // The joined run begins where the last one entered the window and ends where the first one
    // left it.
    runs.front().first = runs.back().first;
    runs.pop_back();
  }
  const double c = std::cos(ellipse.rotation), sn = std::sin(ellipse.rotation);
  auto angleOf = [&](Pt p) {
    const double dx = p.x - ellipse.centerX, dy = p.y - ellipse.centerY;
    // The result is the plain direction in radians after turning the offset by the rotation; the
    // axis lengths do not enter into it.
    return std::atan2(dx * sn + dy * c, dx * c - dy * sn);
  };
  for (const Run& run : runs) {
    EllipseBlock piece = ellipse;
    // This bit marks an ellipse bounded by its start and end angles; without it the ellipse counts
    // as full.
    piece.flags |= 1;
    piece.startAngle = angleOf(run.first);
    piece.endAngle = angleOf(run.last);
    s.Ellipse = piece;
    WriteTaken(t, f);
  }
  s.Ellipse = ellipse;
}

TARVO_EXPORT void CutText(int32_t type, double* x1, double* y1, double* x2, double* y2, double* x, double* y) {
  const Frame f = Begin(x1, y1, x2, y2, x, y);
  const BaseState& s = State();
  bool take = g_InsideTaken != 0;
  if (!take) {
    TextAttrib attrib = s.ElementTextAttrib;
    const int32_t stored = s.CharacterCount;
    const int32_t count = stored < 0 ? 0 : (stored > MAX_TEXT_CHARS ? MAX_TEXT_CHARS : stored);
    char text[MAX_TEXT_CHARS];
    std::memcpy(text, s.TextCharacters, sizeof text);
    const Pt position{s.TextPosition[0], s.TextPosition[1]};
    double frame[10] = {};
    TxtRectUserKiszamol(&attrib, text, count, position.x, position.y, frame);
    std::vector<Pt> outline;
    // The measured frame holds five x, y pairs.
    for (int i = 0; i < 5; ++i) outline.push_back({frame[2 * i], frame[2 * i + 1]});
    take = Inner(Host()->BlokkFeliratBlokkba, f, position, outline);
  }
  if (take) WriteTaken(static_cast<uint8_t>(type), f);
}

TARVO_EXPORT void CutSymbol(int32_t type, double* x1, double* y1, double* x2, double* y2, double* x, double* y) {
  const Frame f = Begin(x1, y1, x2, y2, x, y);
  const BaseState& s = State();
  bool take = g_InsideTaken != 0;
  if (!take) {
    const SymbolAttrib setting = type == REC_SYMBOL ? s.SymbolAttribSetting : s.PointSymbolAttribSetting;
    // The symbol box is centred on its position and uses the sizes of the current settings: 4 by 2
    // gives corners at 2 and 1 either side before turning.
    const double hx = setting.sizeX / 2.0, hy = setting.sizeY / 2.0;
    const Pt at{s.SymbolPosition[0], s.SymbolPosition[1]};
    const double angle = s.SymbolAngle;
    const std::vector<Pt> outline{Turned({-hx, -hy}, at, angle), Turned({hx, -hy}, at, angle),
                                  Turned({hx, hy}, at, angle), Turned({-hx, hy}, at, angle),
                                  Turned({-hx, -hy}, at, angle)};
    take = Inner(Host()->BlokkSzimbolBlokkba, f, at, outline);
  }
  if (take) WriteTaken(static_cast<uint8_t>(type), f);
}

TARVO_EXPORT void CutPicture(int32_t type, double* x1, double* y1, double* x2, double* y2, double* x, double* y) {
  const Frame f = Begin(x1, y1, x2, y2, x, y);
  bool take = g_InsideTaken != 0;
  if (!take) {
    const PictureBlock p = State().Picture;
    const Pt at{p.refX, p.refY};
    const double w = p.unrotatedWidth, h = p.unrotatedHeight, angle = p.angle;
    // Unlike a symbol, a picture has its reference point at a corner of its box and turns about
    // that corner.
    const std::vector<Pt> outline{Turned({0, 0}, at, angle), Turned({w, 0}, at, angle), Turned({w, h}, at, angle),
                                  Turned({0, h}, at, angle)};
    take = Inner(Host()->BlokkBmpBlokkba, f, at, outline);
  }
  if (take) WriteTaken(static_cast<uint8_t>(type), f);
}

TARVO_EXPORT void CutGroupStart(int32_t type, double* x1, double* y1, double* x2, double* y2, double* x, double* y) {
  const Frame f = Begin(x1, y1, x2, y2, x, y);
  bool take = g_InsideTaken != 0;
  if (!take) {
    const uint8_t* buffer = Live().GroupHeaderBuffer;
    // Without a header the group is marked neither taken nor skipped.
    if (!buffer) return;
    DbElemHeader h;
    std::memcpy(&h, buffer, sizeof h);
    const std::vector<Pt> outline{{h.corners[0], h.corners[1]},
                                  {h.corners[2], h.corners[3]},
                                  {h.corners[4], h.corners[5]},
                                  {h.corners[6], h.corners[7]}};
    take = Inner(Host()->BlokkAdatbazisBlokkba, f, {h.reference[0], h.reference[1]}, outline);
  }
  if (take) {
    WriteTaken(static_cast<uint8_t>(type), f);
    g_GroupTaken = 1;
    // From here on the elements of the group are written whole, until the group state is reset.
    g_InsideTaken = 1;
    return;
  }
  g_GroupSkipped = 1;
  // The old mode must be saved before it is overwritten, as CutGroupEnd puts it back.
  g_SavedSkipMode = Host()->GroupSkipMode;
  Host()->GroupSkipMode = 2;
}

// Three tests run in turn: a corner of the quadrilateral in the window, a side crossing a window
// edge, and the window lying wholly inside the quadrilateral.
TARVO_EXPORT int32_t QuadOverlapsWindow(const double* points8, const double* window8) {
  const double wx1 = window8[0], wy1 = window8[1], wx2 = window8[4], wy2 = window8[5];
  for (int i = 0; i < 4; ++i) {
    double px = points8[2 * i], py = points8[2 * i + 1];
    if (AskPoint(&px, &py, &wx1, &wy1, &wx2, &wy2) == 0) return 1;
  }
  for (int i = 0; i < 4; ++i) {
    const int in = (i + 1) % 4;
    const double side[4] = {points8[2 * i], points8[2 * i + 1], points8[2 * in], points8[2 * in + 1]};
    for (int e = 0; e < 4; ++e) {
      const int en = (e + 1) % 4;
      const double edge[4] = {window8[2 * e], window8[2 * e + 1], window8[2 * en], window8[2 * en + 1]};
      double at[2];
      const int32_t r = KetSzakaszMetsz_2D(side, edge, at);
      // A result of -3 counts as overlap here too, although EdgeCrossings ignores it.
      if (r == 1 || r == -3) return 1;
    }
  }
  // The window inside the quadrilateral: a ray from its first corner towards +x.
  const double ox = window8[0], oy = window8[1];
  std::vector<double> hits;
  for (int i = 0; i < 4; ++i) {
    const int in = (i + 1) % 4;
    const double ax = points8[2 * i], ay = points8[2 * i + 1], bx = points8[2 * in], by = points8[2 * in + 1];
    // An end exactly at the ray's height counts as below it, so level sides are skipped and the
    // division in the next step never meets a zero height.
    if ((ay > oy) == (by > oy)) continue;
    const double hx = ax + (oy - ay) * (bx - ax) / (by - ay);
    if (hx < ox) continue;
    bool seen = false;
    for (double h : hits) seen = seen || std::fabs(h - hx) < kEps;
    if (!seen) hits.push_back(hx);
  }
  // An odd number of hits means the corner is inside. For a square from -5 to 15 and a window
  // corner at (0, 0), the hit at -5 is dropped and the one at 15 remains, giving 1.
  return hits.size() % 2 == 1 ? 1 : 0;
}

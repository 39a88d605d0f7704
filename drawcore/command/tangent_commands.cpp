// The constructions that start from an element already drawn: a polyline whose first
// segment leaves an arc or elliptic arc along its tangent, and an arc that leaves the
// end of a polyline segment along it, through a point or with the rounding radius.
#include <cmath>
#include <cstring>

#include "../base/context.h"
#include "command.h"
#include "db_elem.h"
#include "highlight.h"
#include "output_targets.h"
#include "rubber_bands.h"
#include "rubber_tool.h"
#include "identify.h"
#include "line_draw.h"
#include "measurement.h"
#include "menus_internal.h"
#include "record_api.h"
#include "record_render.h"
#include "rounding_dialog.h"
#include "shape_builders.h"
#include "shape_draw.h"
#include "toolbar_state.h"
#include "undo.h"
#include "vector_geometry.h"
#include "work_area.h"
#include "../render/render.h"

using drawbase::Host;
using drawbase::State;

namespace {

// Runs two chained pick-and-draw commands as lists of steps given to ProcessItem, each stage
// clearing the list before the next is registered. The tangent command takes an arc or elliptic
// arc, keeps its nearer end and the tangent there, projects the following point onto that tangent
// and hands the two-point line on to PolylineStep. The line-end command takes a polyline segment
// and builds an arc from its nearer end, through the clicked point for 640 or with the stored
// radius otherwise. Rubber bands and redraw hooks read the same file-level variables, so a pick
// must fill them before the next point is asked for.
constexpr double kTwoPi = 6.283185005187988;
constexpr double kDegree = 0.017453291681077746;
constexpr double kSmallestRadius = 1.1920928955078125e-7;
constexpr int32_t kTangentCommand = 642;
constexpr int32_t kPickMode = 11;
constexpr int32_t kPromptPickArc = 183;
constexpr int32_t kPromptNextPoint = 4;
constexpr int32_t kPromptPickLine = 120;
constexpr int32_t kPromptArcEnd = 34;
constexpr int32_t kLineEndArcTopic = 289;
constexpr uint32_t kPolylineInputBits = 0x80000000u | 0x1u | 0x100u;

struct V {
  double x, y;
};

V Add(V a, V b) { return V{a.x + b.x, a.y + b.y}; }
V Sub(V a, V b) { return V{a.x - b.x, a.y - b.y}; }
V Scale(V a, double k) { return V{a.x * k, a.y * k}; }
double Length(V a) { return std::hypot(a.x, a.y); }
// A zero vector stays zero instead of dividing by zero, so two coinciding points give a direction
// of length 0.
V Unit(V a) {
  const double l = Length(a);
  return l > 0 ? V{a.x / l, a.y / l} : V{0, 0};
}
// Quarter turn counterclockwise with y upwards, length kept: (1, 0) becomes (0, 1), the left side
// of the direction.
V Normal(V a) { return V{-a.y, a.x}; }
// Positive when b points to the left of a: for (1, 0) and (0, 1) it is 1. The arc builders choose
// side and drawing order by this sign.
double Cross(V a, V b) { return a.x * b.y - a.y * b.x; }

V History(int index) {
  const BaseState& s = State();
  return V{s.PointHistory[2 * index], s.PointHistory[2 * index + 1]};
}

// Construction state of the two commands.
V TangentStart{};
V TangentDir{};
// The picked element is copied because the bands load other lines into the work area while the
// command runs; TangentHighlight loads the copy back.
LineAttrib g_PickedArcAttrib{};
ArcBlock PickedArc{};
EllipseBlock PickedEllipse{};
// Shared by both commands: filled by EllipticArcPicked and by LineEndArcPick.
LineAttrib PickedAttrib{};
V LineStart{};
V LineEnd{};
V PickedSegment[2]{};
// The rubber point last drawn by this unit's bands, which the erase pass reuses.
V g_RubberPoint{};

void Press() { PressedToolBar(drawcmd::ConstructCommand()); }

void MenuBits(uint32_t bits) {
  Host()->CommandMenuBits = static_cast<int32_t>(static_cast<uint32_t>(Host()->CommandMenuBits) | bits);
}

// Point at parameter t, not at polar angle t. A positive rotation turns clockwise with y upwards:
// with rotation 90 degrees, t = 0 gives the centre plus (0, -semiAxisA).
V EllipsePoint(const EllipseBlock& e, double t) {
  const double rx = e.semiAxisA, k = e.axisRatio, phi = e.rotation;
  return V{e.centerX + rx * std::cos(t) * std::cos(phi) + k * rx * std::sin(t) * std::sin(phi),
           e.centerY + k * rx * std::sin(t) * std::cos(phi) - rx * std::cos(t) * std::sin(phi)};
}

// Converts a polar angle, measured before the rotation, to the parameter EllipsePoint expects.
// With k = 0.5, 45 degrees becomes atan2(2, 1), about 63.4 degrees. A negative result is lifted by
// a turn.
double EllipseParameter(double angle, double rx, double k) {
  double t = std::atan2(std::sin(angle) * rx / k, std::cos(angle) * rx);
  if (t < 0) t += kTwoPi;
  return t;
}

int32_t TangentStartPick();
int32_t TangentLineStep();

// Appends to the step list without clearing it, so both callers run ProcessClear first.
void PickSteps() {
  ProcessItem(Point, nullptr, kPromptPickArc, nullptr, kPickMode);
  ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
  ProcessItem(TangentStartPick, nullptr, 0, nullptr, 0);
}

// An arc at the point: its nearer end and the tangent there; false for a full circle.
bool ArcPicked(V p) {
  if (!SearchExistItem(REC_ARC)) return false;
  double arc8[8];
  LineAttrib attrib{};
  GetArc(&attrib, arc8);
  const V c{(arc8[0] + arc8[2]) / 2, (arc8[1] + arc8[3]) / 2};
  const double rx = std::fabs(arc8[0] - arc8[2]) / 2;
  if (rx <= 0) return false;
  const double k = (std::fabs(arc8[1] - arc8[3]) / 2) / rx;
  if (k <= 0) return false;
  // Dividing y by the axis ratio maps the arc onto a circle, which makes the angles match the cos
  // and sin formulas for e1 and e2 below.
  const double a1 = std::atan2((arc8[5] - c.y) / k, arc8[4] - c.x);
  double a2 = std::atan2((arc8[7] - c.y) / k, arc8[6] - c.x);
  if (a1 >= a2) a2 += kTwoPi;
  // Equal angles were raised by exactly kTwoPi above, so this exact comparison holds when both
  // ends coincide. A closed arc has no end to continue from.
  if (a2 == a1 + kTwoPi) return false;
  const V e1{c.x + rx * std::cos(a1), c.y + k * rx * std::sin(a1)};
  const V e2{c.x + rx * std::cos(a2), c.y + k * rx * std::sin(a2)};
  drawcmd::ConstructFlags() = REC_ARC;
  g_PickedArcAttrib = attrib;
  std::memcpy(&PickedArc, arc8, sizeof PickedArc);
  // At equal distances the second end is taken.
  TangentStart = Length(Sub(p, e2)) > Length(Sub(p, e1)) ? e1 : e2;
  TangentDir = Normal(Unit(Sub(TangentStart, c)));
  return true;
}

bool EllipticArcPicked(V p) {
  if (!SearchExistItem(REC_ELLIPSE)) return false;
  const EllipseBlock e = State().Ellipse;
  // Bit 1 of the flags must be set and both axes usable, since EllipseParameter divides by the
  // ratio.
  if (!(e.flags & 1) || e.semiAxisA < kSmallestRadius || e.axisRatio <= 0) return false;
  const double t1 = EllipseParameter(e.startAngle, e.semiAxisA, e.axisRatio);
  double t2 = EllipseParameter(e.endAngle, e.semiAxisA, e.axisRatio);
  if (t2 <= t1) t2 += kTwoPi;
  drawcmd::ConstructFlags() = REC_ELLIPSE;
  PickedEllipse = e;
  PickedAttrib = State().ElementLineAttrib;
  const double t = Length(Sub(p, EllipsePoint(e, t2))) > Length(Sub(p, EllipsePoint(e, t1))) ? t1 : t2;
  TangentStart = EllipsePoint(e, t);
  // The chord between the points one degree either side of t is parallel to the tangent at t, so
  // no derivative is needed. Its sign does not matter, because TangentProject works on the whole
  // line.
  TangentDir = Unit(Sub(EllipsePoint(e, t - kDegree), EllipsePoint(e, t + kDegree)));
  return true;
}

int32_t TangentStartPick() {
  // The clearing below resets the status.
  const bool given = State().PointStatus == POINT_RESULT_POINT;
  ProcessClear();
  if (!given) return 0;
  Press();
  const V p = History(0);
  if (ArcPicked(p) || EllipticArcPicked(p)) {
    TangentLineSteps();
  } else {
    // Nothing usable was hit: the pick is armed again, so the user can try another place without
    // restarting the command.
    MessageBeep(MB_OK);
    PickSteps();
  }
  MenuBits(0x1);
  return CommandProcessing();
}

// Draws the picked arc or elliptic arc, highlighted when flag is 1 and normally otherwise. It also
// serves as the redraw hook, and it replaces the element held in the work area.
void TangentHighlight(int32_t flag) {
  set_draw_maszk(1);
  if (flag == 1) SetHighLight();
  if (drawcmd::ConstructFlags() == REC_ARC) {
    SetArc(&g_PickedArcAttrib, &PickedArc.x1);
    ArcDraw(3);
  } else {
    BaseState& s = State();
    s.Ellipse = PickedEllipse;
    s.ElementLineAttrib = PickedAttrib;
    EllipseDraw(3);
  }
  if (flag == 1) SetDrawLight();
}

// The projection of a point onto the tangent; 1 when the lines meet.
int32_t TangentProject(const V& p, V* out) {
  // Intersects the perpendicular through p with the tangent. From start (0, 0) with direction (0,
  // 1), the point (3, 5) projects to (0, 5). Without an intersection the caller gets p unchanged.
  const V across = Normal(TangentDir);
  double at[2];
  const double pp[2] = {p.x, p.y}, d1[2] = {across.x, across.y};
  const double ps[2] = {TangentStart.x, TangentStart.y}, d2[2] = {TangentDir.x, TangentDir.y};
  const int32_t met = KetVektEgyenesMetsz_2D(pp, d1, ps, d2, at);
  *out = met == 1 ? V{at[0], at[1]} : p;
  return met;
}

void TangentSegmentDraw(V to) {
  const LineAttrib attrib = State().LineAttribSetting;
  const double points[4] = {TangentStart.x, TangentStart.y, to.x, to.y};
  SetLine(&attrib, 2, points);
  LineDrawScreen();
}

int32_t TangentLineStep() {
  if (State().PointStatus != POINT_RESULT_POINT) return ProcessClear();
  BaseState& s = State();
  V projected;
  TangentProject(History(0), &projected);
  // The raw click is replaced by its projection, so that the history agrees with the end of the
  // segment drawn.
  s.PointHistory[0] = projected.x;
  s.PointHistory[1] = projected.y;
  // Seeds the polyline input with the tangent segment as its first two points; PolylineStep then
  // continues from there as for an ordinary polyline.
  ClearInputPointList();
  s.InputPointList[0][0] = TangentStart.x;
  s.InputPointList[0][1] = TangentStart.y;
  s.InputPointList[1][0] = projected.x;
  s.InputPointList[1][1] = projected.y;
  s.InputPointCount = 2;
  ResetWorkLine();
  const double points[4] = {TangentStart.x, TangentStart.y, projected.x, projected.y};
  const LineAttrib attrib = s.ElementLineAttrib;
  SetLine(&attrib, 2, points);
  set_draw_maszk(1);
  LineDraw(3);
  ProcessClear();
  Press();
  ProcessItem(Point, rubber_single_line, kPromptNextPoint, nullptr, 0);
  ProcessItem(PolylineStep, nullptr, 0, nullptr, 0);
  MenuBits(kPolylineInputBits);
  Host()->InteractionBits |= 0x10;
  PointInputStateRecord()->KeepRubPoint = 1;
  return CommandProcessing();
}

// --- arc from a line end -------------------------------------------------------------

int32_t LineEndArcPick();
int32_t LineEndArcStep();

}  // namespace

// Declared ahead of the unnamed namespace below, because LineEndArcPick registers it before its
// definition.
extern "C" TARVO_EXPORT void RubberLineEndArc(int32_t flags);

namespace drawcmd {

// Builds the arc of the given radius that leaves end along direction and finishes on the ray
// towards point. The direction must have unit length, as the centre is placed by scaling its
// normal. It returns false, leaving arc8 and far untouched, when point equals end or the radius is
// not positive and finite.
bool FilletEndArc(const double* end, const double* direction, const double* point, double radius, double* arc8,
                  double* far) {
  const V e{end[0], end[1]}, d0{direction[0], direction[1]}, p{point[0], point[1]};
  if (Length(Sub(p, e)) == 0 || !(radius > 0) || !std::isfinite(radius)) return false;
  const V n0 = Normal(d0), d1 = Unit(Sub(p, e));
  const double side = Cross(d0, d1);
  // The centre lies on the normal at the end, on the side where the point is.
  const V c = Add(e, Scale(side < 0 ? Scale(n0, -1) : n0, radius));
  const V foot = Add(e, Scale(d1, (c.x - e.x) * d1.x + (c.y - e.y) * d1.y));
  // The circle cuts the ray symmetrically about the foot of the centre. For end (0, 0), direction
  // (1, 0), point (10, 10) and radius 5, the centre is (0, 5), the foot (2.5, 2.5) and the far end
  // (5, 5).
  const V q = Add(foot, Scale(d1, Length(Sub(e, foot))));
  // The ends are stored counterclockwise, so an arc bending to the right has them swapped.
  const V from = side > 0 ? e : q, to = side > 0 ? q : e;
  const double a[8] = {c.x - radius, c.y - radius, c.x + radius, c.y + radius, from.x, from.y, to.x, to.y};
  std::memcpy(arc8, a, sizeof a);
  far[0] = q.x;
  far[1] = q.y;
  return true;
}

}  // namespace drawcmd

namespace {

void LineEndHighlight(int32_t flag) {
  set_draw_maszk(1);
  if (flag == 1) SetHighLight();
  const double points[4] = {PickedSegment[0].x, PickedSegment[0].y, PickedSegment[1].x, PickedSegment[1].y};
  SetLine(&PickedAttrib, 2, points);
  LineDraw(3);
  if (flag == 1) SetDrawLight();
}

// Arms the segment pick but does not start it: callers run CommandProcessing afterwards.
void LineEndArcCommand() {
  ProcessClear();
  Press();
  ProcessItem(Point, nullptr, kPromptPickLine, nullptr, kPickMode);
  ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
  ProcessItem(LineEndArcPick, nullptr, 0, nullptr, 0);
  MenuBits(0x1);
}

// The arc tangent to the picked segment at its end towards p; false when the
// construction has no solution. *out is the arc's far end.
bool LineEndArcBuild(V p, V* out) {
  const V s = LineStart, e = LineEnd;
  const V d0 = Unit(Sub(e, s)), n0 = Normal(d0), d1 = Unit(Sub(p, e));
  V c{}, from{}, to{};
  double rho = 0;
  if (drawcmd::ConstructCommand() == 640) {
    // The centre is where the perpendicular bisector of e and p meets the normal at e. For a
    // segment ending at (0, 0) along (1, 0) and p = (10, 10), that is (0, 10) with radius 10. When
    // p lies on the segment's line the two are parallel and no arc exists.
    const V m = Scale(Add(e, p), 0.5), n1 = Normal(d1);
    double at[2];
    const double mm[2] = {m.x, m.y}, dn1[2] = {n1.x, n1.y}, ee[2] = {e.x, e.y}, dn0[2] = {n0.x, n0.y};
    if (KetVektEgyenesMetsz_2D(mm, dn1, ee, dn0, at) != 1) return false;
    c = V{at[0], at[1]};
    rho = Length(Sub(e, c));
    const bool ccw = Cross(n0, n1) > 0;
    from = ccw ? e : p;
    to = ccw ? p : e;
    *out = p;
  } else {
    const double ee[2] = {e.x, e.y}, dd[2] = {d0.x, d0.y}, pp[2] = {p.x, p.y};
    double arc8[8], far[2];
    if (!drawcmd::FilletEndArc(ee, dd, pp, drawcmd::StoredRoundRadius(), arc8, far)) return false;
    *out = V{far[0], far[1]};
    const LineAttrib attrib = State().LineAttribSetting;
    SetArc(&attrib, arc8);
    return true;
  }
  // Written as a negated comparison so that NaN is rejected too.
  if (!(rho > 0) || !std::isfinite(rho)) return false;
  const double arc8[8] = {c.x - rho, c.y - rho, c.x + rho, c.y + rho, from.x, from.y, to.x, to.y};
  const LineAttrib attrib = State().LineAttribSetting;
  SetArc(&attrib, arc8);
  return true;
}

// Target 3 writes the arc as a record on the active layer and draws it, 2 just builds it in the
// work area, and other values go to ArcDraw. Without a solution nothing is drawn or written and
// out receives p.
void LineEndArcDraw(int32_t target, V p, V* out) {
  V far{};
  if (!LineEndArcBuild(p, &far)) {
    *out = p;
    return;
  }
  *out = far;
  if (target == 3) {
    CommandTypeChange();
    SetWriteLayer(ActiveLayerGet());
    set_draw_maszk(1);
    record_write(REC_ARC);
    ArcDraw(3);
    return;
  }
  if (target == 2) return;
  ArcDraw(static_cast<int8_t>(target));
  if (drawcmd::ConstructCommand() == 641 && target == 0) {
    const V e = LineEnd;
    // The guide line shows the ray from the segment end, reaching whichever is farther, the cursor
    // or the arc's end.
    const V to = Length(Sub(p, e)) > Length(Sub(far, e)) ? p : far;
    const LineAttrib thin{0, 0, 0};
    const double points[4] = {e.x, e.y, to.x, to.y};
    // Kept and put back, so that the work area still holds the arc after the guide line.
    const ArcBlock arc = State().Arc;
    SetLine(&thin, 2, points);
    LineDraw(0);
    State().Arc = arc;
  }
}

int32_t LineEndArcPick() {
  if (State().PointStatus != POINT_RESULT_POINT) return ProcessClear();
  const V p = History(0);
  if (!SearchExistItem(REC_POLYLINE)) {
    MessageBeep(MB_OK);
    LineEndArcCommand();
    return CommandProcessing();
  }
  const BaseState& s = State();
  const int32_t i = GetIndentPont();
  // Both ends of the segment must exist: with three points, indexes 0 and 1 are accepted.
  if (i < 0 || i + 1 >= s.PointCount) {
    MessageBeep(MB_OK);
    LineEndArcCommand();
    return CommandProcessing();
  }
  const V a{s.PointList[i][0], s.PointList[i][1]}, b{s.PointList[i + 1][0], s.PointList[i + 1][1]};
  PickedSegment[0] = a;
  PickedSegment[1] = b;
  // The later point wins a tie.
  const bool firstNearer = Length(Sub(p, a)) < Length(Sub(p, b));
  LineEnd = firstNearer ? a : b;
  LineStart = firstNearer ? b : a;
  PickedAttrib = s.ElementLineAttrib;
  // Comes after the coordinates and attributes are copied, because it loads the segment into the
  // work area they are read from.
  LineEndHighlight(1);
  ProcessClear();
  Press();
  ProcessItem(Point, RubberLineEndArc, kPromptArcEnd, nullptr, 0);
  ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
  ProcessItem(LineEndArcStep, nullptr, 0, nullptr, 0);
  MenuBits(0x1);
  Host()->CommandRedrawHook = LineEndHighlight;
  return CommandProcessing();
}

// Writes the arc, if there is one, and arms the pick for the next segment, so the command repeats.
int32_t LineEndArcStep() {
  V out;
  LineEndArcDraw(3, History(0), &out);
  LineEndArcCommand();
  return CommandProcessing();
}

// The rounding dialog step of 641, shown again after its measure button measured a
// distance: OK starts the arcs, measuring comes back here, anything else ends.
int32_t LineEndArcRadiusAsk() {
  Press();
  const int32_t result = RoundingDialogOpen(kLineEndArcTopic);
  if (result == 1) {
    LineEndArcCommand();
    return CommandProcessing();
  }
  if (result == 2) {
    // Passes this function as the continuation, which reopens the dialog after the measurement.
    DistanceMeasurement(LineEndArcRadiusAsk, drawcmd::ConstructCommand());
    return 0;
  }
  EnabledToolBarExact(drawcmd::ConstructCommand());
  return 0;
}

}  // namespace

extern "C" {

TARVO_EXPORT void RubberTangentLine(int32_t flags) {
  if (!(flags & 6)) {
    GumiModHiba("006.006");
    return;
  }
  ScreenON();
  // Erasing precedes drawing, because the drawing pass overwrites g_RubberPoint, which still holds
  // the old position here.
  if (flags & 4) {
    V projected;
    TangentProject(g_RubberPoint, &projected);
    TangentSegmentDraw(projected);
  }
  if (flags & 2) {
    BaseState& s = State();
    s.PointHistory[0] = TangentStart.x;
    s.PointHistory[1] = TangentStart.y;
    rubber_no(2);
    double m[2];
    GetRubPoint(m);
    // The unprojected point is stored; the erase pass projects it again and arrives at the same
    // segment.
    g_RubberPoint = V{m[0], m[1]};
    V projected;
    TangentProject(g_RubberPoint, &projected);
    TangentSegmentDraw(projected);
    SetPointDeltaRubberToolText(TangentStart.x, TangentStart.y, projected.x, projected.y);
    // Bit 8 also moves the rubber point itself onto the tangent.
    if (flags & 8) {
      double at[2] = {projected.x, projected.y};
      SetRubPoint(at);
    }
  }
  ScreenOFF();
}

TARVO_EXPORT void RubberLineEndArc(int32_t flags) {
  if (!(flags & 6)) {
    GumiModHiba("006.005");
    return;
  }
  ScreenON();
  V out;
  if (flags & 4) LineEndArcDraw(0, g_RubberPoint, &out);
  if (flags & 2) {
    rubber_no(2);
    double m[2];
    GetRubPoint(m);
    g_RubberPoint = V{m[0], m[1]};
    LineEndArcDraw(0, g_RubberPoint, &out);
    SetPointRubberRadiusToolText(1);
  }
  ScreenOFF();
}

}  // extern "C"

TARVO_EXPORT void TangentLineCommand(void) {
  drawcmd::ConstructCommand() = kTangentCommand;
  ProcessClear();
  Press();
  PickSteps();
  MenuBits(0x1);
}

// Registers its steps without clearing, relying on TangentStartPick having done so.
TARVO_EXPORT void TangentLineSteps(void) {
  TangentHighlight(1);
  ProcessItem(Point, RubberTangentLine, kPromptNextPoint, nullptr, 0);
  ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
  ProcessItem(TangentLineStep, nullptr, 0, nullptr, 0);
  Host()->CommandRedrawHook = TangentHighlight;
}

TARVO_EXPORT int32_t LineEndArcStart(int32_t commandId) {
  // Stored first, because the radius dialog and LineEndArcBuild read the command from there.
  drawcmd::ConstructCommand() = commandId;
  if (commandId == 641) return LineEndArcRadiusAsk();
  LineEndArcCommand();
  return CommandProcessing();
}

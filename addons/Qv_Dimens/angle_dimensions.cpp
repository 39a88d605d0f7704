// Angle dimensions: of a picked arc (19007), between two picked lines (19008) and given
// by three points (19009). Each loops: after a placed dimension it starts again.
#include <cmath>

#include "coordinates.h"
#include "dimension_commands.h"
#include "dimension_state.h"
#include "dimens_module.h"
#include "highlight.h"
#include "identify.h"
#include "output_targets.h"
#include "point_input.h"
#include "rubber_bands.h"
#include "slope_geometry.h"
#include "work_area.h"

using namespace qvdimens;

namespace {

constexpr int32_t kPickMode = 11;

void Preview(Pt arcPoint) { DimensionPreview(AngleDimension(arcPoint), Angle().vertex, 0); }

Pt Cursor() {
  double c[2];
  GetRubPoint(c);
  return Pt{c[0], c[1]};
}

// Index 0 is the newest point. Coordinates lie in x, y pairs, so index 2 reads elements 4 and 5.
Pt History(int index) {
  const BaseState& s = State();
  return Pt{s.PointHistory[2 * index], s.PointHistory[2 * index + 1]};
}

// Places nothing unless the point step ended with state 1; the callers restart their command in
// either case.
void PlaceAngle() {
  if (Module().pointState == 1) PlaceDimension(AngleDimension(LastPoint()), Angle().vertex, 0);
}

void Marker(Pt p) {
  ScreenON();
  DrawUserPointMarker(&p.x, &p.y, 0);
  ScreenOFF();
}

// The picked polyline segment's line; false when there is none or it is degenerate.
bool PickLine(SlopeForm* line, Pt* mid) {
  if (Module().pointState != 1 || !SearchExistItem(REC_POLYLINE)) return false;
  int32_t index = 0;
  double seg[4];
  GetIndentLine(&index, seg);
  // A result of 1 means that the two ends give no line. mid is left unset then, so callers may use
  // it only after true.
  if (LineFromTwoPoints(&seg[0], &seg[1], &seg[2], &seg[3], &line->m, &line->vertical, &line->k) == 1) return false;
  *mid = Pt{(seg[0] + seg[2]) / 2, (seg[1] + seg[3]) / 2};
  return true;
}

// The two points of the line at the distance from the centre; their count.
int32_t PointsAt(const SlopeForm& l, Pt c, double r, Pt out[2]) {
  return CircleLineIntersect(&c.x, &c.y, &r, &l.m, l.vertical, &l.k, &out[0].x, &out[0].y, &out[1].x, &out[1].y);
}

double Dist(Pt a, Pt b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The point of the line at the distance from O nearer to the pick (the first on a tie).
Pt Nearer(const SlopeForm& l, Pt o, double r, Pt pick) {
  // With O at (0,0), a horizontal line, distance 5 and a pick at (3,0), the candidates are (5,0)
  // and (-5,0), and (5,0) wins with 2 against 8. When the circle misses the line, O itself is
  // returned.
  Pt q[2];
  const int32_t n = PointsAt(l, o, r, q);
  if (n == 0) return o;
  return n == 2 && Dist(q[1], pick) < Dist(q[0], pick) ? q[1] : q[0];
}

double ExtentRadius() { return DrawingDiagonal(); }

// A step of its own so that a failed second pick can repeat it without losing the first line.
void SecondLineStep() {
  StepTable(DimEscapeCommandProcessing).Point(4, EgyenesSzogElsoRubber, kPickMode).Then(EgyenesekSzogeMeret2).Run(0x20 | 0x100);
}

void ArcPointStep(RubberBandProc band, CommandStepProc place) {
  StepTable(DimEscapeCommandProcessing).FromRubberPoint().Point(2, band).Then(place).Run(0x20 | 0x100);
}

// The pick of the command's first element, with its prompt.
void FirstPick(int32_t prompt, CommandStepProc then) {
  StepTable(DimEscapeCommandProcessing).Point(prompt, nullptr, kPickMode).Then(then).Run(0x20);
}

}  // namespace

TARVO_EXPORT void IvSzogMeretIni(void) { FirstPick(1, IvSzogMeret); }

TARVO_EXPORT int32_t IvSzogMeret(void) {
  // A point step that ended otherwise restarts silently; a click that found no arc also beeps.
  if (Module().pointState != 1) {
    IvSzogMeretIni();
    return 0;
  }
  if (!SearchExistItem(REC_ARC)) {
    MessageBeep(0);
    IvSzogMeretIni();
    return 0;
  }
  LineAttrib attrib{};
  double arc8[8];
  GetArc(&attrib, arc8);
  AngleState& a = Angle();
  // The first four numbers are opposite corners of the arc's box, whose middle is the centre:
  // (0,0) and (10,10) give (5,5). The other four are the two end points, used as the legs.
  a.vertex = Pt{(arc8[0] + arc8[2]) / 2, (arc8[1] + arc8[3]) / 2};
  a.first = Pt{arc8[4], arc8[5]};
  a.second = Pt{arc8[6], arc8[7]};
  SetHighLightElem();
  DrawHighLightElem(2, 3);
  ArcPointStep(SzogRubber, IvSzogMeretHely);
  return 0;
}

// The rubber bands here share one pattern: the previous picture is erased first, and a new one is
// drawn only when bit 2 of flags is set.
TARVO_EXPORT void SzogRubber(int32_t flags) {
  if (!RubberFlags(flags, "004.002")) return;
  RubberErase(flags);
  if (flags & 2) Preview(Cursor());
}

TARVO_EXPORT int32_t IvSzogMeretHely(void) {
  PlaceAngle();
  IvSzogMeretIni();
  return 0;
}

TARVO_EXPORT void EgyenesekSzogeMeretIni(void) { FirstPick(3, EgyenesekSzogeMeret1); }

TARVO_EXPORT int32_t EgyenesekSzogeMeret1(void) {
  AngleState& a = Angle();
  Pt mid;
  if (!PickLine(&a.line1, &mid)) {
    MessageBeep(0);
    EgyenesekSzogeMeretIni();
    return 0;
  }
  const double r = ExtentRadius();
  // Fewer than two intersections leave the second end unset, so it repeats the first and the guide
  // line has no length.
  if (PointsAt(a.line1, mid, r, a.show1) < 2) a.show1[1] = a.show1[0];
  a.pick1 = LastPoint();
  // Remembered so that the next step can highlight this line again after other searches.
  a.picked1 = GetIndentJel();
  SetHighLightElem();
  DrawHighLightElem(2, 3);
  SecondLineStep();
  return 0;
}

TARVO_EXPORT void EgyenesSzogElsoRubber(int32_t flags) {
  if (!RubberFlags(flags, "004.003")) return;
  RubberErase(flags);
  if (flags & 2) GuideLine(Angle().show1[0], Angle().show1[1], 1);
}

TARVO_EXPORT int32_t EgyenesekSzogeMeret2(void) {
  AngleState& a = Angle();
  Pt mid;
  Pt o;
  // The order matters: PickLine fills line2, which the intersection then reads. A failure of
  // either repeats only the second pick, with the first line highlighted again.
  if (!PickLine(&a.line2, &mid) ||
      TwoLineIntersect(&a.line1.m, a.line1.vertical, &a.line1.k, &a.line2.m, a.line2.vertical, &a.line2.k, &o.x,
                       &o.y) != 0) {
    MessageBeep(0);
    SetHighLightElemAdress(a.picked1);
    DrawHighLightElem(2, 3);
    SecondLineStep();
    return 0;
  }
  a.vertex = o;
  a.pick2 = LastPoint();
  // Each leg lies on its line at the pick's own distance from the intersection and on the pick's
  // side, so the picks choose which of the four angles is measured. For lines along the axes,
  // picks at (3,0) and (0,-4) give the lower right one.
  const Pt leg1 = Nearer(a.line1, o, Dist(a.pick1, o), a.pick1);
  const Pt leg2 = Nearer(a.line2, o, Dist(a.pick2, o), a.pick2);
  MeretSzarRendez(leg1, leg2, o, &a.first, &a.second);
  const double r = ExtentRadius();
  // From here the guide lines run from the vertex outwards along the chosen sides, replacing the
  // full first line shown during the second pick.
  a.show1[0] = a.show2[0] = o;
  a.show1[1] = Nearer(a.line1, o, r, leg1);
  a.show2[1] = Nearer(a.line2, o, r, leg2);
  SetHighLightElem();
  SetHighLightElemAdress(a.picked1);
  DrawHighLightElem(2, 3);
  ArcPointStep(EgyenesSzogRubber, EgyenesekSzogeMeretHely);
  return 0;
}

TARVO_EXPORT void EgyenesSzogRubber(int32_t flags) {
  if (!RubberFlags(flags, "004.004")) return;
  RubberErase(flags);
  if ((flags & 2) == 0) return;
  Preview(Cursor());
  GuideLine(Angle().show1[0], Angle().show1[1], 1);
  GuideLine(Angle().show2[0], Angle().show2[1], 1);
}

TARVO_EXPORT int32_t EgyenesekSzogeMeretHely(void) {
  PlaceAngle();
  EgyenesekSzogeMeretIni();
  return 0;
}

TARVO_EXPORT void PontokSzogeMeretIni(void) {
  // Forgets the legs of the previous dimension, which PontokSzogeMeretHely would otherwise accept
  // as a fallback.
  Angle().shown = false;
  StepTable(DimEscapeCommandProcessing)
      .Point(5)
      .Point(6, RubberSingleLineThick)
      .Point(7, PontokSzogRubber1)
      .Point(2, PontokSzogRubber2)
      .Then(PontokSzogeMeretHely)
      .Run(0x20);
}

namespace {

// Lines from the vertex to the leg points and markers at them, then the preview when the
// pair forms legs.
void ThreePointPicture(Pt v, Pt legA, Pt legB, bool legBEntered) {
  GuideLine(v, legB, 0);
  GuideLine(v, legA, 0);
  Marker(v);
  Marker(legA);
  if (legBEntered) Marker(legB);
  AngleState& a = Angle();
  Pt f, s;
  // A pair that forms no legs leaves the last good ones in Angle(), where the final placing can
  // still find them.
  if (!MeretSzarRendez(legA, legB, v, &f, &s)) return;
  a.vertex = v;
  a.first = f;
  a.second = s;
  a.shown = true;
}

}  // namespace

TARVO_EXPORT void PontokSzogRubber1(int32_t flags) {
  if (!RubberFlags(flags, "004.005")) return;
  RubberErase(flags);
  if ((flags & 2) == 0) return;
  const Pt cursor = Cursor();
  // Two points are entered at this stage: the vertex is the older, the first leg the newer, and
  // the cursor stands for the second leg.
  ThreePointPicture(History(1), History(0), cursor, false);
  Pt f, s;
  // Tested again because ThreePointPicture does not report its result, and without new legs the
  // preview would show the old ones.
  if (MeretSzarRendez(History(0), cursor, History(1), &f, &s)) Preview(cursor);
}

TARVO_EXPORT void PontokSzogRubber2(int32_t flags) {
  if (!RubberFlags(flags, "004.006")) return;
  RubberErase(flags);
  if ((flags & 2) == 0) return;
  const Pt cursor = Cursor();
  // One more point is entered than in PontokSzogRubber1, so the vertex has moved from index 1 to
  // index 2. The cursor now only sets where the arc goes.
  ThreePointPicture(History(2), History(1), History(0), true);
  Pt f, s;
  if (MeretSzarRendez(History(1), History(0), History(2), &f, &s)) Preview(cursor);
}

TARVO_EXPORT int32_t PontokSzogeMeretHely(void) {
  // The legs of the entered points; when they form none, those the rubber bands formed
  // last, and nothing when they never did.
  AngleState& a = Angle();
  // With the arc's point entered too, the vertex has index 3 and the legs 2 and 1.
  if (MeretSzarRendez(History(2), History(1), History(3), &a.first, &a.second)) {
    a.vertex = History(3);
    a.shown = true;
  }
  if (a.shown) PlaceAngle();
  // Clears shown, so it has to come after the placing.
  PontokSzogeMeretIni();
  return 0;
}

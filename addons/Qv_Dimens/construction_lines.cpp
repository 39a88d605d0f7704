// Construction lines (19040-19048): through two points, perpendicular to a picked line,
// tangent from a point or at the nearest point of a picked circle, the outer tangents of
// two circles, at an angle, the rays dividing an angle, a parallel and a strip of a
// picked polyline. A written line is a two-point polyline centred on its construction
// point, as long as the drawing limits' diagonal on either side.
#include <cmath>
#include <cstdio>

#include "base_utils.h"
#include "arc_ellipse_dialog.h"
#include "construction_commands.h"
#include "construction_solvers.h"
#include "value_dialogs.h"
#include "coordinates.h"
#include "db_elem_group.h"
#include "dimension_state.h"
#include "dimens_module.h"
#include "highlight.h"
#include "identify.h"
#include "line_draw.h"
#include "measurement.h"
#include "message_box.h"
#include "numeric_fields.h"
#include "output_targets.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "slope_geometry.h"
#include "spin_buttons.h"
#include "toolbar_state.h"
#include "undo.h"
#include "work_area.h"

using namespace qvdimens;

namespace {

// Third argument of Point in the steps that pick an existing line, circle or polyline; steps that
// enter a free point leave it out.
constexpr int32_t kPick = 11;

// Each step of a command is a separate function that returns before the next point is entered, so
// whatever a later step or a rubber band needs is kept here.
struct LineCommand {
  Segment picked;     // the picked line, extended for its rubber band
  Circle circle, circle2;
  // Set by PickCircle on each successful pick, so a second pick replaces the first one's address.
  int32_t circleAddress = 0;
  Pt pick1;
  // Each flag is set just while its modal dialog runs; DialogStart reads it to refuse starting the
  // same command again from under the open dialog.
  bool angleOpen = false, parallelOpen = false, stripOpen = false, divisionOpen = false;
  // In degrees. It is loaded from CurrentAngle when the command starts and written back on OK;
  // AngleLine reads it for the rubber band and the written line alike.
  double angle = 0;
  // The tangent itself is remembered rather than the rubber point, so erasing repeats exactly the
  // coordinates that were drawn.
  Segment lastTangent;
  bool tangentDrawn = false;
};

LineCommand g_Line;

// The line rubber band last drawn, at the rubber point it was drawn for: the point
// input draws rubber bands inverting, so drawing it again there erases it.
struct LineRubberMemory {
  bool drawn = false;
  Pt at;
};
LineRubberMemory g_LineRubber;


// Used as the reach on each side of the centre point. No two points within the limits are farther
// apart than the diagonal, so a line centred inside them runs out of the drawing at both ends.
double DrawingHalf() { return DrawingDiagonal(); }
double ViewHalf() { return VisibleDiagonal(); }

// Every step starts with no line rubber band on the screen.
StepTable Steps() {
  // Without this reset the first erasing call of the new step would draw the line of the previous
  // step, and since drawing inverts, that line would appear instead of vanishing.
  g_LineRubber.drawn = false;
  return StepTable(SzerkEscapeCommandProcessing);
}

// Called once per result, before the first WriteLine or WritePolyline; commands with several lines
// call it ahead of their loop, not for each line.
void WriteGroupOpen() {
  SetWriteLayer(ActiveLayerGet());
  set_draw_maszk(1);
  CommandTypeChange();
}

void WritePolyline(const Pt* points, int32_t n) {
  double xy[2 * 257];
  for (int32_t i = 0; i < n && i < 257; ++i) {
    xy[2 * i] = points[i].x;
    xy[2 * i + 1] = points[i].y;
  }
  const LineAttrib a = State().LineAttribSetting;
  SetLine(&a, n, xy);
  record_write(REC_POLYLINE);
  LineDraw(3);
}

void WriteLine(const Segment& s) {
  const Pt p[2] = {s.a, s.b};
  WritePolyline(p, 2);
}

// Draws without record_write, so nothing enters the drawing; the rubber bands use it, while
// results go through WritePolyline.
void DrawLine(const Segment& s, const LineAttrib& a) {
  const double xy[4] = {s.a.x, s.a.y, s.b.x, s.b.y};
  SetLine(&a, 2, xy);
  LineDraw(1);
}

Pt RubberPoint() {
  double c[2];
  GetRubPoint(c);
  return Pt{c[0], c[1]};
}

// An arc counts as its full circle, since CircleOfArc uses just the first four values. On false,
// out and the remembered address stay as they were; on true the picked element is also left
// highlighted.
bool PickCircle(Circle* out) {
  if (!SearchExistItem(REC_ARC)) return false;
  LineAttrib attrib{};
  double arc8[8];
  GetArc(&attrib, arc8);
  *out = CircleOfArc(arc8);
  g_Line.circleAddress = GetIndentJel();
  SetHighLightElem();
  DrawHighLightElem(2, 3);
  return true;
}

// The picked polyline segment; false for none or a degenerate one.
bool PickSegment(Segment* out) {
  if (!SearchExistItem(REC_POLYLINE)) return false;
  int32_t index = 0;
  double seg[4];
  GetIndentLine(&index, seg);
  // Too short a segment gives no reliable direction, and the callers use the segment for its
  // direction. They beep on false, as for a missed pick.
  if (std::hypot(seg[2] - seg[0], seg[3] - seg[1]) < 0.001) return false;
  *out = Segment{{seg[0], seg[1]}, {seg[2], seg[3]}};
  return true;
}

// Keeps the direction and the midpoint and changes the length to twice half.
Segment Extended(const Segment& s, double half) {
  return LineCentred(Pt{(s.a.x + s.b.x) / 2, (s.a.y + s.b.y) / 2}, s.b.x - s.a.x, s.b.y - s.a.y, half);
}

// The picked polyline without points that repeat their predecessor; its count, and the
// picked segment's index.
int32_t PickedPolyline(Pt* points, int32_t* segment) {
  // The points array must hold MAX_WORK_POINTS entries. The segment index is shifted along with
  // the removed points, so it still names the picked segment in the cleaned list.
  if (!SearchExistItem(REC_POLYLINE)) return 0;
  double seg[4];
  GetIndentLine(segment, seg);
  LineAttrib a{};
  int32_t n = 0;
  static double xy[2 * MAX_WORK_POINTS];
  GetLine(&a, &n, xy);
  int32_t kept = 0;
  for (int32_t i = 0; i < n && i < MAX_WORK_POINTS; ++i) {
    const Pt p{xy[2 * i], xy[2 * i + 1]};
    // Compared with the last point kept, not the last one read, so a run of repeats collapses to
    // one point. OffsetPolylines divides by segment lengths and could not take a zero-length
    // segment.
    if (kept > 0 && std::fabs(p.x - points[kept - 1].x) + std::fabs(p.y - points[kept - 1].y) < 1.1920928955078125e-7) {
      // For A, A, B, C with segment 2 (B to C) picked, the second A is dropped while one point is
      // kept, and 2 becomes 1, which is B to C in A, B, C. Repeats after the picked segment leave
      // the index alone.
      if (*segment >= kept) --*segment;
      continue;
    }
    points[kept++] = p;
  }
  return kept;
}

// The first step of a dialog command: refused with message 121 while its dialog is open.
bool DialogStart(bool open) {
  if (open) {
    BoxMessage(121);
    return false;
  }
  ProcessClear();
  PressedToolBar(Module().commandId);
  return true;
}

// Takes two points, hands them to the count box and then runs the command's own start again, so
// its dialog reopens once the measurement is done.
void Measure(bool angle, CommandStepProc again) {
  Steps()
      .BasePoint(angle ? 105 : 103)
      .BasePoint(angle ? 106 : 104, RubberSingleLineThick)
      .Then(angle ? AngleCountBox : DistanceCountBox)
      .Then(again)
      .Run(0);
  ApplDllVezMu* host = Module().host;
  // The OR is done unsigned because 0x80000000 does not fit a signed 32-bit value. Angle and
  // distance measurement each have their own bit.
  host->InteractionBits = static_cast<int32_t>(static_cast<uint32_t>(host->InteractionBits) |
                                               (angle ? 0x40000000u : 0x80000000u));
}

int32_t Leave() {
  DimensModulExit();
  return CommandProcessing();
}

// The distance dialog of the parallel and the strip; 1 OK, 2 measure, 0 cancel.
int32_t DistanceAsked(bool& open, int32_t topic) {
  // Raised around the whole run of the dialog, so that a start of the same command meanwhile
  // reaches DialogStart with the flag set.
  open = true;
  const int32_t r = DistanceDialogRun(topic);
  open = false;
  return r;
}

void ShowAngle(HWND dialog) { AngleFieldShow(dialog, 32001, g_Line.angle); }

// A line rubber band's call: the one drawn before is erased (flag 4), the new one drawn
// at the rubber point (flag 2).
template <typename Draw>
void LineRubberRun(int32_t flags, const char* id, Draw draw) {
  // The draw callable must give the same picture for the same point until the step ends: erasing
  // is just a second call of it. Flags with neither bit are reported with the caller's id.
  if ((flags & 6) == 0) {
    GumiModHiba(id);
    return;
  }
  if ((flags & 4) && g_LineRubber.drawn) {
    // With flags 6 and a line last drawn for (10, 5), draw runs again for (10, 5) to remove it and
    // then for the present rubber point.
    draw(g_LineRubber.at);
    g_LineRubber.drawn = false;
  }
  // A call with flag 4 alone ends here, with the old line erased and none remembered.
  if ((flags & 2) == 0) return;
  rubber_no(flags);
  // Remembered before drawing, because by the next call the rubber point has moved and the old
  // position could not be asked for any more.
  g_LineRubber.at = RubberPoint();
  g_LineRubber.drawn = true;
  draw(g_LineRubber.at);
}

}  // namespace

// Through two points (19041).
TARVO_EXPORT int32_t LineSzerkKetPontIni(void) {
  return Steps().Point(27).Then(PointOk).Point(28, LineKetPontRubber).Then(LineSzerkKetPont).Run(0x1);
}

TARVO_EXPORT void LineKetPontRubber(int32_t flags) {
  LineRubberRun(flags, "005.002", [](Pt c) {
    Pt first = LastPoint();
    // Equal points give no direction. The erasing call for the same point returns here too, so
    // drawing and erasing stay paired.
    if (first.x == c.x && first.y == c.y) return;
    DrawLine(LineCentred(c, c.x - first.x, c.y - first.y, ViewHalf()), State().LineAttribSetting);
    ScreenON();
    DrawUserPointMarker(&first.x, &first.y, 0);
    ScreenOFF();
  });
}

TARVO_EXPORT int32_t LineSzerkKetPont(void) {
  // The second point is taken here by ReadPoint, as the step table has no PointOk after it; from
  // then on the first point is PreviousPoint and the second LastPoint.
  const uint8_t state = ReadPoint();
  const Pt a = PreviousPoint(), b = LastPoint();
  // Points closer than 0.001 write nothing, and the command simply starts over.
  if (state == 1 && std::hypot(a.x - b.x, a.y - b.y) >= 0.001) {
    WriteGroupOpen();
    WriteLine(LineCentred(Pt{(a.x + b.x) / 2, (a.y + b.y) / 2}, b.x - a.x, b.y - a.y, DrawingHalf()));
  }
  return LineSzerkKetPontIni();
}

// Perpendicular to a picked line (19042).
TARVO_EXPORT int32_t LineSzerkMerolegesIni(void) {
  return Steps().Point(29, nullptr, kPick).Then(LineSzerkMerolegesVan).Run(0x1);
}

TARVO_EXPORT int32_t LineSzerkMerolegesVan(void) {
  Segment s;
  if (!PickSegment(&s)) {
    MessageBeep(MB_OK);
    return LineSzerkMerolegesIni();
  }
  // The extension matters to the rubber band; the direction is unchanged, so the final step can
  // take it from the same segment.
  g_Line.picked = Extended(s, ViewHalf());
  return Steps().Point(30, LineMerolegesRubber).Then(PointOk).Then(LineSzerkMerolegesPont).Run(0x1);
}

TARVO_EXPORT void LineMerolegesRubber(int32_t flags) {
  LineRubberRun(flags, "005.003", [](Pt c) {
    const Segment& l = g_Line.picked;
    // Swapping the components and negating one turns the direction by a right angle: (3, 1)
    // becomes (-1, 3), whose product with it is -3 + 3 = 0.
    DrawLine(LineCentred(c, -(l.b.y - l.a.y), l.b.x - l.a.x, ViewHalf()), State().LineAttribSetting);
    DrawLine(l, LineAttrib{1, 0, 0});
  });
}

TARVO_EXPORT int32_t LineSzerkMerolegesPont(void) {
  // PointOk, the step before this one, has set pointState; any value but 1 writes nothing and
  // returns to picking a line.
  if (Module().pointState == 1) {
    const Segment& l = g_Line.picked;
    WriteGroupOpen();
    WriteLine(LineCentred(LastPoint(), -(l.b.y - l.a.y), l.b.x - l.a.x, DrawingHalf()));
  }
  return LineSzerkMerolegesIni();
}

// Tangent from a point to a picked circle (19045).
TARVO_EXPORT int32_t LineSzerkPontKorIni(void) {
  // The two-point rubber band fits here because the first point is still LastPoint while the
  // circle is being picked.
  return Steps().Point(33).Then(PointOk).Point(34, LineKetPontRubber, kPick).Then(LineSzerkPontKor).Run(0x1);
}

TARVO_EXPORT int32_t LineSzerkPontKor(void) {
  const Pt p = LastPoint();  // the first point, as PointOk took it
  // The place where the circle was picked is read directly instead of through ReadPoint, so
  // LastPoint goes on being the first point. That also lets a missed pick repeat the circle step
  // alone.
  double q8[8];
  GetPoint(q8);
  const Pt q{q8[0], q8[1]};
  Circle c;
  if (!PickCircle(&c)) {
    MessageBeep(MB_OK);
    return Steps().Point(34, LineKetPontRubber, kPick).Then(LineSzerkPontKor).Run(0x1);
  }
  Pt t[2];
  // From inside the circle there is no tangent, and a point on the circle is refused by
  // TangentPointsFromPoint.
  if (c.r > std::hypot(p.x - c.x, p.y - c.y) || !TangentPointsFromPoint(Pt{c.x, c.y}, c.r, p, t)) {
    MessageBeep(MB_OK);
    return LineSzerkPontKorIni();
  }
  // Of the two touching points the one nearer the pick wins. For a circle of radius 3 at the
  // origin and the point (5, 0) they are (1.8, 2.4) and (1.8, -2.4); a pick at (0, 3) chooses the
  // first.
  const Pt touch = std::hypot(t[0].x - q.x, t[0].y - q.y) > std::hypot(t[1].x - q.x, t[1].y - q.y) ? t[1] : t[0];
  if (std::hypot(touch.x - p.x, touch.y - p.y) < 0.001) {
    MessageBeep(MB_OK);
    return LineSzerkPontKorIni();
  }
  WriteGroupOpen();
  WriteLine(LineCentred(p, touch.x - p.x, touch.y - p.y, DrawingHalf()));
  return LineSzerkPontKorIni();
}

// Tangent at the circle's point nearest to an entered point (19046).
TARVO_EXPORT int32_t LineSzerkKorMerErIni(void) {
  return Steps().Point(37, nullptr, kPick).Then(LineSzerkKorMerErVan).Run(0x1);
}

namespace {

// The tangent at the circle's point nearest to p; false when p is the centre.
bool NearestTangent(const Circle& c, Pt p, double half, Segment* out) {
  // Scales the direction from the centre to the radius, so points inside the circle work as well.
  // With radius 5 at the origin, p = (6, 8) gives d = 10, the touching point (3, 4) and the
  // tangent direction (-8, 6).
  const double dx = p.x - c.x, dy = p.y - c.y, d = std::hypot(dx, dy);
  if (d < 0.001) return false;
  const Pt t{c.x + dx / d * c.r, c.y + dy / d * c.r};
  *out = LineCentred(t, -dy, dx, half);
  return true;
}

}  // namespace

TARVO_EXPORT int32_t LineSzerkKorMerErVan(void) {
  if (!PickCircle(&g_Line.circle)) {
    MessageBeep(MB_OK);
    return LineSzerkKorMerErIni();
  }
  // This rubber band keeps its own memory instead of g_LineRubber, so Steps does not reset it;
  // otherwise a tangent of an earlier circle would be drawn as if to erase it.
  g_Line.tangentDrawn = false;
  return Steps().Point(38, LineKorMerRubber).Then(PointOk).Then(LineSzerkKorMerEr).Run(0x1);
}

TARVO_EXPORT void LineKorMerRubber(int32_t flags) {
  if ((flags & 6) == 0) {
    GumiModHiba("005.005");
    return;
  }
  LineCommand& l = g_Line;
  // Has to come before NearestTangent overwrites lastTangent, the one record of what is on the
  // screen.
  if ((flags & 4) && l.tangentDrawn) DrawLine(l.lastTangent, State().LineAttribSetting);
  if ((flags & 2) == 0) return;
  rubber_no(flags);
  // At the centre there is no tangent: nothing is drawn, and the false flag keeps the next call
  // from erasing a line that is not there.
  l.tangentDrawn = NearestTangent(l.circle, RubberPoint(), DrawingHalf(), &l.lastTangent);
  if (l.tangentDrawn) DrawLine(l.lastTangent, State().LineAttribSetting);
}

TARVO_EXPORT int32_t LineSzerkKorMerEr(void) {
  Segment t;
  if (Module().pointState == 1 && NearestTangent(g_Line.circle, LastPoint(), DrawingHalf(), &t)) {
    WriteGroupOpen();
    WriteLine(t);
  }
  return LineSzerkKorMerErIni();
}

// The outer tangents of two picked circles (19047).
TARVO_EXPORT int32_t LineSzerkKetKorIni(void) {
  return Steps().Point(35, nullptr, kPick).Then(LineSzerkKetKorEgyVan).Run(0x1);
}

TARVO_EXPORT int32_t LineSzerkKetKorEgyVan(void) {
  if (!PickCircle(&g_Line.circle)) {
    MessageBeep(MB_OK);
    return LineSzerkKetKorIni();
  }
  return Steps().Point(36, nullptr, kPick).Then(LineSzerkKetKor).Run(0x1);
}

TARVO_EXPORT int32_t LineSzerkKetKor(void) {
  // Taken before the second pick, which replaces circleAddress when it succeeds.
  const int32_t first = g_Line.circleAddress;
  if (!PickCircle(&g_Line.circle2)) {
    MessageBeep(MB_OK);
    Steps().Point(36, nullptr, kPick).Then(LineSzerkKetKor).Run(0x1);
    // The first circle is highlighted again by its address once the repeated step has been set up,
    // so the user still sees which circle is already chosen.
    SetHighLightElemAdress(first);
    DrawHighLightElem(2, 3);
    return 0;
  }
  Segment lines[2];
  const int32_t n = KetKorErintoSzamol(g_Line.circle, g_Line.circle2, DrawingHalf(), lines);
  // A negative count means concentric circles or one inside the other. Zero is possible too and
  // writes no line, without a beep.
  if (n < 0) {
    MessageBeep(MB_OK);
  } else {
    WriteGroupOpen();
    for (int32_t i = 0; i < n; ++i) WriteLine(lines[i]);
  }
  return LineSzerkKetKorIni();
}

// A line at the dialog's angle (19040).
TARVO_EXPORT INT_PTR CALLBACK BoxSzog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  LineCommand& l = g_Line;
  INT_PTR result = FALSE;
  // The shared value-dialog handling sees each message first; what it answers does not reach the
  // code below.
  if (ValueDialogMessage(dialog, message, wParam, lParam, 239, &result)) return result;
  if (message == WM_INITDIALOG) {
    FillAngleCombo(GetDlgItem(dialog, 32001));
    ShowAngle(dialog);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  auto typed = [&] {
    char text[31] = {};
    GetDlgItemTextA(dialog, 32001, text, sizeof text);
    l.angle = qv_atof(text);
  };
  switch (LOWORD(wParam)) {
    case 32001:
      if (HIWORD(wParam) == CBN_SELCHANGE) {
        // At CBN_SELCHANGE the edit field still holds the old text, so the new value is read from
        // the selected list row.
        const LRESULT row = SendDlgItemMessageA(dialog, 32001, CB_GETCURSEL, 0, 0);
        char text[64] = {};
        if (row >= 0) SendDlgItemMessageA(dialog, 32001, CB_GETLBTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
        l.angle = qv_atof(text);
      } else if (HIWORD(wParam) == CBN_EDITCHANGE) {
        typed();
      }
      return TRUE;
    case 32002:
    case 32003:
      // Steps the angle by one degree up or down and shows it at once.
      l.angle += LOWORD(wParam) == 32002 ? 1 : -1;
      ShowAngle(dialog);
      return TRUE;
    case 32019: {
      double v = 0;
      // The angle is replaced just when the query delivers a value.
      if (MeresBufferLekerdezes(dialog, 0, &v, 32019)) {
        l.angle = v;
        ShowAngle(dialog);
      }
      return TRUE;
    }
    case 32004:
      // Ends the dialog with 3, on which LineSzerkSzogIni starts the angle measurement.
      // CurrentAngle is left alone, and the reopened dialog loads its angle from there.
      EndDialog(dialog, 3);
      return TRUE;
    case IDOK:
      // The field is read once more, so the angle stored for the command is the one shown in it.
      typed();
      State().CurrentAngle = l.angle;
      EndDialog(dialog, IDOK);
      return TRUE;
    default:
      return FALSE;
  }
}

TARVO_EXPORT int32_t LineSzerkSzogIni(void) {
  LineCommand& l = g_Line;
  if (!DialogStart(l.angleOpen)) return 0;
  l.angle = State().CurrentAngle;
  l.angleOpen = true;
  const INT_PTR r = DialogBoxParamA(Module().resources, "BoxSzogDialog", Module().host->MainWindowHandle, BoxSzog, 0);
  l.angleOpen = false;
  if (r == 3) {
    Measure(true, LineSzerkSzogIni);
    return 0;
  }
  // Covers cancelling and also a dialog that could not be created, for which DialogBoxParamA
  // returns 0 or -1.
  if (r != IDOK) return Leave();
  return Steps().Point(20, LineRubber).Then(PointOk).Then(LineSzerkSzog).Run(0x1);
}

namespace {

// The line at the command's angle through the point: 90 and 270 exactly are vertical.
Segment AngleLine(Pt p, double half) {
  double m = 0;
  int32_t vertical = 0;
  AngleToSlope(&g_Line.angle, &m, &vertical);
  // A vertical line has no slope, so its direction is given as (0, 1); otherwise (1, m) is used,
  // for 45 degrees (1, 1).
  return vertical ? LineCentred(p, 0, 1, half) : LineCentred(p, 1, m, half);
}

}  // namespace

TARVO_EXPORT void LineRubber(int32_t flags) {
  LineRubberRun(flags, "005.001", [](Pt c) { DrawLine(AngleLine(c, ViewHalf()), State().LineAttribSetting); });
}

TARVO_EXPORT int32_t LineSzerkSzog(void) {
  if (Module().pointState == 1) {
    WriteGroupOpen();
    WriteLine(AngleLine(LastPoint(), DrawingHalf()));
  }
  // Goes back to the point step and not to the dialog, so lines at the same angle can be placed
  // one after another.
  return Steps().Point(20, LineRubber).Then(PointOk).Then(LineSzerkSzog).Run(0x1);
}

// The rays dividing the angle of two picked lines (19044).
TARVO_EXPORT int32_t LineSzerkSzogOsztasIni(void) {
  LineCommand& l = g_Line;
  if (!DialogStart(l.divisionOpen)) return 0;
  l.divisionOpen = true;
  const bool counted = DivisionDialogRun(243);
  l.divisionOpen = false;
  if (!counted) return Leave();
  return Steps().Point(31, nullptr, kPick).Then(LineSzerkOsztasEgyVan).Run(0x1);
}

TARVO_EXPORT int32_t LineSzerkOsztasEgyVan(void) {
  LineCommand& l = g_Line;
  ReadPoint();
  // Kept for the final step: two crossing lines form four angles, and the pick points decide which
  // one is divided.
  l.pick1 = LastPoint();
  Segment s;
  if (!PickSegment(&s)) {
    MessageBeep(MB_OK);
    return Steps().Point(31, nullptr, kPick).Then(LineSzerkOsztasEgyVan).Run(0x1);
  }
  l.picked = Extended(s, DrawingHalf());
  return Steps().Point(32, LineOsztasRubber, kPick).Then(LineSzerkOsztasKettoVan).Run(0x1);
}

TARVO_EXPORT void LineOsztasRubber(int32_t flags) {
  if ((flags & 6) == 0) {
    GumiModHiba("005.004");
    return;
  }
  ScreenON();
  // The line does not depend on the rubber point, so there is nothing to remember: it is drawn
  // alike on drawing and erasing calls.
  DrawLine(g_Line.picked, LineAttrib{1, 0, 0});
  ScreenOFF();
}

TARVO_EXPORT int32_t LineSzerkOsztasKettoVan(void) {
  LineCommand& l = g_Line;
  ReadPoint();
  const Pt pick2 = LastPoint();
  Segment s;
  if (!PickSegment(&s)) {
    MessageBeep(MB_OK);
    return Steps().Point(32, LineOsztasRubber, kPick).Then(LineSzerkOsztasKettoVan).Run(0x1);
  }
  // Dividing into n parts gives n - 1 rays, so this holds a division into 64.
  Segment rays[63];
  const int32_t n = SzogOsztasSzamol(l.picked, l.pick1, s, pick2, DivisionCount(), DrawingHalf(), rays);
  if (n < 0) {
    MessageBeep(MB_OK);
  } else {
    WriteGroupOpen();
    for (int32_t i = 0; i < n; ++i) WriteLine(rays[i]);
  }
  return LineSzerkSzogOsztasIni();
}

// A parallel of a picked polyline at the distance (19043) and a strip around it (19048).
TARVO_EXPORT int32_t LineSzerkParhuzamIni(void) {
  LineCommand& l = g_Line;
  if (!DialogStart(l.parallelOpen)) return 0;
  switch (DistanceAsked(l.parallelOpen, 242)) {
    case 1: return Steps().Point(39, nullptr, kPick).Then(LineSzerkParhuzam).Run(0x1);
    case 2: Measure(false, LineSzerkParhuzamIni); return 0;
    default: return Leave();
  }
}

TARVO_EXPORT int32_t LineSzerkParhuzam(void) {
  ReadPoint();
  const Pt pick = LastPoint();
  static Pt points[MAX_WORK_POINTS], left[MAX_WORK_POINTS], right[MAX_WORK_POINTS];
  int32_t segment = 0;
  const int32_t n = PickedPolyline(points, &segment);
  if (n < 2) {
    MessageBeep(MB_OK);
  } else {
    OffsetPolylines(points, n, State().CurrentDistance, left, right);
    // The last usable segment starts at n - 2, because footDistance reads point k + 1. With three
    // points the index is held to 0 or 1.
    const int32_t k = segment < 0 ? 0 : (segment >= n - 1 ? n - 2 : segment);
    // Distance from the pick to the endless line through the side's segment k, as cross product
    // over length. For (0, 0) to (10, 0), distance 2 and a pick at (4, 0.1), left lies at y = 2
    // and gives 1.9, right gives 2.1, so left is written.
    auto footDistance = [&](const Pt* side) {
      const double dx = side[k + 1].x - side[k].x, dy = side[k + 1].y - side[k].y, l = std::hypot(dx, dy);
      return l == 0 ? 0 : std::fabs((dx * (pick.y - side[k].y) - dy * (pick.x - side[k].x)) / l);
    };
    WriteGroupOpen();
    WritePolyline(footDistance(right) < footDistance(left) ? right : left, n);
  }
  return Steps().Point(39, nullptr, kPick).Then(LineSzerkParhuzam).Run(0x1);
}

TARVO_EXPORT int32_t LineSzerkSavIni(void) {
  LineCommand& l = g_Line;
  if (!DialogStart(l.stripOpen)) return 0;
  switch (DistanceAsked(l.stripOpen, 244)) {
    case 1: return Steps().Point(40, nullptr, kPick).Then(LineSzerkSav).Run(0x1);
    case 2: Measure(false, LineSzerkSavIni); return 0;
    default: return Leave();
  }
}

TARVO_EXPORT int32_t LineSzerkSav(void) {
  static Pt points[MAX_WORK_POINTS], left[MAX_WORK_POINTS], right[MAX_WORK_POINTS], strip[2 * 127 + 1];
  int32_t segment = 0;
  const int32_t n = PickedPolyline(points, &segment);
  // 127 points give 2 * 127 + 1 = 255 outline points, which fill strip exactly and fit the buffer
  // of WritePolyline.
  if (n < 2 || n > 127) {
    MessageBeep(MB_OK);
  } else {
    // Half the distance on either side makes the strip as wide as the distance entered.
    OffsetPolylines(points, n, State().CurrentDistance / 2, left, right);
    int32_t k = 0;
    for (int32_t i = 0; i < n; ++i) strip[k++] = left[i];
    // The right side is taken backwards so the outline goes round instead of crossing over. Two
    // points give left 0, left 1, right 1, right 0 and, to close it, left 0 again.
    for (int32_t i = n - 1; i >= 0; --i) strip[k++] = right[i];
    strip[k++] = left[0];
    WriteGroupOpen();
    WritePolyline(strip, k);
  }
  return Steps().Point(40, nullptr, kPick).Then(LineSzerkSav).Run(0x1);
}

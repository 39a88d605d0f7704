// Circles of a radius chosen in the radius dialog (19067-19070): through a point touching
// a picked circle, touching a picked circle and a picked line, through two points, and
// touching two picked lines in the angle the picks choose. The dialog opens once; the
// picks then repeat with the same radius until the command is cancelled.
#include <cmath>
#include <cstdio>

#include "base_utils.h"
#include "construction_commands.h"
#include "construction_solvers.h"
#include "radius_fields.h"
#include "value_dialogs.h"
#include "coordinates.h"
#include "db_elem_group.h"
#include "dimens_module.h"
#include "drawing_settings_record.h"
#include "highlight.h"
#include "identify.h"
#include "measurement.h"
#include "message_box.h"
#include "numeric_fields.h"
#include "output_targets.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "shape_draw.h"
#include "spin_buttons.h"
#include "toolbar_state.h"
#include "undo.h"
#include "work_area.h"
#include "base_command_ids.h"

using namespace qvdimens;

namespace {

constexpr int32_t kPick = 11;

// One static instance carries a command across its steps. The sequencer calls the steps as
// functions without arguments, so the command id, the radius and the earlier picks have to stay
// here between calls.
struct RadiusCommand {
  int32_t command = 0;
  bool open = false;
  // Set when the dialog closes for measuring, read when CircSzerkSugarIni runs again, and reset to
  // 0 as the new dialog opens.
  int32_t measure = 0;  // 1 the radius, 2 the diameter is measured
  double radius = 0;    // R of the constructions
  // The value being edited in the dialog. It is copied to radius on OK, so leaving the dialog
  // another way keeps the previous radius.
  RadiusFields dialog;
  int32_t helpTopic = 245;
  Circle circle;
  // Addresses of the first picked element, kept so that it can be highlighted again after a missed
  // second pick.
  int32_t circleAddress = 0, lineAddress = 0;
  Segment line1;
  Pt pick1;
  // Shared by the rubber bands and the final writing. Between two rubber calls it holds the
  // circles drawn last, which the next erasure has to draw again.
  SolutionStore store;
  // False until the rubber band has drawn once, so that a first erasure does not draw circles left
  // from an earlier pick.
  bool rubberDrawn = false;
  Pt lastRubber;
};

RadiusCommand g_Radius;

void Highlight(std::initializer_list<int32_t> addresses) {
  // An address of 0 means nothing was picked and is skipped.
  for (int32_t a : addresses)
    if (a) SetHighLightElemAdress(a);
  DrawHighLightElem(2, 3);
}

// On success the circle and its address replace the previous ones; on a miss both stay as they
// were.
bool PickCircle() {
  if (!SearchExistItem(REC_ARC)) return false;
  LineAttrib attrib{};
  double arc8[8];
  GetArc(&attrib, arc8);
  g_Radius.circle = CircleOfArc(arc8);
  g_Radius.circleAddress = GetIndentJel();
  SetHighLightElem();
  DrawHighLightElem(2, 3);
  return true;
}

// The polyline segment under the pick; false for none or a degenerate one.
bool PickLine(Segment* out, int32_t* address) {
  if (!SearchExistItem(REC_POLYLINE)) return false;
  int32_t index = 0;
  double seg[4];
  GetIndentLine(&index, seg);
  // Segments shorter than 0.001 give no usable direction. One from (0, 0) to (0.0005, 0) is
  // refused like a miss, and out and address stay untouched.
  if (std::hypot(seg[2] - seg[0], seg[3] - seg[1]) < 0.001) return false;
  *out = Segment{{seg[0], seg[1]}, {seg[2], seg[3]}};
  if (address) *address = GetIndentJel();
  SetHighLightElem();
  DrawHighLightElem(2, 3);
  return true;
}

// Goes through the work area: the arc set there is replaced, then drawn from there. Target 1
// serves the rubber band, while WriteFound draws its written arcs with 3.
void DrawCircle(const Circle& c, int8_t target) {
  double arc8[8];
  ArcOfCircle(c, arc8);
  SetArc(&State().LineAttribSetting, arc8);
  ArcDraw(target);
}

void DrawStore() {
  for (int32_t i = 0; i < g_Radius.store.count; ++i) DrawCircle(g_Radius.store.circles[i], 1);
}

// Writes the circles found, or beeps.
void WriteFound(bool found) {
  // The solver call stands in the caller's argument, so it has already filled the store when this
  // body runs.
  const SolutionStore& s = g_Radius.store;
  if (!found || s.count == 0) {
    MessageBeep(MB_OK);
    return;
  }
  SetWriteLayer(ActiveLayerGet());
  set_draw_maszk(1);
  // Called once before the loop, so that two or more circles from one pick form one undo step.
  CommandTypeChange();
  for (int32_t i = 0; i < s.count; ++i) {
    double arc8[8];
    ArcOfCircle(s.circles[i], arc8);
    SetArc(&State().LineAttribSetting, arc8);
    record_write(REC_ARC);
    ArcDraw(3);
  }
}

StepTable Steps() { return StepTable(SzerkEscapeCommandProcessing); }

void Marker(Pt p) {
  ScreenON();
  DrawUserPointMarker(&p.x, &p.y, 0);
  ScreenOFF();
}

Pt RubberPoint() {
  double c[2];
  GetRubPoint(c);
  return Pt{c[0], c[1]};
}

// Builds the first pick of the chosen construction. An unknown command id leaves the module
// instead of waiting for a pick.
void StartSteps() {
  RadiusCommand& c = g_Radius;
  switch (c.command) {
    case IDM_CONSTRUCTION_RADIUS_POINT_CIRCLE:
      Steps().Point(44, nullptr, kPick).Then(CircSzerkSugarKorPont).Run(0x1);
      return;
    case IDM_CONSTRUCTION_RADIUS_CIRCLE_LINE:
      Steps().Point(44, nullptr, kPick).Then(CircSzerkSugarKorEgyenesAVan).Run(0x1);
      return;
    case IDM_CONSTRUCTION_RADIUS_TWO_POINTS:
      c.rubberDrawn = false;
      Steps().Point(41).Then(PointOk).Point(42, CircSugarKetPontRubber).Then(CircSzerkSugarKetPont).Run(0x1);
      return;
    case IDM_CONSTRUCTION_RADIUS_TWO_LINES:
      Steps().Point(52, nullptr, kPick).Then(CircSzerkSugarKetEgyenesA).Run(0x1);
      return;
    default:
      DimensModulExit();
      CommandProcessing();
      return;
  }
}

}  // namespace

// The id is stored because CircSzerkSugarIni is also a step of the measuring sequence, where it
// gets no argument.
TARVO_EXPORT int32_t CircSzerkSugarCmd(int32_t command) {
  g_Radius.command = command;
  return CircSzerkSugarIni();
}

TARVO_EXPORT int32_t CircSzerkSugarIni(void) {
  RadiusCommand& c = g_Radius;
  // The dialog runs its own message loop, so the command can be started again while it is open.
  // The flag turns that second start away with message 121.
  if (c.open) {
    BoxMessage(121);
    return 0;
  }
  c.open = true;
  PressedToolBar(c.command);
  c.dialog.radius = State().CurrentDistance;
  // A measured diameter is halved before the dialog shows it: a current distance of 30 opens as
  // radius 15. This has to happen before the dialog starts, because its initialisation clears
  // measure.
  if (c.measure == 2) c.dialog.radius /= 2;
  static const int32_t kTopics[4] = {245, 246, 247, 248};
  // The topic follows the command number: 19069 gives index 2 and topic 247. An id outside the
  // range keeps the earlier topic.
  if (c.command >= 19067 && c.command <= 19070) c.helpTopic = kTopics[c.command - 19067];
  const INT_PTR r = DialogBoxParamA(Module().resources, "BoxSugarDialog", Module().host->MainWindowHandle, BoxSugar, 0);
  c.open = false;
  ProcessClear();
  // IDCANCEL here is the request to measure, not a cancel. The real Cancel button is handled in
  // ValueDialogMessage, which ends the dialog with 0 and so reaches the exit below.
  if (r == IDCANCEL) {
    PressedToolBar(c.command);
    PressedToolBar(510);
    Steps().BasePoint(103).BasePoint(104, RubberSingleLineThick).Then(DistanceCountBox).Then(CircSzerkSugarIni).Run(0);
    ApplDllVezMu* host = Module().host;
    // Bit 31 makes the second point's rubber band show the distance. Building the steps clears the
    // interaction bits, so it is set after Run.
    host->InteractionBits = static_cast<int32_t>(static_cast<uint32_t>(host->InteractionBits) | 0x80000000u);
    return 0;
  }
  if (r != IDOK) {
    DimensModulExit();
    return CommandProcessing();
  }
  PressedToolBar(c.command);
  StartSteps();
  return 0;
}

TARVO_EXPORT INT_PTR CALLBACK BoxSugar(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  RadiusCommand& c = g_Radius;
  INT_PTR result = FALSE;
  // The shared handler comes first and takes Cancel, help, the spin button drawing and the timer,
  // so IDCANCEL does not reach the switch below.
  if (ValueDialogMessage(dialog, message, wParam, lParam, c.helpTopic, &result)) return result;
  if (message == WM_INITDIALOG) {
    c.measure = 0;
    c.dialog.Show(dialog);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  const int32_t id = LOWORD(wParam), code = HIWORD(wParam);
  // The radius fields handle their own controls first; the switch sees just the ids they decline.
  if (c.dialog.Command(dialog, id, code)) return TRUE;
  switch (id) {
    case 32004:
    case 32008:
      c.measure = id == 32004 ? 1 : 2;
      // Both measuring buttons close with IDCANCEL, and measure tells the next opening whether to
      // halve the value.
      EndDialog(dialog, IDCANCEL);
      return TRUE;
    case IDOK: {
      // Takes over text still in the field before the radius is read. The result also becomes the
      // current distance, from which the next dialog starts.
      c.dialog.TakeTyped(dialog);
      c.radius = c.dialog.radius;
      State().CurrentDistance = c.radius;
      EndDialog(dialog, IDOK);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

// Through two points (19069).
TARVO_EXPORT void CircSugarKetPontRubber(int32_t flags) {
  if ((flags & 6) == 0) {
    GumiModHiba("003.002");
    return;
  }
  RadiusCommand& c = g_Radius;
  // While the second point is being moved, the last point read is still the first one.
  const Pt first = LastPoint();
  // Bit 4 erases and bit 2 draws. With both set, 6, the marker is drawn twice and so stays as it
  // was, while the old circles are drawn over before the solver replaces the store.
  if (flags & 4) {
    Marker(first);
    if (c.rubberDrawn && c.store.count > 0) DrawStore();
  }
  if ((flags & 2) == 0) return;
  rubber_no(flags);
  c.lastRubber = RubberPoint();
  c.rubberDrawn = true;
  Marker(first);
  SugarKetPontSzamol(first, c.lastRubber, c.radius, &c.store);
  DrawStore();
}

TARVO_EXPORT int32_t CircSzerkSugarKetPont(void) {
  RadiusCommand& c = g_Radius;
  ReadPoint();
  // After ReadPoint the second point is the last one and the first point the previous one. The
  // circles are solved anew from the point read, not taken from the last rubber position.
  WriteFound(SugarKetPontSzamol(LastPoint(), PreviousPoint(), c.radius, &c.store));
  c.rubberDrawn = false;
  return Steps().Point(41).Then(PointOk).Point(42, CircSugarKetPontRubber).Then(CircSzerkSugarKetPont).Run(0x1);
}

// Through a point touching a picked circle (19067).
TARVO_EXPORT int32_t CircSzerkSugarKorPont(void) {
  if (!PickCircle()) {
    MessageBeep(MB_OK);
    return Steps().Point(44, nullptr, kPick).Then(CircSzerkSugarKorPont).Run(0x1);
  }
  g_Radius.rubberDrawn = false;
  return Steps().Point(45, CircSugarKorPontRubber).Then(CircSzerkSugarKorPontVan).Run(0x1);
}

TARVO_EXPORT void CircSugarKorPontRubber(int32_t flags) {
  if ((flags & 6) == 0) {
    GumiModHiba("003.001");
    return;
  }
  RadiusCommand& c = g_Radius;
  // The erasure must come before SugarKorPontSzamol below, which overwrites the circles it needs.
  if ((flags & 4) && c.rubberDrawn && c.store.count > 0) DrawStore();
  if ((flags & 2) == 0) return;
  rubber_no(flags);
  c.lastRubber = RubberPoint();
  c.rubberDrawn = true;
  SugarKorPontSzamol(c.circle, c.lastRubber, c.radius, &c.store);
  DrawStore();
}

TARVO_EXPORT int32_t CircSzerkSugarKorPontVan(void) {
  RadiusCommand& c = g_Radius;
  ReadPoint();
  WriteFound(SugarKorPontSzamol(c.circle, LastPoint(), c.radius, &c.store));
  return Steps().Point(44, nullptr, kPick).Then(CircSzerkSugarKorPont).Run(0x1);
}

// Touching a picked circle and a picked line (19068).
TARVO_EXPORT int32_t CircSzerkSugarKorEgyenesAVan(void) {
  if (!PickCircle()) {
    MessageBeep(MB_OK);
    return Steps().Point(44, nullptr, kPick).Then(CircSzerkSugarKorEgyenesAVan).Run(0x1);
  }
  return Steps().Point(43, nullptr, kPick).Then(CircSzerkSugarKorEgyenesBVan).Run(0x1);
}

TARVO_EXPORT int32_t CircSzerkSugarKorEgyenesBVan(void) {
  RadiusCommand& c = g_Radius;
  Segment line;
  if (!PickLine(&line, nullptr)) {
    MessageBeep(MB_OK);
    Steps().Point(43, nullptr, kPick).Then(CircSzerkSugarKorEgyenesBVan).Run(0x1);
    // After a missed line the circle stays picked and just the line is asked for again. The circle
    // is highlighted after the new steps are built.
    Highlight({c.circleAddress});
    return 0;
  }
  WriteFound(SugarKorEgyenesSzamol(c.circle, line, c.radius, &c.store));
  return Steps().Point(44, nullptr, kPick).Then(CircSzerkSugarKorEgyenesAVan).Run(0x1);
}

// Touching two picked lines in the angle of the picks (19070).
TARVO_EXPORT int32_t CircSzerkSugarKetEgyenesA(void) {
  RadiusCommand& c = g_Radius;
  ReadPoint();
  // Copied because the second step reads a last point of its own, and a missed second pick may
  // come in between. The solver needs both pick positions to choose the angle.
  c.pick1 = LastPoint();
  if (!PickLine(&c.line1, &c.lineAddress)) {
    MessageBeep(MB_OK);
    return Steps().Point(52, nullptr, kPick).Then(CircSzerkSugarKetEgyenesA).Run(0x1);
  }
  return Steps().Point(53, nullptr, kPick).Then(CircSzerkSugarKetEgyenesB).Run(0x1);
}

TARVO_EXPORT int32_t CircSzerkSugarKetEgyenesB(void) {
  RadiusCommand& c = g_Radius;
  ReadPoint();
  const Pt pick2 = LastPoint();
  Segment line2;
  if (!PickLine(&line2, nullptr)) {
    MessageBeep(MB_OK);
    Steps().Point(53, nullptr, kPick).Then(CircSzerkSugarKetEgyenesB).Run(0x1);
    // The first line and its pick remain valid, so a miss repeats the second pick alone.
    Highlight({c.lineAddress});
    return 0;
  }
  WriteFound(SugarKetEgyenesSzamol(c.line1, c.pick1, line2, pick2, c.radius, &c.store));
  return Steps().Point(52, nullptr, kPick).Then(CircSzerkSugarKetEgyenesA).Run(0x1);
}

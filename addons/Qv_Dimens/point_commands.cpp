// Construction points (19021-19024): points at entered positions, a picked point taking
// the current point style, the points at a distance either side of a foot on a picked
// line, and the points dividing a segment; with the distance and division dialogs the
// line constructions share.
#include <cmath>
#include <cstdio>

#include "construction_commands.h"
#include "value_dialogs.h"
#include "coordinates.h"
#include "db_elem_group.h"
#include "dimens_module.h"
#include "highlight.h"
#include "identify.h"
#include "measurement.h"
#include "message_box.h"
#include "numeric_fields.h"
#include "base_utils.h"
#include "drawing_settings_record.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "slope_geometry.h"
#include "spin_buttons.h"
#include "symbol_draw.h"
#include "toolbar_state.h"
#include "undo.h"
#include "user_transform.h"
#include "work_area.h"

using namespace qvdimens;

namespace {

constexpr int32_t kPick = 11;
constexpr int32_t kDistanceTopic = 240, kDivisionTopic = 241;

struct ValueDialogs {
  bool distanceOpen = false, divisionOpen = false;
  double distance = 0;
  int32_t division = 2;
  int32_t helpTopic = 0;
  Pt lastRubber;
  bool rubberDrawn = false;
};

ValueDialogs g_Values;

// The division count outlives the module in the base state, where the base keeps it with
// the distance and angle values; a value out of range there starts from 2.
int32_t BaseDivisionCount() {
  const int32_t n = State().DivisionCount;
  return n >= 2 && n <= 64 ? n : 2;
}

// A first step that opens a dialog: refused with message 121 while that dialog is open,
// else the sequencer cleared and the command's button pressed.
bool DialogCommandStart(bool open) {
  if (open) {
    BoxMessage(121);
    return false;
  }
  ProcessClear();
  PressedToolBar(Module().commandId);
  return true;
}

// The write group of the construction: the current layer, normal drawing, one undo step.
void WriteGroupOpen() {
  SetWriteLayer(ActiveLayerGet());
  set_draw_maszk(1);
  CommandTypeChange();
}

void WritePoint(Pt p) {
  const SymbolAttrib a = State().PointSymbolAttribSetting;
  const double at[2] = {p.x, p.y}, angle = 0, zero = 0;
  SetSymbol(&a, at, &angle);
  record_write(REC_POINT_SYMBOL);
  SetTranszform(0, &zero, &zero, &zero);
  SymDraw(3);
}

void ShowDistance(HWND dialog) {
  char number[64], text[96];
  FormatNumberSafe(number, "%.2f", g_Values.distance);
  const DrawingSettings* d = Module().host->DrawingSettingsRecord;
  std::snprintf(text, sizeof text, "%s%.3s", number, d ? d->UnitText : "");
  SetDlgItemTextA(dialog, 32001, text);
}

void ShowDivision(HWND dialog, int32_t n) {
  char text[16];
  std::snprintf(text, sizeof text, "%i", n);
  SetDlgItemTextA(dialog, 32001, text);
}

double FieldNumber(HWND dialog) {
  char text[31] = {};
  GetDlgItemTextA(dialog, 32001, text, sizeof text);
  return qv_atof(text);
}

// Bit 31 of the interaction word: the rubber band of a second point shows the distance.
void MeasureBitSet() {
  ApplDllVezMu* host = Module().host;
  host->InteractionBits = static_cast<int32_t>(static_cast<uint32_t>(host->InteractionBits) | 0x80000000u);
}

// The measuring command of a distance dialog; it opens the dialog again.
void DistanceMeasure(CommandStepProc again) {
  StepTable(SzerkEscapeCommandProcessing)
      .BasePoint(103)
      .BasePoint(104, RubberSingleLineThick)
      .Then(DistanceCountBox)
      .Then(again)
      .Run(0);
  MeasureBitSet();
}

Pt History(int index) {
  const BaseState& s = State();
  return Pt{s.PointHistory[2 * index], s.PointHistory[2 * index + 1]};
}

}  // namespace

bool qvdimens::ValueDialogMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, int32_t helpTopic,
                                  INT_PTR* result) {
  if (message == WM_COMMAND && (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == 2082)) {
    if (LOWORD(wParam) == IDCANCEL) EndDialog(dialog, 0);
    else HtmlHelpA(GetDesktopWindow(), Module().helpPath, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(helpTopic));
    *result = TRUE;
    return true;
  }
  switch (message) {
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      CheckIncrementButton(item, item->CtlID == 32002 || item->CtlID == 32006 ? 1 : 2, dialog);
      *result = TRUE;
      return true;
    }
    case WM_TIMER:
      IncrementButtonTimer(nullptr, dialog);
      *result = TRUE;
      return true;
    case WM_HELP:
      HtmlHelpA(GetDesktopWindow(), Module().helpPath, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(helpTopic));
      *result = TRUE;
      return true;
    case WM_DESTROY:
      KillTimer(dialog, 32000);
      *result = FALSE;
      return true;
    default:
      return false;
  }
}

int32_t qvdimens::DistanceDialogRun(int32_t topic) {
  ValueDialogs& v = g_Values;
  v.distance = State().CurrentDistance;
  v.helpTopic = topic;
  v.distanceOpen = true;
  const INT_PTR r = DialogBoxParamA(Module().resources, "BoxTavolsagDialog", Module().host->MainWindowHandle, BoxTavolsag, 0);
  v.distanceOpen = false;
  return r == IDOK ? 1 : r == IDCANCEL ? 2 : 0;
}

bool qvdimens::DivisionDialogRun(int32_t topic) {
  ValueDialogs& v = g_Values;
  v.helpTopic = topic;
  v.divisionOpen = true;
  const INT_PTR r = DialogBoxParamA(Module().resources, "BoxOsztasDialog", Module().host->MainWindowHandle, BoxOsztas, 0);
  v.divisionOpen = false;
  return r == IDOK;
}

int32_t qvdimens::DivisionCount() { return g_Values.division; }

TARVO_EXPORT INT_PTR CALLBACK BoxTavolsag(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  ValueDialogs& v = g_Values;
  INT_PTR result = FALSE;
  if (ValueDialogMessage(dialog, message, wParam, lParam, g_Values.helpTopic, &result)) return result;
  if (message == WM_INITDIALOG) {
    ShowDistance(dialog);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  switch (LOWORD(wParam)) {
    case 32001:
      if (HIWORD(wParam) == EN_CHANGE || HIWORD(wParam) == EN_KILLFOCUS) {
        const double typed = FieldNumber(dialog);
        if (typed >= 0.001) v.distance = typed;
      }
      return TRUE;
    case 32002:
      v.distance += 0.5;
      ShowDistance(dialog);
      return TRUE;
    case 32003:
      if (v.distance >= 0.5) v.distance -= 0.5;
      ShowDistance(dialog);
      return TRUE;
    case 32019: {
      double stored = 0;
      if (MeresBufferLekerdezes(dialog, 1, &stored, 32019)) {
        v.distance = stored;
        ShowDistance(dialog);
      }
      return TRUE;
    }
    case 32004:
      EndDialog(dialog, IDCANCEL);
      return TRUE;
    case IDOK: {
      const double typed = FieldNumber(dialog);
      if (typed >= 0.001) v.distance = typed;
      State().CurrentDistance = v.distance;
      EndDialog(dialog, IDOK);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

TARVO_EXPORT INT_PTR CALLBACK BoxOsztas(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  static int32_t count = 2;
  INT_PTR result = FALSE;
  if (ValueDialogMessage(dialog, message, wParam, lParam, g_Values.helpTopic, &result)) return result;
  if (message == WM_INITDIALOG) {
    count = BaseDivisionCount();
    ShowDivision(dialog, count);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  auto typed = [&] {
    const double n = FieldNumber(dialog);
    if (n >= 2 && n <= 64) count = static_cast<int32_t>(n);
  };
  switch (LOWORD(wParam)) {
    case 32001:
      if (HIWORD(wParam) == EN_CHANGE || HIWORD(wParam) == EN_KILLFOCUS) typed();
      return TRUE;
    case 32002:
      if (count < 64) ++count;
      ShowDivision(dialog, count);
      return TRUE;
    case 32003:
      if (count > 2) --count;
      ShowDivision(dialog, count);
      return TRUE;
    case IDOK:
      typed();
      State().DivisionCount = count;
      g_Values.division = count;
      EndDialog(dialog, IDOK);
      return TRUE;
    default:
      return FALSE;
  }
}

// Points at entered positions (19021).
TARVO_EXPORT int32_t PontSzerkElhelyezIni(void) {
  g_Values.rubberDrawn = false;
  return StepTable(SzerkEscapeCommandProcessing).Point(21, PontSzerkRubber).Then(PontSzerkElhelyez).Run(0x8);
}

// In the main window the base restores the picture on erase and the symbol is drawn in
// the highlight colour; in another window it is inverted at the last and the current point.
TARVO_EXPORT void PontSzerkRubber(int32_t flags) {
  if ((flags & 6) == 0) {
    GumiModHiba("P01.001");
    return;
  }
  ValueDialogs& v = g_Values;
  const SymbolAttrib a = State().PointSymbolAttribSetting;
  auto drawAt = [&](Pt p) {
    const double angle = 0;
    SetTranszform(0, &p.x, &p.y, &angle);
    double sx = a.sizeX, sy = a.sizeY;
    SimbolDrawScreen(a.kind, a.number, a.lineType, a.color, a.width, &sx, &sy);
  };
  auto cursor = [&] {
    rubber_no(flags);
    double c[2];
    GetRubPoint(c);
    v.lastRubber = Pt{c[0], c[1]};
    v.rubberDrawn = true;
    return v.lastRubber;
  };
  if (DrawingWindowIsMain()) {
    if (flags & 4) PasteRubberReDraw(flags);
    if (!(flags & 2)) return;
    set_draw_maszk(1);
    ScreenON();
    SetNewHighLightColor();
    drawAt(cursor());
    SetDrawLight();
    ScreenOFF();
    return;
  }
  ScreenON();
  if ((flags & 4) && v.rubberDrawn) drawAt(v.lastRubber);
  if (flags & 2) drawAt(cursor());
  ScreenOFF();
}

TARVO_EXPORT int32_t PontSzerkElhelyez(void) {
  if (ReadPoint() == 1) {
    WriteGroupOpen();
    WritePoint(LastPoint());
  }
  return PontSzerkElhelyezIni();
}

// A picked point rewritten with the current point style (19022).
TARVO_EXPORT int32_t PontSzerkModIni(void) {
  return StepTable(SzerkEscapeCommandProcessing).Point(22, nullptr, kPick).Then(PontSzerkMod).Run(0x8);
}

TARVO_EXPORT int32_t PontSzerkMod(void) {
  if (ReadPoint() != 1) return PontSzerkModIni();
  if (!SearchExistItem(REC_POINT_SYMBOL)) {
    MessageBeep(MB_OK);
    return PontSzerkModIni();
  }
  SymbolAttrib old{};
  double at[2], angle = 0;
  GetSymbol(&old, at, &angle);
  CommandTypeChange();
  DeleteNextRecord();
  set_draw_maszk(1);
  WritePoint(Pt{at[0], at[1]});
  return PontSzerkModIni();
}

// The foot of the perpendicular on a picked line and the points at the distance either
// side of it (19023).
TARVO_EXPORT int32_t PontSzerkTavIni(void) {
  if (!DialogCommandStart(g_Values.distanceOpen)) return 0;
  switch (DistanceDialogRun(kDistanceTopic)) {
    case 1:
      return StepTable(SzerkEscapeCommandProcessing).Point(23).Point(51, PontSzerkTavRubber, kPick).Then(PontSzerkTav).Run(0x8);
    case 2:
      DistanceMeasure(PontSzerkTavIni);
      return 0;
    default:
      DimensModulExit();
      return CommandProcessing();
  }
}

TARVO_EXPORT void PontSzerkTavRubber(int32_t flags) {
  if ((flags & 6) == 0) {
    GumiModHiba("P01.002");
    return;
  }
  // The marker inverts: the erasure and the drawing each draw it, so a move (both at
  // once) leaves the first point marked while the line is picked.
  Pt p = History(0);
  ScreenON();
  if (flags & 4) DrawUserPointMarker(&p.x, &p.y, 0);
  if (flags & 2) {
    rubber_no(flags);
    DrawUserPointMarker(&p.x, &p.y, 0);
  }
  ScreenOFF();
}

TARVO_EXPORT int32_t PontSzerkTav(void) {
  if (ReadPoint() != 1) return PontSzerkTavIni();
  if (!SearchExistItem(REC_POLYLINE)) {
    MessageBeep(MB_OK);
    return StepTable(SzerkEscapeCommandProcessing).Point(51, PontSzerkTavRubber, kPick).Then(PontSzerkTav).Run(0x8);
  }
  int32_t index = 0;
  double seg[4];
  GetIndentLine(&index, seg);
  const Pt p = PreviousPoint();
  WriteGroupOpen();
  double m = 0, k = 0;
  int32_t vertical = 0;
  if (LineFromTwoPoints(&seg[0], &seg[1], &seg[2], &seg[3], &m, &vertical, &k) == 0) {
    Pt f;
    double d = 0;
    PointLineFoot(&p.x, &p.y, &m, vertical, &k, &f.x, &f.y, &d);
    double r = State().CurrentDistance;
    Pt q[2];
    const int32_t n = CircleLineIntersect(&f.x, &f.y, &r, &m, vertical, &k, &q[0].x, &q[0].y, &q[1].x, &q[1].y);
    if (n >= 1) {
      WritePoint(q[0]);
      WritePoint(f);
      if (n == 2) WritePoint(q[1]);
    }
  }
  return PontSzerkTavIni();
}

// The points dividing a segment into equal parts (19024).
TARVO_EXPORT int32_t PontSzerkTavOsztasIni(void) {
  if (!DialogCommandStart(g_Values.divisionOpen)) return 0;
  if (!DivisionDialogRun(kDivisionTopic)) {
    DimensModulExit();
    return CommandProcessing();
  }
  StepTable steps(SzerkEscapeCommandProcessing);
  steps.Point(25).Then(PointOk).Point(26, RubberSingleLineThick).Then(PointOk).Then(PontSzerkTavOsztas);
  // Building the steps clears the command's interaction bits, so the measuring bit that
  // makes the second point's rubber band show the distance is set after them.
  MeasureBitSet();
  return steps.Run(0x8);
}

TARVO_EXPORT int32_t PontSzerkTavOsztas(void) {
  Pt points[64];
  int32_t n = 0;
  DivisionPoints(LastPoint(), PreviousPoint(), g_Values.division, points, &n);
  WriteGroupOpen();
  for (int32_t i = 0; i < n; ++i) WritePoint(points[i]);
  return PontSzerkTavOsztasIni();
}

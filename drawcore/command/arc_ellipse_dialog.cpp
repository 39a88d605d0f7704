// The arc and ellipse construction dialog: the values typed, stepped, measured or
// taken from the list of measurements; new elements are placed one per click until
// Escape, an existing one is changed in the work area.
#include "arc_ellipse_dialog.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "designation.h"
#include "../base/context.h"
#include "attribute_dialogs.h"
#include "fill_dialogs.h"
#include "base_utils.h"
#include "construction_common.h"
#include "measurement.h"
#include "message_box.h"
#include "output_targets.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "shape_builders.h"
#include "shape_draw.h"
#include "spin_buttons.h"
#include "toolbar_state.h"
#include "undo.h"
#include "user_transform.h"
#include "db_elem.h"
#include "../render/render.h"

using drawbase::Host;
using drawbase::State;
using namespace drawcmd;

namespace {

// This and kToDegrees belong together: their product is 360, so a full turn added in radians reads
// back as 360 degrees. Change them as a pair.
constexpr double kTwoPi = 6.283185005187988;
constexpr double kToDegrees = 57.29578226691561;
constexpr double kRatioTolerance = 1.1920928955078125e-7;
constexpr int32_t kOutline = 2;
constexpr int32_t kFill = 4;
constexpr int32_t kArcToolbar = 320;
constexpr int32_t kEllipseToolbar = 321;

// Tells which value the next measurement fills. The radius and diameter are measured as distances,
// the other three as angles; kNone makes TakeMeasured load the starting values.
enum Field { kNone = 0, kRadius = 1, kDiameter = 2, kStart = 3, kEnd = 4, kRotation = 5 };

// The dialog's controls.
constexpr int32_t kRadiusEdit = 32001, kRadiusUp = 32002, kRadiusDown = 32003, kRadiusMeasure = 32004;
constexpr int32_t kDiameterEdit = 32005, kDiameterUp = 32006, kDiameterDown = 32007, kDiameterMeasure = 32008;
constexpr int32_t kStartCombo = 32009, kStartUp = 32000, kStartDown = 32011, kStartMeasure = 32012;
constexpr int32_t kEndCombo = 32013, kEndUp = 32014, kEndDown = 32015, kEndMeasure = 32016;
constexpr int32_t kRotationCombo = 32040, kRotationUp = 32041, kRotationDown = 32042, kRotationMeasure = 32043;
constexpr int32_t kRadiusList = 32019, kDiameterList = 32020, kStartList = 32022, kEndList = 32023;
constexpr int32_t kRotationList = 32044;
constexpr int32_t kOutlineCheck = 16023, kFillCheck = 16024, kLineButton = 2100, kFillButton = 3111;
constexpr int32_t kHelpButton = 2082;
constexpr int32_t kUpButtons[] = {kStartUp, kRadiusUp, kDiameterUp, kEndUp, kRotationUp};
constexpr int32_t kDownButtons[] = {kRadiusDown, kDiameterDown, kStartDown, kEndDown, kRotationDown};

struct Values {
  double r = 10.0;       // radius or half axis a
  double b = 20.0;       // the diameter of an arc, half axis b of an ellipse
  double start = 35.0;   // degrees
  double end = 330.0;
};

// 1 for an arc, 0 for an ellipse. It follows the caller's argument, but ReadWorkElement can turn
// an arc into an ellipse before the dialog opens.
int32_t g_ArcMode = 1;
// BuildWorkElement reads these values, while the open dialog changes g_Edit. CommitEdits copies
// the edits back, so Cancel leaves these as they were.
Values g_Committed;
Values g_Edit;
double g_Rotation = 0;      // committed, degrees
double g_RotationEdit = 0;
int32_t g_Bits = kOutline;
int32_t g_EditBits = kOutline;
// Lets the first fresh ellipse dialog take half axis b from the current distance; later ones keep
// the last b.
int32_t g_FirstEllipse = 1;
int32_t g_DialogOpen = 0;
int32_t g_HelpTopic = 232;
// Zero while the code itself writes the length fields, so that TypedLength ignores the change
// messages this causes.
int32_t g_TextGuard = 1;
int32_t g_PlaceToolbarId = kArcToolbar;
// Centre of the element being changed. The dialog has no fields for it, so it is kept here until
// BuildWorkElement(true) puts it back.
double g_ModCentre[2] = {0, 0};
double g_LastRubber[2] = {0, 0};

// The default start and end angles are construction values of the packed base state,
// reached by name rather than through a reference.
constexpr int kDefaultStart = 3, kDefaultEnd = 4;

double OrthoAngleOn() { return State().OrthoOn ? State().OrthoAngle : 0.0; }

// Runs at every opening, before DialogInit. Lengths and the start and end angles go to
// g_Committed, which DialogInit copies to g_Edit; the rotation goes straight to g_RotationEdit,
// which DialogInit does not reload.
void TakeMeasured() {
  BaseState& s = State();
  switch (MeasuredField) {
    case kRadius: g_Committed.r = s.CurrentDistance; break;
    case kDiameter:
      // An arc keeps its radius as the leading value, so a measured diameter of 40 is stored as
      // 20. For an ellipse the same field is half axis b and is stored unchanged.
      if (g_ArcMode) g_Committed.r = s.CurrentDistance * 0.5;
      else g_Committed.b = s.CurrentDistance;
      break;
    case kStart: g_Committed.start = s.CurrentAngle; break;
    case kEnd: g_Committed.end = s.CurrentAngle; break;
    case kRotation: g_RotationEdit = s.CurrentAngle; break;
    default:
      g_Committed.r = s.CurrentDistance;
      if (g_ArcMode) {
        g_Committed.b = 2 * s.CurrentDistance;
      } else if (g_FirstEllipse) {
        g_Committed.b = s.CurrentDistance;
        g_FirstEllipse = 0;
      }
      g_Committed.start = s.ConstructionValues[kDefaultStart];
      g_Committed.end = s.ConstructionValues[kDefaultEnd];
      g_RotationEdit = g_Rotation = 0;
      g_Bits = s.ConstructionFlags;
      break;
  }
}

// Adds one turn at most, which is enough for results of atan2: -90 degrees becomes 270.
double PositiveDegrees(double radians) {
  double d = radians * kToDegrees;
  return d < 0 ? d + 360.0 : d;
}

// The work-area element read into the dialog's values; false keeps the arc dialog.
void ReadWorkElement() {
  BaseState& s = State();
  if (g_ArcMode) {
    const ArcBlock a = s.Arc;
    const double hx = std::fabs(a.x1 - a.x2) / 2, hy = std::fabs(a.y1 - a.y2) / 2;
    const double cx = (a.x1 + a.x2) / 2, cy = (a.y1 + a.y2) / 2;
    // A box without width would divide by zero, so it counts as round.
    const double ratio = hx > 0 ? std::fabs(hy / hx) : 1.0;
    // Dividing the height by the ratio undoes the flattening before the angle is taken. With half
    // width 20 and half height 10, a point 14.14 right and 7.07 up gives 45 degrees, not 26.6.
    double start = std::atan2((a.startY - cy) / ratio, a.startX - cx);
    double end = std::atan2((a.endY - cy) / ratio, a.endX - cx);
    // Keeps the end after the start. A start of 35 and an end read as -30 become 35 and 330; equal
    // angles become a full turn.
    if (end <= start) end += kTwoPi;
    // The ortho angle comes off here because BuildWorkElement adds it again; the fields show
    // angles relative to the turned axes.
    g_Committed.start = PositiveDegrees(start) - OrthoAngleOn();
    g_Committed.end = PositiveDegrees(end) - OrthoAngleOn();
    g_ModCentre[0] = cx;
    g_ModCentre[1] = cy;
    if (std::fabs(ratio - 1) < kRatioTolerance) {
      g_Committed.r = hx;
      g_Committed.b = hy;
    } else {
      // A flattened arc is edited as an ellipse of its half width.
      g_ArcMode = 0;
      g_Committed.r = hx / 2;
    }
  } else {
    const EllipseBlock e = s.Ellipse;
    g_ModCentre[0] = e.centerX;
    g_ModCentre[1] = e.centerY;
    g_Committed.r = e.semiAxisA;
    g_Committed.b = e.axisRatio * e.semiAxisA;
    // The block's rotation has the opposite sign to the dialog's and includes the ortho angle. A
    // block at -30 degrees with ortho 10 shows as 20, and BuildWorkElement makes -20 - 10 = -30 of
    // it again.
    g_RotationEdit = -e.rotation * kToDegrees;
    if (s.OrthoOn && s.OrthoAngle != 0) g_RotationEdit -= s.OrthoAngle;
    g_Rotation = e.rotation;
    double end = e.endAngle;
    // Equal angles in the block mean a whole ellipse, so 0 and 0 are shown as 0 and 360.
    if (end == e.startAngle) end += kTwoPi;
    g_Committed.start = PositiveDegrees(e.startAngle);
    g_Committed.end = PositiveDegrees(end);
  }
  MeasuredField = kRadius;
}

// The dialog's element in the work area around the origin (or the kept centre).
void BuildWorkElement(bool atKeptCentre) {
  BaseState& s = State();
  // Reads committed values only, so CommitEdits must have run for the dialog's input to count.
  const double r = g_Committed.r;
  if (g_ArcMode) {
    ArcBlock a{};
    a.x1 = -r;
    a.y1 = r;
    a.x2 = r;
    a.y2 = -r;
    const double zero = 0;
    const double ortho = OrthoAngleOn();
    // Both end points start at (r, 0) and are turned about the origin by the negated angle: a
    // start of 35 with ortho 10 gives a turn of -45.
    double startTurn = -g_Committed.start - ortho, endTurn = -g_Committed.end - ortho;
    double startX = r, startY = 0, endX = r, endY = 0;
    UserPointTransz(&startX, &startY, &zero, &zero, &startTurn);
    UserPointTransz(&endX, &endY, &zero, &zero, &endTurn);
    a.startX = startX;
    a.startY = startY;
    a.endX = endX;
    a.endY = endY;
    // A new element stays at the origin here, since ArcEllipseAtPoint moves it to the clicked
    // point afterwards.
    if (atKeptCentre) {
      a.x1 += g_ModCentre[0], a.x2 += g_ModCentre[0], a.startX += g_ModCentre[0], a.endX += g_ModCentre[0];
      a.y1 += g_ModCentre[1], a.y2 += g_ModCentre[1], a.startY += g_ModCentre[1], a.endY += g_ModCentre[1];
    }
    s.Arc = a;
    return;
  }
  EllipseBlock e{};
  e.rotation = -g_Rotation * kTwoPi / 360.0;
  e.semiAxisA = r;
  // The block stores half axis b as a ratio to a: 10 and 20 give 2. A zero a gets ratio 1 instead
  // of a division by zero.
  e.axisRatio = r != 0 ? g_Committed.b / r : 1.0;
  e.endAngle = kTwoPi;
  if (g_Committed.start != g_Committed.end + 360.0) {
    e.flags |= 1;
    e.startAngle = g_Committed.start * kTwoPi / 360.0;
    e.endAngle = g_Committed.end * kTwoPi / 360.0;
  }
  if (s.OrthoOn && s.OrthoAngle != 0) e.rotation -= s.OrthoAngle * kTwoPi / 360.0;
  if (atKeptCentre) {
    e.centerX = g_ModCentre[0];
    e.centerY = g_ModCentre[1];
  }
  s.Ellipse = e;
}

// Sets up one round of placing: a point input with ArcEllipseRubber as its rubber, the Escape
// handling, then ArcEllipsePlaceStep. That step calls this again after each element, which keeps
// the placing going until it is ended.
void PlaceSetUp() {
  ProcessClear();
  PressedToolBar(g_PlaceToolbarId);
  ProcessItem(Point, ArcEllipseRubber, 28, nullptr, 0);
  ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
  ProcessItem(ArcEllipsePlaceStep, nullptr, 0, nullptr, 0);
  ApplDllVezMu* host = Host();
  // The menu bits differ from the dialog's own: outline becomes 1 and fill 4, added to 0x40, so
  // both together give 0x45.
  int32_t menu = 0x40;
  if (g_Bits & kOutline) menu |= 1;
  if (g_Bits & kFill) menu |= 4;
  host->CommandMenuBits = menu;
  host->CommandMenuId = g_PlaceToolbarId;
}

// --- the dialog ---

bool IsEllipseDialog() { return !g_ArcMode; }

void ShowRadius(HWND d) { LengthFieldShow(d, kRadiusEdit, g_Edit.r); }
void ShowDiameter(HWND d) { LengthFieldShow(d, kDiameterEdit, g_Edit.b); }

// Writes the other field of the arc's radius and diameter without its echo.
void ShowPartner(HWND d, int32_t changed) {
  if (!g_TextGuard) return;
  g_TextGuard = 0;
  if (changed == kRadiusEdit) ShowDiameter(d);
  else ShowRadius(d);
  g_TextGuard = 1;
}

void ShowBits(HWND d) {
  CheckDlgButton(d, kOutlineCheck, (g_EditBits & kOutline) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(d, kFillCheck, (g_EditBits & kFill) ? BST_CHECKED : BST_UNCHECKED);
  // Each attribute button can be used only while its part of the element is switched on.
  EnableWindow(GetDlgItem(d, kLineButton), (g_EditBits & kOutline) != 0);
  EnableWindow(GetDlgItem(d, kFillButton), (g_EditBits & kFill) != 0);
}

void DialogInit(HWND d) {
  g_Edit = g_Committed;
  // For an arc the diameter is derived from the radius, so whatever g_Committed.b holds does not
  // reach the field.
  if (g_ArcMode) g_Edit.b = 2 * g_Edit.r;
  MeasuredField = kNone;
  g_TextGuard = 0;
  ShowRadius(d);
  ShowDiameter(d);
  g_TextGuard = 1;
  FillAngleCombo(GetDlgItem(d, kStartCombo));
  FillAngleCombo(GetDlgItem(d, kEndCombo));
  AngleFieldShow(d, kStartCombo, g_Edit.start);
  AngleFieldShow(d, kEndCombo, g_Edit.end);
  if (IsEllipseDialog()) {
    FillAngleCombo(GetDlgItem(d, kRotationCombo));
    AngleFieldShow(d, kRotationCombo, g_RotationEdit);
  }
  // Other bits of the stored flags are dropped, and outline is the fallback, so the dialog never
  // starts with nothing to draw.
  g_EditBits = g_Bits & (kOutline | kFill);
  if (!g_EditBits) g_EditBits = kOutline;
  ShowBits(d);
}

// Called by OK and before a measurement. The arc's diameter is worked out again from the radius so
// that the pair agrees.
void CommitEdits() {
  g_Committed = g_Edit;
  if (g_ArcMode) g_Committed.b = 2 * g_Committed.r;
  g_Rotation = g_RotationEdit;
  g_Bits = g_EditBits;
}

void TypedLength(HWND d, int32_t id) {
  if (!g_TextGuard) return;
  const double v = FieldNumber(d, id);
  if (id == kRadiusEdit) {
    // Written as a negated comparison so that a value that is not a number is refused too. A
    // refused entry leaves the last accepted radius in force while the user goes on typing.
    if (!(v >= 0.001)) return;
    g_Edit.r = v;
    if (g_ArcMode) g_Edit.b = 2 * v;
  } else {
    // Twice the radius limit, so both fields of an arc stop at the same smallest size.
    if (!(v >= 0.002)) return;
    g_Edit.b = v;
    if (g_ArcMode) g_Edit.r = v / 2;
  }
  if (g_ArcMode) ShowPartner(d, id);
}

double* AngleOf(int32_t combo) {
  return combo == kStartCombo ? &g_Edit.start : combo == kEndCombo ? &g_Edit.end : &g_RotationEdit;
}

void TypedAngle(HWND d, int32_t combo, int32_t code) {
  char text[32] = {};
  if (code == CBN_SELCHANGE) {
    // On a selection change the combo's edit part still holds the old text, so the chosen row is
    // read from the list instead.
    const LRESULT row = SendDlgItemMessageA(d, combo, CB_GETCURSEL, 0, 0);
    if (row < 0) return;
    char listed[64] = {};
    // CB_GETLBTEXT takes no buffer size. The rows come from FillAngleCombo, which builds them in
    // 40 characters, so 64 are enough.
    SendDlgItemMessageA(d, combo, CB_GETLBTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(listed));
    std::snprintf(text, sizeof text, "%s", listed);
  } else if (code == CBN_EDITCHANGE) {
    GetDlgItemTextA(d, combo, text, 31);
  } else {
    return;
  }
  *AngleOf(combo) = qv_atof(text);
}

void Step(HWND d, int32_t id) {
  const bool down = id == kRadiusDown || id == kDiameterDown || id == kStartDown || id == kEndDown ||
                    id == kRotationDown;
  const double delta = down ? -0.5 : 0.5;
  switch (id) {
    case kRadiusUp: case kRadiusDown:
      // Keeps a step down from reaching zero: 0.5 is refused, while 0.6 still goes to 0.1. The
      // same limit holds for the diameter field.
      if (down && g_Edit.r < 0.501) return;
      g_Edit.r += delta;
      if (g_ArcMode) g_Edit.b = 2 * g_Edit.r;
      break;
    case kDiameterUp: case kDiameterDown:
      if (down && g_Edit.b < 0.501) return;
      g_Edit.b += delta;
      // A diameter step of 0.5 moves the arc's radius by 0.25.
      if (g_ArcMode) g_Edit.r = g_Edit.b / 2;
      break;
    // Angles are not wrapped: a step up from 359.5 gives 360, and the next 360.5.
    case kStartUp: case kStartDown: g_Edit.start += delta; AngleFieldShow(d, kStartCombo, g_Edit.start); return;
    case kEndUp: case kEndDown: g_Edit.end += delta; AngleFieldShow(d, kEndCombo, g_Edit.end); return;
    default: g_RotationEdit += delta; AngleFieldShow(d, kRotationCombo, g_RotationEdit); return;
  }
  // Both fields are rewritten, so the guard is off for both; otherwise the shown text would come
  // back through TypedLength as if typed.
  g_TextGuard = 0;
  ShowRadius(d);
  ShowDiameter(d);
  g_TextGuard = 1;
}

void FromList(HWND d, int32_t button) {
  const bool distance = button == kRadiusList || button == kDiameterList;
  double value = 0;
  // Asks for distances with 1 and for angles with 0. When nothing is delivered, the edits and
  // fields stay unchanged.
  if (!MeresBufferLekerdezes(d, distance ? 1 : 0, &value, button)) return;
  switch (button) {
    case kRadiusList:
      g_Edit.r = value;
      if (g_ArcMode) g_Edit.b = 2 * value;
      break;
    case kDiameterList:
      g_Edit.b = value;
      if (g_ArcMode) g_Edit.r = value / 2;
      break;
    case kStartList: g_Edit.start = value; AngleFieldShow(d, kStartCombo, value); return;
    case kEndList: g_Edit.end = value; AngleFieldShow(d, kEndCombo, value); return;
    default: g_RotationEdit = value; AngleFieldShow(d, kRotationCombo, value); return;
  }
  g_TextGuard = 0;
  ShowRadius(d);
  ShowDiameter(d);
  g_TextGuard = 1;
}

void ToggleBit(HWND d, int32_t bit) {
  g_EditBits ^= bit;
  // One part must stay on: clearing the outline while it is alone turns the fill on, and the other
  // way round.
  if (!(g_EditBits & (kOutline | kFill))) g_EditBits |= bit == kOutline ? kFill : kOutline;
  ShowBits(d);
}

// The dialog closes for the measurement, so the edits are committed first and survive until it
// reopens. Result 2 asks ArcEllipseDialog for a distance, 3 for an angle.
void Measure(HWND d, Field field) {
  CommitEdits();
  MeasuredField = field;
  EndDialog(d, field == kRadius || field == kDiameter ? 2 : 3);
}

bool Command(HWND d, int32_t id, int32_t code) {
  switch (id) {
    case kRadiusEdit: case kDiameterEdit:
      if (code == EN_CHANGE) TypedLength(d, id);
      return true;
    case kStartCombo: case kEndCombo: case kRotationCombo:
      TypedAngle(d, id, code);
      return true;
    case kRadiusUp: case kRadiusDown: case kDiameterUp: case kDiameterDown: case kStartUp: case kStartDown:
    case kEndUp: case kEndDown: case kRotationUp: case kRotationDown:
      Step(d, id);
      return true;
    case kRadiusList: case kDiameterList: case kStartList: case kEndList: case kRotationList:
      FromList(d, id);
      return true;
    case kRadiusMeasure: Measure(d, kRadius); return true;
    case kDiameterMeasure: Measure(d, kDiameter); return true;
    case kStartMeasure: Measure(d, kStart); return true;
    case kEndMeasure: Measure(d, kEnd); return true;
    case kRotationMeasure: Measure(d, kRotation); return true;
    case kOutlineCheck: ToggleBit(d, kOutline); return true;
    case kFillCheck: ToggleBit(d, kFill); return true;
    case kLineButton: SetLineAttrib(d); return true;
    case kFillButton: SetFilling(d); return true;
    case kHelpButton: ConstructionHelp(g_HelpTopic); return true;
    case IDOK: {
      CommitEdits();
      BaseState& s = State();
      // Stored in the shared state because TakeMeasured reads these as the starting values of the
      // next fresh dialog.
      s.CurrentDistance = g_Committed.r;
      s.ConstructionValues[kDefaultStart] = g_Committed.start;
      s.ConstructionValues[kDefaultEnd] = g_Committed.end;
      s.ConstructionFlags = g_Bits;
      EndDialog(d, 1);
      return true;
    }
    case IDCANCEL: EndDialog(d, 0); return true;
    default: return false;
  }
}

// Runs ahead of the dialog's own message switch. True means the message is used up; WM_DESTROY
// stops the timer but still returns false, so it passes on.
bool SpinMessage(HWND d, UINT message, LPARAM lParam) {
  if (message == WM_DRAWITEM) {
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    const int32_t id = static_cast<int32_t>(item->CtlID);
    for (int32_t up : kUpButtons)
      if (id == up) return CheckIncrementButton(item, 1, d), true;
    for (int32_t down : kDownButtons)
      if (id == down) return CheckIncrementButton(item, 2, d), true;
    return false;
  }
  if (message == WM_TIMER) return IncrementButtonTimer(nullptr, d), true;
  if (message == WM_DESTROY) KillTimer(d, INCREMENT_BUTTON_TIMER);
  return false;
}

}  // namespace

TARVO_EXPORT void FillAngleCombo(HWND combo) {
  const std::string unit = AngleUnitName();
  // Gives 24 rows from 180 down to -165; -180 is left out as the same direction as 180.
  for (int32_t angle = 180; angle > -180; angle -= 15) {
    char text[40];
    std::snprintf(text, sizeof text, "%3i %s ", angle, unit.c_str());
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
}

TARVO_EXPORT INT_PTR CALLBACK BoxArcDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (SpinMessage(dialog, message, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: DialogInit(dialog); return TRUE;
    case WM_HELP: ConstructionHelp(g_HelpTopic); return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    default: return FALSE;
  }
}

// Returns 0 for cancel, refusal or a failed dialog, 1 for accepted values, 2 or 3 when a distance
// or an angle is to be measured. Changing an existing element leaves the measuring to the caller.
TARVO_EXPORT int32_t ArcEllipseDialog(HWND owner, int32_t arcMode, int32_t isNew) {
  // The values live in globals shared by both dialogs, so a second one open at once would
  // overwrite them.
  if (g_DialogOpen) {
    BoxMessage(121);
    return 0;
  }
  const int32_t toolbarId = arcMode ? kArcToolbar : kEllipseToolbar;
  if (isNew) {
    if (EditLockCheck()) return 0;
    PressedToolBar(toolbarId);
  }
  g_DialogOpen = 1;
  g_ArcMode = arcMode ? 1 : 0;
  // Must come before ReadWorkElement, which then replaces the lengths and angles with those of the
  // existing element.
  TakeMeasured();
  if (!isNew) ReadWorkElement();
  else MeasuredField = kNone;
  // The mode is read only now, after ReadWorkElement may have switched a flattened arc to the
  // ellipse dialog.
  g_HelpTopic = g_ArcMode ? 232 : 233;
  const char* name = isNew ? (g_ArcMode ? "BoxArcDialog" : "BoxEllipseDialog")
                           : (g_ArcMode ? "BoxArcModDialog" : "BoxEllipseModDialog");
  const INT_PTR result = DialogBoxParamA(Host()->BaseResourceInstance, name, owner, BoxArcDialogProc, 0);
  // Cleared before any measurement starts, since ReopenArcEllipseDialog would otherwise be refused
  // with the message above.
  g_DialogOpen = 0;
  if (!isNew) {
    // DialogBoxParamA returns -1 on failure, which the caller gets as 0, the same as a cancel.
    if (result != 1) return static_cast<int32_t>(result < 0 ? 0 : result);
    BuildWorkElement(true);
    return 1;
  }
  switch (result) {
    case 1:
      BuildWorkElement(false);
      // Set before PlaceSetUp, which presses this toolbar button and uses the id for the command
      // menu.
      g_PlaceToolbarId = toolbarId;
      PlaceSetUp();
      CommandProcessing();
      return 1;
    case 2:
      ReturnToolbarId = toolbarId;
      StartDialogDistance(ReopenArcEllipseDialog);
      return 2;
    case 3:
      ReturnToolbarId = toolbarId;
      StartDialogAngle(ReopenArcEllipseDialog);
      return 3;
    default:
      EnabledToolBarExact(toolbarId);
      return 0;
  }
}

TARVO_EXPORT int32_t ReopenArcEllipseDialog(void) {
  // Opens as a new element in the last mode, with MeasuredField still set, so TakeMeasured puts
  // the measured value in its place.
  return ArcEllipseDialog(Host()->MainWindowHandle, g_ArcMode, 1);
}

TARVO_EXPORT int32_t ArcEllipsePlaceStep(void) {
  // Without a given point, or with editing locked, the placing ends here because PlaceSetUp is not
  // called again.
  if (!PointStatusGiven() || EditLockCheck()) return ProcessClear();
  BaseState& s = State();
  SetWriteLayer(ActiveLayerGet());
  set_draw_maszk(1);
  CommandTypeChange();
  // Target 3 is the one that makes ArcEllipseAtPoint write records as well as draw.
  ArcEllipseAtPoint(3, s.PointHistory[0], s.PointHistory[1]);
  PlaceSetUp();
  Host()->InteractionBits |= 0x10;
  return CommandProcessing();
}

TARVO_EXPORT void ArcEllipseRubber(int32_t flags) {
  // Passes the same function that places the element, so the preview and the result are built by
  // the same steps.
  PlacementRubber(flags, "Dia.001", g_LastRubber, ArcEllipseAtPoint);
}

TARVO_EXPORT void ArcEllipseAtPoint(int32_t target, double x, double y) {
  BaseState& s = State();
  // Built anew at the origin on every call, so the shift to x and y never adds to that of an
  // earlier call.
  BuildWorkElement(false);
  const int32_t bits = g_Bits;
  if (bits & kOutline) ResetWorkLine();
  if (bits & kFill) s.ElementBrushAttrib = s.BrushAttribSetting;
  const double zero = 0;
  SetTranszform(0, &x, &y, &zero);
  if (g_ArcMode) ArcTranszformacio();
  else EllipseTranszformacio();
  const int8_t t = static_cast<int8_t>(target);
  // The fill is written and drawn before the outline, so the outline lies on top. With both bits
  // set, target 3 writes two separate records.
  if (bits & kFill) {
    if (target == 3) record_write(g_ArcMode ? REC_FILLED_ARC : REC_FILLED_ELLIPSE);
    if (g_ArcMode) FillArcDraw(t);
    else FillEllipseDraw(t);
  }
  if (bits & kOutline) {
    if (target == 3) record_write(g_ArcMode ? REC_ARC : REC_ELLIPSE);
    if (g_ArcMode) ArcDraw(t);
    else EllipseDraw(t);
  }
}

// The coordinate system dialog of point input: the user system's origin, angle and
// switches, the display of coordinates, the axes shown and the drawing's named systems.
// Every edit works on copies; OK writes them into the base state and the drawing
// settings, only the store button writes a named system at once. Command loop layer.
#include "coordinate_dialog.h"
#include "measurement.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "../render/render_state.h"
#include "base_utils.h"
#include "dialog_place.h"
#include "grid_dialogs.h"
#include "line_draw.h"
#include "output_targets.h"
#include "point_dialogs.h"
#include "point_input.h"
#include "point_mouse.h"
#include "spin_buttons.h"
#include "status_line.h"
#include "user_state.h"
#include "view.h"
#include "window_redraw.h"
#include "../base/base.h"
#include "command.h"
#include "../render/render.h"


namespace drawcmd {
namespace {

using drawbase::Host;
using drawbase::Settings;
using drawbase::State;

constexpr int32_t kHelpButton = 2082;
constexpr int32_t kHelpTopic = 207;
constexpr int32_t kPreviewControl = 32143;
// Eight consecutive radio buttons stand for the input modes 0 to 7; Init finds the button by
// adding the mode to the first id, so the ids must stay without gaps.
constexpr int32_t kModeRadios = 32172, kLastModeRadio = 32179;
constexpr int32_t kAngleKindOfMeasure = 0;
constexpr double kDegreeToRadian = 0.017453291681077746;
// This is 360 times kDegreeToRadian, so an angle typed in OriginTyped and one stepped in
// OriginSpin use the same radians per degree. Change both constants together.
constexpr double kFullTurn = 6.283185005187988;
constexpr double kAngleStep = 0.5;
constexpr double kFreeSpinStep = 0.5;

// The two lists pair up by index: first origin field, second origin field, angle. The window
// procedure passes their length as a literal 3 in two places, which must follow if a pair is
// added.
constexpr int32_t kSpinUp[] = {32011, 32013, 32139};
constexpr int32_t kSpinDown[] = {32012, 32014, 32140};

// The dialog's working copies and its own bookkeeping.
struct CoordinateDialogState {
  int32_t polar = 0;
  int32_t baseAxes = 0;
  int32_t on = 0;
  int32_t userAxes = 0;
  int32_t gridFollows = 0;
  int32_t originFollows = 0;
  // Held as x and y even while the fields show distance and direction, so switching the display
  // loses no precision.
  double origin[2] = {};
  // In degrees, with more digits than the two decimals that ShowAngle displays.
  double angle = 0;
  // Index of the named system being edited, kept inside 0 to LAYER_COUNT - 1 by SlotOf and
  // NamedSystemChosen because it indexes the tables unchecked.
  int32_t slot = 0;
  // Working copies of all the named systems. Edits of several systems gather here until Accept
  // compares them with the drawing settings.
  double tableX[LAYER_COUNT] = {};
  double tableY[LAYER_COUNT] = {};
  double tableAngle[LAYER_COUNT] = {};
  int32_t relative = 0;
  int32_t namesChanged = 0;
  // The history point that the next press takes, 0 to 3; the button shows it counted from 1.
  int32_t historyIndex = 0;
  int32_t writingFields = 0;
  // The work line's attributes as they were at opening; WM_DESTROY puts them back after OK and
  // Cancel alike.
  LineAttrib savedWorkLine{};
};
// One instance serves the dialog and UcsPreview, which reads the frame from here and not from its
// arguments, so Init has to fill it before a preview is drawn.
CoordinateDialogState g_Coord;

// A slot index read from the drawing that lies beyond the table names the first slot.
int32_t SlotOf(int32_t index) { return index >= 0 && index < LAYER_COUNT ? index : 0; }

// The edits of origin and angle end here, so a user who picks another named system and comes back
// finds the edited values again.
void StoreInSlot() {
  CoordinateDialogState& c = g_Coord;
  c.tableX[c.slot] = c.origin[0];
  c.tableY[c.slot] = c.origin[1];
  c.tableAngle[c.slot] = c.angle;
}

// While the dialog writes its own fields their notifications are not edits: reading
// the texts back would only round the values it holds.
class WritingFields {
 public:
  // The former value is kept and put back, so guards can nest: Init holds one while ShowOrigin and
  // ShowAngle open and close their own, and the outer guard stays in force.
  WritingFields() : was_(g_Coord.writingFields) { g_Coord.writingFields = 1; }
  ~WritingFields() { g_Coord.writingFields = was_; }
  WritingFields(const WritingFields&) = delete;
  WritingFields& operator=(const WritingFields&) = delete;

 private:
  int32_t was_;
};

void Preview(HWND dialog) {
  if (!g_Coord.writingFields) UcsPreview(dialog, kPreviewControl);
}

// The origin through the plain formatter: the field gets the value, the label the
// name before it.
void OriginTexts(char* first, char* second) {
  const CoordinateDialogState& c = g_Coord;
  FormatOrthoOrigin(&c.origin[0], &c.origin[1], first, second, c.polar, 1);
}

// The formatted text carries its label in the first three characters, so the value starts at index
// 3. A text of three characters or fewer gives an empty field.
void ShowOrigin(HWND dialog) {
  char first[COORDINATE_TEXT_SIZE] = {}, second[COORDINATE_TEXT_SIZE] = {};
  OriginTexts(first, second);
  // The edit field sends EN_CHANGE from inside SetDlgItemTextA. Without the guard, writing the
  // first field would run OriginTyped while the second still holds its old text, and a mixed
  // origin would be stored.
  WritingFields writing;
  SetDlgItemTextA(dialog, 32002, std::strlen(first) > 3 ? first + 3 : "");
  SetDlgItemTextA(dialog, 32003, std::strlen(second) > 3 ? second + 3 : "");
}

void ShowAngle(HWND dialog) {
  char unit[32] = {}, text[64];
  drawrender::AngleUnitText(unit, sizeof unit);
  std::snprintf(text, sizeof text, "%.2f%s", g_Coord.angle, unit);
  WritingFields writing;
  SetDlgItemTextA(dialog, 32026, text);
}

void ShowHistoryButton(HWND dialog) { NthPointButton(dialog, 32004, g_Coord.historyIndex + 1); }

// Paints from the working copies and not from the base state, so the two switches show their
// effect before OK.
void RepaintStatus() {
  const CoordinateDialogState& c = g_Coord;
  OrigoPointPaint(c.on, c.polar);
  PaintStatusPanel(c.on, c.polar);
  PaintCursorCoordinates(c.on, c.polar);
}

void FillNamedSystems(HWND dialog) {
  const DrawingSettings& d = Settings();
  for (int32_t i = 0; i < LAYER_COUNT; ++i) {
    // A name may fill all LAYER_NAME_SIZE bytes with no closing zero; the buffer is one byte
    // longer and zeroed, so the copy is terminated in that case too.
    char name[LAYER_NAME_SIZE + 1] = {};
    std::memcpy(name, d.Layers.Names[i], LAYER_NAME_SIZE);
    if (name[0]) SendDlgItemMessageA(dialog, 32137, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  }
  SendDlgItemMessageA(dialog, 32137, CB_SETCURSEL, static_cast<WPARAM>(g_Coord.slot), 0);
}

void CentreCursorOn(HWND dialog, int32_t id) {
  RECT r{};
  GetWindowRect(GetDlgItem(dialog, id), &r);
  SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

void Init(HWND dialog) {
  CoordinateDialogState& c = g_Coord;
  const BaseState& s = State();
  const DrawingSettings& d = Settings();
  // Taken before anything can be drawn, because the preview replaces the work line's attributes
  // with its own.
  c.savedWorkLine = s.ElementLineAttrib;
  CentreCursorOn(dialog, IDCANCEL);

  c.polar = s.PolarDisplay;
  c.baseAxes = s.BaseAxesShown;
  c.on = s.OrthoOn;
  c.userAxes = s.OrthoAxesShown;
  c.gridFollows = s.OrthoViewTurned;
  c.originFollows = s.OrthoFollowsLastPoint;
  // Origin and angle come from the active frame, not from the chosen slot's table. The two may
  // differ, and the slot takes the frame's values with the first edit that calls StoreInSlot.
  const OrthoFrame frame = OrthoOf(s);
  c.origin[0] = frame.originX;
  c.origin[1] = frame.originY;
  c.angle = frame.angle;
  c.slot = SlotOf(d.CoordinateLayer);
  for (int32_t i = 0; i < LAYER_COUNT; ++i) {
    c.tableX[i] = d.Layers.OriginX[i];
    c.tableY[i] = d.Layers.OriginY[i];
    c.tableAngle[i] = d.Layers.Angle[i];
  }
  // Bit 0 alone belongs to this dialog; Accept puts it back without touching the other bits.
  c.relative = drawbase::UserValues().RelativPointInput & 1;
  c.namesChanged = 0;

  // Lives to the end of Init, so filling the fields and the lists is not taken for edits and draws
  // no preview.
  WritingFields writing;
  ShowOrigin(dialog);
  AngleListFill(GetDlgItem(dialog, 32026));
  ShowAngle(dialog);
  const struct {
    int32_t id;
    int32_t value;
  } boxes[] = {{32009, c.polar},       {32010, c.baseAxes},      {32028, c.on},      {32029, c.userAxes},
               {32030, c.gridFollows}, {32031, c.originFollows}, {32032, c.relative}};
  for (const auto& box : boxes) CheckDlgButton(dialog, box.id, box.value ? BST_CHECKED : BST_UNCHECKED);
  const int32_t mode = PointInput().ModDlgMode;
  // A mode above 7 has no button here and leaves the group without a selection.
  if (mode <= kLastModeRadio - kModeRadios) CheckRadioButton(dialog, kModeRadios, kLastModeRadio, kModeRadios + mode);
  FillNamedSystems(dialog);
  OriginLabels(dialog);
  c.historyIndex = 0;
  ShowHistoryButton(dialog);
  drawbase::DialogButtonIconSet(dialog, 32005, "LeptavIcon");
  DialogBoxKozepre(WorkAreaWindow(), dialog);
}

// Both fields are read whichever one changed. In polar display they are distance and degrees: 10
// and 90 give an origin of about (0, 10). The fields are not rewritten, since that would disturb
// the text being typed.
void OriginTyped(HWND dialog) {
  CoordinateDialogState& c = g_Coord;
  const double first = FieldValue(dialog, 32002), second = FieldValue(dialog, 32003);
  if (c.polar) {
    const double a = second * kDegreeToRadian;
    c.origin[0] = first * std::cos(a);
    c.origin[1] = first * std::sin(a);
  } else {
    c.origin[0] = first;
    c.origin[1] = second;
  }
  StoreInSlot();
  Preview(dialog);
}

// Walks round the last four points, stored as x, y pairs: index 3 reads entries 6 and 7, then
// wraps to 0. The index moves on before the button is redrawn, so the button names the point that
// comes next.
void HistoryStep(HWND dialog) {
  CoordinateDialogState& c = g_Coord;
  const BaseState& s = State();
  c.origin[0] = s.PointHistory[2 * c.historyIndex];
  c.origin[1] = s.PointHistory[2 * c.historyIndex + 1];
  c.historyIndex = (c.historyIndex + 1) % 4;
  StoreInSlot();
  ShowHistoryButton(dialog);
  ShowOrigin(dialog);
  Preview(dialog);
}

// The origin itself stays the same and just its texts change, so nothing is stored in the slot and
// the preview needs no redraw.
void PolarToggle(HWND dialog) {
  g_Coord.polar = !g_Coord.polar;
  ShowOrigin(dialog);
  RepaintStatus();
  OriginLabels(dialog);
}

// The box is set from the flag, so the two agree whether or not the button has already changed its
// own mark.
void Toggle(HWND dialog, int32_t id, int32_t& flag) {
  flag = !flag;
  CheckDlgButton(dialog, id, flag ? BST_CHECKED : BST_UNCHECKED);
}

// In point modes 1 and 4 the origin moves by the grid step of its axis, in the others by 0.5.
double SpinStep(int32_t axis) {
  const BaseState& s = State();
  if (s.PointMod == 1 || s.PointMod == 4) return axis == 0 ? +s.GridStepX : +s.GridStepY;
  return kFreeSpinStep;
}

void OriginSpin(HWND dialog, int32_t axis, double sign) {
  CoordinateDialogState& c = g_Coord;
  const double step = sign * SpinStep(axis);
  if (c.polar) {
    // Distance and direction from the drawing origin: the first value lengthens the
    // vector, the second turns it.
    double r = std::hypot(c.origin[0], c.origin[1]), a = std::atan2(c.origin[1], c.origin[0]);
    // The step is a length for axis 0 and degrees for axis 1: a step of 0.5 turns the vector by
    // about 0.0087 radian.
    if (axis == 0)
      r += step;
    else
      a += step * kFullTurn / 360;
    // A zero vector has no direction and atan2 gives 0 for it, so from (0, 0) a step of 0.5 on the
    // first value leads to (0.5, 0), while turning leaves it at (0, 0).
    c.origin[0] = r * std::cos(a);
    c.origin[1] = r * std::sin(a);
  } else {
    c.origin[axis] += step;
  }
  StoreInSlot();
  ShowOrigin(dialog);
  Preview(dialog);
}

// Common end of the angle edits. Callers pass show as false when the change comes from the combo
// box itself, because rewriting its text would disturb what the user types or picks.
void AngleChanged(HWND dialog, double angle, bool show) {
  g_Coord.angle = angle;
  if (show) ShowAngle(dialog);
  StoreInSlot();
  Preview(dialog);
}

void AngleCombo(HWND dialog, int32_t code) {
  if (g_Coord.writingFields) return;
  if (code == CBN_SELCHANGE) {
    // On CBN_SELCHANGE the edit part of the combo box still holds the former text, so the value
    // has to come from the list entry.
    const LRESULT item = SendDlgItemMessageA(dialog, 32026, CB_GETCURSEL, 0, 0);
    if (item < 0) return;
    char text[64] = {};
    // CB_GETLBTEXT takes no buffer size, so the length is asked first; 63 characters and the
    // closing zero just fit.
    if (SendDlgItemMessageA(dialog, 32026, CB_GETLBTEXTLEN, static_cast<WPARAM>(item), 0) >=
        static_cast<LRESULT>(sizeof text))
      return;
    SendDlgItemMessageA(dialog, 32026, CB_GETLBTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(text));
    const double value = qv_strtod(text, nullptr);
    // A picked angle is stored as listed, so the entry -15 stays -15, whereas a typed -15 goes
    // through AngleIntoFullTurn and becomes 345.
    AngleChanged(dialog, std::isfinite(value) ? value : 0.0, false);
    return;
  }
  if (code != CBN_EDITCHANGE && code != CBN_EDITUPDATE) return;
  AngleChanged(dialog, AngleIntoFullTurn(FieldValue(dialog, 32026)), false);
}

void MeasuredAngle(HWND dialog) {
  double value = g_Coord.angle;
  // A zero result ends the step with the angle, slot and preview as they were.
  if (!MeresBufferLekerdezes(dialog, kAngleKindOfMeasure, &value, 32141)) return;
  AngleChanged(dialog, AngleIntoFullTurn(value), true);
}

// Loads from the working tables and not from the drawing settings, so edits made since opening
// come back. Origin and angle then equal the slot's entry, and no StoreInSlot is needed.
void NamedSystemChosen(HWND dialog) {
  CoordinateDialogState& c = g_Coord;
  const LRESULT item = SendDlgItemMessageA(dialog, 32137, CB_GETCURSEL, 0, 0);
  if (item < 0 || item >= LAYER_COUNT) return;
  c.slot = static_cast<int32_t>(item);
  c.origin[0] = c.tableX[c.slot];
  c.origin[1] = c.tableY[c.slot];
  c.angle = c.tableAngle[c.slot];
  ShowOrigin(dialog);
  ShowAngle(dialog);
  Preview(dialog);
}

// Writes straight into the drawing settings, so a later Cancel does not take it back.
void StoreNamedSystem() {
  CoordinateDialogState& c = g_Coord;
  DrawingSettings& d = Settings();
  d.Layers.OriginX[c.slot] = c.origin[0];
  d.Layers.OriginY[c.slot] = c.origin[1];
  d.Layers.Angle[c.slot] = c.angle;
  // After this write the working table and the settings agree, so the comparison in Accept would
  // find no difference; the flag carries the change there.
  c.namesChanged = 1;
}

void Accept(HWND dialog) {
  const CoordinateDialogState& c = g_Coord;
  BaseState& s = State();
  DrawingSettings& d = Settings();
  s.PolarDisplay = c.polar;
  s.BaseAxesShown = c.baseAxes;
  s.OrthoAxesShown = c.userAxes;
  s.OrthoFollowsLastPoint = c.originFollows;
  // Starts from the present frame, so whatever the dialog does not edit passes through SetOrtho
  // unchanged.
  OrthoFrame frame = OrthoOf(s);
  frame.on = c.on;
  frame.viewTurned = c.gridFollows;
  frame.originX = c.origin[0];
  frame.originY = c.origin[1];
  frame.angle = c.angle;
  SetOrtho(s, frame);

  // Counts just what is stored with the drawing settings; the display switches and the frame do
  // not mark the drawing as modified. A stored index beyond the table was read as slot 0, so OK
  // then differs from it and counts as a change.
  bool changed = c.namesChanged != 0 || c.slot != d.CoordinateLayer;
  auto writeBack = [&changed](double& field, double value) {
    // Exact comparison is right here: an unedited value is a copy of the same double, so opening
    // the dialog and pressing OK leaves the drawing unmodified.
    if (field == value) return;
    field = value;
    changed = true;
  };
  for (int32_t i = 0; i < LAYER_COUNT; ++i) {
    double x = d.Layers.OriginX[i], y = d.Layers.OriginY[i], angle = d.Layers.Angle[i];
    writeBack(x, c.tableX[i]);
    writeBack(y, c.tableY[i]);
    writeBack(angle, c.tableAngle[i]);
    d.Layers.OriginX[i] = x;
    d.Layers.OriginY[i] = y;
    d.Layers.Angle[i] = angle;
  }
  d.CoordinateLayer = static_cast<uint8_t>(c.slot);
  int32_t& relative = drawbase::UserValues().RelativPointInput;
  // Replaces bit 0 and keeps the rest: 6 with the box ticked becomes 7.
  relative = (relative & ~1) | (c.relative ? 1 : 0);
  if (changed) d.Modified = 1;
  EndDialog(dialog, IDOK);
}

void Command(HWND dialog, int32_t id, int32_t code) {
  CoordinateDialogState& c = g_Coord;
  switch (id) {
    case 32002:
    case 32003:
      // Only typing changes the origin: focus and other notifications leave it exact.
      if (code == EN_CHANGE && !c.writingFields) OriginTyped(dialog);
      return;
    case 32004: HistoryStep(dialog); return;
    case 32009: PolarToggle(dialog); return;
    // These four switches need no preview, because UcsPreview shows both pairs of axes and an
    // unturned view whatever they say.
    case 32010: Toggle(dialog, id, c.baseAxes); return;
    case 32029: Toggle(dialog, id, c.userAxes); return;
    case 32030: Toggle(dialog, id, c.gridFollows); return;
    case 32031: Toggle(dialog, id, c.originFollows); return;
    case 32028:
      Toggle(dialog, id, c.on);
      Preview(dialog);
      RepaintStatus();
      return;
    case 32032: Toggle(dialog, id, c.relative); return;
    case 32011: OriginSpin(dialog, 0, 1); return;
    case 32012: OriginSpin(dialog, 0, -1); return;
    case 32013: OriginSpin(dialog, 1, 1); return;
    case 32014: OriginSpin(dialog, 1, -1); return;
    case 32026: AngleCombo(dialog, code); return;
    case 32139: AngleChanged(dialog, c.angle + kAngleStep, true); return;
    case 32140: AngleChanged(dialog, c.angle - kAngleStep, true); return;
    case 32141: MeasuredAngle(dialog); return;
    case 32137:
      if (code == CBN_SELCHANGE) NamedSystemChosen(dialog);
      return;
    case 32142: StoreNamedSystem(); return;
    case IDOK: Accept(dialog); return;
    case IDCANCEL: EndDialog(dialog, 0); return;
    case kHelpButton: PointDialogHelp(kHelpTopic); return;
    default: return;
  }
}

// The view fitted to the preview: the drawing's extent in the client rectangle less
// two pixels each side, the larger scale of the two axes for both, the other centred.
void ExtentAsWorkLine() {
  // Turns the drawing's extent into a closed rectangle in the work line, the first corner repeated
  // as the fifth point, so that LineDrawScreen can draw it. The user's points are overwritten; the
  // caller must have saved the base state.
  BaseState& s = State();
  const double x0 = s.DrawingExtent[0], y0 = s.DrawingExtent[1], x1 = s.DrawingExtent[2], y1 = s.DrawingExtent[3];
  const double corners[5][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
  for (int i = 0; i < 5; ++i) {
    s.PointList[i][0] = corners[i][0];
    s.PointList[i][1] = corners[i][1];
  }
  s.PointCount = 5;
  s.ElementLineAttrib = LineAttrib{1, 7, 0};
}

// The base state as it was before the preview borrowed it.
struct PreviewSave {
  BaseState state;
  HWND mainWindow;
  RECT workArea;
  HDC currentDc;
  int32_t targetActive;
};

}  // namespace

// Brings typed and measured angles into 0 to 360, both ends included: 450 gives 90, 720 gives 360,
// -90 gives 270, -360 gives 0. Values already in range pass unchanged, and infinity or NaN becomes
// 0.
double AngleIntoFullTurn(double degrees) {
  if (!std::isfinite(degrees)) return 0.0;
  if (degrees > 360.0) {
    const double rest = std::fmod(degrees, 360.0);
    return rest == 0.0 ? 360.0 : rest;
  }
  if (degrees < 0.0) {
    const double rest = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its first argument, so the rest is negative or zero here and one
    // added turn is enough.
    return rest < 0.0 ? rest + 360.0 : 0.0;
  }
  return degrees;
}

}  // namespace drawcmd

using namespace drawcmd;

// Cuts the same texts that ShowOrigin uses, keeping two characters of the first and three of the
// second. It has to run again after a change of polar, since the labels depend on it.
void OriginLabels(HWND dialog) {
  char first[COORDINATE_TEXT_SIZE] = {}, second[COORDINATE_TEXT_SIZE] = {};
  OriginTexts(first, second);
  first[2] = '\0';
  second[3] = '\0';
  SetDlgItemTextA(dialog, 32007, first);
  SetDlgItemTextA(dialog, 32008, second);
}

void UcsPreview(HWND dialog, int32_t controlId) {
  // WM_DRAWITEM hands over the id of whichever owner-drawn control is due, so other ids must pass
  // without drawing.
  if (controlId != kPreviewControl) return;
  HWND control = GetDlgItem(dialog, controlId);
  if (!control) return;
  BaseState& s = State();
  ApplDllVezMu* host = Host();
  // The drawing routines work on the global state, so the whole of it is copied before the first
  // change below. Code added after this point must not leave early, or the preview's view and work
  // line would stay in force.
  drawrender::OutputState& out = drawrender::g_Out;
  auto save = std::make_unique<PreviewSave>(PreviewSave{s, host->MainWindowHandle, host->WorkAreaRect,
                                                        out.CurrentDC, out.TargetActive});
  const CoordinateDialogState& c = g_Coord;
  s.BaseAxesShown = 1;
  s.OrthoAxesShown = 1;
  OrthoFrame frame = OrthoOf(s);
  frame.on = c.on;
  frame.viewTurned = 0;
  frame.originX = c.origin[0];
  frame.originY = c.origin[1];
  frame.angle = c.angle;
  SetOrtho(s, frame);

  RECT client{};
  HDC dc = PreviewTargetOpen(control, &client);
  HBRUSH brush = CreateSolidBrush(s.BackgroundColor);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  // Rectangle leaves out its right and bottom edge, and with the null pen it fills one pixel less
  // again; the added 1 lets the background reach the control's border.
  Rectangle(dc, client.left, client.top, client.right + 1, client.bottom + 1);
  // The former pen and brush go back first, because a brush still selected into a device context
  // must not be deleted.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetROP2(dc, R2_COPYPEN);

  // The view has to fit the extent before the rectangle and the axes are drawn with it.
  FitViewToPreview(client, State().DrawingExtent);
  ExtentAsWorkLine();
  LineDrawScreen();
  drawrender::AxesDraw();

  // Puts back view, frame, axes switches and work line in one assignment. The output target
  // follows before ReleaseDC, so no later drawing goes to the released context.
  s = save->state;
  host->MainWindowHandle = save->mainWindow;
  host->WorkAreaRect = save->workArea;
  out.CurrentDC = save->currentDc;
  out.TargetActive = save->targetActive;
  ReleaseDC(control, dc);
  // Called after the restore, so the view and the scroll bars are set from the main window's state
  // and not from the preview's.
  ViewSet();
  SetSrollButtom();
}

TARVO_EXPORT void AngleListFill(HWND combo) {
  char unit[32] = {};
  drawrender::AngleUnitText(unit, sizeof unit);
  // Thirteen entries from 90 down to -90. The number stands first in the text because AngleCombo
  // reads the angle back from it.
  for (int32_t angle = 90; angle >= -90; angle -= 15) {
    char text[64];
    std::snprintf(text, sizeof text, "%3i %s ", angle, unit);
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
}

TARVO_EXPORT INT_PTR CALLBACK PointInputModBox(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: Init(dialog); return TRUE;
    case WM_COMMAND: Command(dialog, LOWORD(wParam), HIWORD(wParam)); return TRUE;
    case WM_HELP: PointDialogHelp(kHelpTopic); return TRUE;
    case WM_DRAWITEM: {
      // The spin buttons get the message first; what they do not take goes to the preview, which
      // checks the control id itself.
      if (PointDialogSpinMessage(dialog, message, lParam, kSpinUp, 3, kSpinDown, 3)) return TRUE;
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      UcsPreview(dialog, static_cast<int32_t>(item->CtlID));
      return TRUE;
    }
    case WM_TIMER: PointDialogSpinMessage(dialog, message, lParam, kSpinUp, 3, kSpinDown, 3); return TRUE;
    case WM_DESTROY:
      // A spin button may still be held down when the dialog closes, so its timer is stopped here.
      KillTimer(dialog, INCREMENT_BUTTON_TIMER);
      State().ElementLineAttrib = g_Coord.savedWorkLine;
      return FALSE;
    default: return FALSE;
  }
}

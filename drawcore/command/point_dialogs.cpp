// The dialogs of point input: typed coordinates of the next point, the point mode of
// the running input or the default mode, and the quick keys of the modes. Command loop
// layer; the point input runs them and reads what they leave in its state.
#include "point_dialogs.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "base_utils.h"
#include "coordinates.h"
#include "dialog_place.h"
#include "distance_box.h"
#include "grid_dialogs.h"
#include "message_box.h"
#include "point_input.h"
#include "point_mouse.h"
#include "snap_settings.h"
#include "spin_buttons.h"
#include "status_line.h"
#include "toolbar_state.h"
#include "user_state.h"
#include "user_transform.h"
#include "window_redraw.h"
#include "../base/base.h"
#include "command.h"
#include "../render/render.h"


// Runs the dialog for typing a point, the dialog for choosing the point mode and a small box for
// assigning quick keys. They hand their outcome to the point input through its shared state: a
// result code, the computed point and the mode. Actions that need the mode dialog gone are posted
// to the main window after it is told to close. Two static structures keep what lasts between
// messages, so just one dialog of each kind may be open at a time. The fields, the spin buttons
// and the history button work on the same computed point.
int32_t DefaultPointMod = 0;

namespace drawcmd {
namespace {

using drawbase::Host;
using drawbase::State;

constexpr int32_t kDialogAlreadyOpen = 121;
constexpr int32_t kPolylineEndText = 124;
constexpr int32_t kMouseButtonText = 146;
constexpr int32_t kNthPointText = 149;
constexpr int32_t kHelpButton = 2082;
constexpr int32_t kPointModeButton = 1016;
// Also the highest mode number; loops over the modes and the range checks rely on that.
constexpr int32_t kTypedPointMode = 10;
constexpr int32_t kCaptureMode = 9;
constexpr UINT kRestartMessage = 32001;
constexpr UINT kTypedPointMessage = 32133;
constexpr UINT kCancelMessage = 32136;
constexpr UINT kEndMessage = 32132;
constexpr int32_t kEndCommand = 32132;
constexpr int32_t kViewToolButton = 32144;
constexpr int32_t kSnapButton = 32220;
constexpr int32_t kGridButton = 32135;
constexpr int32_t kTypedButton = 32134;
constexpr int32_t kRestartButton = 32001;
// The id ranges touch: 11 input radios, 11 default radios, 11 key labels, then 26 letter buttons
// up to 32219, right before the snap button. Another mode would not fit without renumbering.
constexpr int32_t kInputRadios = 32161, kDefaultRadios = 32172, kKeyLabels = 32183;
constexpr int32_t kFirstLetterButton = 32194, kNoKeyButton = 32242;
// The top bit, so the menu bits are cast to unsigned before the test.
constexpr uint32_t kPolylineBit = 0x80000000u;
// Equals the full turn below divided by 360, so typed and spun directions use the same factor.
// Changing one constant alone would make them differ slightly.
constexpr double kDegreeToRadian = 0.017453291681077746;
constexpr double kFullTurn = 6.283185005187988;

// The user state keeps the keys in the order of its ini section, where the typed
// point's key ("ModMegad") comes before the automatic capture's ("ModElkap").
constexpr int kKeySlotOfMode[11] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 9};

void Help(int32_t topic) { PointDialogHelp(topic); }

// Mode 4 is used before the dialog closes, moves or opens its settings, 2 after that, and 6 while
// a field is being edited.
void Preview(HWND dialog, int32_t mode) {
  TypedPointPreview(dialog, 32002, 32003, mode);
}

// In screen pixels, as needed for setting the cursor.
POINT ControlCentre(HWND dialog, int32_t id) {
  RECT r{};
  GetWindowRect(GetDlgItem(dialog, id), &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Selects the whole text, so typing replaces the old value.
void FocusAndSelect(HWND dialog, int32_t id) {
  HWND field = GetDlgItem(dialog, id);
  SetFocus(field);
  SendMessageA(field, EM_SETSEL, 0, -1);
}

// ---------------------------------------------------------------------------------
// Typed-point dialog.

struct TypedPointDialog {
  // Point that the next press of the history button will take, 0 to 3; the button shows it counted
  // from 1.
  int32_t historyIndex = 0;
  // Holds back previews and refreshes while the dialog fills its own fields and places itself.
  int32_t initializing = 0;
  // Measured on closing and used at the next opening, so it outlives the dialog.
  POINT cursorOffset{};
};
TypedPointDialog g_Typed;

// The first pair of spin buttons, 32011 and 32012, belongs to the first value, 32013 and 32014 to
// the second.
constexpr int32_t kTypedUp[] = {32011, 32013};
constexpr int32_t kTypedDown[] = {32012, 32014};

// The history holds x and y in turn, so index 1 reads elements 2 and 3. Index 0 is the newest
// point.
void HistoryPoint(int32_t index, double* out) {
  const BaseState& s = State();
  out[0] = s.PointHistory[2 * index];
  out[1] = s.PointHistory[2 * index + 1];
}

// The point in the two fields, the labels beside them from the same texts.
void ShowPoint(HWND dialog, const double* point) {
  const BaseState& s = State();
  char first[COORDINATE_TEXT_SIZE] = {}, second[COORDINATE_TEXT_SIZE] = {};
  // Both texts are made before a field is set, because field notifications can parse into the
  // computed point, which may be the very point passed in.
  FormatCoordinates(&point[0], &point[1], first, second, s.OrthoOn, s.PolarDisplay, 0);
  // The first three characters are the label; a text of three or fewer leaves the field empty.
  SetDlgItemTextA(dialog, 32002, std::strlen(first) > 3 ? first + 3 : "");
  SetDlgItemTextA(dialog, 32003, std::strlen(second) > 3 ? second + 3 : "");
}

void ShowLabels(HWND dialog, const double* point) {
  const BaseState& s = State();
  char first[COORDINATE_TEXT_SIZE] = {}, second[COORDINATE_TEXT_SIZE] = {};
  FormatCoordinates(&point[0], &point[1], first, second, s.OrthoOn, s.PolarDisplay, 0);
  // Cutting the texts short leaves just the labels, two characters for the first and three for the
  // second.
  first[2] = '\0';
  second[3] = '\0';
  SetDlgItemTextA(dialog, 32007, first);
  SetDlgItemTextA(dialog, 32008, second);
}

void ShowHistoryButton(HWND dialog) { NthPointButton(dialog, 32004, g_Typed.historyIndex + 1); }

void ParseFields(HWND dialog) {
  TypedFieldsToPoint(FieldValue(dialog, 32002), FieldValue(dialog, 32003), PointInput().ComputedPoint);
}

void PlaceTypedDialog(HWND dialog) {
  const drawbase::UserStateValues& v = drawbase::UserValues();
  PointDialogPlace(dialog, v.OrtoDlgPozVez & 1, POINT{v.PMegadDlgUtolsoPozX, v.PMegadDlgUtolsoPozY}, 50,
                   g_Typed.cursorOffset, IDOK);
}

// Fills the fields, starts the preview and places the dialog. The initializing flag is raised
// first and dropped last, because setting texts and moving the window send messages back here.
void TypedInit(HWND dialog) {
  PointInputState& pi = PointInput();
  drawbase::DialogButtonIconSet(dialog, 32005, "LeptavIcon");
  g_Typed.initializing = 1;
  g_Typed.historyIndex = 0;
  double newest[2];
  HistoryPoint(0, newest);
  // If typing is the saved mode there is no useful mouse position, so the newest point is offered;
  // otherwise the point under the mouse is.
  if (pi.SavedPointMod == kTypedPointMode) {
    ShowPoint(dialog, newest);
  } else {
    PointFromSreenToUser(pi.MousePos[0], pi.MousePos[1], &pi.RubPoint[0], &pi.RubPoint[1], pi.PointMod);
    ShowPoint(dialog, pi.RubPoint);
  }
  ShowHistoryButton(dialog);
  // Set after the fields, as their notifications may have parsed other values into it.
  pi.ComputedPoint[0] = newest[0];
  pi.ComputedPoint[1] = newest[1];
  ShowLabels(dialog, newest);
  PlaceTypedDialog(dialog);
  if (pi.PointMod == kTypedPointMode) {
    char text[64] = {};
    LoadStringA(Host()->BaseResourceInstance, kMouseButtonText, text, sizeof text);
    // Without a loaded text the button keeps the caption of its template.
    if (text[0]) SetDlgItemTextA(dialog, 32000, text);
  }
  Preview(dialog, 2);
  g_Typed.initializing = 0;
}

// Common way out of the dialog. Position and cursor offset are taken while the window still
// exists, and the result code is stored before the dialog ends, for the input to read.
void TypedEnd(HWND dialog, int32_t pointResult, INT_PTR result) {
  DialogCursorOffset(dialog, &g_Typed.cursorOffset);
  Preview(dialog, 4);
  RECT r{};
  GetWindowRect(dialog, &r);
  drawbase::UserStateValues& v = drawbase::UserValues();
  v.PMegadDlgUtolsoPozX = r.left;
  v.PMegadDlgUtolsoPozY = r.top;
  PointInput().PointResult = pointResult;
  EndDialog(dialog, result);
}

void TypedHistoryStep(HWND dialog) {
  double* point = PointInput().ComputedPoint;
  HistoryPoint(g_Typed.historyIndex, point);
  // Advances after the point is taken: the button marked 1 gives the newest point and then shows
  // 2; after the fourth it starts again at 1.
  g_Typed.historyIndex = (g_Typed.historyIndex + 1) % 4;
  ShowHistoryButton(dialog);
  ShowPoint(dialog, point);
}

// The grid step in modes 1 and 4, otherwise the step from the user settings.
double SpinStep(int32_t axis) {
  const BaseState& s = State();
  if (s.PointMod == 1 || s.PointMod == 4) return axis == 0 ? +s.GridStepX : +s.GridStepY;
  const drawbase::UserStateValues& v = drawbase::UserValues();
  return axis == 0 ? v.LepTavX : v.LepTavY;
}

void TypedSpin(HWND dialog, int32_t axis, double sign) {
  const BaseState& s = State();
  double* p = PointInput().ComputedPoint;
  const double step = sign * SpinStep(axis);
  // Without an ortho frame the origin is 0, 0, so polar values count from the drawing's origin.
  const double origin[2] = {s.OrthoOn ? +s.OrthoOriginX : 0.0, s.OrthoOn ? +s.OrthoOriginY : 0.0};
  if (s.PolarDisplay) {
    // Distance and direction about the origin; the first value lengthens the vector,
    // the second turns it.
    const double dx = p[0] - origin[0], dy = p[1] - origin[1];
    // With the origin at 0, 0 the point (3, 4) has length 5; a step of 1 on the first value makes
    // it 6 and gives (3.6, 4.8). The second value is a step in degrees.
    double r = std::hypot(dx, dy), a = std::atan2(dy, dx);
    if (axis == 0)
      r += step;
    else
      a += step * kFullTurn / 360;
    p[0] = origin[0] + r * std::cos(a);
    p[1] = origin[1] + r * std::sin(a);
  } else if (s.OrthoOn && s.OrthoAngle != 0) {
    // Steps run along the turned axes: at 90 degrees a step on the first value moves the point in
    // y.
    const double a = s.OrthoAngle * kFullTurn / 360;
    const double dir[2] = {axis == 0 ? std::cos(a) : -std::sin(a), axis == 0 ? std::sin(a) : std::cos(a)};
    p[0] += step * dir[0];
    p[1] += step * dir[1];
  } else {
    // Also used for an ortho frame with angle 0, whose axes run like those of the drawing.
    p[axis] += step;
  }
  ShowPoint(dialog, p);
}

// The preview is taken off around the settings box and shown afresh with whatever was set there.
void TypedSettings(HWND dialog) {
  Preview(dialog, 4);
  DialogBoxParamA(Host()->BaseResourceInstance, "PontBe_BeallitDlgBox", dialog, OrtoPontBeallitDlgProc, 0);
  Preview(dialog, 2);
}

void TypedCommand(HWND dialog, int32_t id, int32_t code) {
  switch (id) {
    case 32002:
    case 32003:
      // An edit only updates the preview; other notifications of the field, such as leaving it,
      // parse both fields into the computed point.
      if (code == EN_CHANGE) {
        if (!g_Typed.initializing) Preview(dialog, 6);
      } else {
        ParseFields(dialog);
      }
      return;
    case 32004: TypedHistoryStep(dialog); return;
    case 32005: TypedSettings(dialog); return;
    case 32006:
      SetDlgItemTextA(dialog, 32002, "0.000");
      SetDlgItemTextA(dialog, 32003, "0.000");
      return;
    case 32011: TypedSpin(dialog, 0, 1); return;
    case 32012: TypedSpin(dialog, 0, -1); return;
    case 32013: TypedSpin(dialog, 1, 1); return;
    case 32014: TypedSpin(dialog, 1, -1); return;
    case IDOK:
      // Enter in the first field moves on to the second instead of closing, so both values can be
      // typed with Enter alone.
      if (GetFocus() == GetDlgItem(dialog, 32002)) {
        FocusAndSelect(dialog, 32003);
        return;
      }
      // What the fields show is the point, whichever notification came last.
      ParseFields(dialog);
      TypedEnd(dialog, POINT_RESULT_COMPUTED, IDOK);
      return;
    case IDCANCEL: TypedEnd(dialog, POINT_RESULT_CANCEL, 0); return;
    case 32000: TypedEnd(dialog, POINT_RESULT_RESTART, 0); return;
    case kEndCommand: TypedEnd(dialog, POINT_RESULT_END, 1); return;
    case kHelpButton: Help(111); return;
    default: return;
  }
}

void TypedMoved(HWND dialog) {
  // Placing the dialog during its setup also sends move messages; the preview has not been drawn
  // at that time.
  if (g_Typed.initializing || !WorkAreaIsMain()) return;
  Preview(dialog, 4);
  WorkAreaRefresh();
  Preview(dialog, 2);
}

bool SpinButtonMessage(HWND dialog, UINT message, LPARAM lParam) {
  return PointDialogSpinMessage(dialog, message, lParam, kTypedUp, 2, kTypedDown, 2);
}

// ---------------------------------------------------------------------------------
// Point-mode dialog.

struct PointModeDialogState {
  // Refuses a second mode dialog while one is running.
  int32_t open = 0;
  // Set when the cancel button carries the polyline end text; cancelling then hands it on as the
  // wish not to move the cursor.
  int32_t cancelRelabelled = 0;
  // Remembers that the snap settings were accepted, so the work area is refreshed once the mode
  // dialog has closed.
  int32_t snapConfirmed = 0;
  int32_t quickKeyOpen = 0;
  int32_t quickKeyMode = 0;
  // Null outside the mode dialog; the quick key box then measures its parent instead.
  HWND modeDialog = nullptr;
};
PointModeDialogState g_Mode;

bool WheelZoomOn() { return Host()->GorgetoKerekZoom != 0; }

// Placement 2 puts the view tool button under the cursor, 1 leaves the dialog where it is, other
// values centre it. The request counts for one opening, so it is reset to 0.
void ModeDialogPlace(HWND dialog) {
  PointInputState& pi = PointInput();
  if (pi.DlgPlacement == 2) {
    RECT dialogRect{}, button{};
    GetWindowRect(dialog, &dialogRect);
    GetWindowRect(GetDlgItem(dialog, kViewToolButton), &button);
    const POINT inside{(button.left + button.right) / 2 - dialogRect.left,
                       (button.top + button.bottom) / 2 - dialogRect.top};
    POINT cursor{};
    GetCursorPos(&cursor);
    DialogBoxPontraIgazit(dialog, &inside, &cursor, &Host()->WorkAreaRect);
  } else if (pi.DlgPlacement != 1) {
    DialogBoxKozepre(WorkAreaWindow(), dialog);
  }
  pi.DlgPlacement = 0;
  // With wheel zoom on, the view tool button is disabled during an input, so the pointer goes to
  // the snap button.
  const POINT to = ControlCentre(dialog, WheelZoomOn() ? kSnapButton : kViewToolButton);
  SetCursorPos(to.x, to.y);
}

void ModeDialogInit(HWND dialog) {
  PointInputState& pi = PointInput();
  const BaseState& s = State();
  const ApplDllVezMu* host = Host();
  g_Mode.modeDialog = dialog;
  pi.ModDlgMode = s.PointMod;
  drawbase::DialogButtonIconSet(dialog, kViewToolButton, "HPointIcon");
  ModeDialogPlace(dialog);
  if (pi.ModDlgMode <= kTypedPointMode) {
    CheckRadioButton(dialog, kInputRadios, kInputRadios + 10, kInputRadios + pi.ModDlgMode);
    // During an input the current mode may be a temporary one, so the default is read from the
    // saved mode.
    const int32_t defaultMode = pi.PointInputFlag ? pi.SavedPointMod : pi.ModDlgMode;
    if (defaultMode >= 0 && defaultMode <= kTypedPointMode)
      CheckRadioButton(dialog, kDefaultRadios, kDefaultRadios + 10, kDefaultRadios + defaultMode);
  }
  const bool bothOptions = host->GorgetoKerekZoom != 0 && (host->MouseModeBits & 1);
  g_Mode.cancelRelabelled = 0;
  // Ending a polyline makes sense from two points on; below that the button keeps its plain
  // caption.
  if (!bothOptions && (static_cast<uint32_t>(host->CommandMenuBits) & kPolylineBit) && s.InputPointCount >= 2) {
    char text[64] = {};
    LoadStringA(host->BaseResourceInstance, kPolylineEndText, text, sizeof text);
    if (text[0]) SetDlgItemTextA(dialog, IDCANCEL, text);
    g_Mode.cancelRelabelled = 1;
  }
  if (pi.PointMod == 8 || pi.PointMod == kTypedPointMode) EnableWindow(GetDlgItem(dialog, kTypedButton), FALSE);
  // Without a running input the controls that act on it are disabled, while the default modes stay
  // available.
  if (pi.PointInputFlag) {
    EnableWindow(GetDlgItem(dialog, kViewToolButton), !WheelZoomOn());
  } else {
    for (int32_t id = kInputRadios; id <= kInputRadios + 10; ++id) EnableWindow(GetDlgItem(dialog, id), FALSE);
    for (int32_t id : {kTypedButton, kEndCommand, kRestartButton, kViewToolButton, kGridButton})
      EnableWindow(GetDlgItem(dialog, id), FALSE);
  }
  QuickKeyLabels(dialog);
}

// Applies the mode to the running input and closes the dialog; as default it is also stored as the
// mode to return to and for later inputs.
void ModeChosen(HWND dialog, int32_t mode, bool asDefault) {
  PointInputState& pi = PointInput();
  pi.ModDlgMode = static_cast<uint8_t>(mode);
  PointInputModEcho(mode);
  pi.PointResult = POINT_RESULT_COMPUTED;
  State().PointMod = static_cast<uint8_t>(mode);
  if (asDefault) {
    pi.SavedPointMod = mode;
    DefaultPointMod = mode;
  }
  EndDialog(dialog, IDOK);
}

void ModeGrid(HWND dialog) {
  PointInputState& pi = PointInput();
  HWND button = GetDlgItem(dialog, kGridButton);
  SendMessageA(button, BM_SETSTATE, TRUE, 0);
  pi.DlgPlacement = 1;
  const int32_t result = GridInputModOpen(dialog);
  SendMessageA(button, BM_SETSTATE, FALSE, 0);
  // Accepting the grid settings switches to mode 1 and makes it the default, unless mode 4 is
  // chosen, which is kept. The dialog closes in either case.
  if (result == IDOK && pi.ModDlgMode != 4) {
    pi.ModDlgMode = 1;
    State().PointMod = 1;
    pi.SavedPointMod = 1;
    DefaultPointMod = 1;
  }
  EndDialog(dialog, IDOK);
}

// The typed-point dialog is requested by a posted message, so it is handled after this handler
// returns. The button asks to skip the start setup, a right click does not.
void ModeTyped(HWND dialog, bool skipStart) {
  if (skipStart) PointInput().SkipStartSetup = 1;
  EndDialog(dialog, IDOK);
  PostMessageA(Host()->MainWindowHandle, kTypedPointMessage, 0, 0);
}

void ModeCommand(HWND dialog, int32_t id) {
  PointInputState& pi = PointInput();
  if (id >= kInputRadios && id <= kInputRadios + 10) {
    ModeChosen(dialog, id - kInputRadios, false);
    return;
  }
  if (id >= kDefaultRadios && id <= kDefaultRadios + 10) {
    ModeChosen(dialog, id - kDefaultRadios, true);
    return;
  }
  if (id >= kKeyLabels && id <= kKeyLabels + 10) {
    QuickKeyEdit(dialog, id);
    return;
  }
  switch (id) {
    case kSnapButton:
      pi.DlgPlacement = 1;
      if (SnapSettingsBox(dialog) == IDOK) g_Mode.snapConfirmed = 1;
      // Runs even if the snap settings were cancelled: the mode shown becomes the default and the
      // dialog closes.
      ModeChosen(dialog, pi.ModDlgMode, true);
      return;
    case kGridButton: ModeGrid(dialog); return;
    case kTypedButton: ModeTyped(dialog, true); return;
    case kRestartButton:
      EndDialog(dialog, IDOK);
      PostMessageA(Host()->MainWindowHandle, kRestartMessage, 0, 0);
      return;
    case kEndCommand:
      // The input ends once the dialog is gone and the input it interrupted runs again.
      EndDialog(dialog, IDOK);
      PostMessageA(Host()->MainWindowHandle, kEndMessage, 0, 0);
      return;
    // The button's id is the dialog result, which the opening function turns into 1.
    case kViewToolButton: EndDialog(dialog, kViewToolButton); return;
    case IDCANCEL:
      EndDialog(dialog, IDCANCEL);
      PostMessageA(Host()->MainWindowHandle, kCancelMessage, 0, 0);
      pi.NoCursorWarp = g_Mode.cancelRelabelled;
      return;
    case kHelpButton: Help(108); return;
    default: return;
  }
}

}  // namespace

// Returns a reference, so callers assign through it as well. A mode outside 0 to 10 falls back to
// slot 0; modes 9 and 10 are stored in slots 10 and 9.
int32_t& QuickKeyOfMode(int32_t mode) {
  return drawbase::UserValues().PointModeKeys[kKeySlotOfMode[mode < 0 || mode > 10 ? 0 : mode]];
}

void QuickKeyLabels(HWND dialog) {
  for (int32_t mode = 0; mode <= kTypedPointMode; ++mode) {
    const int32_t key = QuickKeyOfMode(mode);
    // Mode without a key, or with a value that does not fit one character, shows a dash.
    const char text[2] = {key > 0 && key < 256 ? static_cast<char>(key) : '-', '\0'};
    SetDlgItemTextA(dialog, kKeyLabels + mode, text);
  }
}

// Label 32185 edits the key of mode 2. The label stays pressed while the box is open, and the
// labels are renewed only after a key was chosen or removed.
void QuickKeyEdit(HWND dialog, int32_t labelId) {
  HWND label = GetDlgItem(dialog, labelId);
  SetGombMellette(label);
  SendMessageA(label, BM_SETSTATE, TRUE, 0);
  INT_PTR result = 0;
  if (!g_Mode.quickKeyOpen) {
    g_Mode.quickKeyOpen = 1;
    g_Mode.quickKeyMode = labelId - kKeyLabels;
    result = DialogBoxParamA(Host()->BaseResourceInstance, "PointModGyorsbill_Box", dialog, QuickKeyDlgProc,
                             static_cast<LPARAM>(labelId - kKeyLabels));
    g_Mode.quickKeyOpen = 0;
  }
  SendMessageA(label, BM_SETSTATE, FALSE, 0);
  if (result > 0) QuickKeyLabels(dialog);
}

INT_PTR CALLBACK QuickKeyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  const int32_t mode = g_Mode.quickKeyMode;
  switch (message) {
    case WM_INITDIALOG: {
      for (int32_t other = 0; other <= kTypedPointMode; ++other) {
        const int32_t key = QuickKeyOfMode(other);
        // Letters taken by other modes are disabled, so two modes cannot get the same letter here;
        // the mode's own letter stays available. Key 'C' belongs to button 32194 + 2 = 32196.
        if (other == mode || key < 'A' || key > 'Z') continue;
        EnableWindow(GetDlgItem(dialog, kFirstLetterButton + key - 'A'), FALSE);
      }
      RECT client{};
      GetClientRect(g_Mode.modeDialog ? g_Mode.modeDialog : GetParent(dialog), &client);
      DialogBoxGombMellette(dialog, client.right - client.left, 6);
      return TRUE;
    }
    case WM_COMMAND: {
      const int32_t id = LOWORD(wParam);
      if (id >= kFirstLetterButton && id < kFirstLetterButton + 26) {
        char text[8] = {};
        GetDlgItemTextA(dialog, id, text, sizeof text);
        // The key is the first character of the button's caption, so the captions must match the
        // order of the ids.
        QuickKeyOfMode(mode) = static_cast<uint8_t>(text[0]);
        EndDialog(dialog, IDOK);
      } else if (id == kNoKeyButton) {
        QuickKeyOfMode(mode) = 0;
        EndDialog(dialog, IDOK);
      } else if (id == IDCANCEL) {
        EndDialog(dialog, 0);
      } else if (id == kHelpButton) {
        Help(116);
      }
      return TRUE;
    }
    case WM_HELP: Help(116); return TRUE;
    default: return FALSE;
  }
}

void NthPointButton(HWND dialog, int32_t id, int32_t number) {
  char format[64] = {}, text[80];
  LoadStringA(Host()->BaseResourceInstance, kNthPointText, format, sizeof format);
  // Used when the resource text cannot be loaded; number 2 then gives "2.". A loaded text serves
  // as the format and must take exactly one integer.
  if (!format[0]) std::snprintf(format, sizeof format, "%s", "%i.");
  std::snprintf(text, sizeof text, format, number);
  SetDlgItemTextA(dialog, id, text);
}

double FieldValue(HWND dialog, int32_t id) {
  char text[64] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  const double value = qv_strtod(text, nullptr);
  // Infinite or undefined values count as 0, so they never reach the point.
  return std::isfinite(value) ? value : 0.0;
}

// Turns the field values into a drawing point: first from polar to x and y, then out of the ortho
// frame or relative to the newest point. Length 10 at 90 degrees gives about (0, 10).
void TypedFieldsToPoint(double first, double second, double* out) {
  const BaseState& s = State();
  double x = first, y = second;
  if (s.PolarDisplay) {
    const double a = second * kDegreeToRadian;
    x = first * std::cos(a);
    y = first * std::sin(a);
  }
  if (s.OrthoOn) {
    const double originX = s.OrthoOriginX, originY = s.OrthoOriginY, angle = -s.OrthoAngle;
    // An ortho frame takes precedence: relative input is not added while one is on.
    UserPointTransz(&x, &y, &originX, &originY, &angle);
  } else if (drawbase::UserValues().RelativPointInput & 1) {
    x += s.PointHistory[0];
    y += s.PointHistory[1];
  }
  out[0] = x;
  out[1] = y;
}

}  // namespace drawcmd

using namespace drawcmd;

TARVO_EXPORT INT_PTR CALLBACK PointInputBox(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // The spin buttons get their messages first; what they handle does not reach the switch.
  if (SpinButtonMessage(dialog, message, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: TypedInit(dialog); return FALSE;
    case WM_COMMAND: TypedCommand(dialog, LOWORD(wParam), HIWORD(wParam)); return TRUE;
    case WM_MOVE: TypedMoved(dialog); return FALSE;
    case WM_HELP: Help(111); return TRUE;
    default: return FALSE;
  }
}

// OK and ending the input both return 1, cancel and restart both 0; the stored result code tells
// them apart.
TARVO_EXPORT int32_t PointInputBoxOpen(void) {
  return static_cast<int32_t>(
      DialogBoxParamA(Host()->BaseResourceInstance, "PointInputBox", WorkAreaWindow(), PointInputBox, 0));
}

TARVO_EXPORT INT_PTR CALLBACK PointModDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: ModeDialogInit(dialog); return TRUE;
    case WM_COMMAND: ModeCommand(dialog, LOWORD(wParam)); return TRUE;
    // A right click in the dialog is a short cut to typing the point.
    case WM_RBUTTONDOWN: ModeTyped(dialog, false); return TRUE;
    case WM_HELP: Help(108); return TRUE;
    default: return FALSE;
  }
}

TARVO_EXPORT int32_t PointModeDialog(void) {
  if (g_Mode.open) {
    BoxMessage(kDialogAlreadyOpen);
    return 0;
  }
  PointInputState& pi = PointInput();
  BaseState& s = State();
  PressedToolBar(kPointModeButton);
  g_Mode.open = 1;
  g_Mode.snapConfirmed = 0;
  // Kept to see afterwards whether the dialog has switched to the capture mode.
  const int32_t before = s.PointMod;
  pi.DialogOpen = 1;
  const INT_PTR result =
      DialogBoxParamA(Host()->BaseResourceInstance, "PointInputMod0_Box", WorkAreaWindow(), PointModDlgProc, 0);
  pi.DialogOpen = 0;
  g_Mode.modeDialog = nullptr;
  if (DefaultPointMod == kCaptureMode) {
    // A fresh switch to capture redraws its window if that is allowed; otherwise accepted snap
    // settings call for a refresh of the work area.
    if (before != kCaptureMode && PtEkpWindowAllowed()) PtEkpWindowRedraw();
    else if (g_Mode.snapConfirmed) WorkAreaRefresh();
  }
  OrigoPointPaint(s.OrthoOn, s.PolarDisplay);
  PaintStatusPanel(s.OrthoOn, s.PolarDisplay);
  PaintCursorCoordinates(s.OrthoOn, s.PolarDisplay);
  PointInputModEcho(s.PointMod);
  EnabledToolBarExact(kPointModeButton);
  g_Mode.open = 0;
  // 1 tells the caller that the view tool was chosen; other ways of closing give 0.
  return result == kViewToolButton ? 1 : 0;
}

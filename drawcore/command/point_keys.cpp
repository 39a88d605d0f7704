// Keys of a running point input: the quick keys of the point modes, the typed
// distance with its box's window procedure, and the re-sync of the rubber band after
// a repaint of the work area.
#include "point_keys.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <algorithm>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "base_utils.h"
#include "distance_box.h"
#include "grid_dialogs.h"
#include "point_dialogs.h"
#include "point_input.h"
#include "point_mouse.h"
#include "status_line.h"
#include "toolbar_state.h"
#include "user_state.h"
#include "window_redraw.h"
#include "../base/base.h"
#include "command.h"
#include "../render/render.h"


using drawbase::Host;
using drawbase::State;

namespace drawcmd {
namespace {

// Turns keys into changes of the running point input. PointInputKey normalises the key, then opens
// the distance box for a digit or sign, or switches the point mode for a quick letter. The box
// works on g_Dist: TypedDistanceInit must fix the base point and unit direction before
// TypedDistancePoint can turn a text into a point, which the window procedure asks for at each
// edit. RubberResync picks what to redraw after a repaint: the dialog preview, the box's point or
// the plain rubber band.
constexpr int32_t kKeyPlus = 187;   // VK_OEM_PLUS
constexpr int32_t kKeyMinus = 189;  // VK_OEM_MINUS
constexpr int32_t kRightButtonEnds = 200;
constexpr int32_t kRightButtonQuickKeys = 1;
constexpr int32_t kEraseForDistanceBox = 12;
constexpr int32_t kOrthogonalMode = 8;
constexpr int32_t kAutoCaptureMode = 9;
constexpr int32_t kTypedPointMode = 10;
constexpr double kNoDirection = 1.1920928955078125e-7;
// Fields of the point dialogs whose last values the preview is drawn from.
constexpr int32_t kTypedFields[2] = {32002, 32003};
constexpr int32_t kOrthogonalFields[2] = {2132, 2133};

TypedDistanceState g_Dist;

bool KeyHeld(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// Shift 1, Ctrl 2, Alt 4, as VkKeyScanA gives the shift state.
int32_t HeldModifiers() {
  return (KeyHeld(VK_SHIFT) ? 1 : 0) | (KeyHeld(VK_CONTROL) ? 2 : 0) | (KeyHeld(VK_MENU) ? 4 : 0);
}

// VkKeyScanA packs the virtual key in the low byte and the shift state in the high byte, and gives
// -1 if no key types the character. On a US layout plus is 0x01BB, so key 187 matches only with
// Shift alone held.
bool TypesCharacter(int32_t key, int32_t held, char ch) {
  const SHORT scan = VkKeyScanA(ch);
  return scan != -1 && (scan & 0xFF) == key && ((scan >> 8) & 0xFF) == held;
}

int32_t KeypadMapped(int32_t key) {
  if (key == VK_ADD) return kKeyPlus;
  if (key == VK_SUBTRACT) return kKeyMinus;
  // VK_NUMPAD7 is 103, so 48 + (103 - 96) gives 55, the code of the digit 7.
  if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) return '0' + (key - VK_NUMPAD0);
  return key;
}

// The mode whose quick key is the letter, or -1.
int32_t QuickKeyMode(int32_t key) {
  for (int32_t mode = 0; mode <= kTypedPointMode; ++mode) {
    const int32_t code = QuickKeyOfMode(mode);
    // The range test keeps toupper within the values it is defined for. If two modes share a
    // letter, the lower mode wins.
    if (code > 0 && code < 256 && std::toupper(code) == key) return mode;
  }
  return -1;
}

// Changes the mode in the middle of an input. The band is taken off before PointMod changes, and
// the result code and prompt flag are stored before the input is finished or restarted.
void QuickKeySwitch(int32_t mode, bool asDefault) {
  PointInputState& pi = PointInput();
  BaseState& s = State();
  // Kept because PointMod is overwritten below, while the capture window is redrawn only on a real
  // change into mode 9.
  const int32_t oldMode = s.PointMod;
  pi.ModDlgMode = static_cast<uint8_t>(mode);
  PointRubberUpdate(4);
  PointInputModEcho(mode);
  pi.PointResult = POINT_RESULT_COMPUTED;
  s.PointMod = static_cast<uint8_t>(mode);
  // Reached with Shift held: the mode is also stored as the saved and default one. Without Shift
  // those two keep their values.
  if (asDefault) {
    pi.SavedPointMod = mode;
    DefaultPointMod = mode;
  }
  pi.PromptPending = 1;
  // This mode ends the input with the result stored above instead of restarting it, and returns
  // before KeyHandled is set.
  if (mode == kTypedPointMode) {
    pi.PointMod = kTypedPointMode;
    PointInputFinish();
    return;
  }
  Host()->InteractionBits &= ~POINT_OPTION_FROM_MOUSE;
  pi.SkipStartSetup = 1;
  Point();
  if (mode == kAutoCaptureMode && oldMode != kAutoCaptureMode && PtEkpWindowAllowed())
    PtEkpWindowRedraw();
  pi.KeyHandled = 1;
}

// The buffer is emptied first, so a null window leaves an empty text and not the previous one.
void EditText(HWND edit, char* text, int size) {
  text[0] = '\0';
  if (edit) GetWindowTextA(edit, text, size);
}

// The program's own cross is part of the picture in grid modes and with both mouse
// options: the picture is taken again from the virtual display.
bool OwnCross(int32_t mode) {
  return mode == 1 || mode == 4 || (WheelOption() && FloatingOption());
}

// Does nothing unless the preview cross is on the screen. Otherwise the preview is taken off, the
// picture or the axis symbols are renewed, and the preview is drawn again on top; drawn earlier,
// it would be covered.
void DialogPreviewResync() {
  PointInputState& pi = PointInput();
  if (!TypedCrossShown) return;
  const int32_t* fields = pi.PointMod == kOrthogonalMode ? kOrthogonalFields : kTypedFields;
  if (!WorkAreaIsMain()) {
    TypedPointPreview(nullptr, fields[0], fields[1], 4);
    // Outside the main window the preview is only taken off, and the flag is put back to 1 so that
    // the next call does not stop at the test above.
    TypedCrossShown = 1;
    return;
  }
  if (OwnCross(pi.PointMod)) {
    TypedPointPreview(nullptr, fields[0], fields[1], 4);
    RajzFrissitVirtKeprol();
    TypedPointPreview(nullptr, fields[0], fields[1], 2);
  } else if (pi.PointMod == kOrthogonalMode) {
    TypedPointPreview(nullptr, fields[0], fields[1], 4);
    OrtoAxisSymbol(0, 1);
    OrtoAxisSymbol(1, 0);
    TypedPointPreview(nullptr, fields[0], fields[1], 2);
  }
}

}  // namespace

TypedDistanceState& TypedDistance() { return g_Dist; }

}  // namespace drawcmd

using namespace drawcmd;

TARVO_EXPORT TypedDistanceState* TypedDistanceStateRecord(void) { return &g_Dist; }

// Returns 1 when the key is used up, by right-button mode 200 or by a mode switch, and 0
// otherwise, even after the distance box was opened.
TARVO_EXPORT int32_t PointInputKey(int32_t key) {
  PointInputState& pi = PointInput();
  const BaseState& s = State();
  pi.KeyHandled = 0;
  const int32_t rightButtonMode = s.RightButtonMode;
  if (rightButtonMode == kRightButtonEnds) {
    const bool passes = key == VK_END || key == VK_ESCAPE || key == VK_LEFT || key == VK_RIGHT ||
                        key == VK_UP || key == VK_DOWN;
    return passes ? 0 : 1;
  }
  // Without this option a keypad digit keeps its own code, which is neither a digit nor a letter
  // below, and so has no effect.
  if (Host()->GorgetoKerekZoom) key = KeypadMapped(key);
  const int32_t held = HeldModifiers();
  // The sign may sit on any key of the layout: where Shift+3 types plus, the key becomes kKeyPlus
  // here and opens the box as a sign.
  if (held) {
    if (TypesCharacter(key, held, '+')) key = kKeyPlus;
    else if (TypesCharacter(key, held, '-')) key = kKeyMinus;
  }
  // A digit counts only with no modifier held, since Shift or Ctrl gives the key another meaning.
  const bool digit = key >= '0' && key <= '9' && held == 0;
  if (!drawbase::SymbolWindow() && (digit || key == kKeyPlus || key == kKeyMinus)) {
    PointRubberUpdate(kEraseForDistanceBox);
    DistanceEditBox(key);
    return 0;
  }
  if (key < 'A' || key > 'Z' || rightButtonMode != kRightButtonQuickKeys) return 0;
  const int32_t mode = QuickKeyMode(key);
  if (mode < 0) return 0;
  QuickKeySwitch(mode, (held & 1) != 0);
  return 1;
}

// Fixes the line on which the typed distance is measured. With the last point at (0,0) and the
// rubber point at (3,4) the distance is 5 and the direction (0.6,0.8).
TARVO_EXPORT int32_t TypedDistanceInit(int32_t key) {
  const PointInputState& pi = PointInput();
  const BaseState& s = State();
  const double last[2] = {s.PointHistory[0], s.PointHistory[1]};
  const double dx = pi.RubPoint[0] - last[0], dy = pi.RubPoint[1] - last[1];
  const double d = std::hypot(dx, dy);
  // Two points this close give no usable direction to divide by; g_Dist is left untouched and -1
  // returned.
  if (d <= kNoDirection) return -1;
  g_Dist.DistDir[0] = dx / d;
  g_Dist.DistDir[1] = dy / d;
  std::memset(g_Dist.DistText, 0, sizeof g_Dist.DistText);
  g_Dist.DistSel[0] = g_Dist.DistSel[1] = 0;
  g_Dist.DistBase[0] = last[0];
  g_Dist.DistBase[1] = last[1];
  if (key == '0') {
    // The current distance, its decimals selected for overtyping.
    const int n = std::snprintf(g_Dist.DistText, sizeof g_Dist.DistText, "%2.2f", d);
    // snprintf returns the length it wanted, which can exceed the buffer, so it is cut to what was
    // stored. For 5.00 the length is 4 and the selection runs from 1 to 4, the decimal point
    // included.
    const int32_t length = n < 0 ? 0 : std::min<int32_t>(n, sizeof g_Dist.DistText - 1);
    g_Dist.DistSel[0] = length >= 3 ? length - 3 : 0;
    g_Dist.DistSel[1] = length;
  } else if (key >= '1' && key <= '9') {
    g_Dist.DistText[0] = static_cast<char>(key);
    g_Dist.DistSel[0] = g_Dist.DistSel[1] = 1;
  } else if (key == kKeyPlus || key == kKeyMinus) {
    // Plus and minus count from the rubber point, not from the last point.
    g_Dist.DistText[0] = key == kKeyPlus ? '+' : '-';
    g_Dist.DistSel[0] = g_Dist.DistSel[1] = 1;
    // With the rubber point (3,4) as base, typing +2 gives (4.2,5.6) and -2 gives (1.8,2.4).
    g_Dist.DistBase[0] = pi.RubPoint[0];
    g_Dist.DistBase[1] = pi.RubPoint[1];
  }
  return 1;
}

// Moves from the base along the direction by the typed value. A null text counts as 0 and yields
// the base itself; out may be null if only the echo is wanted.
TARVO_EXPORT void TypedDistancePoint(const char* text, int32_t mode, double* out) {
  const double v = text ? qv_atof(text) : 0.0;
  double point[2] = {g_Dist.DistBase[0] + v * g_Dist.DistDir[0],
                     g_Dist.DistBase[1] + v * g_Dist.DistDir[1]};
  if (out) {
    out[0] = point[0];
    out[1] = point[1];
  }
  TypedPointEcho(point, mode);
}

TARVO_EXPORT LRESULT CALLBACK DistanceEditWndProc(HWND window, UINT message, WPARAM wParam,
                                                  LPARAM lParam) {
  // The edit's last text: by the time the box goes away the edit may be gone.
  static char text[128];
  switch (message) {
    case WM_COMMAND: {
      HWND edit = reinterpret_cast<HWND>(lParam);
      switch (HIWORD(wParam)) {
        case EN_SETFOCUS:
          EditText(edit, text, sizeof text);
          TypedDistancePoint(text, 2, g_Dist.DistPoint);
          g_Dist.DistEdited = 1;
          break;
        case EN_CHANGE:
          // An edit can report a change while its first text is being set; such changes are
          // ignored until the focus has arrived and the first point is computed.
          if (!g_Dist.DistEdited) break;
          EditText(edit, text, sizeof text);
          TypedDistancePoint(text, 6, g_Dist.DistPoint);
          break;
        case EN_KILLFOCUS:
          // Losing the focus closes the box, and the WM_DESTROY branch then does the cleaning up.
          DestroyWindow(window);
          break;
        default:
          break;
      }
      return 0;
    }
    case WM_DESTROY:
      // Uses the stored text and passes no output, so DistPoint keeps the last edited point.
      TypedDistancePoint(text, 4, nullptr);
      g_Dist.DistBoxOpen = 0;
      if (DistBoxPrevCapture) SetCapture(DistBoxPrevCapture);
      else ReleaseCapture();
      g_Dist.DistEdited = 0;
      text[0] = '\0';
      return 0;
    case WM_PAINT: {
      // The empty paint pair validates the window; without it WM_PAINT would keep coming.
      PAINTSTRUCT ps{};
      BeginPaint(window, &ps);
      EndPaint(window, &ps);
      return 0;
    }
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

// The order of the tests is the order of precedence: an open dialog comes before the distance box,
// and the box before the plain band.
TARVO_EXPORT int32_t RubberResync(void) {
  PointInputState& pi = PointInput();
  if (!pi.PointInputFlag) return 0;
  if (pi.DialogOpen) {
    DialogPreviewResync();
    return 0;
  }
  if (!g_Dist.DistBoxOpen) return PointInputRepaint();
  // The distance box keeps its point: only the picture under it is renewed.
  if (OwnCross(pi.PointMod) && WorkAreaIsMain()) RajzFrissitVirtKeprol();
  TypedPointEcho(g_Dist.DistPoint, 2);
  return 0;
}

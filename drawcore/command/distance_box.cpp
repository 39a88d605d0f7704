// The distance entry box "PtTavEditTextWnd" with its nested message loop, and the
// preview of a point typed into a point dialog: the step's rubber band and a cross.
#include "distance_box.h"

#include <cmath>
#include <cstring>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "base_utils.h"
#include "coordinates.h"
#include "dialog_place.h"
#include "markers.h"
#include "message_box.h"
#include "output_targets.h"
#include "grid_dialogs.h"
#include "point_input.h"
#include "point_keys.h"
#include "point_state_seam.h"
#include "status_line.h"
#include "user_state.h"
#include "user_transform.h"
#include "../base/base.h"
#include "command.h"
#include "../render/render.h"


// Two ways of showing a typed point work side by side here. DistanceEditBox opens a small edit
// window and runs its own message loop until DistBoxOpen is cleared; Return hands the point held
// in the typed-distance record to the point input. TypedPointPreview reads two dialog fields,
// turns them into a user point and passes it to TypedPointEcho, which moves the rubber band and
// the cross. The cross state in TypedCrossShown and g_CrossPos must match the screen, since a
// cross is removed by drawing it again at its stored position.
int32_t TypedCrossShown = 0;
HWND DistBoxPrevCapture = nullptr;

using drawbase::Host;
using drawbase::State;

namespace {

constexpr const char* kBoxClass = "PtTavEditTextWnd";
constexpr UINT kBoxClassStyle = 0x080B;
constexpr int32_t kOrthogonalMode = 8;
constexpr double kDegree = 0.017453291681077746;
constexpr int kFieldTextMax = 39;
constexpr int kCrossKind = 0;

HWND g_Box = nullptr;
HWND g_Edit = nullptr;
// Stays 1 until a registration succeeds, so a failed attempt is repeated the next time the box is
// opened.
int32_t g_ClassPending = 1;
double g_Input[2] = {0, 0};
double g_Point[2] = {0, 0};
int32_t g_CrossPos[2] = {0, 0};

bool RegisterBoxClass() {
  if (!g_ClassPending) return true;
  WNDCLASSA wc{};
  wc.style = kBoxClassStyle;
  wc.lpfnWndProc = DistanceEditWndProc;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  wc.lpszClassName = kBoxClass;
  if (!RegisterClassA(&wc)) {
    // A class of this name may still be registered, which makes the first attempt fail; it is
    // removed and the registration tried once more.
    UnregisterClassA(kBoxClass, nullptr);
    if (!RegisterClassA(&wc)) {
      BaseMessageBox(GetFocus(), "Window create ERROR!!!", "Create PtTavEditTextWnd", MB_ICONERROR);
      return false;
    }
  }
  g_ClassPending = 0;
  return true;
}

// The box at the mouse, kept inside the host's work-area rectangle.
void PlaceBox() {
  POINT offset{0, 0}, cursor{};
  GetCursorPos(&cursor);
  DialogBoxPontraIgazit(g_Box, &offset, &cursor, &Host()->WorkAreaRect);
}

void TakeTypedPoint() {
  drawcmd::TypedDistanceState* d = TypedDistanceStateRecord();
  PointInputState* pi = PointInputStateRecord();
  pi->ComputedPoint[0] = d->DistPoint[0];
  pi->ComputedPoint[1] = d->DistPoint[1];
  // The point and its pending mark are stored before PointInputFinish is called, so they are
  // already in place when the input is completed.
  pi->ComputedPending = 1;
  pi->PointResult = POINT_RESULT_POINT;
  PointInputFinish();
}

void RunBoxLoop() {
  drawcmd::TypedDistanceState* d = TypedDistanceStateRecord();
  MSG msg;
  while (d->DistBoxOpen) {
    if (GetMessageA(&msg, nullptr, 0, 0) <= 0) break;
    if (msg.message == WM_KEYDOWN && g_Edit && msg.hwnd == g_Edit) {
      if (msg.wParam == VK_RETURN) {
        DestroyWindow(g_Edit);
        // With the handle cleared, later key messages no longer match the test above, so one box
        // cannot hand over its point twice.
        g_Edit = nullptr;
        TakeTypedPoint();
      } else if (msg.wParam == VK_ESCAPE) {
        DestroyWindow(g_Edit);
        g_Edit = nullptr;
      }
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  // The box's window procedure ended the loop; nothing of it stays behind.
  if (g_Box && IsWindow(g_Box)) DestroyWindow(g_Box);
  g_Box = g_Edit = nullptr;
}

void DrawCross(int32_t x, int32_t y) {
  const HWND window = Host()->MainWindowHandle;
  const HDC dc = GetDC(window);
  ScreenON();
  DrawCursorCross(dc, x, y, 0, kCrossKind);
  ScreenOFF();
  ReleaseDC(window, dc);
}

void StepRubber(int32_t flags) {
  const RubberBandProc rubber = drawcmd::CurrentStepRubber();
  if (rubber) rubber(flags);
}

bool InsideWindow(int32_t x, int32_t y) {
  const auto r = WindowRectOf(State());
  return x >= r[0] && x <= r[2] && y >= r[1] && y <= r[3];
}

}  // namespace

extern "C" {

TARVO_EXPORT int32_t DistanceEditBox(int32_t key) {
  if (!RegisterBoxClass()) return 0;
  if (g_Box && IsWindow(g_Box)) DestroyWindow(g_Box);
  g_Box = g_Edit = nullptr;
  // The record is prepared before any window exists, because its text and selection fill the edit
  // field below; -1 opens no box.
  if (TypedDistanceInit(key) == -1) return 0;
  drawcmd::TypedDistanceState* d = TypedDistanceStateRecord();
  const ApplDllVezMu* host = Host();
  g_Box = CreateWindowExA(0, kBoxClass, "", WS_POPUP | WS_VISIBLE | WS_BORDER, 0, 0, 102, 21,
                          host->MainWindowHandle, nullptr, nullptr, nullptr);
  if (!g_Box) return 0;
  g_Edit = CreateWindowExA(0, "EDIT", d->DistText, WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                           0, 0, 100, 18, g_Box, nullptr, nullptr, nullptr);
  if (!g_Edit) {
    DestroyWindow(g_Box);
    g_Box = nullptr;
    return 0;
  }
  DistBoxPrevCapture = SetCapture(g_Box);
  // Set before the loop, which would otherwise end at once, and only after both windows exist, so
  // the failure exits above leave it untouched.
  d->DistBoxOpen = 1;
  SetFocus(g_Edit);
  PlaceBox();
  SendMessageA(g_Edit, WM_SETFONT, reinterpret_cast<WPARAM>(host->MenuFont), 0);
  SendMessageA(g_Edit, EM_LIMITTEXT, 12, 0);
  SendMessageA(g_Edit, EM_SETSEL, static_cast<WPARAM>(d->DistSel[0]), d->DistSel[1]);
  RunBoxLoop();
  return 0;
}

TARVO_EXPORT void TypedPointPreview(HWND dialog, int32_t firstId, int32_t secondId, int32_t mode) {
  if (dialog) {
    char text[kFieldTextMax + 1] = {};
    GetDlgItemTextA(dialog, firstId, text, sizeof text);
    g_Input[0] = qv_atof(text);
    // Emptied so that a failed second read cannot take over the first field's text.
    text[0] = 0;
    GetDlgItemTextA(dialog, secondId, text, sizeof text);
    g_Input[1] = qv_atof(text);
  }
  const BaseState& s = State();
  // In this mode the typed pair goes through the base and direction of OrtoInput alone; the polar,
  // rotated-frame and relative handling below is skipped.
  if (s.PointMod == kOrthogonalMode) {
    const drawcmd::OrtoInputState& o = drawcmd::OrtoInput();
    UserPointTransz_2D(o.OrtoBase, o.OrtoDir, g_Input, g_Point);
  } else {
    if (s.PolarDisplay) {
      // The first field is the radius and the second the angle in degrees: 10 and 90 give about
      // (0, 10).
      const double r = g_Input[0], a = g_Input[1] * kDegree;
      g_Point[0] = r * std::cos(a);
      g_Point[1] = r * std::sin(a);
    } else {
      g_Point[0] = g_Input[0];
      g_Point[1] = g_Input[1];
    }
    const OrthoFrame o = OrthoOf(s);
    if (o.on) {
      const double back = -o.angle;
      UserPointTransz(&g_Point[0], &g_Point[1], &o.originX, &o.originY, &back);
    } else if (drawbase::UserValues().RelativPointInput & 1) {
      g_Point[0] += s.PointHistory[0];
      g_Point[1] += s.PointHistory[1];
    }
  }
  TypedPointEcho(g_Point, mode);
}

TARVO_EXPORT void TypedPointEcho(double* point, int32_t mode) {
  if (!point) return;
  // Mode 2 forgets the old cross without drawing over it, so the point is then shown as a first
  // one.
  if (mode == 2) TypedCrossShown = 0;
  PointInputState* pi = PointInputStateRecord();
  int32_t x = 0, y = 0;
  PointFromUserToSreen(&point[0], &point[1], &x, &y);
  const BaseState& s = State();
  const OrthoFrame o = OrthoOf(s);
  // A point outside the window, or mode 4, takes the preview away; with nothing shown there is
  // nothing to undo.
  if (!InsideWindow(x, y) || mode == 4) {
    if (!TypedCrossShown) return;
    StepRubber(4);
    TypedCrossShown = 0;
    DrawCross(g_CrossPos[0], g_CrossPos[1]);
    return;
  }
  pi->RubPoint[0] = point[0];
  pi->RubPoint[1] = point[1];
  if (TypedCrossShown) {
    PaintCursorCoordinates(o.on, s.PolarDisplay);
    StepRubber(6);
    // Redrawing at an unchanged pixel would erase the cross, so it is touched only when the
    // position differs.
    if (x != g_CrossPos[0] || y != g_CrossPos[1]) {
      DrawCross(g_CrossPos[0], g_CrossPos[1]);
      DrawCross(x, y);
      g_CrossPos[0] = x;
      g_CrossPos[1] = y;
    }
    return;
  }
  // On first showing, the old rubber point starts equal to the new one, before the rubber band is
  // called.
  pi->RubOldPoint[0] = point[0];
  pi->RubOldPoint[1] = point[1];
  PaintCursorCoordinates(o.on, s.PolarDisplay);
  StepRubber(2);
  TypedCrossShown = 1;
  DrawCross(x, y);
  g_CrossPos[0] = x;
  g_CrossPos[1] = y;
}

TARVO_EXPORT void TypedPointGet(double* out) {
  if (!out) return;
  // This is the point of the last TypedPointPreview, kept even if it fell outside the window; a
  // direct TypedPointEcho call does not store its point here.
  out[0] = g_Point[0];
  out[1] = g_Point[1];
}

}  // extern "C"

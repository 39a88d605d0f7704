// The one handler of the work area's mouse messages and keys. While a point input
// runs, moves become rubber-band updates and clicks and keys result codes; outside it,
// and inside it while the view tools are on, the mouse pans and zooms the view.
#include "../base/base_messages.h"
#include "designation.h"
#include "../base/context.h"
#include "point_mouse.h"
#include "point_state_seam.h"
#include "toolbar_state.h"
#include "../base/base.h"
#include "command.h"
#include "command_upper_hooks.h"

using drawbase::Host;
using drawbase::State;

namespace drawcmd {
namespace {

// Sorts work-area messages into two handlers: PointInputMessage while a point input runs with the
// view tools off, ViewToolMessage otherwise. In the first, a click or key stores its code in
// PointResult and then calls PointInputFinish. In the second, the work cursor doubles as the
// state: comparing it with the normal, window or stretch cursor tells whether a drag may start or
// which one is running. A drag is anchored in Poll() at the press, followed on each move and
// closed by DragEnd, which resets ViewToolMode and so gives messages back to a running input.
constexpr UINT kRightButtonAction = 1124;
constexpr UINT kCoordinateDialogRestart = 32001;
constexpr UINT kTypedPointDialog = 32133;
constexpr UINT kCancelInput = 32136;
constexpr UINT kEndInput = 32132;
constexpr WORD kEndInputCommand = 32132;
constexpr int32_t kTypedPointRestart = 32000;
constexpr UINT kNcLButtonUp = 0x00A2;
constexpr UINT kNcRButtonUp = 0x00A5;
constexpr int32_t kPageToolMouseMove = 4;
constexpr int32_t kRightButtonEnds = 200;
constexpr int32_t kRightButtonDialog = 1;

struct Pixel {
  int32_t x, y;
};
Pixel PixelOf(LPARAM lParam) {
  // The words are read as signed, because a captured mouse can be left of or above the window:
  // 0xFFFE means -2, not 65534.
  return Pixel{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
}

bool KeyHeld(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// Sets both stored cursors together with the visible one. Later messages compare WorkCursor, so
// changing only the visible cursor would not start or end a drag.
void SetWorkCursor(HCURSOR cursor) {
  ViewToolState& vt = ViewTools();
  vt.WorkCursor = cursor;
  vt.SavedWorkCursor = cursor;
  SetCursor(cursor);
}

// The code has to be in PointResult before PointInputFinish is called.
void Finish(int32_t result) {
  PointInput().PointResult = result;
  PointInputFinish();
}

// The press on a grip that started the running move or copy, and whether the mouse
// has moved with the button held since.
struct GripDrag {
  bool armed = false;
  // Set only by a move with the left button down while armed, so a plain click on a grip is not
  // taken for a drop.
  bool dragged = false;
};
GripDrag g_GripDrag;

void RubberErase() {
  PointRubberUpdate(4);
}

void Restart() {
  PointInputShared& pi = PointInput();
  pi.PromptPending = 1;
  pi.KeepRubPoint = 1;
  Point();
}

// The saved picture of the work area is shown again: whatever the rubber band drew is
// gone with it.
void RestorePicture() {
  // The copy is made only if the work area is the main window; the band is marked as not shown in
  // both cases.
  if (WorkAreaIsMain()) VirtualToMainWindow();
  RubberShownReset();
}

// Anchors the pan at the press and clears the running total. The drag cursor set at the end is
// what marks the pan as running.
void PanStart(int32_t x, int32_t y) {
  RestorePicture();
  PollState& poll = Poll();
  poll.DragLastPos[0] = x;
  poll.DragLastPos[1] = y;
  PointInput().CrossShown = 0;
  poll.DragTotal[0] = poll.DragTotal[1] = 0;
  SetWorkCursor(Host()->DragCursor);
}

void ZoomStart(int32_t x, int32_t y) {
  SetWorkCursor(Host()->StrechCursor);
  RubberErase();
  RubberShownReset();
  // The centre is taken once, at the press, and stored for the whole drag.
  ZoomCentreAt(x, y, ViewTools().ZoomDragCentre);
  PollState& poll = Poll();
  poll.DragLastPos[0] = x;
  poll.DragLastPos[1] = y;
  poll.DragTotal[0] = poll.DragTotal[1] = 0;
}

// The effect depends on RightButtonMode: 200 finishes the input with that same number as result, 1
// opens the mode dialog, and other values only beep.
void RightButtonAction() {
  PointInputShared& pi = PointInput();
  const int32_t mode = State().RightButtonMode;
  if (mode == kRightButtonEnds) {
    Finish(kRightButtonEnds);
    return;
  }
  if (mode != kRightButtonDialog) {
    MessageBeep(0);
    return;
  }
  RubberErase();
  pi.DlgPlacement = 2;
  const int32_t viewTool = PointModeDialog();
  // The user chose the view tool in the dialog: the input stays open behind it and is not
  // restarted.
  if (viewTool == 1) {
    ViewTools().ViewToolMode = 1;
    SetCursor(Host()->PointRubberCursor);
    return;
  }
  Restart();
}

void WheelStep(WPARAM wParam, LPARAM lParam) {
  WheelAccu& w = ViewTools().Wheel;
  // The high word is signed, so one notch is 120 or -120. WheelZoom receives the accumulator by
  // address and must bring delta to 0, since the loop below runs until it does.
  w.delta += static_cast<int16_t>(HIWORD(wParam));
  POINT p{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
  // Wheel messages carry screen coordinates, unlike the other mouse messages handled here.
  ScreenToClient(WorkAreaWindow(), &p);
  w.x = p.x;
  w.y = p.y;
  while (w.delta != 0) WheelZoom(&w, 0);
}

// Moves the real mouse pointer by one grid step, so the band follows through the normal mouse-move
// path. With a step of 10 and a right limit of 105, the right arrow takes x from 100 to 110 and
// the limit brings it back to 105.
void ArrowKey(WPARAM key) {
  PointInputShared& pi = PointInput();
  POINT p{};
  GetCursorPos(&p);
  HWND work = WorkAreaWindow();
  ScreenToClient(work, &p);
  if (key == VK_LEFT) p.x -= pi.GridStepPixel[0];
  if (key == VK_RIGHT) p.x += pi.GridStepPixel[0];
  if (key == VK_UP) p.y -= pi.GridStepPixel[1];
  if (key == VK_DOWN) p.y += pi.GridStepPixel[1];
  // The limits are ordered left, top, right, bottom, in client pixels, so they are applied before
  // the change back to screen coordinates.
  const int32_t* lim = pi.CursorLimits;
  if (p.x > lim[2]) p.x = lim[2];
  if (p.x < lim[0]) p.x = lim[0];
  if (p.y > lim[3]) p.y = lim[3];
  if (p.y < lim[1]) p.y = lim[1];
  ClientToScreen(work, &p);
  SetCursorPos(p.x, p.y);
}

int32_t PointInputKey(WPARAM key) {
  PointInputShared& pi = PointInput();
  switch (key) {
    case VK_RETURN:
      Finish(1);
      break;
    case VK_END:
      Finish(2);
      break;
    case VK_ESCAPE:
      Finish(3);
      break;
    case VK_F2:
      // With the wheel option the view tools are reached by button drags, so F2 only beeps.
      if (WheelOption()) {
        MessageBeep(0);
        break;
      }
      ViewTools().ViewToolMode = 1;
      RubberErase();
      SetCursor(Host()->PointRubberCursor);
      break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      ArrowKey(key);
      break;
    default:
      break;
  }
  (void)pi;
  return 0;
}

void MouseMoveCommon() {
  Host()->PointMouseState = 0;
  PageToolHookCall(kPageToolMouseMove, nullptr);
  // Keeps the keyboard on the work area, so that keys typed after a move arrive here.
  SetFocus(WorkAreaWindow());
}

// Point input without the view tools.
int32_t PointInputMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  PointInputShared& pi = PointInput();
  ViewToolState& vt = ViewTools();
  ApplDllVezMu* host = Host();
  const Pixel at = PixelOf(lParam);
  const bool w = WheelOption(), f = FloatingOption();
  switch (message) {
    case WM_COMMAND:
      // Only records the result; the input is not finished from this branch.
      if (LOWORD(wParam) == kEndInputCommand) pi.PointResult = 2;
      return 0;
    case WM_KEYDOWN:
      return PointInputKey(wParam);
    case WM_NCMOUSEMOVE:
      host->PointMouseState = 0;
      return 0;
    case WM_MOUSEMOVE: {
      MouseMoveCommon();
      SetCursor(InWorkRect(at.x, at.y) ? PointInput().PointInputCursor : LoadCursorA(nullptr, IDC_ARROW));
      const bool ortoAuto = OrtoAuto != 0;
      // In these modes a move stands in for a click. The press is posted, not sent, so this move
      // is handled to its end before the press arrives.
      if (pi.PointMod == 10 || (pi.PointMod == 8 && ortoAuto))
        PostMessageA(host->MainWindowHandle, WM_LBUTTONDOWN, wParam, lParam);
      if (g_GripDrag.armed && (wParam & MK_LBUTTON)) g_GripDrag.dragged = true;
      // While a dialog or pause is active the band is off the screen and must not be drawn by a
      // move.
      if (!pi.DialogOpen) PointInputMouseMove(at.x, at.y, 6);
      return 0;
    }
    case WM_LBUTTONDOWN:
      // An ordinary press finishes the point itself; disarming keeps its release from finishing a
      // second one.
      g_GripDrag = GripDrag{};
      Finish(1);
      return 0;
    case WM_LBUTTONUP: {
      // A grip pressed, dragged and released gives its point on the release. Released without a
      // move it returns 1, and the input waits for a click. The answer is saved before the state
      // is cleared for the next press.
      const bool dropped = g_GripDrag.armed && g_GripDrag.dragged && !pi.DialogOpen;
      g_GripDrag = GripDrag{};
      if (!dropped) return 1;
      Finish(1);
      return 0;
    }
    case WM_RBUTTONDOWN:
      // Without the wheel option the right button acts on the press. With wheel and floating
      // options together the press does nothing unless Space or Shift is held, and the menu opens
      // on the release.
      if (!w) {
        RightButtonAction();
      } else if (KeyHeld(VK_SPACE) || KeyHeld(VK_SHIFT)) {
        // Sends the following moves and the release to ViewToolMessage, where DragEnd clears it
        // again.
        vt.ViewToolMode = 1;
        if (vt.WorkCursor == NormalCursor()) ZoomStart(at.x, at.y);
      } else if (!f) {
        RightButtonAction();
      }
      return 0;
    case WM_RBUTTONUP:
      if (w && f) BaseFloatingMenu(at.x, at.y);
      return 0;
    case WM_MBUTTONDOWN:
      if (!w) {
        Finish(2);
        return 0;
      }
      vt.ViewToolMode = 1;
      if (vt.WorkCursor == NormalCursor()) {
        RubberErase();
        PanStart(at.x, at.y);
      }
      return 0;
    case WM_MOUSEWHEEL:
      if (w) WheelStep(wParam, lParam);
      return 0;
    case kRightButtonAction:
      RightButtonAction();
      return 0;
    case kCoordinateDialogRestart:
      RubberErase();
      PointInputModBoxOpen(WorkAreaWindow());
      Restart();
      return 0;
    case kTypedPointDialog:
      RubberErase();
      // Held for as long as the box is open, so that moves and repaints leave the band alone.
      pi.DialogOpen = 1;
      PointInputBoxOpen();
      pi.DialogOpen = 0;
      // The box can ask for a fresh start through this result; otherwise the band is drawn again
      // and the input finishes with the result the box left.
      if (pi.PointResult == kTypedPointRestart) {
        pi.PromptPending = 1;
        Point();
      } else {
        PointRubberUpdate(2);
        PointInputFinish();
      }
      return 0;
    case kCancelInput:
      Finish(3);
      return 0;
    case kEndInput:
      Finish(POINT_RESULT_END);
      return 0;
    default:
      return 1;
  }
}

void LeaveViewTools() {
  ViewToolState& vt = ViewTools();
  SetCursor(PointInput().PointInputCursor);
  // From here on the messages of a running input go to PointInputMessage again.
  vt.ViewToolMode = 0;
  POINT p{};
  GetCursorPos(&p);
  SetCursorPos(p.x, p.y);
  RubberShownReset();
}

// Ends a pan or zoom. A running point input gets its cursor and band back at the release position;
// outside one the floating cursor is drawn again, after a pan only if CrossShown is 0, as PanStart
// leaves it.
void DragEnd(int32_t x, int32_t y, bool zoom) {
  ViewToolState& vt = ViewTools();
  PointInputShared& pi = PointInput();
  Poll().DragActive = 0;
  vt.ViewToolMode = 0;
  vt.WorkCursor = vt.SavedWorkCursor = NormalCursor();
  if (pi.PointInputFlag) {
    SetCursor(InWorkRect(x, y) ? PointInput().PointInputCursor : LoadCursorA(nullptr, IDC_ARROW));
    PointInputMouseMove(x, y, 2);
    return;
  }
  if (FloatingOption() && (zoom || pi.CrossShown == 0)) {
    pi.CrossShown = 0;
    DrawFloatingDesignationCursor(x, y, -1);
    return;
  }
  SetCursor(NormalCursor());
}

// The release of a button without the wheel option: the window cursor again.
void ButtonUpClassic() {
  ApplDllVezMu* host = Host();
  ViewToolState& vt = ViewTools();
  vt.WorkCursor = vt.SavedWorkCursor = host->WindowCursor;
  // While the view tools are on, the visible cursor differs from the stored work cursor on
  // purpose: the stored one stays the window cursor, which allows the next drag to start.
  SetCursor(vt.ViewToolMode ? host->PointRubberCursor : host->WindowCursor);
}

// No point input, or the view tools during one.
int32_t ViewToolMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  ViewToolState& vt = ViewTools();
  PointInputShared& pi = PointInput();
  ApplDllVezMu* host = Host();
  const Pixel at = PixelOf(lParam);
  const bool w = WheelOption(), f = FloatingOption();
  // Read before the message changes anything. Without the wheel option it means that no drag is
  // running.
  const bool windowCursor = vt.WorkCursor == host->WindowCursor;
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) != kEndInputCommand) return 1;
      if (vt.ViewToolMode) LeaveViewTools();
      else if (windowCursor) SetWorkCursor(w && f ? LoadCursorA(nullptr, IDC_ARROW) : host->WindowCursor);
      return 1;
    case WM_KEYDOWN:
      // Leaves the view tools by key. With the wheel option they last only as long as a button
      // drag, so the key just beeps.
      if ((wParam == VK_F2 || wParam == VK_ESCAPE) && vt.ViewToolMode) {
        if (w) {
          MessageBeep(0);
        } else {
          SetCursor(PointInput().PointInputCursor);
          vt.ViewToolMode = 0;
        }
      }
      return 1;
    case WM_NCMOUSEMOVE:
      host->PointMouseState = 0;
      SetCursor(vt.ViewToolMode && windowCursor ? host->PointRubberCursor : LoadCursorA(nullptr, IDC_ARROW));
      return 1;
    case WM_MOUSEMOVE:
      MouseMoveCommon();
      if (vt.ViewToolMode && windowCursor) SetCursor(host->PointRubberCursor);
      else if (!(w && f)) SetCursor(vt.WorkCursor);
      // The button state in wParam goes along with the position, for the drag to judge.
      WorkAreaDragMove(at.x, at.y, wParam);
      drawcmd::UpperHooks().elementToolTimerArm(lParam);
      return 1;
    case WM_LBUTTONDOWN:
      if (!w) {
        // Without the wheel option the left button pans, provided that no drag is running and the
        // mouse is in the work area.
        if (windowCursor && pi.MouseInWork) PanStart(at.x, at.y);
      } else if (f) {
        DesignationClick(static_cast<int32_t>(lParam));
      }
      return 1;
    case WM_LBUTTONDBLCLK:
      if (w && f) DesignationDoubleClick(static_cast<uint32_t>(wParam), static_cast<int32_t>(lParam));
      return 1;
    case WM_LBUTTONUP:
      if (!w) ButtonUpClassic();
      else if (f) DrawFloatingDesignationCursor(at.x, at.y, 0);
      return 1;
    case WM_RBUTTONDOWN:
      if (!w) {
        if (windowCursor) ZoomStart(at.x, at.y);
        return 1;
      }
      // The same anchoring as in ZoomStart, but here the floating designation cursor is put away
      // instead of the rubber band.
      if ((KeyHeld(VK_SPACE) || KeyHeld(VK_SHIFT)) && vt.WorkCursor == NormalCursor()) {
        vt.WorkCursor = vt.SavedWorkCursor = host->StrechCursor;
        Poll().DragLastPos[0] = at.x;
        Poll().DragLastPos[1] = at.y;
        pi.CrossShown = 0;
        DrawFloatingDesignationCursor(at.x, at.y, -1);
        SetCursor(host->StrechCursor);
        ZoomCentreAt(at.x, at.y, vt.ZoomDragCentre);
        Poll().DragTotal[0] = Poll().DragTotal[1] = 0;
      }
      return 1;
    case WM_RBUTTONUP:
    case kNcRButtonUp:
      if (!w) {
        ButtonUpClassic();
      } else if (vt.WorkCursor == host->StrechCursor) {
        DragEnd(at.x, at.y, true);
      } else if (f) {
        BaseFloatingMenu(at.x, at.y);
      }
      return 1;
    case WM_MBUTTONDOWN:
      if (!w) {
        if (vt.ViewToolMode) LeaveViewTools();
        else if (windowCursor) SetWorkCursor(host->WindowCursor);
        return 1;
      }
      if (f) {
        // Comparing handles works because LoadCursorA returns the same shared handle for a system
        // cursor each time. Any other work cursor means that something is already running.
        if (vt.WorkCursor != LoadCursorA(nullptr, IDC_ARROW)) return 1;
        DeleteFloatingDesignationCursor();
      } else if (!windowCursor) {
        return 1;
      }
      if (pi.MouseInWork) PanStart(at.x, at.y);
      return 1;
    // The drag also ends when a left release arrives over the window frame.
    case WM_MBUTTONUP:
    case kNcLButtonUp:
      if (w) DragEnd(at.x, at.y, false);
      return 1;
    case WM_MOUSEWHEEL:
      if (!w) return 1;
      WheelStep(wParam, lParam);
      // The wheel step is the one case here that returns 0; the other branches return 1.
      return 0;
    default:
      return 1;
  }
}

}  // namespace

// To be called after the press that starts the move or copy: the next left press during a point
// input clears it again.
void GripDragArm() { g_GripDrag = GripDrag{true, false}; }

}  // namespace drawcmd

using namespace drawcmd;

int32_t PointInputMouse(UINT message, WPARAM wParam, LPARAM lParam) {
  // While this is set, no message reaches either handler, and each is answered with 1.
  if (Host()->FloatingCursorSuppress) return 1;
  // Until a pan, a zoom drag or a point input first sets the work cursor, it is the
  // normal one: the view tools that start only from the normal cursor (the middle
  // button's pan) then work from the start.
  ViewToolState& vt = ViewTools();
  if (!vt.WorkCursor && !vt.SavedWorkCursor) vt.WorkCursor = vt.SavedWorkCursor = NormalCursor();
  if (PointInput().PointInputFlag == 1 && ViewTools().ViewToolMode == 0)
    return PointInputMessage(message, wParam, lParam);
  return ViewToolMessage(message, wParam, lParam);
}

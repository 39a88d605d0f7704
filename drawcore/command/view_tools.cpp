// The view tools of the drawing window: the interruptible redraw after a pan or zoom,
// the wheel zoom about the cursor, the refresh of the window from the virtual display,
// grid spacing doubling and halving, and the coordinate system dialog with the view
// re-centred when its rotation changed.
#include <cmath>
#include "designation.h"
#include <cstring>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "../render/view_state.h"
#include "message_box.h"
#include "output_targets.h"
#include "record_render.h"
#include "point_mouse.h"
#include "point_state_seam.h"
#include "coordinate_dialog.h"
#include "coordinates.h"
#include "status_line.h"
#include "toolbar_state.h"
#include "user_transform.h"
#include "view.h"
#include "window_redraw.h"
#include "../base/base.h"
#include "command.h"
#include "designation_internal.h"
#include "../render/render.h"

using drawbase::Host;
using drawbase::State;

namespace drawcmd {
namespace {

// Changes the view rectangle in the shared state and redraws the window to match. A wheel step
// scales the rectangle about the cursor and runs ViewChangeRedraw, which shares its flags with the
// drawing through Poll() and afterwards posts back the mouse messages saved meanwhile. The
// coordinate dialog takes another path: it rebuilds the rectangle around a turned centre and
// redraws in full. On both paths ViewSet and SetSrollButtom come after the rectangle changes and
// before anything is drawn.
constexpr int32_t kFloatingMenuBit = 0x1;
constexpr int32_t kCoordinateDialogButton = 1008;
constexpr int32_t kDialogAlreadyOpen = 121;
// Windows reports 120 for one notch of the wheel.
constexpr double kNotch = 120.0;
constexpr double kNotchFactor = 1.2;

// The view window scaled about a point; false (and a beep) when it would turn inside
// out.
bool ScaleViewAbout(const double* p, double scale) {
  // The point p keeps its relative place in the view. With edges 0 and 100, p at 25 and scale 0.5,
  // the new edges are 12.5 and 62.5, and 25 is still a quarter of the way in. A scale below 1
  // zooms in.
  BaseState& s = State();
  double v[4];
  v[0] = p[0] + (s.ViewRect[0] - p[0]) * scale;
  v[1] = p[1] + (s.ViewRect[1] - p[1]) * scale;
  v[2] = p[0] + (s.ViewRect[2] - p[0]) * scale;
  v[3] = p[1] + (s.ViewRect[3] - p[1]) * scale;
  // Tested on the temporary edges, so a refused scale leaves ViewRect as it was.
  if (v[0] > v[2] || v[1] > v[3]) {
    MessageBeep(0);
    return false;
  }
  for (int i = 0; i < 4; ++i) s.ViewRect[i] = v[i];
  return true;
}

// Takes screen coordinates. The right and bottom edges are outside, and a bar that does not exist
// counts as not hit.
bool OverBar(int id, POINT screen) {
  HWND bar = GetDlgItem(Host()->MainWindowHandle, id);
  RECT r{};
  return bar && GetWindowRect(bar, &r) && screen.x >= r.left && screen.x < r.right && screen.y >= r.top &&
         screen.y < r.bottom;
}

// A wheel step over a scroll bar that stays on the drawing page, unless the view
// shows the turned user system, where the page has no edges.
void WheelScroll(int32_t delta) {
  POINT cursor{};
  GetCursorPos(&cursor);
  const bool horizontal = OverBar(drawrender::kHorizontalBarId, cursor);
  if (!horizontal && !OverBar(drawrender::kVerticalBarId, cursor)) return;
  const BaseState& s = State();
  const DrawingSettings& d = drawbase::Settings();
  const OrthoFrame o = OrthoOf(s);
  const bool free = o.on && o.viewTurned;
  // A scale of zero or less is replaced by 1 because the paper size is divided by it below: a
  // paper width of 420 at scale 0.5 spans 840 in the view's units.
  const double scale = d.DrawingScale > 0 ? d.DrawingScale : 1.0;
  bool refused = false;
  // A step is refused once the page edge in its direction is already within the view. A forward
  // turn looks at the left edge here and at the top edge for the vertical bar.
  if (horizontal && delta > 0) refused = d.OriginX >= s.ViewRect[0];
  if (horizontal && delta < 0) refused = s.ViewRect[2] >= d.OriginX + d.PaperWidth / scale;
  if (!horizontal && delta > 0) refused = s.ViewRect[3] >= d.OriginY + d.PaperHeight / scale;
  if (!horizontal && delta < 0) refused = d.OriginY >= s.ViewRect[1];
  if (refused && !free) {
    MessageBeep(0);
    return;
  }
  ScrollStep(horizontal ? WM_HSCROLL : WM_VSCROLL, delta > 0 ? 0 : 1);
}

}  // namespace

bool FloatingOption() { return (Host()->MouseModeBits & kFloatingMenuBit) != 0; }

HCURSOR NormalCursor() {
  return FloatingOption() ? LoadCursorA(nullptr, IDC_ARROW) : Host()->WindowCursor;
}

void ZoomCentreAt(int32_t x, int32_t y, double* out) {
  const BaseState& s = State();
  out[0] = (x - s.WindowRect[0]) * s.XScale + s.ViewRect[0];
  // Window rows count downwards and the view's y upwards, so y is measured from the bottom: with
  // the window's bottom at 600, row 599 gives the lower edge of the view.
  out[1] = (s.WindowRect[3] - y - 1) * s.YScale + s.ViewRect[1];
}

void VirtualToSavedPicture() {
  CopyWorkArea(drawrender::g_Out.VirtualDisplayCopy.dc, drawrender::g_Out.VirtualDisplay.dc);
}

}  // namespace drawcmd

using namespace drawcmd;

void ViewChangeRedraw(int32_t zoomRedraw, int32_t dragAxis) {
  ApplDllVezMu* host = Host();
  PollState& poll = Poll();
  // Leftovers from the previous redraw must go before polling matters again: a stale MoveSaved or
  // ButtonSaved would post an old message a second time below.
  poll.PollInterrupted = 0;
  poll.PollEnabled = 1;
  poll.MoveSaved = 0;
  poll.ButtonSaved = 0;
  poll.DragActive = 1;
  poll.PollReplay = 0;
  poll.PollZoomRedraw = zoomRedraw;
  poll.PollDragAxis = dragAxis;

  ViewSet();
  SetSrollButtom();
  set_draw_maszk(1);
  const bool main = WorkAreaIsMain();
  // The main work area is drawn into the virtual display and copied to the window later; another
  // one is drawn between ScreenON and ScreenOFF, which must stay paired.
  if (main) VirtON();
  else ScreenON();
  const int32_t completed = drawrender::WindowRedrawBody();
  if (!main) ScreenOFF();

  const bool interrupted = poll.PollInterrupted || !completed;
  // A redraw broken off during a drag that is still active does not replace the saved picture,
  // since it is only partly drawn. A zoom replaces it even so. DragTotal is zeroed in the same
  // branch.
  if (!interrupted || !poll.DragActive || zoomRedraw) {
    if (main) VirtualToSavedPicture();
    if (!poll.DragActive) {
      ViewTools().WorkCursor = NormalCursor();
      const bool rubber = ViewTools().ViewToolMode && ViewTools().SavedWorkCursor == host->WindowCursor;
      SetCursor(rubber ? host->PointRubberCursor : NormalCursor());
    }
    poll.DragTotal[0] = poll.DragTotal[1] = 0;
  }
  // An interrupted picture is still shown while the stretch cursor is in use or after a zoom;
  // otherwise the window keeps its old contents.
  if (main && (ViewTools().SavedWorkCursor == host->StrechCursor || !interrupted || zoomRedraw)) {
    VirtualToMainWindow();
    if (host->CommandRedrawHook) host->CommandRedrawHook(1);
    PointInput().CrossShown = 0;
  }
  if (completed) DesignationWindowRedraw();
  HWND work = WorkAreaWindow();
  // Input that was taken off during the redraw goes back to the work window's queue, the move
  // before the button, so that it is still handled.
  if (poll.MoveSaved)
    PostMessageA(work, poll.SavedMoveMsg.message, poll.SavedMoveMsg.wParam, poll.SavedMoveMsg.lParam);
  if (poll.ButtonSaved)
    PostMessageA(work, poll.SavedButtonMsg.message, poll.SavedButtonMsg.wParam, poll.SavedButtonMsg.lParam);
  if (poll.MoveSaved && ViewTools().SavedWorkCursor == host->StrechCursor) {
    poll.PollInterrupted = 0;
    poll.PollEnabled = 0;
    if (!poll.DragActive) {
      // The saved move's position becomes the last drag position, from which later movement can be
      // counted.
      poll.DragLastPos[0] = LOWORD(poll.SavedMoveMsg.lParam);
      poll.DragLastPos[1] = HIWORD(poll.SavedMoveMsg.lParam);
    }
    return;
  }
  poll.PollEnabled = 0;
  poll.PollInterrupted = 0;
}

// Deltas below one notch zoom by one notch's factor in their direction, so that a
// forward turn never enlarges the window.
void WheelZoom(WheelAccu* accu, int32_t dragAxis) {
  const int32_t d = accu->delta;
  // The sum is taken and cleared before any work, so the same turn is not applied twice.
  accu->delta = 0;
  if (d == 0) return;
  // The factor grows in proportion to the delta, not as a power: 240 gives 2.4, not 1.44. A delta
  // of 60 gives 0.6, which the next line raises to 1.2.
  double f = std::abs(d) * kNotchFactor / kNotch;
  if (f < kNotchFactor) f = kNotchFactor;
  const double scale = d > 0 ? 1.0 / f : f;
  ApplDllVezMu* host = Host();
  // Outside the work area the wheel does not zoom; in the main window it may scroll instead, if
  // the cursor is over a scroll bar.
  if (!InWorkRect(accu->x, accu->y)) {
    if (WorkAreaIsMain()) WheelScroll(d);
    return;
  }
  HourGlassOn();
  double p[2];
  // Must run before the scaling, because it converts the pixel with the old view rectangle and
  // scales.
  ZoomCentreAt(accu->x, accu->y, p);
  ScaleViewAbout(p, scale);
  RefreshInterval = 50;
  RefreshCalibrate = 1;
  ViewChangeRedraw(1, dragAxis);
  PointInputShared& pi = PointInput();
  if (pi.PointInputFlag) PointRubberUpdate(2);
  if (!pi.PointInputFlag && WheelOption() && FloatingOption()) {
    if (WorkAreaIsMain() && pi.CrossShown == 0) {
      DrawFloatingDesignationCursor(accu->x, accu->y, -1);
    } else {
      // With a cross still marked as shown, the mark is dropped and the cursor is placed where the
      // mouse is now, not where the wheel was turned.
      pi.CrossShown = 0;
      POINT cursor{};
      GetCursorPos(&cursor);
      ScreenToClient(WorkAreaWindow(), &cursor);
      DrawFloatingDesignationCursor(cursor.x, cursor.y, -1);
    }
  }
  (void)host;
  HourGlassOff();
}

TARVO_EXPORT void InterruptibleRedraw(int32_t keepImage, int32_t mode) { ViewChangeRedraw(keepImage, mode); }

TARVO_EXPORT void WheelZoomStep(const int32_t* wheel, int32_t flag) {
  if (!wheel) return;
  // Works on a copy, so clearing the delta in WheelZoom does not reach the caller's array.
  WheelAccu accu{wheel[0], wheel[1], wheel[2]};
  WheelZoom(&accu, flag);
}

void RubberShownReset(void) { PointInput().RubberShown = 0; }

TARVO_EXPORT int32_t RajzFrissitVirtKeprol(void) {
  ApplDllVezMu* host = Host();
  if (!WorkAreaIsMain()) return static_cast<int32_t>(reinterpret_cast<intptr_t>(WorkAreaWindow()));
  PointInputShared& pi = PointInput();
  // The copy below paints over the window, so neither the cross nor the rubber line may still
  // count as shown.
  pi.CrossShown = 0;
  pi.RubberShown = 0;
  VirtualToMainWindow();
  RubberToolClose();
  if (!host->CommandRedrawHook) return 0;
  host->CommandRedrawHook(1);
  return 0;
}

TARVO_EXPORT HCURSOR SetPointInputCursor(HCURSOR cursor) {
  PointInputShared& pi = PointInput();
  const HCURSOR previous = pi.PointInputCursor;
  // A null cursor selects the host's NullCursor. The previous one is returned so that the caller
  // can put it back.
  pi.PointInputCursor = cursor ? cursor : Host()->NullCursor;
  SetCursor(pi.PointInputCursor);
  return previous;
}

TARVO_EXPORT HWND SetGombMellette(HWND button) {
  PointInput().GombMellette = button;
  return button;
}

void GridStepScale(int32_t doubleIt) {
  BaseState& s = State();
  // Only 1 doubles; any other value halves.
  const double factor = doubleIt == 1 ? 2.0 : 0.5;
  s.GridStepX *= factor;
  s.GridStepY *= factor;
  // Point mode 4 is kept. Any other mode becomes 1, in the saved copy as well.
  if (s.PointMod != 4) {
    s.PointMod = 1;
    PointInput().SavedPointMod = 1;
  }
}

namespace {

struct ViewTurn {
  int32_t on;
  int32_t follows;
  double angle;
};

ViewTurn CurrentTurn() {
  const OrthoFrame o = OrthoOf(State());
  return ViewTurn{o.on, o.viewTurned, o.angle};
}

// Whether the view's centre must be turned by the new angle after the dialog.
bool RecentreNeeded(const ViewTurn& before, const ViewTurn& after) {
  // True only when the user system is on and the view follows it afterwards, and it was off
  // before, was not followed, or had another angle. Going from a followed 0.2 to a followed 0.5
  // recentres; switching the system off does not.
  if (!before.on) return after.on && after.follows;
  if (after.on) {
    const bool followChanged = before.follows != after.follows;
    const bool angleChanged = after.follows && before.follows && before.angle != after.angle;
    return (followChanged || angleChanged) && after.follows;
  }
  return false;
}

}  // namespace

int32_t PointInputModBoxOpen(HWND owner) {
  ViewToolState& vt = ViewTools();
  // The dialog's own message loop can lead back here while it is open, so a second call only shows
  // a message and returns 0.
  if (vt.CoordDlgOpen) {
    BoxMessage(kDialogAlreadyOpen);
    return 0;
  }
  PressedToolBar(kCoordinateDialogButton);
  vt.CoordDlgOpen = 1;
  BaseState& s = State();
  double c[2] = {(s.ViewRect[0] + s.ViewRect[2]) / 2, (s.ViewRect[1] + s.ViewRect[3]) / 2};
  // The half sizes are kept so that the view can be rebuilt at the same size around the turned
  // centre.
  const double halfW = (s.ViewRect[2] - s.ViewRect[0]) / 2, halfH = (s.ViewRect[3] - s.ViewRect[1]) / 2;
  const ViewTurn before = CurrentTurn();
  if (before.on && before.follows) {
    // Takes the old rotation out of the centre, so that the new angle can later be applied from an
    // unturned point.
    const double zero = 0.0, back = -before.angle;
    UserPointTransz(&c[0], &c[1], &zero, &zero, &back);
  }
  PointInputShared& pi = PointInput();
  pi.DialogOpen = 1;
  // Returns only when the dialog has closed. The settings may have changed by then, which is why
  // the turn is read again below.
  const INT_PTR result =
      DialogBoxParamA(Host()->BaseResourceInstance, "PointInputModBox", owner, PointInputModBox, 0);
  pi.DialogOpen = 0;
  // The dialog may have changed the point mode, so the point under the last mouse position is
  // worked out again.
  if (pi.PointInputFlag)
    PointFromSreenToUser(pi.MousePos[0], pi.MousePos[1], &pi.RubPoint[0], &pi.RubPoint[1], pi.PointMod);
  const ViewTurn after = CurrentTurn();
  OrigoPointPaint(after.on, s.PolarDisplay);
  PaintStatusPanel(after.on, s.PolarDisplay);
  PaintCursorCoordinates(after.on, s.PolarDisplay);
  PointInputModEcho(s.PointMod);
  if (RecentreNeeded(before, after)) {
    const double zero = 0.0, angle = after.angle;
    UserPointTransz(&c[0], &c[1], &zero, &zero, &angle);
    // The rectangle stays upright and keeps its size; only its centre moves to the turned place.
    s.ViewRect[0] = c[0] - halfW;
    s.ViewRect[2] = c[0] + halfW;
    s.ViewRect[1] = c[1] - halfH;
    s.ViewRect[3] = c[1] + halfH;
    ViewSet();
    SetSrollButtom();
    if (WorkAreaIsMain()) WindowRedraw();
    else WindowRedrawExt();
  }
  EnabledToolBarExact(kCoordinateDialogButton);
  // There is no early return after the flag is set, so button and flag are released even when the
  // dialog could not be created and the result is -1.
  vt.CoordDlgOpen = 0;
  return static_cast<int32_t>(result);
}

// The mouse move of the work area outside point input that pans and zooms by
// dragging, each step shifting the old picture at once and starting an interruptible
// redraw that the next move may break off (the redraw's probe, in the renderer, breaks
// it off).
#include <cmath>
#include "designation.h"

#include "../base/base_messages.h"
#include "../base/context.h"
#include "../render/view_state.h"
#include "point_mouse.h"
#include "point_state_seam.h"
#include "toolbar_state.h"
#include "../base/base.h"
#include "command.h"

using drawbase::Host;
using drawbase::State;

namespace drawcmd {
namespace {

constexpr int32_t kApplicationMouseMove = 101;

// The two bands a pan of (dx, dy) uncovers in the redraw rectangle.
void SetDragStrips(int32_t dx, int32_t dy) {
  const BaseState& s = State();
  const int32_t left = s.WindowRect[0], top = s.WindowRect[1];
  const int32_t width = s.WindowRect[2] - left + 1, height = s.WindowRect[3] - top + 1;
  // Each band holds left, top, width and height, then left and top once more. A band that is not
  // needed stays all zero.
  int32_t(&x)[6] = Poll().DragStrips[0];
  int32_t(&y)[6] = Poll().DragStrips[1];
  for (int i = 0; i < 6; ++i) x[i] = y[i] = 0;
  // A pan longer than the window uncovers no more than the whole window, which also keeps width -
  // ax from going negative.
  const int32_t ax = std::abs(dx) > width ? width : std::abs(dx);
  const int32_t ay = std::abs(dy) > height ? height : std::abs(dy);
  if (dx != 0) {
    const int32_t bandLeft = dx > 0 ? left + width - ax : left;
    x[0] = bandLeft, x[1] = top, x[2] = ax, x[3] = height, x[4] = bandLeft, x[5] = top;
  }
  if (dy != 0) {
    // The horizontal band leaves out the part the vertical one covers, so nothing is listed twice.
    // In a 100 by 80 window at 0,0 with dx = 10 and dy = -5, x is 10 by 80 at (90, 0) and y is 90
    // by 5 at (0, 0).
    const int32_t bandLeft = dx > 0 ? left : left + ax;
    const int32_t bandTop = dy > 0 ? top + height - ay : top;
    y[0] = bandLeft, y[1] = bandTop, y[2] = width - ax, y[3] = ay, y[4] = bandLeft, y[5] = bandTop;
  }
}

// The picture saved when the drag started, shifted by the drag so far, with the
// background colour where nothing was drawn yet.
void ShowShiftedPicture() {
  ApplDllVezMu* host = Host();
  const BaseState& s = State();
  HDC dc = GetDC(host->MainWindowHandle);
  const RECT& area = host->WorkAreaRect;
  HRGN clip = CreateRectRgn(area.left, area.top, area.right - 1, area.bottom - 1);
  SelectClipRgn(dc, clip);
  // SelectClipRgn works with a copy, so the region can be deleted at once.
  DeleteObject(clip);
  // DragTotal counts old minus new position, so the sign is turned: 10 pixels to the right gives
  // dx = 10. Using the total on the saved picture keeps steps from adding up errors.
  const int32_t dx = -Poll().DragTotal[0], dy = -Poll().DragTotal[1];
  const RECT& r = drawrender::g_Out.DisplayRect;
  if (drawrender::g_Out.VirtualDisplayCopy.dc)
    BitBlt(dc, r.left + dx, r.top + dy, r.right - r.left, r.bottom - r.top,
           drawrender::g_Out.VirtualDisplayCopy.dc, r.left, r.top, SRCCOPY);
  HBRUSH background = CreateSolidBrush(s.BackgroundColor);
  const int32_t left = s.WindowRect[0], top = s.WindowRect[1];
  // WindowRect includes its last pixel while FillRect leaves out the right and bottom edges, hence
  // the added 1.
  const int32_t right = s.WindowRect[2] + 1, bottom = s.WindowRect[3] + 1;
  RECT band{};
  if (dx > 0) band = RECT{left, top, left + dx, bottom};
  if (dx < 0) band = RECT{right + dx, top, right, bottom};
  if (dx != 0) FillRect(dc, &band, background);
  if (dy > 0) band = RECT{left, top, right, top + dy};
  if (dy < 0) band = RECT{left, bottom + dy, right, bottom};
  if (dy != 0) FillRect(dc, &band, background);
  DeleteObject(background);
  ReleaseDC(host->MainWindowHandle, dc);
}

void ZoomStep(int32_t y) {
  BaseState& s = State();
  const double h = s.WindowRect[3] - s.WindowRect[1];
  const double dy = y - Poll().DragLastPos[1];
  if (h <= 0) return;
  // The two forms make opposite moves cancel: with h = 400, 100 pixels down gives 1.25 and 100 up
  // gives 0.8. The factor also stays positive for any distance.
  const double factor = dy > 0 ? (h + dy) / h : h / (h - dy);
  const double* c = ViewTools().ZoomDragCentre;
  double v[4];
  v[0] = c[0] + (s.ViewRect[0] - c[0]) * factor;
  v[1] = c[1] + (s.ViewRect[1] - c[1]) * factor;
  v[2] = c[0] + (s.ViewRect[2] - c[0]) * factor;
  v[3] = c[1] + (s.ViewRect[3] - c[1]) * factor;
  // The new view is built apart, so a rejected one leaves ViewRect untouched.
  if (v[0] > v[2] || v[1] > v[3]) {
    MessageBeep(0);
    return;
  }
  for (int i = 0; i < 4; ++i) s.ViewRect[i] = v[i];
}

void PanStep(int32_t x, int32_t y) {
  BaseState& s = State();
  const double pw = s.WindowRect[2] - s.WindowRect[0];
  const double ph = s.WindowRect[3] - s.WindowRect[1];
  if (pw <= 0 || ph <= 0) return;
  // Pixels become view units: 80 pixels in a window 800 wide showing 400 units give 40. The view
  // moves the opposite way, so the picture follows the mouse; y is reversed because screen rows
  // count downwards.
  const double dx = (x - Poll().DragLastPos[0]) / pw * (s.ViewRect[2] - s.ViewRect[0]);
  const double dy = (Poll().DragLastPos[1] - y) / ph * (s.ViewRect[3] - s.ViewRect[1]);
  s.ViewRect[0] -= dx;
  s.ViewRect[2] -= dx;
  s.ViewRect[1] -= dy;
  s.ViewRect[3] -= dy;
  if (WorkAreaIsMain()) {
    Poll().DragTotal[0] += Poll().DragLastPos[0] - x;
    Poll().DragTotal[1] += Poll().DragLastPos[1] - y;
    ShowShiftedPicture();
  }
}

}  // namespace

}  // namespace drawcmd

using namespace drawcmd;

void WorkAreaDragMove(int32_t x, int32_t y, WPARAM keys) {
  ApplDllVezMu* host = Host();
  ViewToolState& vt = ViewTools();
  PointInputShared& pi = PointInput();
  const bool moved = x != Poll().DragLastPos[0] || y != Poll().DragLastPos[1];
  if (moved) RubberToolClose();
  const bool stretch = vt.WorkCursor == host->StrechCursor;
  // Zooming depends on y alone, so a purely sideways move is no change. PollReplay lets an
  // unchanged position through all the same.
  const bool changed = stretch ? y != Poll().DragLastPos[1] : moved;
  if (!changed && !Poll().PollReplay) return;
  const bool dragCursor = vt.WorkCursor == host->DragCursor;
  // Outside the work area DragLastPos is left alone, so the first step after coming back covers
  // the whole distance.
  if (!InWorkRect(x, y)) {
    pi.MouseInWork = 0;
    if ((stretch || dragCursor) && !Poll().DragActive) SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    else vt.WorkCursor = LoadCursorA(nullptr, IDC_ARROW);
    return;
  }
  pi.MouseInWork = 1;
  // Puts back the cursor that the branch above may have replaced by an arrow; the tests below
  // choose the mode by it.
  vt.WorkCursor = vt.SavedWorkCursor;
  if (vt.WorkCursor == host->WindowCursor) {
    Poll().DragLastPos[0] = x;
    Poll().DragLastPos[1] = y;
    return;
  }
  if (vt.WorkCursor == host->StrechCursor) {
    // The button is already up although the drag mode still stands, so a button-up message is
    // posted in place of a zoom step.
    if (!(keys & MK_RBUTTON)) {
      PostMessageA(host->MainWindowHandle, WM_RBUTTONUP, keys, MAKELPARAM(x, y));
      return;
    }
    ZoomStep(y);
  } else if (vt.WorkCursor == host->DragCursor) {
    const WPARAM button = WheelOption() ? MK_MBUTTON : MK_LBUTTON;
    if (!(keys & button)) {
      PostMessageA(host->MainWindowHandle, WheelOption() ? WM_MBUTTONUP : WM_LBUTTONUP, keys,
                   MAKELPARAM(x, y));
      return;
    }
    PanStep(x, y);
  } else {
    if (WheelOption() && FloatingOption()) {
      DrawFloatingDesignationCursor(x, y, (keys & MK_LBUTTON) ? 1 : 0);
      if (WorkAreaIsMain()) CallApplicationHook(kApplicationMouseMove, 0, 0, 0);
    }
    Poll().DragLastPos[0] = x;
    Poll().DragLastPos[1] = y;
    return;
  }
  // The strips cover the whole drag so far, not just this step, to match the picture shifted by
  // DragTotal.
  SetDragStrips(Poll().DragTotal[0], Poll().DragTotal[1]);
  RefreshInterval = 50;
  RefreshCalibrate = 1;
  // Updated after the step, which measures from the old position, and before the redraw, so that a
  // move breaking it off does not count this distance again.
  Poll().DragLastPos[0] = x;
  Poll().DragLastPos[1] = y;
  ViewChangeRedraw(0, 0);
}

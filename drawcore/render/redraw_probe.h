// The probe that the redraw loops call at each step: whether the user made the running
// redraw useless (a click, a drag step, a wheel turn). It lives with the redraw so that
// the loop needs no answer from above; the mouse and view commands drive the state it
// reads (the poll state, the view tools' cursors, the point input's record).
#pragma once

#include <cstdint>

#include "point_input_state.h"
#include "redraw_interrupt.h"
#include "win32.h"

// The wheel accumulator: delta, then the wheel position in work-area client pixels.
struct WheelAccu {
  int32_t delta;
  int32_t x;
  int32_t y;
};

namespace drawrender {

// The poll state of the interruptible redraw.
struct PollState {
  int32_t PollEnabled = 0;
  int32_t PollBlocked = 0;
  int32_t PollInterrupted = 0;
  int32_t PollReplay = 0;
  int32_t PollZoomRedraw = 0;
  int32_t PollDragAxis = 0;
  int32_t DragActive = 0;
  int32_t DragLastPos[2] = {};
  MSG SavedMoveMsg{};
  int32_t MoveSaved = 0;
  MSG SavedButtonMsg{};
  int32_t ButtonSaved = 0;
  int32_t CallCounters[2] = {};
  int32_t DragTotal[2] = {};
  int32_t DragStrips[2][6] = {};  // destination x, y, width, height, source x, y
};
PollState& Poll();

// The scroll code's message counter: while it is not 0 the probe only counts scroll
// messages.
int32_t& ScrollCount();

// The view tools and the cursors of the work area.
struct ViewToolState {
  int32_t ViewToolMode = 0;
  double ZoomDragCentre[2] = {};
  WheelAccu Wheel{};
  int32_t CoordDlgOpen = 0;
  // The work cursor of the selection and the one a drag end goes back to.
  HCURSOR WorkCursor = nullptr;
  HCURSOR SavedWorkCursor = nullptr;
};
ViewToolState& ViewTools();


// The one record of the running point input.
PointInputState& PointInputRecord();

// The wheel-zoom option of the user.
bool WheelOption();
HWND WorkAreaWindow();
bool WorkAreaIsMain();
bool InWorkRect(int32_t x, int32_t y);
// Copies the display rectangle from one device context into another.
void CopyWorkArea(HDC target, HDC source);
// Paints into the main window's device context clipped to the work area.
void MainWindowWorkAreaPaint(void (*paint)(HDC dc));
// Copies the work area of the virtual display into the main window.
void VirtualToMainWindow();

}  // namespace drawrender

extern "C" {
// The strips of the virtual display that a pan uncovered, into the device context.
void DragStripsShow(HDC dc);
}

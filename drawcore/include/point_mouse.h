// The mouse of the drawing window: the point-input mouse and key handler, the view
// tools (pan and zoom by dragging, the wheel), the interruptible redraw after a view
// change and the probe that long drawing loops ask whether the user moved on.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

extern "C" {
// 1 stop the running redraw, 0 go on.
TARVO_EXPORT int32_t CheckMouseState(void);
TARVO_EXPORT int32_t RajzFrissitVirtKeprol(void);
TARVO_EXPORT HCURSOR SetPointInputCursor(HCURSOR cursor);
TARVO_EXPORT HWND SetGombMellette(HWND button);

// The same redraw and wheel step under the names the scroll and repaint code use:
// wheel holds the delta and the cursor pixel x and y.
TARVO_EXPORT void InterruptibleRedraw(int32_t keepImage, int32_t mode);
TARVO_EXPORT void WheelZoomStep(const int32_t* wheel, int32_t flag);

// 0 handled, 1 the window procedure gives the message to DefWindowProcA.
int32_t PointInputMouse(UINT message, WPARAM wParam, LPARAM lParam);
void WorkAreaDragMove(int32_t x, int32_t y, WPARAM keys);
void DragStripsShow(HDC dc);
void ViewChangeRedraw(int32_t zoomRedraw, int32_t dragAxis);
void RubberShownReset(void);
int32_t PointInputModBoxOpen(HWND owner);
void GridStepScale(int32_t doubleIt);
}

// The wheel accumulator: delta, then the wheel position in work-area client pixels.
struct WheelAccu {
  int32_t delta;
  int32_t x;
  int32_t y;
};
void WheelZoom(WheelAccu* accu, int32_t dragAxis);

namespace drawcmd {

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

// The wheel-zoom and floating-menu options of the user.
bool WheelOption();
bool FloatingOption();
// The arrow with both options on, else "WindowCursor".
HCURSOR NormalCursor();
HWND WorkAreaWindow();
bool WorkAreaIsMain();
bool InWorkRect(int32_t x, int32_t y);
// The user point under a work-area pixel, turned into the user system when the view
// shows it.
void ZoomCentreAt(int32_t x, int32_t y, double* out);
// Copies the work area of the virtual display into the main window, or into the saved
// picture the pan shifts.
void VirtualToMainWindow();
void VirtualToSavedPicture();

}  // namespace drawcmd

// The example windows of list dialogs: the zoom example, a magnified picture of a list
// item's symbol that opens when the cursor rests on the item, and the box example, a
// child window of a dialog into which the graphic base draws a layout preview with its
// own zoom and scroll keys.
#pragma once

#include <cstdint>

#include "appl_dll_vez_mu.h"
#include "win32.h"

namespace modulelib {

constexpr UINT_PTR kZoomExampleTimer = 10000;
// The owner dialog hears of a click on the example as this command + the item index.
constexpr int32_t kZoomExampleClickCommand = 31000;
// Item numbers that have a picture.
constexpr int32_t kZoomExampleFirst = 1;
constexpr int32_t kZoomExampleLast = 31999;

// Draws the item (number, draw flag, item index) into the current view.
typedef void (*ZoomExampleDrawProc)(int32_t number, int32_t drawFlag, int32_t index);
// The module's loader of an item's picture into the paste buffer.
typedef void (*ZoomExampleLoadProc)(int32_t number);

struct ZoomExampleState {
  HWND owner = nullptr;
  HWND item = nullptr;
  int32_t armed = 0;  // item index + 1, 0 none
  int32_t number = 0;
  POINT cursor{};
  int32_t panX = 0;
  int32_t panY = 0;
  double zoom = 1.0;
  double zoomSaved = 1.0;
  int32_t draw = 1;
  int32_t drawSaved = 1;
  int32_t settingsRead = 0;
  ZoomExampleDrawProc drawProc = nullptr;
  ZoomExampleLoadProc loadProc = nullptr;
  // The symbol database kind the module last opened for examples (4 and 5 are drawn
  // with the unit factor 0.1).
  int32_t symbolKind = 0;
  HWND window = nullptr;
};
ZoomExampleState& ZoomExample();

void ZoomExampleHoverSet(HWND dialog, HWND item, int32_t index, int32_t number);
void ZoomExampleTimerTick(HWND dialog, ZoomExampleDrawProc draw);
void ZoomExampleWindowOpen(HWND dialog, ZoomExampleDrawProc draw);
int32_t ZoomExampleCurrent(HWND* item, int32_t* number);
void ZoomExampleDraw(HWND window, int32_t dcFromWindow, int32_t armed);
void ZoomExampleNoError(int code, const char* message);
// A key of the example window: 1 when it was one of its keys (the window redraws).
int32_t ZoomExampleKey(WPARAM key);

// The box example: the redraw callback paints the example, the set-up callback sets the
// example view window (it is given the redraw callback).
typedef void (*BoxExampleRedrawProc)();
typedef void (*BoxExampleSetUpProc)(BoxExampleRedrawProc redraw);

struct BoxExampleState {
  HWND window = nullptr;
  HDC dc = nullptr;
  RECT rect{};
  double view[4] = {0, 0, 100, 100};  // x min, y min, x max, y max
  BoxExampleRedrawProc redraw = nullptr;
  BoxExampleSetUpProc setUp = nullptr;
  bool classRegistered = false;
  bool setNoModuleBit = false;
  // What the example replaces in the graphic base while it lives.
  double keptView[4] = {};
  int32_t keptWindow[4] = {};
  double keptExtent[4] = {};
  HWND keptDrawingWindow = nullptr;
  HostDcHook keptPreRedraw = nullptr;
  HostVoidHook keptPostRedraw = nullptr;
  int32_t keptModeBits = 0;
};
BoxExampleState& BoxExample();

HWND BoxExampleWindowCreate(HWND dialog, int32_t placeholderId, BoxExampleRedrawProc redraw,
                            BoxExampleSetUpProc setUp);
void BoxExampleWindowClose();
void BoxExampleRepaint(int32_t paint);
// Fits the example view window into a rectangle of width x height pixels, keeping its
// proportions: the shorter extent widens around its centre.
void BoxExampleViewFit(double* view, int32_t width, int32_t height);
// 29004 enlarges the view by 1.25 around its centre, 29005 shrinks it; 29250 and 29256
// move it up and down, 29252 and 29254 left and right, by a quarter of its size.
void BoxExampleViewCommand(int32_t command);
void BoxExamplePlace(HWND dialog, int32_t placeholderId);
void BoxExampleViewRestore();
void BoxExampleViewTake();
// While the box example lives: the graphic base view goes back to the main drawing
// window, so that a drawing change lands there (Leave), and points at the example again
// afterwards (Enter). Without an example window both do nothing.
void ExampleViewLeave();
void ExampleViewEnter();

}  // namespace modulelib

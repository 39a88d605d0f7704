// The window commands: zoom and pan of the drawing window, the previous view from the
// view history, the whole paper, everything drawn and the redraw. The two-point
// commands run in the command sequencer; the others are performed at once, and while
// another command waits for a point they act about the cursor and leave it running.
#include "window_commands.h"

#include <cmath>
#include <cstring>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "../database/database.h"
#include "command_sequencer.h"
#include "coordinates.h"
#include "drawing_settings.h"
#include "drawing_size.h"
#include "message_box.h"
#include "point_input.h"
#include "point_mouse.h"
#include "rubber_bands.h"
#include "status_line.h"
#include "toolbar_state.h"
#include "user_transform.h"
#include "view.h"
#include "../render/view_state.h"
#include "window_redraw.h"
#include "../base/base.h"
#include "command.h"
#include "../render/render.h"

namespace drawcmd {
namespace {

using drawbase::Host;
using drawbase::State;
using drawrender::PositiveOrOne;

enum Kind : int32_t {
  kZoomRect = 29001,
  kZoomCentre = 29002,
  kPanTwoPoints = 29003,
  kZoomIn = 29004,
  kZoomOut = 29005,
  kPrevious = 29006,
  kRedraw = 29007,
  kWholePaper = 29008,
  kPanUp = 29009,
  kPanUpRight = 29010,
  kPanRight = 29011,
  kPanDownRight = 29012,
  kPanDown = 29013,
  kPanDownLeft = 29014,
  kPanLeft = 29015,
  kPanUpLeft = 29016,
  kEverything = 29023,
};

// One command: its kind (the first id), the button it presses, and the other ids that
// reach it from the keyboard and the toolbar.
struct CommandRow {
  int32_t kind;
  int32_t button;
  int32_t ids[3];
};

constexpr CommandRow kCommands[] = {
    {kZoomRect, kZoomRect, {29001, 29247, 0}},
    {kZoomCentre, kZoomCentre, {29002, 29248, 0}},
    {kPanTwoPoints, kPanTwoPoints, {29003, 29020, 0}},
    {kZoomIn, kZoomIn, {29004, 29017, 0}},
    {kZoomOut, kZoomOut, {29005, 29022, 0}},
    {kPrevious, kPrevious, {29006, 29018, 29253}},
    {kRedraw, kRedraw, {29007, 29019, 0}},
    {kWholePaper, kWholePaper, {29008, 29021, 29246}},
    {kPanUp, 29250, {29009, 29250, 0}},
    {kPanUpRight, 29251, {29010, 29251, 0}},
    {kPanRight, 29254, {29011, 29254, 0}},
    {kPanDownRight, 29257, {29012, 29257, 0}},
    {kPanDown, 29256, {29013, 29256, 0}},
    {kPanDownLeft, 29255, {29014, 29255, 0}},
    {kPanLeft, 29252, {29015, 29252, 0}},
    {kPanUpLeft, 29249, {29016, 29249, 0}},
    {kEverything, 0, {29023, 0, 0}},
};

constexpr int32_t kCommandEndedPrompt = 114;
constexpr int32_t kMemoryWarning = 127;
constexpr int32_t kFirstPointTakenBit = 0x100;
constexpr int32_t kHistorySize = 6;
constexpr int32_t kTwoPointSteps = 5;
constexpr int32_t kExtentAll = 10;
constexpr double kZoomFactorMin = 1.1;
constexpr double kZoomFactorMax = 10.0;
constexpr double kZoomFactorDefault = 1.5;

// The id of the running window command. A command performed at once during the point
// input of a two-point window command keeps that command's id for its last step.
int32_t g_CommandId = 0;
bool g_MemoryWarned = false;

const CommandRow* RowOf(int32_t id) {
  for (const CommandRow& row : kCommands)
    for (int32_t other : row.ids)
      if (other != 0 && other == id) return &row;
  return nullptr;
}

bool KeyboardId(int32_t id) { return id >= 29017 && id <= 29022; }

struct Pt {
  double x, y;
};

bool Turned() {
  const BaseState& s = State();
  return s.OrthoOn && s.OrthoViewTurned;
}

// A user point in the coordinates of the view rectangle: turned with the ortho frame
// when the window shows the frame axis-parallel.
Pt ToView(Pt p) {
  if (!Turned()) return p;
  const double zero = 0.0, angle = State().OrthoAngle;
  UserPointTransz(&p.x, &p.y, &zero, &zero, &angle);
  return p;
}

double Proportion() {
  const double k = State().WindowProportion;
  return k > 0.0 && std::isfinite(k) ? k : 1.0;
}

double ZoomFactor() {
  const double f = Host()->WindowZoom;
  if (!std::isfinite(f) || f <= 0.0) return kZoomFactorDefault;
  return std::fmin(kZoomFactorMax, std::fmax(kZoomFactorMin, f));
}

void ViewAround(Pt c, double halfW, double halfH) {
  BaseState& s = State();
  s.ViewRect[0] = c.x - halfW;
  s.ViewRect[1] = c.y - halfH;
  s.ViewRect[2] = c.x + halfW;
  s.ViewRect[3] = c.y + halfH;
}

void ViewShift(double dx, double dy) {
  BaseState& s = State();
  s.ViewRect[0] += dx;
  s.ViewRect[2] += dx;
  s.ViewRect[1] += dy;
  s.ViewRect[3] += dy;
}

Pt HistoryPoint(int32_t index) {
  const BaseState& s = State();
  return Pt{s.PointHistory[2 * index], s.PointHistory[2 * index + 1]};
}

// One step back in the view history. An entry that never held a view (a fresh history
// is all zeros) leaves the view as it is.
void PreviousView() {
  BaseState& s = State();
  int32_t index = s.ZoomHistoryIndex - 1;
  if (index < 0 || index >= kHistorySize) index = kHistorySize - 1;
  s.ZoomHistoryIndex = index;
  double e[4];  // x min, x max, y min, y max
  std::memcpy(e, s.ZoomHistory[index], sizeof e);
  const bool usable = std::isfinite(e[0]) && std::isfinite(e[1]) && std::isfinite(e[2]) &&
                      std::isfinite(e[3]) && e[1] > e[0] && e[3] > e[2];
  if (!usable) return;
  s.ViewRect[0] = e[0];
  s.ViewRect[1] = e[2];
  s.ViewRect[2] = e[1];
  s.ViewRect[3] = e[3];
}

// The extent of every drawn record, with the window's proportions and centred in it.
// False when nothing is drawn.
bool EverythingDrawn() {
  BaseState& s = State();
  double lo[2] = {}, hi[2] = {};
  if (RajzHatarKeres(lo, hi, nullptr, kExtentAll) == 0) return false;
  Pt corners[4] = {{lo[0], lo[1]}, {hi[0], lo[1]}, {lo[0], hi[1]}, {hi[0], hi[1]}};
  double v[4] = {INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (Pt& corner : corners) {
    const Pt p = ToView(corner);
    v[0] = std::fmin(v[0], p.x);
    v[1] = std::fmin(v[1], p.y);
    v[2] = std::fmax(v[2], p.x);
    v[3] = std::fmax(v[3], p.y);
  }
  // The spans of pixels that ViewSet maps the view's ranges onto: the extent's top
  // edge then lands on the work area's first row, not up to a pixel above it.
  const int32_t ww = s.WindowRect[2] - s.WindowRect[0] - 1;
  const int32_t wh = s.WindowRect[3] - s.WindowRect[1] - 1;
  if (ww >= 1 && wh >= 1) {
    const double aspect = ww / (wh * PositiveOrOne(s.YXScaleRatio));
    const double ew = v[2] - v[0], eh = v[3] - v[1];
    if (aspect * eh > ew) {
      const double grow = (eh * aspect - ew) / 2.0;
      v[0] -= grow;
      v[2] += grow;
    } else {
      const double grow = (ew / aspect - eh) / 2.0;
      v[1] -= grow;
      v[3] += grow;
    }
  }
  for (int i = 0; i < 4; ++i) s.ViewRect[i] = v[i];
  return true;
}

// Once while the library is loaded: the drawing no longer fits into memory and its
// tail lies in the spill file.
void MemoryWarning() {
  if (g_MemoryWarned || !Host()->UsingTmpFileSign) return;
  if (!drawdb::DrawingTailSpilled()) return;
  g_MemoryWarned = true;
  BoxMessage(kMemoryWarning);
}

// Our own two-point input waits for a point: a command performed meanwhile finds the
// point mode already switched for window input.
bool WindowInputWaiting() {
  const CommandProcess& p = drawcmd::Process();
  return State().PointInputRunning && p.StepCount == kTwoPointSteps &&
         p.StepFunctions[kTwoPointSteps - 1] == WindowCommandFinish && p.CurrentStep >= 0 &&
         p.CurrentStep < kTwoPointSteps - 1;
}

void TwoPointStart(const CommandRow& row, int32_t id) {
  // The point input of the command that this one replaces ends with its band.
  if (State().PointInputRunning) PointInputClose();
  g_CommandId = id;
  SetWindowPointMod();
  int32_t first = 39;
  RubberBandProc band = rubber_zoom_window;
  if (row.kind == kZoomCentre) {
    first = 41;
    band = rubber_zoom_window_centre;
  } else if (row.kind == kPanTwoPoints) {
    first = 43;
    band = RubberSingleLineThick;
  }
  ProcessClear();
  PressedToolBar(row.kind);
  ProcessItem(Point, nullptr, first, nullptr, 0);
  ProcessItem(WindowCommandEscape, nullptr, 0, nullptr, 0);
  ProcessItem(Point, band, first + 1, nullptr, 0);
  ProcessItem(WindowCommandEscape, nullptr, 0, nullptr, 0);
  ProcessItem(WindowCommandFinish, nullptr, 0, nullptr, 0);
  CommandProcessing();
}

}  // namespace

void DrawingMemoryWarningRearm() { g_MemoryWarned = false; }

}  // namespace drawcmd

using namespace drawcmd;

TARVO_EXPORT void ZoomRectFromCorners(const double* x1, const double* y1, const double* x2,
                                      const double* y2, double* view) {
  if (!x1 || !y1 || !x2 || !y2 || !view) return;
  const Pt a = ToView(Pt{*x1, *y1}), b = ToView(Pt{*x2, *y2});
  const double k = Proportion();
  const double left = std::fmin(a.x, b.x), right = std::fmax(a.x, b.x);
  const double width = right - left, height = std::fabs(b.y - a.y);
  const double up = b.y >= a.y ? 1.0 : -1.0;
  double ySpan = height;
  if (width / k > height) {
    ySpan = width / k;
    view[0] = left;
    view[2] = right;
  } else {
    view[0] = right - k * height;
    view[2] = right;
  }
  const double yEnd = a.y + up * ySpan;
  view[1] = std::fmin(a.y, yEnd);
  view[3] = std::fmax(a.y, yEnd);
}

TARVO_EXPORT void ZoomRectFromCentre(const double* cx, const double* cy, const double* x,
                                     const double* y, double* view) {
  if (!cx || !cy || !x || !y || !view) return;
  const Pt c = ToView(Pt{*cx, *cy}), p = ToView(Pt{*x, *y});
  const double k = Proportion();
  const double ax = std::fabs(c.x - p.x), ay = std::fabs(c.y - p.y);
  const bool vertical = ay > ax / k;
  const double d = vertical ? ay : ax / k;
  const double dx = vertical ? k * d : ax;
  view[0] = c.x - dx;
  view[1] = c.y - d;
  view[2] = c.x + dx;
  view[3] = c.y + d;
}

TARVO_EXPORT void WindowCommand(int32_t commandId) {
  const CommandRow* row = RowOf(commandId);
  if (!row) return;
  const bool input = State().PointInputRunning != 0;
  const bool twoPoint = row->kind == kZoomRect || row->kind == kZoomCentre ||
                        (row->kind == kPanTwoPoints && !input);
  if (twoPoint) {
    TwoPointStart(*row, commandId);
    return;
  }
  const bool nested = WindowInputWaiting();
  const int32_t running = g_CommandId;
  g_CommandId = commandId;
  if (!nested) SetWindowPointMod();
  WindowCommandFinish();
  if (nested) g_CommandId = running;
}

TARVO_EXPORT int32_t WindowCommandEscape(void) {
  BaseState& s = State();
  if (s.PointStatus != POINT_RESULT_POINT && s.PointStatus != POINT_RESULT_RIGHT_BUTTON) {
    SetOldWindowPointMod();
    ProcessClear();
    ApplDllVezMu* host = Host();
    host->PastePlaceState = 0;
    PointInputModEcho(s.PointMod);
    MessageLine(kCommandEndedPrompt, host->BaseResourceInstance);
  }
  return CommandProcessing();
}

TARVO_EXPORT int32_t WindowCommandFinish(void) {
  ApplDllVezMu* host = Host();
  BaseState& s = State();
  const int32_t id = g_CommandId;
  const CommandRow* row = RowOf(id);
  if (!row) return 0;
  const bool input = s.PointInputRunning != 0;
  const bool nested = WindowInputWaiting();
  const bool accepted = s.PointStatus == POINT_RESULT_POINT;

  // Half the window in user units, and the point the zooms keep: the middle of the
  // view, or the cursor while a point input runs.
  const double w = (s.WindowRect[2] - s.WindowRect[0]) * s.XScale / 2.0;
  const double h = (s.WindowRect[3] - s.WindowRect[1]) * s.YScale / 2.0;
  Pt cursor{(s.ViewRect[0] + s.ViewRect[2]) / 2.0, (s.ViewRect[1] + s.ViewRect[3]) / 2.0};
  Pt c = cursor;
  if (input) {
    PointFromSreenToUser(s.CursorPixel[0], s.CursorPixel[1], &cursor.x, &cursor.y, s.PointMod);
    c = ToView(cursor);
  }

  bool follows = false;
  const Pt p1 = HistoryPoint(1), p2 = HistoryPoint(0);
  double view[4];
  switch (row->kind) {
    case kZoomRect:
      if (!accepted) break;
      ZoomRectFromCorners(&p1.x, &p1.y, &p2.x, &p2.y, view);
      std::memcpy(s.ViewRect, view, sizeof view);
      ZoomHistoryPush();
      break;
    case kZoomCentre:
      if (!accepted) break;
      ZoomRectFromCentre(&p1.x, &p1.y, &p2.x, &p2.y, view);
      std::memcpy(s.ViewRect, view, sizeof view);
      ZoomHistoryPush();
      break;
    case kPanTwoPoints:
      if (input) {
        ViewAround(c, w, h);
        follows = true;
      } else if (accepted) {
        // The drawing follows the drag.
        const Pt from = ToView(p1), to = ToView(p2);
        ViewShift(from.x - to.x, from.y - to.y);
      } else {
        break;
      }
      ZoomHistoryPush();
      break;
    case kZoomIn:
    case kZoomOut: {
      const double f = row->kind == kZoomIn ? 1.0 / ZoomFactor() : ZoomFactor();
      ViewAround(c, w * f, h * f);
      ZoomHistoryPush();
      follows = true;
      break;
    }
    case kPrevious: PreviousView(); break;
    case kRedraw: break;
    case kWholePaper: SetDrawingSize(); break;
    case kEverything:
      if (EverythingDrawn()) ZoomHistoryPush();
      break;
    default: {
      const int32_t k = row->kind;
      const bool up = k == kPanUp || k == kPanUpRight || k == kPanUpLeft;
      const bool down = k == kPanDown || k == kPanDownRight || k == kPanDownLeft;
      const bool right = k == kPanRight || k == kPanUpRight || k == kPanDownRight;
      const bool left = k == kPanLeft || k == kPanUpLeft || k == kPanDownLeft;
      ViewShift(right ? w : left ? -w : 0.0, up ? h : down ? -h : 0.0);
      ZoomHistoryPush();
      break;
    }
  }

  const bool pan = row->kind >= kPanUp && row->kind <= kPanUpLeft;
  if (pan) PressedToolBar(row->button);
  else if (row->kind >= kZoomIn && row->kind <= kWholePaper && !input) PressedToolBar(row->button);

  ViewSet();
  SetSrollButtom();
  if (follows && input) {
    int32_t pixel[2] = {};
    PointFromUserToSreen(&cursor.x, &cursor.y, &pixel[0], &pixel[1]);
    POINT at{pixel[0], pixel[1]};
    ClientToScreen(drawcmd::WorkAreaWindow(), &at);
    SetCursorPos(at.x, at.y);
    PointInputMouseMove(pixel[0], pixel[1], 6);
  }
  // Without a main window the redraw paints the screen and then the running band.
  if (drawcmd::WorkAreaIsMain()) WindowRedraw();
  else WindowRedrawExt();

  if (!nested) SetOldWindowPointMod();
  if (input && KeyboardId(id)) return 0;
  EnabledToolBarAll();
  host->CommandMenuBits &= ~kFirstPointTakenBit;
  MessageLine(kCommandEndedPrompt, host->BaseResourceInstance);
  MemoryWarning();
  return 0;
}

// Point input of the command loop: the Point step that starts an input, the rubber
// band update that follows the mouse, and the finish that snaps, closes the input,
// stores the point and runs the next command step.
#include "point_input.h"
#include "designation.h"
#include "point_mouse.h"

#include <cmath>
#include <cstring>

#include "../render/view_state.h"
#include "capture_index.h"
#include "command_sequencer.h"
#include "coordinates.h"
#include "grid_dialogs.h"
#include "identify.h"
#include "../database/line_geometry.h"
#include "markers.h"
#include "message_box.h"
#include "output_targets.h"
#include "point_dialogs.h"
#include "record_render.h"
#include "status_line.h"
#include "toolbar_state.h"
#include "../base/base.h"
#include "command.h"
#include "../render/render.h"

// Neighbours built in other units; until they are linked into the base their calls
// behave as "nothing there".
// The selection's floating cursor.
// The refresh of the work area from the virtual display.

namespace drawcmd {
namespace {

using drawbase::Host;
using drawbase::State;

constexpr int32_t kBothOptionsFloatingBit = 0x1;
constexpr int32_t kIntersectionMessage = 18;
constexpr int32_t kDefaultPrompt = 2;
constexpr UINT kRubberToolTimer = 64200;
constexpr UINT kRightButtonMessage = 1124;
constexpr int32_t kScrollBarWidth = 18;
constexpr int32_t kCursorInset = 4;

// The functions here share this one record with the render side, so a change made by one step is
// seen at once by the mouse, finish and repaint calls that follow.
PointInputState& g_State = drawrender::PointInputRecord();

// The wheel-zoom option together with the floating menu: the program draws its own
// cross in every mode.
bool BothMouseOptions() {
  const ApplDllVezMu* host = Host();
  return host->GorgetoKerekZoom != 0 && (host->MouseModeBits & kBothOptionsFloatingBit);
}

// Falls back to the main window when no active window is set. Focus and mouse conversion both go
// through here, so client coordinates stay relative to the same window.
HWND WorkWindow() {
  const ApplDllVezMu* host = Host();
  if (host->ActiveWindowRef && *host->ActiveWindowRef) return *host->ActiveWindowRef;
  return host->MainWindowHandle;
}

// Stricter than WorkWindow: with no active window set this is false, although WorkWindow then
// returns the main window.
bool MainWindowIsWorkArea() {
  const ApplDllVezMu* host = Host();
  return host->ActiveWindowRef && *host->ActiveWindowRef == host->MainWindowHandle;
}

// Mode 4 is mode 3 on the grid: stripped of the direction constraint, 3 becomes plain mode 0 and 4
// becomes grid mode 1.
bool GridMode(int32_t mode) { return mode == 1 || mode == 4; }
// Mode 9 counts as a direction mode just while AutoSnapOrto is on, and SyncCaptureSettings can
// change that between two mouse moves.
bool MainDirectionMode(int32_t mode) {
  return mode == 3 || mode == 4 || (mode == 9 && g_State.AutoSnapOrto);
}
bool MainDirectionAllowed() {
  return (Host()->InteractionBits & POINT_OPTION_MAIN_DIRECTION) != 0;
}

// The cast keeps the flag in 0 to 255. An invalid step gives 0, the same answer as a step without
// a flag.
int32_t CurrentFlag() {
  const CommandProcess& p = Process();
  return CurrentStepValid() ? static_cast<uint8_t>(p.Flags[p.CurrentStep]) : 0;
}

RubberBandProc CurrentRubber() {
  const CommandProcess& p = Process();
  return CurrentStepValid() ? p.RubberBands[p.CurrentStep] : nullptr;
}

// A step may have no rubber band procedure; the call is then skipped, while the cross and marker
// are still handled by the callers.
void CallRubber(int32_t flags) {
  if (RubberBandProc rubber = CurrentRubber()) rubber(flags);
}

// The system cursor is hidden wherever the program draws its own cross, otherwise two would show.
// The mouse options are tested first because they override the choice by mode.
HCURSOR CursorForMode(int32_t mode) {
  const ApplDllVezMu* host = Host();
  if (BothMouseOptions()) return host->NullCursor;
  switch (mode) {
    case 1:
    case 4:
      return host->NullCursor;
    case 2: case 5: case 6: case 7: case 8: case 10: case 11:
      return LoadCursorA(host->BaseResourceInstance, "TarvoWin");
    default:
      return LoadCursorA(nullptr, IDC_CROSS);
  }
}

void ToPixel(const double* point, int32_t* pixel) {
  PointFromUserToSreen(&point[0], &point[1], &pixel[0], &pixel[1]);
}

// The cross of point input, drawn inverting so that a second drawing removes it.
void CrossDraw(int32_t x, int32_t y, int32_t style) {
  ScreenON();
  DrawCursorCross(drawrender::g_Out.CurrentDC, x, y, 0, style);
  ScreenOFF();
}

// CrossShown has three states: 0 nothing drawn, 1 the cross alone, 2 the capture marker, with a
// cross beside it when both mouse options are on. The render side's copy is 1 for the lone cross
// and 0 otherwise.
void SetCrossShown(int32_t shown) {
  g_State.CrossShown = shown;
  drawrender::g_CursorCrossShown = shown == 1 ? 1 : 0;
}

void CrossShowAt(const int32_t* pixel) {
  CrossDraw(pixel[0], pixel[1], g_State.CrossStyle);
  // Position and style are remembered because removal means drawing the same cross again.
  // CrossStyle may have changed by then, so erasing uses the saved CrossPosStyle.
  g_State.CrossPos[0] = pixel[0];
  g_State.CrossPos[1] = pixel[1];
  g_State.CrossPosStyle = g_State.CrossStyle;
  SetCrossShown(1);
}

// With restore 0 the marker is put on the screen, with 1 it is taken off. Both use MarkerPos, so
// that must not change while the marker is shown; a new catch waits in MarkerPending.
void MarkerDraw(int32_t restore) {
  const ApplDllVezMu* host = Host();
  ScreenON();
  DrawCaptureGlyph(drawrender::g_Out.CurrentDC, g_State.MarkerPos[0], g_State.MarkerPos[1],
                   g_State.MarkerKind, restore, host->SnapSize, host->SnapColor);
  ScreenOFF();
}

// The status line and the base state's copy of the cursor follow the rubber point.
void CursorEcho() {
  BaseState& s = State();
  drawrender::g_PointCursor.pixelX = g_State.RubPixel[0];
  drawrender::g_PointCursor.pixelY = g_State.RubPixel[1];
  drawrender::g_PointCursor.userX = g_State.RubPoint[0];
  drawrender::g_PointCursor.userY = g_State.RubPoint[1];
  drawrender::g_PointCursor.kind = g_State.CrossStyle;
  std::memcpy(s.CursorUser, g_State.RubPoint, sizeof s.CursorUser);
  std::memcpy(s.CursorPixel, g_State.RubPixel, sizeof s.CursorPixel);
  s.CursorKind = g_State.CrossStyle;
}

// The running flag is kept in two records, and both have to change together.
void SetRunning(int32_t on) {
  g_State.PointInputFlag = on;
  State().PointInputRunning = on;
}

// Steps 8 of Point: the start from the mouse, kept inside the work area.
void StartFromMouse(int32_t mode) {
  POINT p{};
  GetCursorPos(&p);
  ScreenToClient(WorkWindow(), &p);
  const int32_t* lim = g_State.CursorLimits;
  // The limits are applied in pixels before the conversion. With a left edge of 0, a mouse at -20
  // starts at 4. In an area narrower than twice the inset the right and bottom limits win, since
  // they are tested last.
  if (p.x < lim[0] + kCursorInset) p.x = lim[0] + kCursorInset;
  if (p.x > lim[2] - kCursorInset) p.x = lim[2] - kCursorInset;
  if (p.y < lim[1] + kCursorInset) p.y = lim[1] + kCursorInset;
  if (p.y > lim[3] - kCursorInset) p.y = lim[3] - kCursorInset;
  PointFromSreenToUser(p.x, p.y, &g_State.StartPoint[0], &g_State.StartPoint[1], mode);
  if (!GridMode(mode)) return;
  // A grid point rounded off the visible window is brought back onto it.
  const BaseState& s = State();
  const double grid[2] = {s.GridStepX, s.GridStepY};
  for (int axis = 0; axis < 2; ++axis) {
    // ViewRect holds the lower x and y, then the upper x and y, hence axis + 2. With a grid step
    // of 10 and a view starting at 103, a point rounded to 100 moves to 110.
    if (g_State.StartPoint[axis] < s.ViewRect[axis]) g_State.StartPoint[axis] += grid[axis];
    else if (g_State.StartPoint[axis] > s.ViewRect[axis + 2]) g_State.StartPoint[axis] -= grid[axis];
  }
}

void ShowPrompt(int32_t mode) {
  const CommandProcess& p = Process();
  HINSTANCE instance = Host()->BaseResourceInstance;
  int32_t id = 0;
  if (CurrentStepValid()) {
    id = p.PromptIds[p.CurrentStep];
    instance = p.ResourceInstances[p.CurrentStep];
  }
  MessageLine(id > 0 ? id : kDefaultPrompt, instance);
  // A new prompt forgets the picks of mode 7, so the next click counts as the first element again.
  g_State.InterKinds[0] = g_State.InterKinds[1] = 0;
  g_State.InterPickCount = 0;
  g_State.PromptPending = 0;
  int32_t hint = 0;
  switch (mode) {
    case 2: hint = 14; break;
    case 5: hint = 15; break;
    case 6: hint = 16; break;
    case 7: hint = 17; break;
    case 8: hint = 145; break;
    case 10: hint = 148; break;
    default: break;
  }
  if (hint) MessageLine(hint, instance);
}

// The capture switches live in the snap settings; a state file of another drawing can
// bring other ones into the base state, so they are taken again before every search.
constexpr int32_t kAutoCapturePixels = 8;

void SyncCaptureSettings(BaseState& s) {
  const drawbase::UserStateValues& v = drawbase::UserValues();
  // Each switch is cut down to its lowest bit, so the options are 0 or 1. Entries 7 and 8 also
  // steer the direction and grid fallbacks of mode 9.
  for (int i = 0; i < 9; ++i) s.CaptureOptions[i] = v.SnapFlags[i] & 1;
  s.ParallelDistance = v.AktPTav;
  s.CaptureDistance = kAutoCapturePixels;
  g_State.AutoSnapOrto = s.CaptureOptions[7];
  g_State.AutoSnapGrid = s.CaptureOptions[8];
}

// Mode 9's automatic capture on the mouse position: the candidate replaces RubPoint
// and a marker kind is remembered when one will be drawn.
void AutoSnapUpdate() {
  BaseState& s = State();
  // Cleared before the first return, so a move that catches nothing cannot redraw the marker of
  // the previous one.
  g_State.MarkerKind = 0;
  SyncCaptureSettings(s);
  if (!drawrender::IsCaptureWindow()) return;
  double candidate[2] = {g_State.RubPoint[0], g_State.RubPoint[1]};
  int32_t kind = CapturePointSearch(g_State.MousePos[0], g_State.MousePos[1], candidate);
  // Nothing was caught. With neither fallback switched on, RubPoint keeps the plain mouse
  // position; otherwise the grid, the main direction or both supply the candidate.
  if (kind == 0) {
    if (!g_State.AutoSnapOrto) {
      if (!g_State.AutoSnapGrid) return;
      PointFromSreenToUser(g_State.MousePos[0], g_State.MousePos[1], &candidate[0],
                           &candidate[1], 1);
    } else {
      const int32_t plainMode = g_State.AutoSnapGrid ? 1 : 0;
      PointFromSreenToUser(g_State.MousePos[0], g_State.MousePos[1], &candidate[0],
                           &candidate[1], plainMode);
      if (MainDirectionAllowed()) {
        // The unconstrained point is saved before the direction modes overwrite the candidate,
        // because Point can start the next band from it.
        g_State.OrtoRefPoint[0] = candidate[0];
        g_State.OrtoRefPoint[1] = candidate[1];
        g_State.OrtoRefValid = 1;
        PointFromSreenToUser(g_State.MousePos[0], g_State.MousePos[1], &candidate[0],
                             &candidate[1], g_State.AutoSnapGrid ? 4 : 3);
      }
    }
    // Kinds 9 and 10 mark the direction and grid fallbacks, to tell them from a found record.
    // Direction wins when both are on.
    kind = g_State.AutoSnapOrto ? 9 : 10;
  }
  g_State.RubPoint[0] = candidate[0];
  g_State.RubPoint[1] = candidate[1];
  int32_t pixel[2];
  const bool outside = PointFromUserToSreen(&candidate[0], &candidate[1], &pixel[0], &pixel[1]);
  const auto r = WindowRectOf(s);
  const bool inWork = pixel[0] >= r[0] && pixel[0] <= r[2] && pixel[1] >= r[1] && pixel[1] <= r[3];
  // The candidate is already in RubPoint here; this test decides just the marker. PointInputClose
  // clears the running flag before its last update, so that update leaves no marker pending.
  if (!outside && g_State.PointInputFlag && inWork) {
    g_State.MarkerKind = kind;
    g_State.MarkerPending[0] = pixel[0];
    g_State.MarkerPending[1] = pixel[1];
  }
}

// Step 7 of the update for mode 9: the marker (and, with both mouse options, the
// cross) instead of the plain cross.
void AutoSnapRedraw(int32_t flags) {
  // Bit 4 takes the old picture off and bit 2 puts the new one on. Removal goes band, cross,
  // marker, the reverse of the drawing order below.
  if (flags & 4) {
    CallRubber(flags & ~2);
    if (g_State.CrossShown == 2) {
      if (BothMouseOptions()) CrossDraw(g_State.CrossPos[0], g_State.CrossPos[1], g_State.CrossPosStyle);
      MarkerDraw(1);
    } else if (g_State.CrossShown == 1) {
      CrossDraw(g_State.CrossPos[0], g_State.CrossPos[1], g_State.CrossPosStyle);
    }
    SetCrossShown(0);
    g_State.RubberShown = 0;
  }
  if (!(flags & 2)) return;
  if (g_State.CrossShown == 0) {
    if (g_State.MarkerKind) {
      g_State.MarkerPos[0] = g_State.MarkerPending[0];
      g_State.MarkerPos[1] = g_State.MarkerPending[1];
      MarkerDraw(0);
      if (BothMouseOptions()) CrossDraw(g_State.RubPixel[0], g_State.RubPixel[1], g_State.CrossStyle);
      g_State.CrossShown = 2;
      // Set by hand instead of through SetCrossShown, which would give the same 0 on the render
      // side but is used here for states 0 and 1.
      drawrender::g_CursorCrossShown = 0;
    } else if (BothMouseOptions()) {
      CrossDraw(g_State.RubPixel[0], g_State.RubPixel[1], g_State.CrossStyle);
      SetCrossShown(1);
    }
    g_State.CrossPos[0] = g_State.RubPixel[0];
    g_State.CrossPos[1] = g_State.RubPixel[1];
    g_State.CrossPosStyle = g_State.CrossStyle;
  }
  // The erase was done in its own call above, so the band procedure gets bit 2 alone here.
  // PlainRedraw hands over both bits in one call instead.
  CallRubber(2);
  g_State.RubberShown = 1;
}

void PlainRedraw(int32_t flags) {
  // In the other modes the system cursor shows the position, so just the band is redrawn.
  const bool ownCross = GridMode(g_State.PointMod) || BothMouseOptions();
  if (ownCross && (flags & 4) && g_State.CrossShown) {
    CrossDraw(g_State.CrossPos[0], g_State.CrossPos[1], g_State.CrossPosStyle);
    SetCrossShown(0);
  }
  // With flags 6 the old cross has gone by now and the new one is drawn. The CrossShown test stops
  // a second inverting draw from wiping out a cross that is still there.
  if (ownCross && (flags & 2) && !g_State.CrossShown) CrossShowAt(g_State.RubPixel);
  CallRubber(flags);
  g_State.RubberShown = (flags & 2) ? 1 : 0;
}

// Candidate pairs of mode 7: the two results of a construction, nearer one to the
// click, the second on a tie.
void TakeNearer(const double* a, const double* b, int32_t count) {
  double* out = g_State.ComputedPoint;
  // With a single result b may hold no value, so it must not be read. With two, a click at (4,0)
  // and results (0,0) and (6,0) give distances 4 and 2, and (6,0) is taken.
  if (count < 2) {
    out[0] = a[0];
    out[1] = a[1];
    return;
  }
  double da = 0, db = 0;
  drawgeo::PointDistance(&a[0], &a[1], &g_State.InterClick[0], &g_State.InterClick[1], &da);
  drawgeo::PointDistance(&b[0], &b[1], &g_State.InterClick[0], &g_State.InterClick[1], &db);
  const double* take = da < db ? a : b;
  out[0] = take[0];
  out[1] = take[1];
}

struct Circle {
  double cx, cy, r;
};
// The circle comes as the corners of its bounding box: 2, 1, 8, 7 gives centre (5,4) and radius 3.
// The radius is taken from the width, and fabs allows swapped left and right corners.
Circle CircleOf(const double* box) {
  return Circle{(box[0] + box[2]) / 2, (box[1] + box[3]) / 2, std::fabs(box[2] - box[0]) / 2};
}

// The segment is turned into an endless line, so the result may lie beyond its ends. False means
// that no line could be made or that it does not meet the circle, and ComputedPoint is then
// untouched.
bool SegmentCircle(const double* seg, const double* box) {
  double m = 0, k = 0;
  int32_t vertical = 0;
  if (drawgeo::LineFromTwoPoints(&seg[0], &seg[1], &seg[2], &seg[3], &m, &vertical, &k)) return false;
  const Circle c = CircleOf(box);
  double a[2], b[2];
  const int32_t n = drawgeo::CircleLineIntersect(&c.cx, &c.cy, &c.r, &m, vertical, &k, &a[0],
                                                 &a[1], &b[0], &b[1]);
  if (n <= 0) return false;
  TakeNearer(a, b, n);
  return true;
}

}  // namespace

PointInputState& PointInput() { return g_State; }

}  // namespace drawcmd

using drawcmd::g_State;
using drawbase::Host;
using drawbase::State;

// Works out the mode first, since cursor, start point and cross depend on it, then places the band
// and draws it. It may be called again while an input runs, for example after a mode change.
TARVO_EXPORT int32_t Point(void) {
  using namespace drawcmd;
  ApplDllVezMu* host = Host();
  BaseState& s = State();
  const CommandProcess& p = Process();
  const int32_t flag = CurrentFlag();

  if (!g_State.PointInputFlag) {
    DeleteFloatingDesignationCursor();
    // Saved just at the first start: a repeated call must not replace the mode that
    // PointInputClose puts back.
    if (!g_State.PointInputFlag) g_State.SavedPointMod = s.PointMod;
  }
  SetRunning(1);
  g_State.CrossStyle = flag;
  g_State.KeyHandled = 0;
  SetFocus(WorkWindow());

  int32_t mode = s.PointMod;
  // A step with a flag narrows the choice: grid modes 1 and 4 become 1, and the rest become the
  // pick mode.
  if (flag) mode = GridMode(mode) ? 1 : POINT_MODE_PICK;
  const int32_t step = p.CurrentStep;
  const int32_t prompt = CurrentStepValid() ? p.PromptIds[step] : 0;
  // Main-direction input belongs to the second point of the line-like commands.
  const bool directionStep = (step == 3 && (prompt == 28 || prompt == 48)) || (step == 2 && prompt == 51);
  if (directionStep && MainDirectionMode(mode)) host->InteractionBits |= POINT_OPTION_MAIN_DIRECTION;
  // Where the step does not allow a main direction, mode 3 runs as 0 and mode 4 as 1.
  if ((mode == 3 || mode == 4) && !MainDirectionAllowed()) mode = mode == 3 ? 0 : 1;
  // A reference left from an earlier direction input would otherwise become the start of this band
  // below.
  if (!(MainDirectionMode(mode) && MainDirectionAllowed())) g_State.OrtoRefValid = 0;
  // The record holds the mode in force for this step, while the base state keeps the one that was
  // chosen.
  g_State.PointMod = static_cast<uint8_t>(mode);

  g_State.PointInputCursor = CursorForMode(mode);
  SetCursor(g_State.PointInputCursor);
  if (BothMouseOptions() && (mode == 2 || (mode >= 5 && mode <= 8))) g_State.CrossStyle = POINT_MODE_PICK;

  // The limits have to be filled before StartFromMouse, which clamps the mouse to them.
  g_State.CursorLimits[0] = host->WorkAreaRect.left;
  g_State.CursorLimits[1] = host->WorkAreaRect.top;
  g_State.CursorLimits[2] = host->WorkAreaRect.right;
  g_State.CursorLimits[3] = host->WorkAreaRect.bottom;

  const int32_t bits = host->InteractionBits;
  // When both options are set, the previous point wins. The mouse option serves one call and is
  // cleared further down.
  const bool fromMouse = (bits & POINT_OPTION_FROM_MOUSE) && !(bits & POINT_OPTION_FROM_PREVIOUS);
  if (fromMouse) StartFromMouse(mode);

  // A one-time request to leave band points, start pixel and mouse position as they are.
  if (g_State.SkipStartSetup) {
    g_State.SkipStartSetup = 0;
  } else {
    bool fromReference = false;
    if (!fromMouse) {
      // Without the mouse option the band starts at the newest stored point.
      g_State.StartPoint[0] = s.PointHistory[0];
      g_State.StartPoint[1] = s.PointHistory[1];
      if (MainDirectionMode(mode) && MainDirectionAllowed() && g_State.OrtoRefValid) {
        // The band starts where the mouse was, not at the constrained point.
        for (int i = 0; i < 2; ++i) g_State.RubOldPoint[i] = g_State.RubPoint[i] = g_State.OrtoRefPoint[i];
        g_State.OrtoRefValid = 0;
        g_State.KeepRubPoint = 0;
        fromReference = true;
      }
    }
    if (!fromReference) {
      // Also a one-time request: the band keeps its present points instead of jumping to
      // StartPoint.
      if (g_State.KeepRubPoint) {
        g_State.KeepRubPoint = 0;
      } else {
        for (int i = 0; i < 2; ++i) g_State.RubOldPoint[i] = g_State.RubPoint[i] = g_State.StartPoint[i];
      }
    }
    ToPixel(g_State.RubOldPoint, g_State.StartPixel);
    if (g_State.NoCursorWarp) {
      // Cleared once used, so the next Point moves the mouse to the start pixel again.
      g_State.NoCursorWarp = 0;
    } else if (!fromMouse) {
      POINT at{g_State.StartPixel[0], g_State.StartPixel[1]};
      // SetCursorPos expects screen coordinates, while StartPixel is relative to the work window.
      ClientToScreen(WorkWindow(), &at);
      SetCursorPos(at.x, at.y);
    }
  }

  g_State.GridStepPixel[0] = g_State.GridStepPixel[1] = 1;
  // The scale is in user units per pixel, so a step of 10 at scale 4 gives 2.5, rounded down to 2.
  // Testing the scales avoids a division by zero, and other modes keep 1.
  if (mode == 1 && s.XScale > 0 && s.YScale > 0) {
    g_State.GridStepPixel[0] = static_cast<int32_t>(std::floor(s.GridStepX / s.XScale));
    g_State.GridStepPixel[1] = static_cast<int32_t>(std::floor(s.GridStepY / s.YScale));
  }
  host->InteractionBits &= ~POINT_OPTION_FROM_MOUSE;

  if (g_State.PromptPending) ShowPrompt(mode);

  set_draw_maszk(2);
  // An input restarted with its cross still on the screen must not draw it again, as that would
  // remove it.
  if ((GridMode(mode) || BothMouseOptions()) && !g_State.CrossShown) CrossShowAt(g_State.StartPixel);
  if (CurrentStepValid()) CallRubber(2);
  g_State.RubberShown = 1;
  return host->ScrollBarsShown ? drawcmd::kScrollBarWidth : 0;
}

TARVO_EXPORT PointInputState* PointInputStateRecord(void) { return &g_State; }

TARVO_EXPORT int32_t GetPointInputState(void) { return g_State.PointInputFlag; }
TARVO_EXPORT int32_t IsPointInputFlag(void) { return g_State.PointInputFlag; }

// Copies the whole RubPoint, so the caller needs room for it. A null pointer is accepted and
// returned as it came.
TARVO_EXPORT double* GetRubPoint(double* out) {
  if (out) std::memcpy(out, g_State.RubPoint, sizeof g_State.RubPoint);
  return out;
}

TARVO_EXPORT double* GetRubOldPoint(double* out) {
  if (out) std::memcpy(out, g_State.RubOldPoint, sizeof g_State.RubOldPoint);
  return out;
}

TARVO_EXPORT void GumiModHiba(const char*) {}

// Flags 4 removes the band, 2 draws it and 6 moves it. Whatever passes the first tests also
// recalculates RubPoint from the last mouse position, even a plain removal.
TARVO_EXPORT void PointRubberUpdate(int32_t flags) {
  using namespace drawcmd;
  // With no band on the screen there is nothing to remove: 6 becomes 2, and 4 becomes 0 and
  // returns below. CrossShown is reset too, because InvalidateCursorCache clears just the band's
  // flag.
  if (!g_State.RubberShown) {
    flags &= 2;
    SetCrossShown(0);
  }
  if (!(flags & 6) || (g_State.RubberShown && flags == 2)) return;

  const int32_t mode = g_State.PointMod;
  // The position is first converted without the direction constraint, since that free point is
  // what OrtoRefPoint has to hold. The constrained conversion follows further down.
  const int32_t plainMode = mode == 3 ? 0 : mode == 4 ? 1 : mode;
  PointFromSreenToUser(g_State.MousePos[0], g_State.MousePos[1], &g_State.RubPoint[0],
                       &g_State.RubPoint[1], plainMode);
  ToPixel(g_State.RubPoint, g_State.RubPixel);
  if ((mode == 3 || mode == 4) && MainDirectionAllowed()) {
    g_State.OrtoRefPoint[0] = g_State.RubPoint[0];
    g_State.OrtoRefPoint[1] = g_State.RubPoint[1];
    g_State.OrtoRefValid = 1;
  }
  if (mode == 9) AutoSnapUpdate();
  if (mode == 3 || mode == 4)
    PointFromSreenToUser(g_State.MousePos[0], g_State.MousePos[1], &g_State.RubPoint[0],
                         &g_State.RubPoint[1], mode);
  // These modes have moved RubPoint since the first conversion, so its pixel must be worked out
  // again before the cross is drawn there.
  if (mode == 9 || mode == 3 || mode == 4) ToPixel(g_State.RubPoint, g_State.RubPixel);

  if (g_State.RubberShown && flags == 6 && g_State.StartPixel[0] == g_State.RubPixel[0] &&
      g_State.StartPixel[1] == g_State.RubPixel[1])
    return;

  set_draw_maszk(2);
  // The shared cursor records are filled before painting, as PaintCursorCoordinates is passed just
  // the display switches.
  CursorEcho();
  const BaseState& s = State();
  PaintCursorCoordinates(s.OrthoOn, s.PolarDisplay);
  RubberToolClose();
  if (mode == 9) {
    AutoSnapRedraw(flags);
  } else {
    PlainRedraw(flags);
  }
}

TARVO_EXPORT void PointInputMouseMove(int32_t x, int32_t y, int32_t flags) {
  const auto r = WindowRectOf(State());
  // Moves outside the work rectangle are dropped, its edges still count as inside. MousePos
  // therefore keeps the last position within it, and later updates use that one.
  if (x < r[0] || x > r[2] || y < r[1] || y > r[3]) return;
  g_State.MousePos[0] = x;
  g_State.MousePos[1] = y;
  PointRubberUpdate(flags);
}

TARVO_EXPORT void RubberToolClose(void) {
  if (g_State.RubberToolWindow) {
    // The window may already have been destroyed elsewhere, so the handle is checked before use
    // and then forgotten. The timer is stopped even if no window was open.
    if (IsWindow(g_State.RubberToolWindow)) DestroyWindow(g_State.RubberToolWindow);
    g_State.RubberToolWindow = nullptr;
  }
  if (HWND main = Host()->MainWindowHandle) KillTimer(main, drawcmd::kRubberToolTimer);
}

TARVO_EXPORT void PointInputClose(void) {
  BaseState& s = State();
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  // Cleared before the last band update, so that AutoSnapUpdate sees the input as ended.
  drawcmd::SetRunning(0);
  s.PointStatus = static_cast<uint8_t>(g_State.PointResult & 0xFF);
  // While the band is shown this call rewrites RubPoint from the mouse. A point that was snapped,
  // typed or constructed must already be in ComputedPoint to survive it.
  PointRubberUpdate(4);
  RubberToolClose();
  s.PointMod = static_cast<uint8_t>(g_State.SavedPointMod);
  PointInputModEcho(g_State.SavedPointMod);
}

// Returns 0 when a point was found and 1 otherwise, leaving PointResult alone on failure. Kind 2
// is a segment and 3 a circle; other pairings fail. Each pick takes four values of InterGeom.
TARVO_EXPORT int32_t IntersectionPointCalc(void) {
  HourGlassOn();
  const uint8_t k0 = g_State.InterKinds[0], k1 = g_State.InterKinds[1];
  const double* g0 = &g_State.InterGeom[0];
  const double* g1 = &g_State.InterGeom[4];
  bool found = false;
  if (k0 == 2 && k1 == 2) {
    double m1 = 0, k1v = 0, m2 = 0, k2v = 0;
    int32_t v1 = 0, v2 = 0;
    if (!drawgeo::LineFromTwoPoints(&g0[0], &g0[1], &g0[2], &g0[3], &m1, &v1, &k1v) &&
        !drawgeo::LineFromTwoPoints(&g1[0], &g1[1], &g1[2], &g1[3], &m2, &v2, &k2v)) {
      // Here 0 means success. The segments are treated as endless lines, so they need not touch
      // each other.
      found = drawgeo::TwoLineIntersect(&m1, v1, &k1v, &m2, v2, &k2v, &g_State.ComputedPoint[0],
                                        &g_State.ComputedPoint[1]) == 0;
    }
  } else if (k0 == 2 && k1 == 3) {
    found = drawcmd::SegmentCircle(g0, g1);
  } else if (k0 == 3 && k1 == 2) {
    // Same case with the picks in the other order; SegmentCircle wants the segment first.
    found = drawcmd::SegmentCircle(g1, g0);
  } else if (k0 == 3 && k1 == 3) {
    const drawcmd::Circle a = drawcmd::CircleOf(g0), b = drawcmd::CircleOf(g1);
    double p[2], q[2];
    const int32_t n = drawgeo::CircleCircleIntersect(&a.cx, &a.cy, &a.r, &b.cx, &b.cy, &b.r, &p[0],
                                                     &p[1], &q[0], &q[1]);
    // Results other than one or two points count as no intersection.
    if (n == 1 || n == 2) {
      drawcmd::TakeNearer(p, q, n);
      found = true;
    }
  }
  if (found) g_State.PointResult = POINT_RESULT_COMPUTED;
  HourGlassOff();
  return found ? 0 : 1;
}

namespace drawcmd {
namespace {

// Step 3 of the finish: the mode's search or dialog. False keeps the input running.
bool ModeFinish() {
  ApplDllVezMu* host = Host();
  switch (g_State.PointMod) {
    case 2:
    case 5:
    case 6: {
      if (g_State.PointResult == POINT_RESULT_COMPUTED) {
        g_State.RubPoint[0] = g_State.ComputedPoint[0];
        g_State.RubPoint[1] = g_State.ComputedPoint[1];
      }
      if (SnapPointSearch(g_State.PointMod) != 0) return false;
      // The snapped point is copied and marked as computed because PointInputClose recalculates
      // RubPoint from the mouse.
      g_State.ComputedPoint[0] = g_State.RubPoint[0];
      g_State.ComputedPoint[1] = g_State.RubPoint[1];
      g_State.PointResult = POINT_RESULT_COMPUTED;
      return true;
    }
    case 7: {
      // Each click overwrites this, so when two intersections exist, the one nearer to the second
      // click is taken.
      g_State.InterClick[0] = g_State.RubPoint[0];
      g_State.InterClick[1] = g_State.RubPoint[1];
      if (SnapPointSearch(7) != 0) return false;
      // The first element alone gives no point, so the input stays open for the second. If the
      // calculation then fails the count stays 1, and the user repeats just the second pick.
      if (g_State.InterPickCount == 0) {
        g_State.InterPickCount = 1;
        MessageLine(kIntersectionMessage, host->BaseResourceInstance);
        return false;
      }
      if (IntersectionPointCalc() != 0) {
        MessageBeep(MB_ICONEXCLAMATION);
        MessageLine(kIntersectionMessage, host->BaseResourceInstance);
        return false;
      }
      return true;
    }
    case 8:
      return OrtoPointInput();
    case 9: {
      // The click searches the drawing's records from the cursor itself, not from a
      // grid point; only when they give nothing does what the move caught stand.
      SyncCaptureSettings(State());
      double at[2];
      PointFromSreenToUser(g_State.MousePos[0], g_State.MousePos[1], &at[0], &at[1], 0);
      if (!CaptureSnapSearch(at)) return true;
      g_State.RubPoint[0] = g_State.ComputedPoint[0] = at[0];
      g_State.RubPoint[1] = g_State.ComputedPoint[1] = at[1];
      g_State.PointResult = POINT_RESULT_COMPUTED;
      return true;
    }
    case 10: {
      // While this is set PointInputRepaint leaves the band alone. The band is taken off before
      // the dialog opens and put back after it closes.
      g_State.DialogOpen = 1;
      PointRubberUpdate(4);
      const int32_t result = PointInputBoxOpen();
      g_State.DialogOpen = 0;
      PointRubberUpdate(2);
      if (result == 2) return false;
      if (g_State.PointResult == POINT_RESULT_RESTART) {
        // Posted rather than sent, so the main window handles it after this finish has returned.
        PostMessageA(host->MainWindowHandle, kRightButtonMessage, 0, 0);
        return false;
      }
      return true;
    }
    default:
      return true;
  }
}

}  // namespace
}  // namespace drawcmd

TARVO_EXPORT void PointInputFinish(void) {
  using namespace drawcmd;
  HourGlassOn();
  const auto isEnd = [] {
    const int32_t result = g_State.PointResult;
    return result == POINT_RESULT_END || result == POINT_RESULT_CANCEL || result == POINT_RESULT_RIGHT_BUTTON;
  };
  bool end = isEnd();
  bool restoreMode = false;
  if (!end) {
    if (g_State.ComputedPending) {
      g_State.RubPoint[0] = g_State.ComputedPoint[0];
      g_State.RubPoint[1] = g_State.ComputedPoint[1];
      g_State.ComputedSavedMod = g_State.PointMod;
      // Mode 0 makes the closing update a plain conversion, without a snap search or direction
      // constraint. The real mode is put back once the point is stored.
      g_State.PointMod = 0;
      restoreMode = true;
    } else if (!ModeFinish()) {
      // The input goes on, so nothing is closed or stored, but the hourglass must still be
      // switched off.
      HourGlassOff();
      return;
    }
    // The typed-point dialog's Cancel and end buttons end the input.
    end = isEnd();
  }
  PointInputClose();
  if (end) {
    if (BothMouseOptions())
      DrawFloatingDesignationCursor(g_State.MousePos[0], g_State.MousePos[1], 0);
    else
      SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    HourGlassOff();
    CommandProcessing();
    return;
  }
  BaseState& s = State();
  // The history holds four points, newest first: A, B, C, D becomes A, A, B, C, and the new point
  // then replaces the first A. The ranges overlap, which needs memmove.
  std::memmove(&s.PointHistory[2], &s.PointHistory[0], 6 * sizeof(double));
  const bool computed = g_State.PointResult == POINT_RESULT_COMPUTED || g_State.ComputedPending;
  const double* point = computed ? g_State.ComputedPoint : g_State.RubPoint;
  s.PointHistory[0] = point[0];
  s.PointHistory[1] = point[1];
  if (g_State.ComputedPending) {
    g_State.PointResult = POINT_RESULT_POINT;
    g_State.ComputedPending = 0;
  }
  if (restoreMode) g_State.PointMod = static_cast<uint8_t>(g_State.ComputedSavedMod);
  PaintCursorCoordinates(s.OrthoOn, s.PolarDisplay);
  PaintStatusPanel(s.OrthoOn, s.PolarDisplay);
  HourGlassOff();
  // Comes last, because the next step may start another input that reuses this shared state.
  CommandProcessing();
}

TARVO_EXPORT void InvalidateCursorCache(void) {
  // For a picture that was repainted underneath: the next update then draws without first
  // inverting a band that is no longer there.
  g_State.RubberShown = 0;
}

// Returns 1 while an input is running, also when an open dialog keeps the band from being redrawn,
// and 0 otherwise.
TARVO_EXPORT int32_t PointInputRepaint(void) {
  using namespace drawcmd;
  if (!g_State.PointInputFlag) return 0;
  if (g_State.DialogOpen) return 1;
  g_State.StartPixel[0] = g_State.RubPixel[0];
  g_State.StartPixel[1] = g_State.RubPixel[1];
  g_State.RubOldPoint[0] = g_State.RubPoint[0];
  g_State.RubOldPoint[1] = g_State.RubPoint[1];
  POINT p{};
  GetCursorPos(&p);
  ScreenToClient(WorkWindow(), &p);
  if ((GridMode(g_State.PointMod) || BothMouseOptions()) && MainWindowIsWorkArea()) {
    // The program's own cross is part of the picture: start again from the drawing.
    RajzFrissitVirtKeprol();
    // The refreshed picture holds neither band nor cross. With both flags cleared, the move below
    // turns its 6 into 2 and just draws.
    g_State.RubberShown = 0;
    SetCrossShown(0);
  }
  PointInputMouseMove(p.x, p.y, 6);
  return 1;
}

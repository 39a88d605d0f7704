// The selection cursor of idle mode: a cross hair with a small square, or while the
// left button is held a small cross and the window from the anchor, drawn inverting so
// that a second drawing erases it. It also watches for the mouse resting on a grip,
// which then becomes the reference point, and starts the window selection when a
// drag ends.
#include <cmath>

#include "coordinates.h"
#include "designation.h"
#include "output_targets.h"
#include "selection_lists.h"
#include "status_line.h"
#include "../base/context.h"
#include "../render/render_state.h"
#include "command.h"
#include "designation_internal.h"

using drawbase::Host;
using drawbase::State;

namespace drawcmd {
namespace {

// Keeps one cursor on screen and turns mouse positions into selection steps. The methods share the
// FloatingCursor record of what was last drawn, where and in which state, because a shape can only
// be erased by drawing exactly the same one again. A mouse position moves the cursor, a finished
// drag starts the window selection, and a position near a grip starts a timer. When that timer
// fires, the grip becomes the reference and the cursor jumps onto it. Drawing takes place between
// ScreenON and ScreenOFF.
constexpr int32_t kSelectionDisplayOffBit = 0x2;
constexpr int32_t kSizeRateBit = 0x8;
constexpr int32_t kForceIdleBit = 0x200;
constexpr int32_t kNoDragBit = 0x400;
constexpr int32_t kSkipWindowSelectBit = 0x1000;
constexpr double kSameReference = 1.1920928955078125e-7;

// LineTo leaves out its end pixel, so callers pass one past the last pixel they want.
void Segment(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

// Call between ScreenON and ScreenOFF with the old cursor already gone: this draws the new one
// without erasing, and overwrites the recorded position.
void CursorOntoGrip(double gx, double gy) {
  FloatingCursorState& c = FloatingCursor();
  c.UserPos[0] = gx;
  c.UserPos[1] = gy;
  int32_t px = 0, py = 0;
  PointFromUserToSreen(&gx, &gy, &px, &py);
  c.ScreenPos[0] = px;
  c.ScreenPos[1] = py;
  PointInputStateRecord()->MousePos[0] = px;
  PointInputStateRecord()->MousePos[1] = py;
  c.Shown = 1;
  c.LastState = 0;
  DrawScreenCursor(drawrender::g_Out.CurrentDC, px, py, 0);
}

}  // namespace
}  // namespace drawcmd

using namespace drawcmd;

// R2_NOT inverts the pixels, so the same call repeated restores them. The anchor, sizes and view
// scale are read afresh each time, so none of them may change between drawing and erasing.
TARVO_EXPORT void DrawScreenCursor(HDC dc, int32_t x, int32_t y, int32_t state) {
  if (!dc) return;
  const ApplDllVezMu* host = Host();
  const BaseState& s = State();
  const int32_t b = host->CursorTrack;
  HPEN pen = CreatePen(PS_SOLID, 1, s.ColorsInUse[0]);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  const int previousRop = SetROP2(dc, R2_NOT);
  if (state != 0) {
    Segment(dc, x - b, y, x + b + 1, y);
    Segment(dc, x, y - b, x, y + b + 1);
    double ax = s.PointHistory[0], ay = s.PointHistory[1];
    int32_t px = 0, py = 0;
    PointFromUserToSreen(&ax, &ay, &px, &py);
    HPEN dotted = nullptr;
    // The window is dotted while the cursor is left of the anchor and solid otherwise.
    if (px > x) {
      dotted = CreatePen(PS_DOT, 1, s.ColorsInUse[0]);
      SelectObject(dc, dotted);
    }
    MoveToEx(dc, px, py, nullptr);
    LineTo(dc, px, y);
    LineTo(dc, x, y);
    LineTo(dc, x, py);
    LineTo(dc, px, py);
    // A pen must not be deleted while it is selected into the DC, so the solid one goes back
    // first.
    if (dotted) {
      SelectObject(dc, pen);
      DeleteObject(dotted);
    }
  } else {
    int32_t left = 0, right = 0, top = 0, bottom = 0;
    const bool rate = (host->MouseModeBits & kSizeRateBit) != 0;
    if (rate && host->CursorSizeRate == 100) {
      left = s.WindowRect[0];
      right = s.WindowRect[2];
      top = s.WindowRect[1];
      bottom = s.WindowRect[3];
    } else {
      int32_t f = host->CursorSize;
      if (rate) {
        const int32_t width = host->WorkAreaRect.right - host->WorkAreaRect.left;
        // The rate is a percentage of the work area width, and 0.005 halves it into an arm length:
        // width 800 at rate 50 gives 200 pixels to each side.
        f = static_cast<int32_t>(width * host->CursorSizeRate * 0.005);
      }
      left = x - f;
      right = x + f;
      top = y - f;
      bottom = y + f;
    }
    // The arms stop just outside the square so that no pixel is inverted twice. With x = 100 and b
    // = 5 the left arm ends at 94, the square spans 95 to 105 and the right arm starts at 106.
    Segment(dc, left, y, x - b, y);
    Segment(dc, x + b + 1, y, right + 1, y);
    Segment(dc, x, top, x, y - b);
    Segment(dc, x, y + b + 1, x, bottom + 1);
    MoveToEx(dc, x - b, y - b, nullptr);
    LineTo(dc, x + b, y - b);
    LineTo(dc, x + b, y + b);
    LineTo(dc, x - b, y + b);
    LineTo(dc, x - b, y - b);
  }
  SetROP2(dc, previousRop);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

TARVO_EXPORT void DrawFloatingDesignationCursor(int32_t x, int32_t y, int32_t state) {
  ApplDllVezMu* host = Host();
  BaseState& s = State();
  FloatingCursorState& c = FloatingCursor();
  DesignationState& d = Designation();
  if (host->FloatingCursorSuppress) return;
  if (host->MouseModeBits & kSelectionDisplayOffBit) {
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    return;
  }
  PointFromSreenToUser(x, y, &c.UserPos[0], &c.UserPos[1], SelectionSnapMode());
  // Both requests work once and make this call count as a released button, so a drag under way
  // ends here.
  if (d.SelectionChanged || (host->MouseModeBits & kForceIdleBit)) {
    d.SelectionChanged = 0;
    host->MouseModeBits &= ~kForceIdleBit;
    state = 0;
  }
  // Converting back moves x and y to the pixel of the snapped point, which is where the cursor is
  // drawn.
  PointFromUserToSreen(&c.UserPos[0], &c.UserPos[1], &x, &y);
  // An unmoved mouse needs no redraw unless a drag has just ended. A press without movement leaves
  // LastState at 0, so a plain click never reaches the window selection.
  const bool same = c.Shown && c.ScreenPos[0] == x && c.ScreenPos[1] == y && (state != 0 || c.LastState == 0);
  if (!same) {
    ScreenON();
    HDC dc = drawrender::g_Out.CurrentDC;
    if (c.Shown) DrawScreenCursor(dc, c.ScreenPos[0], c.ScreenPos[1], c.LastState);
    int32_t next = 0;
    if (state == 1) {
      next = (host->MouseModeBits & kNoDragBit) ? 0 : 1;
    } else if (state == 0 && c.LastState == 1) {
      // The old cursor is already erased, so the record is cleared before the selection runs;
      // otherwise a deletion during it would draw the cursor back. The DC is fetched again
      // afterwards.
      c.LastState = 0;
      c.Shown = 0;
      ScreenOFF();
      if (!(host->MouseModeBits & kSkipWindowSelectBit)) DesignationWindowSelect(c.UserPos[0], c.UserPos[1]);
      host->MouseModeBits &= ~kSkipWindowSelectBit;
      ScreenON();
      dc = drawrender::g_Out.CurrentDC;
    }
    c.LastState = next;
    double gx = c.UserPos[0], gy = c.UserPos[1];
    int32_t index = -1, address = -1;
    if (IsNearDesignationPoint(&gx, &gy, host->CursorTrack * s.XScale, host->CursorTrack * s.YScale, &index, &address)) {
      double reference[2];
      int32_t referenceIndex = -1;
      const bool hasReference = GetDesignationReference(reference, &referenceIndex) != 0;
      const bool isReference = hasReference && std::fabs(reference[0] - gx) <= kSameReference &&
                               std::fabs(reference[1] - gy) <= kSameReference;
      // Setting the same timer again restarts its countdown, so it fires only once the mouse has
      // rested for TrackTime. Unmoved calls skip this block and let it run.
      if (!isReference) SetTimer(host->MainWindowHandle, kHoverTimer, static_cast<UINT>(host->TrackTime), nullptr);
    } else {
      KillTimer(host->MainWindowHandle, kHoverTimer);
    }
    DrawScreenCursor(dc, x, y, next);
    c.ScreenPos[0] = x;
    c.ScreenPos[1] = y;
    c.Shown = 1;
    ScreenOFF();
  }
  HINSTANCE resources = host->BaseResourceInstance;
  HCURSOR none = resources ? LoadCursorA(resources, "NullCursor") : nullptr;
  if (none) SetCursor(none);
  PaintCursorCoordinates(0, 0);
}

// Also drops a drag under way: with LastState at 0 the next released position starts no window
// selection.
TARVO_EXPORT void DeleteFloatingDesignationCursor(void) {
  FloatingCursorState& c = FloatingCursor();
  if (!c.Shown) return;
  ScreenON();
  DrawScreenCursor(drawrender::g_Out.CurrentDC, c.ScreenPos[0], c.ScreenPos[1], c.LastState);
  ScreenOFF();
  c.Shown = 0;
  c.LastState = 0;
}

TARVO_EXPORT void DesignationHoverTimer(void) {
  ApplDllVezMu* host = Host();
  const BaseState& s = State();
  FloatingCursorState& c = FloatingCursor();
  // A Windows timer repeats until it is killed.
  KillTimer(host->MainWindowHandle, kHoverTimer);
  if (GetDesignationElemNumber() == 0) return;
  double gx = c.UserPos[0], gy = c.UserPos[1];
  int32_t index = -1, address = -1;
  if (!IsNearDesignationPoint(&gx, &gy, host->CursorTrack * s.XScale, host->CursorTrack * s.YScale, &index, &address))
    return;
  double old[2];
  int32_t oldIndex = -1;
  const bool hadReference = GetDesignationReference(old, &oldIndex) != 0;
  SetDesignationReference(gx, gy, index);
  // Without an earlier reference the whole picture is repainted; otherwise only the two grips
  // concerned are redrawn.
  if (oldIndex < 0) {
    RefreshScreenGrafiks();
    DesignationWindowRedraw();
    ScreenON();
    CursorOntoGrip(gx, gy);
  } else {
    ScreenON();
    HDC dc = drawrender::g_Out.CurrentDC;
    // The cursor must be erased before the grips are painted, since inverting afterwards would
    // leave its marks on the new squares.
    if (c.Shown) DrawScreenCursor(dc, c.ScreenPos[0], c.ScreenPos[1], 0);
    if (hadReference) DrawDesignationPoint(old[0], old[1], oldIndex, 0);
    DrawDesignationPoint(gx, gy, index, 2);
    CursorOntoGrip(gx, gy);
  }
  ScreenOFF();
  PaintCursorCoordinates(0, 0);
}

// The window redraw: the drawing window's image painted into the virtual display (or
// straight onto the screen) with its background, grid, axes, the host's redraw hooks,
// the visible layers, the polyline being entered and the paper frame, checking for
// user input between the phases; and the paint messages, which only copy the image.
#include "render_hooks.h"
#include "window_redraw.h"

#include <atomic>
#include <cmath>
#include <cstring>

#include "capture_index.h"
#include "coordinates.h"
#include "line_draw.h"
#include "markers.h"
#include "output_targets.h"
#include "record_render.h"
#include "render.h"
#include "render_internal.h"
#include "render_state.h"
#include "shape_builders.h"
#include "status_line.h"
#include "toolbar_state.h"
#include "view.h"
#include "view_state.h"

namespace drawrender {
namespace {

using drawbase::Host;
using drawbase::State;

constexpr double kDegree = 0.017453291681077746;
constexpr int32_t kMinimumGridPixels = 10;
// CaptureListBits that would feed the capture index from what the hooks and the paper
// frame draw.
constexpr int32_t kHookCaptureBits = 2 | 8 | 16;
constexpr int32_t kNoPaperFrameBit = 2;
constexpr int32_t kFloatingCursorBit = 1;
constexpr int32_t kApplicationPaintedOperation = 101;

// A redraw may run on a job's worker while the window thread handles the main window's
// paint messages. A paint that comes while the image is half drawn only validates the
// window; the paint it stood for is asked for again once the redraw has ended, else the
// end of a worker's redraw never reaches the screen.
std::atomic<int32_t> g_RedrawInProgress{0};
std::atomic<int32_t> g_PaintHeldBack{0};

void PaintHeldBackRepeat() {
  if (!g_PaintHeldBack.exchange(0)) return;
  ApplDllVezMu* host = Host();
  InvalidateRect(host->MainWindowHandle, &host->WorkAreaRect, FALSE);
}

void RedrawEnded() {
  g_RedrawInProgress = 0;
  PaintHeldBackRepeat();
}
bool g_SystemDataReady = false;

// The work-area text and its attribute, put back however the body ends.
class SavedWorkText {
 public:
  SavedWorkText() {
    const BaseState& s = State();
    std::memcpy(text_, s.TextCharacters, MAX_TEXT_CHARS);
    text_[MAX_TEXT_CHARS] = 0;
    attrib_ = s.ElementTextAttrib;
  }
  ~SavedWorkText() {
    BaseState& s = State();
    std::memcpy(s.TextCharacters, text_, MAX_TEXT_CHARS);
    s.CharacterCount = static_cast<int32_t>(std::strlen(text_));
    s.ElementTextAttrib = attrib_;
  }

 private:
  char text_[MAX_TEXT_CHARS + 1];
  TextAttrib attrib_;
};

void WithHookBitsCleared(void (*call)(void*), void* data) {
  ApplDllVezMu* host = Host();
  const int32_t bits = host->CaptureListBits;
  host->CaptureListBits &= ~kHookCaptureBits;
  call(data);
  host->CaptureListBits = bits;
}

void FillBackground() {
  const BaseState& s = State();
  HDC dc = g_Out.CurrentDC;
  if (!dc) return;
  HBRUSH brush = CreateSolidBrush(s.BackgroundColor);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  Rectangle(dc, s.WindowRect[0], s.WindowRect[1], s.WindowRect[2] + 1, s.WindowRect[3] + 1);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(brush);
}

void UserLine(HDC dc, double x1, double y1, double x2, double y2) {
  int32_t px1 = 0, py1 = 0, px2 = 0, py2 = 0;
  PointFromUserToSreen(&x1, &y1, &px1, &py1);
  PointFromUserToSreen(&x2, &y2, &px2, &py2);
  MoveToEx(dc, px1, py1, nullptr);
  LineTo(dc, px2, py2);
}

void UserMarker(HDC dc, double x, double y) {
  int32_t px = 0, py = 0;
  PointFromUserToSreen(&x, &y, &px, &py);
  DrawScreenPointMarker(dc, px, py, 1);
}

// Axes from an origin along x and y of a frame turned counterclockwise by the angle.
void AxesFrom(HDC dc, double ox, double oy, double angle, uint32_t color) {
  const BaseState& s = State();
  const double w = s.DrawingExtent[2] - s.DrawingExtent[0];
  const double h = s.DrawingExtent[3] - s.DrawingExtent[1];
  const double c = std::cos(angle * kDegree), sn = std::sin(angle * kDegree);
  UserMarker(dc, ox, oy);
  HPEN pen = CreatePen(PS_DASHDOT, 1, color);
  HGDIOBJ old = SelectObject(dc, pen);
  UserLine(dc, ox, oy, ox + w * c, oy + w * sn);
  UserLine(dc, ox, oy, ox - h * sn, oy + h * c);
  SelectObject(dc, old);
  DeleteObject(pen);
}

void CopyDisplay(HDC target) {
  const RECT& r = g_Out.DisplayRect;
  if (!target || !g_Out.VirtualDisplay.dc) return;
  BitBlt(target, r.left, r.top, r.right - r.left, r.bottom - r.top, g_Out.VirtualDisplay.dc, r.left, r.top, SRCCOPY);
}

void CopyToScreenFrom(HDC source) {
  if (!source) return;
  const RECT& r = g_Out.DisplayRect;
  ScreenON();
  BitBlt(g_Out.CurrentDC, r.left, r.top, r.right - r.left, r.bottom - r.top, source, r.left, r.top, SRCCOPY);
  ScreenOFF();
}

bool PointInputRunning() { return State().PointInputRunning != 0; }

void CommandRedrawHookCall() {
  ApplDllVezMu* host = Host();
  if (MainWindowActive() && host->CommandRedrawHook) host->CommandRedrawHook(1);
}

}  // namespace

void DrawFloatingCursorAtMouse() {
  POINT p{};
  GetCursorPos(&p);
  ScreenToClient(Host()->MainWindowHandle, &p);
  drawrender::UpperHooks().floatingCursorDraw(p.x, p.y, -1);
}

int32_t RedrawInProgress() { return g_RedrawInProgress; }

void SystemDataReadySet(bool ready) { g_SystemDataReady = ready; }
bool SystemDataReady() { return g_SystemDataReady; }

void GridDraw() {
  const BaseState& s = State();
  if (!s.GridOn) return;
  HDC dc = g_Out.CurrentDC;
  if (!dc) return;
  const double a = s.GridStepX / s.XScale, b = s.GridStepY / s.YScale;
  // Nodes closer than 10 pixels are thinned to every second, else every third; closer
  // still, no grid is drawn. A step that is no number gives no grid either.
  int32_t factor = 1;
  if (!(a > kMinimumGridPixels && b > kMinimumGridPixels)) {
    factor = 2;
    if (!(a * 2 > kMinimumGridPixels && b * 2 > kMinimumGridPixels)) {
      factor = 3;
      if (!(a * 3 > kMinimumGridPixels && b * 3 > kMinimumGridPixels)) return;
    }
  }
  const double stepX = s.GridStepX * factor, stepY = s.GridStepY * factor;
  const bool ortho = s.OrthoOn != 0;
  const double ox = ortho ? s.OrthoOriginX : 0.0, oy = ortho ? s.OrthoOriginY : 0.0;
  const double angle = ortho ? s.OrthoAngle * kDegree : 0.0;
  const double c = std::cos(angle), sn = std::sin(angle);

  const int32_t corners[4][2] = {{s.WindowRect[0], s.WindowRect[1]},
                                 {s.WindowRect[2], s.WindowRect[1]},
                                 {s.WindowRect[0], s.WindowRect[3]},
                                 {s.WindowRect[2], s.WindowRect[3]}};
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (int i = 0; i < 4; ++i) {
    double ux = 0, uy = 0;
    PointFromSreenToUser(corners[i][0], corners[i][1], &ux, &uy, 0);
    const double dx = ux - ox, dy = uy - oy;
    const double fx = dx * c + dy * sn, fy = -dx * sn + dy * c;
    if (i == 0 || fx < minX) minX = fx;
    if (i == 0 || fx > maxX) maxX = fx;
    if (i == 0 || fy < minY) minY = fy;
    if (i == 0 || fy > maxY) maxY = fy;
  }
  const double firstX = std::floor(minX / stepX) - 1, firstY = std::floor(minY / stepY) - 1;
  if (!std::isfinite(firstX) || !std::isfinite(firstY)) return;

  HPEN pen = CreatePen(PS_SOLID, 1, s.ColorsInUse[0]);
  HGDIOBJ old = SelectObject(dc, pen);
  double e[4];  // a copy: the packed state's doubles may be misaligned
  std::memcpy(e, &s.DrawingExtent, sizeof e);
  for (double i = firstX; i * stepX < maxX; i += 1) {
    for (double j = firstY; j * stepY < maxY; j += 1) {
      const double fx = i * stepX, fy = j * stepY;
      double ux = ox + fx * c - fy * sn, uy = oy + fx * sn + fy * c;
      if (!(ux > e[0] && ux < e[2] && uy > e[1] && uy < e[3])) continue;
      int32_t px = 0, py = 0;
      PointFromUserToSreen(&ux, &uy, &px, &py);
      MoveToEx(dc, px, py, nullptr);
      LineTo(dc, px + 1, py);
    }
  }
  SelectObject(dc, old);
  DeleteObject(pen);
}

void AxesDraw() {
  const BaseState& s = State();
  HDC dc = g_Out.CurrentDC;
  if (!dc) return;
  const bool ortho = s.OrthoOn != 0;
  if (s.BaseAxesShown) AxesFrom(dc, 0.0, 0.0, 0.0, s.ColorsInUse[ortho ? 7 : 2]);
  if (s.OrthoAxesShown) AxesFrom(dc, s.OrthoOriginX, s.OrthoOriginY, s.OrthoAngle, s.ColorsInUse[ortho ? 2 : 7]);
}

int32_t WindowRedrawBody() {
  if (!drawrender::SystemDataReady()) return 1;
  ApplDllVezMu* host = Host();
  BaseState& s = State();
  if (!g_Out.NoOutputMode) FillBackground();
  SavedWorkText savedText;
  GridDraw();
  if (Interrupted()) return 0;
  AxesDraw();

  if (g_Layout.laidOut || s.DrawingShown != 0) {
    if (host->PreRedrawHook) {
      WithHookBitsCleared([](void*) { Host()->PreRedrawHook(g_Out.CurrentDC); }, nullptr);
      if (Interrupted()) return 0;
    }
    g_Out.CaptureRecordMode = QueryCaptureRecordMode();
    if (g_Out.CaptureRecordMode == 1) {
      ClearCaptureIndex(1);
      g_GlyphSave.valid = 0;
    }
    g_Out.CaptureRecordModeHeld = 1;
    if (!Interrupted()) aktual_layer_redraw(1);
    g_Out.CaptureRecordMode = 0;
    g_Out.CaptureRecordModeHeld = 0;
    if (host->PostRedrawHook) WithHookBitsCleared([](void*) { Host()->PostRedrawHook(); }, nullptr);
    if (Interrupted()) return 0;
  }

  if (MainWindowActive() && host->CommandRedrawHook && !g_Out.NoOutputMode) {
    host->CommandRedrawHook(1);
    if (Interrupted()) return 0;
  }

  ResetWorkLine();
  LineFromPufferToLine();
  LineDrawScreen();
  if (Interrupted()) return 0;

  if (!(host->SystemOptionBits & kNoPaperFrameBit)) {
    WithHookBitsCleared(
        [](void*) {
          const BaseState& st = State();
          const double e[4] = {st.DrawingExtent[0], st.DrawingExtent[1], st.DrawingExtent[2], st.DrawingExtent[3]};
          RectangleLineWithAttrib(&e[0], &e[1], &e[2], &e[3], 1, 7, 0);
          LineDrawScreen();
        },
        nullptr);
    ResetWorkLine();
  }
  return 1;
}

void SizePaint() {
  if (!drawrender::SystemDataReady()) return;
  HWND main = Host()->MainWindowHandle;
  PAINTSTRUCT ps{};
  BeginPaint(main, &ps);
  EndPaint(main, &ps);
  ViewSet();
  SetSrollButtom();
  WindowRedraw();
  drawrender::UpperHooks().cursorCacheInvalidate();
}

void WindowPaint(HWND window) {
  ApplDllVezMu* host = Host();
  PAINTSTRUCT ps{};
  if (g_RedrawInProgress) {
    BeginPaint(window, &ps);
    EndPaint(window, &ps);
    g_PaintHeldBack = 1;
    // The redraw may have ended meanwhile without seeing the paint held back.
    if (!g_RedrawInProgress) PaintHeldBackRepeat();
    return;
  }
  const bool mainActive = MainWindowActive();
  if (mainActive) {
    BeginPaint(window, &ps);
    EndPaint(window, &ps);
    CopyToScreenFrom(g_Out.VirtualDisplay.dc);
  } else {
    HDC dc = BeginPaint(window, &ps);
    CopyDisplay(dc);
    EndPaint(window, &ps);
  }
  g_CursorCrossShown = 0;
  drawrender::UpperHooks().floatingCursorPaintedOver();
  PaintMessageArea();

  if (PointInputRunning()) {
    if (mainActive) {
      drawrender::UpperHooks().cursorCacheInvalidate();
      if (g_RedrawInProgress) return;
    } else {
      drawrender::UpperHooks().interruptibleRedraw(0, 0);
    }
    g_GlyphSave.valid = 0;
    CommandRedrawHookCall();
    drawrender::UpperHooks().pointInputRepaint();
    drawrender::UpperHooks().designationRedraw();
    return;
  }
  if (!mainActive) {
    ScreenON();
    WindowRedrawBody();
    ScreenOFF();
  }
  CommandRedrawHookCall();
  drawrender::UpperHooks().designationRedraw();
  if (WheelMode() && (host->MouseModeBits & kFloatingCursorBit)) {
    DrawFloatingCursorAtMouse();
    CallApplicationHook(kApplicationPaintedOperation, 0, 0, 0);
  }
}

}  // namespace drawrender

using namespace drawrender;

TARVO_EXPORT void WindowRedraw(void) {
  if (!drawrender::SystemDataReady()) return;
  ApplDllVezMu* host = Host();
  g_RedrawInProgress = 1;
  HourGlassOn();
  set_draw_maszk(1);
  VirtON();
  WindowRedrawBody();
  if (!g_Out.NoOutputMode) {
    InvalidateRect(host->MainWindowHandle, &host->WorkAreaRect, FALSE);
    CopyDisplay(g_Out.VirtualDisplayCopy.dc);
  }
  drawrender::UpperHooks().designationRedraw();
  HourGlassOff();
  RedrawEnded();
}

TARVO_EXPORT void FastWindowRedraw(void) {
  g_RedrawInProgress = 1;
  HourGlassOn();
  set_draw_maszk(1);
  VirtON();
  WindowRedrawBody();
  CopyDisplay(g_Out.VirtualDisplayCopy.dc);
  CopyToScreenFrom(g_Out.VirtualDisplay.dc);
  drawrender::UpperHooks().designationRedraw();
  HourGlassOff();
  drawrender::UpperHooks().cursorCacheInvalidate();
  g_CursorCrossShown = 0;
  drawrender::UpperHooks().floatingCursorPaintedOver();
  RedrawEnded();
}

TARVO_EXPORT void WindowRedrawExt(void) {
  if (!drawrender::SystemDataReady()) return;
  ApplDllVezMu* host = Host();
  g_RedrawInProgress = 0;
  HourGlassOn();
  set_draw_maszk(1);
  ScreenON();
  WindowRedrawBody();
  ScreenOFF();
  drawrender::UpperHooks().designationRedraw();
  drawrender::UpperHooks().cursorCacheInvalidate();
  HourGlassOff();
  if (PointInputRunning()) {
    drawrender::UpperHooks().pointInputRepaint();
  } else if (WheelMode() && (host->MouseModeBits & kFloatingCursorBit)) {
    g_CursorCrossShown = 0;
    drawrender::UpperHooks().floatingCursorPaintedOver();
    DrawFloatingCursorAtMouse();
  }
}

TARVO_EXPORT void PtEkpWindowRedraw(void) {
  if (State().PointMod != 9 || !IsCaptureWindow()) return;
  const int32_t saved = g_Out.NoOutputMode;
  g_Out.NoOutputMode = 1;
  WindowRedraw();
  g_Out.NoOutputMode = saved;
}

TARVO_EXPORT int32_t PtEkpWindowAllowed(void) { return IsCaptureWindow(); }

TARVO_EXPORT HWND SetPtEkpInWindow(HWND window) {
  g_Out.PointInputWindow = window;
  return window;
}

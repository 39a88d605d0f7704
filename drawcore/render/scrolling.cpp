// The scroll bars of the drawing window driven by the view and the drawing extent, and
// the view moved by the scroll bars and the mouse wheel: steps, pages, thumb position,
// smooth scrolling and thumb dragging that shift the existing image and redraw only the
// uncovered strips.
#include <cstring>
#include <cmath>

#include "render_hooks.h"
#include "drawing_size.h"
#include "output_targets.h"
#include "toolbar_state.h"
#include "user_transform.h"
#include "view.h"
#include "view_state.h"
#include "../base/base.h"
#include "render.h"

namespace drawrender {
namespace {

using drawbase::Host;
using drawbase::Settings;
using drawbase::State;

constexpr double kSame = 1.1920928955078125e-07;

bool Turned() {
  const OrthoFrame o = OrthoOf(State());
  return o.on && o.viewTurned;
}

// The paper in user units: origin, right edge and top.
struct Paper {
  double left, bottom, right, top;
};
Paper PaperArea() {
  const DrawingSettings& d = Settings();
  const double scale = PositiveOrOne(d.DrawingScale);
  return Paper{d.OriginX, d.OriginY, d.OriginX + d.PaperWidth / scale, d.OriginY + d.PaperHeight / scale};
}

bool Inside(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

HWND Bar(int id) { return GetDlgItem(Host()->MainWindowHandle, id); }

// A thumb of the view's share of the extent, centred on the view's centre.
void SetBar(int id, double centre, double viewSize, double extentSize) {
  double page = extentSize > 0.0 ? std::floor(viewSize / extentSize * kScrollRange) : kScrollRange;
  if (!(page >= 0.0)) page = 0.0;
  if (page > kScrollRange) page = kScrollRange;
  const int32_t pageSize = static_cast<int32_t>(page);
  int32_t position = static_cast<int32_t>(centre) - pageSize / 2;
  if (position > kScrollRange - pageSize) position = kScrollRange - pageSize;
  if (position < 0) position = 0;
  HWND bar = Bar(id);
  if (!bar) return;
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  info.nMin = 0;
  info.nMax = kScrollRange;
  info.nPage = static_cast<UINT>(pageSize);
  info.nPos = position;
  SetScrollInfo(bar, SB_CTL, &info, TRUE);
}

// The centre of the view on the 0..32000 scale of a bar; outside the extent it sits at
// the end it passed.
double CentreOnBar(double centre, double low, double high, bool upwards) {
  if (centre < low) return upwards ? kScrollRange : 0;
  if (centre > high) return upwards ? 0 : kScrollRange;
  if (!(high > low)) return 0;
  const double share = (centre - low) / (high - low);
  return (upwards ? 1.0 - share : share) * kScrollRange;
}

void MoveView(double dx, double dy) {
  BaseState& s = State();
  s.ViewRect[0] += dx;
  s.ViewRect[2] += dx;
  s.ViewRect[1] += dy;
  s.ViewRect[3] += dy;
}

void Refresh() {
  ClampViewToDrawing();
  ViewSet();
  SetSrollButtom();
  g_Deferred.counter = 1;
  WindowRedraw();
  PostDeferredMessage();
}

// Paints the window from the copy of the virtual display moved by (dx, dy) pixels,
// fills what the move uncovered with the background colour and hands those strips to
// the interruptible redraw.
void PaintShifted(int32_t dx, int32_t dy, int32_t redrawMode) {
  const BaseState& s = State();
  const int32_t left = s.WindowRect[0], top = s.WindowRect[1];
  const int32_t right = s.WindowRect[2] + 1, bottom = s.WindowRect[3] + 1;
  const int32_t width = right - left, height = bottom - top;
  if (dx > width) dx = width;
  if (dx < -width) dx = -width;
  if (dy > height) dy = height;
  if (dy < -height) dy = -height;
  RECT strips[2] = {};
  if (dx > 0) strips[0] = RECT{right - dx, top, right, bottom};
  if (dx < 0) strips[0] = RECT{left, top, left - dx, bottom};
  if (dy > 0) strips[1] = RECT{left, bottom - dy, right, bottom};
  if (dy < 0) strips[1] = RECT{left, top, right, top - dy};
  ScreenON();
  HDC dc = g_Out.CurrentDC;
  if (g_Out.VirtualDisplayCopy.dc)
    BitBlt(dc, -dx, -dy, g_Out.DisplayRect.right + 1, g_Out.DisplayRect.bottom + 1,
           g_Out.VirtualDisplayCopy.dc, 0, 0, SRCCOPY);
  HBRUSH background = CreateSolidBrush(s.BackgroundColor);
  for (const RECT& strip : strips)
    if (strip.right > strip.left && strip.bottom > strip.top) FillRect(dc, &strip, background);
  DeleteObject(background);
  ScreenOFF();
  g_Layout.scrollStrips[0] = strips[0];
  g_Layout.scrollStrips[1] = strips[1];
  g_Deferred = DeferredMessage{};
  g_Deferred.counter = 1;
  drawrender::UpperHooks().interruptibleRedraw(1, redrawMode);
}

// The message that broke off the last redraw, when it is one the loop goes on with.
bool DeferredIs(UINT message, int32_t* code) {
  if (g_Deferred.counter <= 1 || g_Deferred.message != message) return false;
  *code = LOWORD(g_Deferred.wParam);
  return true;
}

void EndLoop() {
  PostDeferredMessage();
  g_Layout.scrollStrips[0] = RECT{};
  g_Layout.scrollStrips[1] = RECT{};
}

}  // namespace

int32_t ThumbToViewX(int32_t position) {
  BaseState& s = State();
  double e[4];  // the extent sits unaligned in the packed state: copied out bytewise
  std::memcpy(e, &s.DrawingExtent, sizeof e);
  const double x = e[0] + (e[2] - e[0]) * position / kScrollRange;
  if (std::fabs(x - s.ViewRect[0]) <= kSame) return 1;
  const double width = s.ViewRect[2] - s.ViewRect[0];
  s.ViewRect[0] = x;
  s.ViewRect[2] = x + width;
  return 0;
}

int32_t ThumbToViewY(int32_t position) {
  BaseState& s = State();
  double e[4];  // the extent sits unaligned in the packed state: copied out bytewise
  std::memcpy(e, &s.DrawingExtent, sizeof e);
  const double y = e[1] + (e[3] - e[1]) * (kScrollRange - position) / kScrollRange;
  if (std::fabs(y - s.ViewRect[3]) <= kSame) return 1;
  const double height = s.ViewRect[3] - s.ViewRect[1];
  s.ViewRect[3] = y;
  s.ViewRect[1] = y - height;
  return 0;
}

void ClampViewToDrawing() {
  if (Turned()) return;
  const BaseState& s = State();
  const Paper p = PaperArea();
  if (s.ViewRect[1] < p.bottom) MoveView(0, p.bottom - s.ViewRect[1]);
  else if (s.ViewRect[3] >= p.top) MoveView(0, p.top - s.ViewRect[3]);
  if (s.ViewRect[0] < p.left) MoveView(p.left - s.ViewRect[0], 0);
  else if (s.ViewRect[2] >= p.right) MoveView(p.right - s.ViewRect[2], 0);
}

void HorizontalScrollCommand(int32_t command) {
  const BaseState& s = State();
  const int32_t code = LOWORD(command);
  const int32_t position = HIWORD(command);
  const double step = (s.ViewRect[2] - s.ViewRect[0]) / 8.0;
  const Paper p = PaperArea();
  const bool canLeft = Turned() || s.ViewRect[0] > p.left;
  const bool canRight = Turned() || s.ViewRect[2] < p.right;
  switch (code) {
    case SB_LINELEFT:
      if (!canLeft) break;
      if (WheelMode()) {
        SmoothScroll(WM_HSCROLL, 0);
        break;
      }
      MoveView(-step, 0);
      Refresh();
      break;
    case SB_LINERIGHT:
      if (!canRight) break;
      if (WheelMode()) {
        SmoothScroll(WM_HSCROLL, 1);
        break;
      }
      MoveView(step, 0);
      Refresh();
      break;
    case SB_PAGELEFT:
      if (!canLeft) break;
      MoveView(-7 * step, 0);
      Refresh();
      break;
    case SB_PAGERIGHT:
      if (!canRight) break;
      MoveView(7 * step, 0);
      Refresh();
      break;
    case SB_THUMBPOSITION:
      if (!WheelMode() && ThumbToViewX(position) == 0) Refresh();
      break;
    case SB_THUMBTRACK:
      if (WheelMode()) DragScroll(WM_HSCROLL, position);
      break;
    default:
      break;
  }
}

void VerticalScrollCommand(int32_t command) {
  int32_t code = LOWORD(command);
  const int32_t position = HIWORD(command);
  if (WheelMode() && (code == SB_LINEUP || code == SB_LINEDOWN)) {
    POINT cursor{};
    GetCursorPos(&cursor);
    RECT bar{};
    HWND horizontal = Bar(kHorizontalBarId);
    if (horizontal && GetWindowRect(horizontal, &bar) && Inside(bar, cursor)) {
      HorizontalScrollCommand(command);
      return;
    }
    HWND vertical = Bar(kVerticalBarId);
    const bool overVertical = vertical && GetWindowRect(vertical, &bar) && Inside(bar, cursor);
    POINT inClient = cursor;
    ScreenToClient(Host()->MainWindowHandle, &inClient);
    const RECT area = Host()->WorkAreaRect;
    if (!overVertical && Inside(area, inClient)) {
      MSG queued{};
      while (PeekMessageA(&queued, Host()->MainWindowHandle, WM_VSCROLL, WM_VSCROLL, PM_REMOVE)) {
      }
      for (;;) {
        const int32_t wheel[3] = {code == SB_LINEDOWN ? -120 : 120, inClient.x, inClient.y};
        g_Deferred = DeferredMessage{};
        g_Deferred.counter = 1;
        drawrender::UpperHooks().wheelZoomStep(wheel, 1);
        if (!DeferredIs(WM_VSCROLL, &code) || (code != SB_LINEUP && code != SB_LINEDOWN)) break;
      }
      g_Deferred = DeferredMessage{};
      return;
    }
  }
  const BaseState& s = State();
  const double step = (s.ViewRect[3] - s.ViewRect[1]) / 8.0;
  const Paper p = PaperArea();
  const bool canUp = Turned() || s.ViewRect[3] < p.top;
  const bool canDown = Turned() || s.ViewRect[1] > p.bottom;
  switch (code) {
    case SB_LINEUP:
      if (!canUp) break;
      if (WheelMode()) {
        SmoothScroll(WM_VSCROLL, 0);
        break;
      }
      MoveView(0, step);
      Refresh();
      break;
    case SB_LINEDOWN:
      if (!canDown) break;
      if (WheelMode()) {
        SmoothScroll(WM_VSCROLL, 1);
        break;
      }
      MoveView(0, -step);
      Refresh();
      break;
    case SB_PAGEUP:
      if (!canUp) break;
      MoveView(0, 7 * step);
      Refresh();
      break;
    case SB_PAGEDOWN:
      if (!canDown) break;
      MoveView(0, -7 * step);
      Refresh();
      break;
    case SB_THUMBPOSITION:
      if (!WheelMode() && ThumbToViewY(position) == 0) Refresh();
      break;
    case SB_THUMBTRACK:
      if (WheelMode()) DragScroll(WM_VSCROLL, position);
      break;
    default:
      break;
  }
}

void PostDeferredMessage() {
  if (g_Deferred.counter > 1) {
    const ApplDllVezMu* host = Host();
    HWND target = host->ActiveWindowRef ? *host->ActiveWindowRef : host->MainWindowHandle;
    PostMessageA(target, g_Deferred.message, g_Deferred.wParam, g_Deferred.lParam);
  }
  g_Deferred.counter = 0;
}

void SmoothScroll(UINT message, int32_t direction) {
  if (!MainWindowActive()) return;
  HourGlassOn();
  BaseState& s = State();
  const bool horizontal = message == WM_HSCROLL;
  const int32_t pixelStep = horizontal ? (s.WindowRect[2] - s.WindowRect[0]) / 8
                                       : (s.WindowRect[3] - s.WindowRect[1]) / 8;
  const double userStep = horizontal ? (s.ViewRect[2] - s.ViewRect[0]) / 8.0
                                     : -(s.ViewRect[3] - s.ViewRect[1]) / 8.0;
  double start[4];
  for (int i = 0; i < 4; ++i) start[i] = s.ViewRect[i];
  int32_t k = 0;
  int32_t code = direction;
  for (;;) {
    k += code == 1 ? 1 : -1;
    for (int i = 0; i < 4; ++i) s.ViewRect[i] = start[i];
    if (horizontal) MoveView(k * userStep, 0);
    else MoveView(0, k * userStep);
    const int32_t shift = k * pixelStep;
    PaintShifted(horizontal ? shift : 0, horizontal ? 0 : shift, 1);
    if (!DeferredIs(WM_VSCROLL, &code) || (code != 0 && code != 1)) break;
    g_Deferred = DeferredMessage{};
  }
  EndLoop();
  HourGlassOff();
}

void DragScroll(UINT message, int32_t position) {
  (void)position;
  if (!MainWindowActive()) return;
  const bool horizontal = message == WM_HSCROLL;
  HWND bar = Bar(horizontal ? kHorizontalBarId : kVerticalBarId);
  if (!bar) return;
  SCROLLBARINFO info{};
  info.cbSize = sizeof info;
  if (!GetScrollBarInfo(bar, OBJID_CLIENT, &info)) return;
  HCURSOR previous = SetCursor(Host()->DragCursor ? Host()->DragCursor : LoadCursorA(nullptr, IDC_SIZEALL));
  BaseState& s = State();
  const int32_t thumb = info.xyThumbBottom - info.xyThumbTop > 0 ? info.xyThumbBottom - info.xyThumbTop : 1;
  const int32_t low = (horizontal ? info.rcScrollBar.left : info.rcScrollBar.top) + info.dxyLineButton;
  const int32_t high = (horizontal ? info.rcScrollBar.right : info.rcScrollBar.bottom) - info.dxyLineButton;
  const int32_t windowSize = horizontal ? s.WindowRect[2] - s.WindowRect[0] : s.WindowRect[3] - s.WindowRect[1];
  POINT cursor{};
  GetCursorPos(&cursor);
  const int32_t grip = horizontal ? cursor.x : cursor.y;
  double start[4];
  for (int i = 0; i < 4; ++i) start[i] = s.ViewRect[i];
  const double scale = horizontal ? s.XScale : -s.YScale;
  int32_t code = SB_THUMBTRACK;
  do {
    g_Deferred = DeferredMessage{};
    GetCursorPos(&cursor);
    int32_t at = horizontal ? cursor.x : cursor.y;
    if (!Turned()) at = at < low ? low : (at > high ? high : at);
    // The image moves as many window sizes as the thumb moves thumb lengths.
    const int32_t offset = static_cast<int32_t>(static_cast<int64_t>(at - grip) * windowSize / thumb);
    for (int i = 0; i < 4; ++i) s.ViewRect[i] = start[i];
    if (horizontal) MoveView(offset * scale, 0);
    else MoveView(0, offset * scale);
    PaintShifted(horizontal ? offset : 0, horizontal ? 0 : offset, horizontal ? 2 : 3);
  } while (DeferredIs(message, &code) && code == SB_THUMBTRACK);
  EndLoop();
  SetCursor(previous);
}

}  // namespace drawrender

using namespace drawrender;

TARVO_EXPORT void SetSrollButtom(void) {
  if (!MainWindowActive()) return;
  const BaseState& s = drawbase::State();
  double x0 = s.ViewRect[0], y0 = s.ViewRect[1], x1 = s.ViewRect[2], y1 = s.ViewRect[3];
  const OrthoFrame o = OrthoOf(s);
  if (o.on && o.viewTurned) {
    const double zero = 0.0, back = -o.angle;
    UserPointTransz(&x0, &y0, &zero, &zero, &back);
    UserPointTransz(&x1, &y1, &zero, &zero, &back);
  }
  double e[4];  // the extent sits unaligned in the packed state: copied out bytewise
  std::memcpy(e, &s.DrawingExtent, sizeof e);
  const double cx = CentreOnBar((x0 + x1) / 2.0, e[0], e[2], false);
  const double cy = CentreOnBar((y0 + y1) / 2.0, e[1], e[3], true);
  SetBar(kVerticalBarId, cy, y1 - y0, e[3] - e[1]);
  SetBar(kHorizontalBarId, cx, x1 - x0, e[2] - e[0]);
}

TARVO_EXPORT void ScrollStep(UINT message, int32_t direction) {
  const BaseState& s = State();
  const int32_t sign = direction == 0 ? -1 : 1;
  if (message == WM_HSCROLL) MoveView(sign * (s.ViewRect[2] - s.ViewRect[0]) / 8.0, 0);
  else MoveView(0, -sign * (s.ViewRect[3] - s.ViewRect[1]) / 8.0);
  Refresh();
}

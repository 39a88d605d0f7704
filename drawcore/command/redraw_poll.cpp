// The probe that long drawing loops ask whether the user made the running redraw
// useless (a click, a drag step, a wheel turn), keeping the message that did it for
// replay; and the mouse move of the work area outside point input that pans and
// zooms by dragging, each step shifting the old picture at once and starting an
// interruptible redraw that the next move may break off.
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

PollState g_Poll;

constexpr uint32_t kFirstMouseMessage = 0x1FF;
constexpr int32_t kPageToolMouseMove = 4;
constexpr int32_t kApplicationMouseMove = 101;

HCURSOR WaitCursor() { return LoadCursorA(nullptr, IDC_WAIT); }
HCURSOR ArrowCursor() { return LoadCursorA(nullptr, IDC_ARROW); }

void KeepMessage(MSG* slot, int32_t* flag, const MSG& message) {
  *slot = message;
  *flag = 1;
}

POINT ClientOf(const MSG& message) {
  POINT p{static_cast<int16_t>(LOWORD(message.lParam)), static_cast<int16_t>(HIWORD(message.lParam))};
  return p;
}

// A mouse move seen during a redraw; the drag buttons are left and right for the
// classic mouse, right and middle with the wheel option.
int32_t ProbeMouseMove(const MSG& message, WPARAM dragButtons) {
  ApplDllVezMu* host = Host();
  host->PointMouseState = 0;
  PageToolHookCall(kPageToolMouseMove, nullptr);
  const POINT p = ClientOf(message);
  PointInputShared& pi = PointInput();
  pi.MouseInWork = InWorkRect(p.x, p.y);
  if (!(message.wParam & dragButtons)) {
    g_Poll.DragActive = 0;
    SetCursor(WaitCursor());
  }
  if (!pi.MouseInWork) {
    SetCursor(g_Poll.DragActive ? ArrowCursor() : WaitCursor());
    return 0;
  }
  const ViewToolState& vt = ViewTools();
  if (!g_Poll.DragActive) SetCursor(WaitCursor());
  else if (vt.ViewToolMode && vt.WorkCursor == host->WindowCursor) SetCursor(host->PointRubberCursor);
  else SetCursor(vt.WorkCursor);
  KeepMessage(&g_Poll.SavedMoveMsg, &g_Poll.MoveSaved, message);
  const bool movedY = p.y != g_Poll.DragLastPos[1];
  const bool movedX = p.x != g_Poll.DragLastPos[0] && vt.WorkCursor == host->DragCursor;
  if (g_Poll.DragActive && (movedY || movedX)) {
    g_Poll.PollInterrupted = 1;
    return 1;
  }
  return 0;
}

int32_t Interrupt(MSG* slot, int32_t* flag, const MSG& message) {
  KeepMessage(slot, flag, message);
  g_Poll.PollInterrupted = 1;
  g_Poll.PollReplay = 1;
  return 1;
}

int32_t ClassicProbe(HWND work) {
  MSG m{};
  if (!PeekMessageA(&m, work, 0, 0, PM_REMOVE)) return 0;
  switch (m.message) {
    case WM_MOUSEMOVE:
      return ProbeMouseMove(m, MK_LBUTTON | MK_RBUTTON);
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      if (!PointInput().MouseInWork) return 0;
      return Interrupt(&g_Poll.SavedButtonMsg, &g_Poll.ButtonSaved, m);
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      g_Poll.DragActive = 0;
      SetCursor(WaitCursor());
      return 0;
    default:
      return 0;
  }
}

// A thumb drag of a scroll bar goes on while the left button moves the mouse along
// the bar's axis; the move becomes the next thumb position of the scroll loop.
int32_t ThumbDragProbe(HWND work) {
  MSG m{};
  if (!PeekMessageA(&m, work, kFirstMouseMessage, WM_MOUSEWHEEL, PM_NOREMOVE)) return 0;
  if (m.message != WM_MOUSEMOVE || !(m.wParam & MK_LBUTTON)) return 0;
  const POINT p = ClientOf(m);
  const bool horizontal = g_Poll.PollDragAxis == 2;
  const bool moved = horizontal ? p.x != g_Poll.DragLastPos[0] : p.y != g_Poll.DragLastPos[1];
  if (!moved) return 0;
  g_Poll.DragLastPos[0] = p.x;
  g_Poll.DragLastPos[1] = p.y;
  drawrender::g_Deferred.message = horizontal ? WM_HSCROLL : WM_VSCROLL;
  drawrender::g_Deferred.wParam = SB_THUMBTRACK;
  drawrender::g_Deferred.lParam = m.lParam;
  drawrender::g_Deferred.counter += 1;
  g_Poll.PollInterrupted = 1;
  g_Poll.PollReplay = 1;
  return 1;
}

int32_t WheelProbe(HWND work) {
  MSG m{};
  if (g_Poll.PollDragAxis == 1) {
    if (!PeekMessageA(&m, work, WM_HSCROLL, WM_MOUSEWHEEL, PM_REMOVE)) return 0;
  } else if (!PeekMessageA(&m, work, kFirstMouseMessage, WM_MOUSEWHEEL, PM_REMOVE)) {
    return 0;
  }
  const bool inWork = PointInput().MouseInWork;
  switch (m.message) {
    case WM_HSCROLL:
      return 1;
    case WM_VSCROLL:
      if (ScrollCount() == 0) {
        drawrender::g_Deferred.message = m.message;
        drawrender::g_Deferred.wParam = m.wParam;
        drawrender::g_Deferred.lParam = m.lParam;
        g_Poll.PollInterrupted = 1;
        g_Poll.PollReplay = 1;
      }
      return 1;
    case WM_MOUSEMOVE:
      if (g_Poll.PollZoomRedraw) return 0;
      return ProbeMouseMove(m, MK_RBUTTON | MK_MBUTTON);
    case WM_MBUTTONDOWN:
      if (g_Poll.PollZoomRedraw || !inWork) return 0;
      return Interrupt(&g_Poll.SavedButtonMsg, &g_Poll.ButtonSaved, m);
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      if (g_Poll.PollZoomRedraw) return 0;
      g_Poll.DragActive = 0;
      SetCursor(WaitCursor());
      return 0;
    case WM_MOUSEWHEEL:
      if (!g_Poll.PollZoomRedraw || !inWork) return 0;
      return Interrupt(&g_Poll.SavedButtonMsg, &g_Poll.ButtonSaved, m);
    default:
      return 0;
  }
}

bool IsCountedScrollCode(int32_t code) {
  return code == SB_LINEUP || code == SB_LINEDOWN || code == SB_PAGEUP || code == SB_PAGEDOWN ||
         code == SB_THUMBPOSITION;
}

// While the scroll code runs its own loop, further scroll messages only tell it to go
// on: the last one is kept for it and counted.
void CountScrollMessage(HWND work) {
  MSG m{};
  if (!PeekMessageA(&m, work, WM_HSCROLL, WM_VSCROLL, PM_REMOVE)) return;
  if (!IsCountedScrollCode(LOWORD(m.wParam))) return;
  drawrender::g_Deferred.message = m.message;
  drawrender::g_Deferred.wParam = m.wParam;
  drawrender::g_Deferred.lParam = m.lParam;
  ScrollCount() += 1;
}

// The two bands a pan of (dx, dy) uncovers in the redraw rectangle.
void SetDragStrips(int32_t dx, int32_t dy) {
  const BaseState& s = State();
  const int32_t left = s.WindowRect[0], top = s.WindowRect[1];
  const int32_t width = s.WindowRect[2] - left + 1, height = s.WindowRect[3] - top + 1;
  int32_t(&x)[6] = g_Poll.DragStrips[0];
  int32_t(&y)[6] = g_Poll.DragStrips[1];
  for (int i = 0; i < 6; ++i) x[i] = y[i] = 0;
  const int32_t ax = std::abs(dx) > width ? width : std::abs(dx);
  const int32_t ay = std::abs(dy) > height ? height : std::abs(dy);
  if (dx != 0) {
    const int32_t bandLeft = dx > 0 ? left + width - ax : left;
    x[0] = bandLeft, x[1] = top, x[2] = ax, x[3] = height, x[4] = bandLeft, x[5] = top;
  }
  if (dy != 0) {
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
  DeleteObject(clip);
  const int32_t dx = -g_Poll.DragTotal[0], dy = -g_Poll.DragTotal[1];
  const RECT& r = drawrender::g_Out.DisplayRect;
  if (drawrender::g_Out.VirtualDisplayCopy.dc)
    BitBlt(dc, r.left + dx, r.top + dy, r.right - r.left, r.bottom - r.top,
           drawrender::g_Out.VirtualDisplayCopy.dc, r.left, r.top, SRCCOPY);
  HBRUSH background = CreateSolidBrush(s.BackgroundColor);
  const int32_t left = s.WindowRect[0], top = s.WindowRect[1];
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
  const double dy = y - g_Poll.DragLastPos[1];
  if (h <= 0) return;
  const double factor = dy > 0 ? (h + dy) / h : h / (h - dy);
  const double* c = ViewTools().ZoomDragCentre;
  double v[4];
  v[0] = c[0] + (s.ViewRect[0] - c[0]) * factor;
  v[1] = c[1] + (s.ViewRect[1] - c[1]) * factor;
  v[2] = c[0] + (s.ViewRect[2] - c[0]) * factor;
  v[3] = c[1] + (s.ViewRect[3] - c[1]) * factor;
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
  const double dx = (x - g_Poll.DragLastPos[0]) / pw * (s.ViewRect[2] - s.ViewRect[0]);
  const double dy = (g_Poll.DragLastPos[1] - y) / ph * (s.ViewRect[3] - s.ViewRect[1]);
  s.ViewRect[0] -= dx;
  s.ViewRect[2] -= dx;
  s.ViewRect[1] -= dy;
  s.ViewRect[3] -= dy;
  if (WorkAreaIsMain()) {
    g_Poll.DragTotal[0] += g_Poll.DragLastPos[0] - x;
    g_Poll.DragTotal[1] += g_Poll.DragLastPos[1] - y;
    ShowShiftedPicture();
  }
}

}  // namespace

PollState& Poll() { return g_Poll; }
int32_t& ScrollCount() { return drawrender::g_Deferred.counter; }

}  // namespace drawcmd

using namespace drawcmd;

TARVO_EXPORT int32_t CheckMouseState(void) {
  HWND work = WorkAreaWindow();
  if (g_Poll.PollEnabled && !g_Poll.PollBlocked && g_Poll.PollDragAxis >= 2 && WheelOption()) {
    if (g_Poll.PollInterrupted) return 1;
    return ThumbDragProbe(work);
  }
  if (ScrollCount() != 0) {
    CountScrollMessage(work);
    return 0;
  }
  if (!g_Poll.PollEnabled || g_Poll.PollBlocked) return 0;
  const int32_t mode = WheelOption() ? 1 : 0;
  const int32_t previous = g_Poll.CallCounters[mode]++;
  if (previous < Host()->MouseStateOption) return 0;
  g_Poll.CallCounters[mode] = 0;
  VirtualDisplayRefresh();
  if (g_Poll.PollInterrupted) return 1;
  return mode ? WheelProbe(work) : ClassicProbe(work);
}

void DragStripsShow(HDC dc) {
  HDC source = drawrender::g_Out.VirtualDisplay.dc;
  if (!dc || !source) return;
  for (const auto& s : g_Poll.DragStrips) {
    if (s[2] == 0 || s[3] == 0) continue;
    BitBlt(dc, s[0], s[1], s[2], s[3], source, s[4], s[5], SRCCOPY);
  }
}

void WorkAreaDragMove(int32_t x, int32_t y, WPARAM keys) {
  ApplDllVezMu* host = Host();
  ViewToolState& vt = ViewTools();
  PointInputShared& pi = PointInput();
  const bool moved = x != g_Poll.DragLastPos[0] || y != g_Poll.DragLastPos[1];
  if (moved) RubberToolClose();
  const bool stretch = vt.WorkCursor == host->StrechCursor;
  const bool changed = stretch ? y != g_Poll.DragLastPos[1] : moved;
  if (!changed && !g_Poll.PollReplay) return;
  const bool dragCursor = vt.WorkCursor == host->DragCursor;
  if (!InWorkRect(x, y)) {
    pi.MouseInWork = 0;
    if ((stretch || dragCursor) && !g_Poll.DragActive) SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    else vt.WorkCursor = LoadCursorA(nullptr, IDC_ARROW);
    return;
  }
  pi.MouseInWork = 1;
  vt.WorkCursor = vt.SavedWorkCursor;
  if (vt.WorkCursor == host->WindowCursor) {
    g_Poll.DragLastPos[0] = x;
    g_Poll.DragLastPos[1] = y;
    return;
  }
  if (vt.WorkCursor == host->StrechCursor) {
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
    g_Poll.DragLastPos[0] = x;
    g_Poll.DragLastPos[1] = y;
    return;
  }
  SetDragStrips(g_Poll.DragTotal[0], g_Poll.DragTotal[1]);
  RefreshInterval = 50;
  RefreshCalibrate = 1;
  g_Poll.DragLastPos[0] = x;
  g_Poll.DragLastPos[1] = y;
  ViewChangeRedraw(0, 0);
}

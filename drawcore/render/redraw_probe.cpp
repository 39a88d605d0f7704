// The probe that long drawing loops call at each step whether the user made the
// running redraw useless (a click, a drag step, a wheel turn), keeping the message that
// did it for replay, and the throttled progressive display of the redraw in the main
// window. It sits with the redraw so that a redraw needs no answer from the layers
// above; the mouse and view commands drive the state it reads.
#include "redraw_probe.h"

#include <cstdint>

#include "../base/context.h"
#include "render_hooks.h"
#include "render_state.h"
#include "toolbar_state.h"
#include "view_state.h"

using drawbase::Host;
using drawbase::State;

uint32_t RefreshInterval = 0;
int32_t RefreshCalibrate = 1;

namespace drawrender {
namespace {

uint32_t RefreshTick = 0;
ViewToolState g_ViewTools;
PollState g_Poll;

constexpr uint32_t kFirstMouseMessage = 0x1FF;
constexpr int32_t kPageToolMouseMove = 4;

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
  PointInputState& pi = PointInputRecord();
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
      if (!PointInputRecord().MouseInWork) return 0;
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
  g_Deferred.message = horizontal ? WM_HSCROLL : WM_VSCROLL;
  g_Deferred.wParam = SB_THUMBTRACK;
  g_Deferred.lParam = m.lParam;
  g_Deferred.counter += 1;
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
  const bool inWork = PointInputRecord().MouseInWork;
  switch (m.message) {
    case WM_HSCROLL:
      return 1;
    case WM_VSCROLL:
      if (ScrollCount() == 0) {
        g_Deferred.message = m.message;
        g_Deferred.wParam = m.wParam;
        g_Deferred.lParam = m.lParam;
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
  g_Deferred.message = m.message;
  g_Deferred.wParam = m.wParam;
  g_Deferred.lParam = m.lParam;
  ScrollCount() += 1;
}

}  // namespace

PollState& Poll() { return g_Poll; }
int32_t& ScrollCount() { return g_Deferred.counter; }
ViewToolState& ViewTools() { return g_ViewTools; }
PointInputState& PointInputRecord() {
  // Made on first use: the point input's units bind to it while they start.
  static PointInputState record = [] {
    PointInputState s{};
    s.PointResult = POINT_RESULT_END;
    s.GridStepPixel[0] = s.GridStepPixel[1] = 1;
    s.AutoSnapOrto = s.AutoSnapGrid = 1;
    s.MouseInWork = 1;
    return s;
  }();
  return record;
}

bool WheelOption() { return Host()->GorgetoKerekZoom != 0; }

HWND WorkAreaWindow() {
  const ApplDllVezMu* host = Host();
  return host->ActiveWindowRef && *host->ActiveWindowRef ? *host->ActiveWindowRef : host->MainWindowHandle;
}

bool WorkAreaIsMain() { return WorkAreaWindow() == Host()->MainWindowHandle; }

bool InWorkRect(int32_t x, int32_t y) {
  const RECT& r = Host()->WorkAreaRect;
  return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

void CopyWorkArea(HDC target, HDC source) {
  const RECT& r = g_Out.DisplayRect;
  if (!target || !source) return;
  BitBlt(target, r.left, r.top, r.right - r.left, r.bottom - r.top, source, r.left, r.top, SRCCOPY);
}

void MainWindowWorkAreaPaint(void (*paint)(HDC dc)) {
  ApplDllVezMu* host = Host();
  HDC dc = GetDC(host->MainWindowHandle);
  const RECT& area = host->WorkAreaRect;
  HRGN clip = CreateRectRgn(area.left, area.top, area.right - 1, area.bottom - 1);
  SelectClipRgn(dc, clip);
  DeleteObject(clip);
  paint(dc);
  ReleaseDC(host->MainWindowHandle, dc);
  // The floating cursor was painted over with the rest.
  UpperHooks().floatingCursorPaintedOver();
}

void VirtualToMainWindow() {
  MainWindowWorkAreaPaint([](HDC dc) { CopyWorkArea(dc, g_Out.VirtualDisplay.dc); });
}

}  // namespace drawrender

using namespace drawrender;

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
  HDC source = g_Out.VirtualDisplay.dc;
  if (!dc || !source) return;
  for (const auto& s : g_Poll.DragStrips) {
    if (s[2] == 0 || s[3] == 0) continue;
    BitBlt(dc, s[0], s[1], s[2], s[3], source, s[4], s[5], SRCCOPY);
  }
}

TARVO_EXPORT int32_t VirtualDisplayRefresh(void) {
  const uint32_t now = GetTickCount();
  if (now - RefreshTick <= RefreshInterval || !WorkAreaIsMain()) return 0;
  const bool calibrating = RefreshCalibrate != 0;
  ApplDllVezMu* host = Host();
  // During a pan only the strips it uncovered are new.
  if (ViewTools().WorkCursor && ViewTools().WorkCursor == host->DragCursor) MainWindowWorkAreaPaint(DragStripsShow);
  else VirtualToMainWindow();
  const uint32_t previous = RefreshTick;
  RefreshTick = GetTickCount();
  if (calibrating) {
    RefreshCalibrate = 0;
    const uint32_t took = (RefreshTick - now) * 10;
    RefreshInterval = took < 50 ? 50 : took;
  }
  return static_cast<int32_t>(RefreshTick - previous);
}

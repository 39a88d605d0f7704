// Scroll bars: the SetScrollInfo family over the bars of a window (WS_HSCROLL,
// WS_VSCROLL), which show themselves when their range needs them and hide otherwise,
// and the scroll bar control (SB_CTL), which tells its parent WM_HSCROLL/WM_VSCROLL
// with SB_* codes and leaves moving the thumb to it, as on Windows.
#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "common_controls.h"
#include "controls.h"

namespace platform::user {
namespace {

struct Bar {
  int min = 0;
  int max = 0;
  UINT page = 0;
  int pos = 0;
  int track = 0;
  UINT disabled = ESB_ENABLE_BOTH;  // ESB_DISABLE_* arrows
};

// The bars of windows, beside the window manager's own state; entries of windows
// that are gone are dropped as the table grows.
struct WindowBars {
  Bar bars[2];  // SB_HORZ, SB_VERT
};

struct BarTable {
  std::mutex lock;
  std::unordered_map<HWND, WindowBars> windows;
  size_t sweepAt = 64;
};

BarTable& Table() {
  static BarTable* t = new BarTable;
  return *t;
}

WindowBars DefaultBars() {
  WindowBars w;
  w.bars[0].max = w.bars[1].max = 100;
  return w;
}

// A copy of a window's bar; `known` tells whether the window has ever had one set.
Bar WindowBar(HWND hwnd, int which, bool& known) {
  BarTable& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.windows.find(hwnd);
  known = it != t.windows.end();
  return known ? it->second.bars[which] : DefaultBars().bars[which];
}

void StoreWindowBar(HWND hwnd, int which, const Bar& bar) {
  BarTable& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  if (t.windows.size() >= t.sweepAt) {
    for (auto it = t.windows.begin(); it != t.windows.end();)
      it = IsWindow(it->first) ? std::next(it) : t.windows.erase(it);
    t.sweepAt = std::max<size_t>(64, t.windows.size() * 2);
  }
  auto it = t.windows.emplace(hwnd, DefaultBars()).first;
  it->second.bars[which] = bar;
}

bool ValidInfoSize(UINT size) { return size == sizeof(SCROLLINFO) || size == sizeof(SCROLLINFO) - sizeof(int); }

// Applies the parts of a SCROLLINFO and keeps the position where the page fits.
void Apply(Bar& bar, const SCROLLINFO& si) {
  if (si.fMask & SIF_RANGE) {
    bar.min = si.nMin;
    bar.max = std::max(si.nMin, si.nMax);
  }
  if (si.fMask & SIF_PAGE) bar.page = si.nPage;
  const long long range = static_cast<long long>(bar.max) - bar.min + 1;
  if (bar.page > range) bar.page = static_cast<UINT>(range);
  if (si.fMask & SIF_POS) bar.pos = si.nPos;
  const long long last = static_cast<long long>(bar.max) - std::max<long long>(static_cast<long long>(bar.page) - 1, 0);
  bar.pos = static_cast<int>(std::clamp<long long>(bar.pos, bar.min, std::max<long long>(last, bar.min)));
}

void Fill(const Bar& bar, SCROLLINFO& si) {
  if (si.fMask & SIF_RANGE) {
    si.nMin = bar.min;
    si.nMax = bar.max;
  }
  if (si.fMask & SIF_PAGE) si.nPage = bar.page;
  if (si.fMask & SIF_POS) si.nPos = bar.pos;
  if ((si.fMask & SIF_TRACKPOS) && si.cbSize == sizeof(SCROLLINFO)) si.nTrackPos = bar.track;
}

bool NeedsBar(const Bar& bar) {
  return bar.max > bar.min && static_cast<long long>(bar.page) <= static_cast<long long>(bar.max) - bar.min;
}

DWORD StyleBit(int which) { return which == SB_HORZ ? WS_HSCROLL : WS_VSCROLL; }

void SetBarStyle(HWND hwnd, DWORD bits, bool show) {
  const DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
  const DWORD wanted = show ? (style | bits) : (style & ~bits);
  if (wanted == style) return;
  SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>(wanted));
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// Where the thumb lies along a bar of `length` pixels with arrows of `arrow` pixels.
void ThumbSpan(const Bar& bar, int length, int arrow, int& top, int& bottom) {
  const int shaft = std::max(0, length - 2 * arrow);
  const long long range = static_cast<long long>(bar.max) - bar.min + 1;
  int size = bar.page ? static_cast<int>(shaft * static_cast<long long>(bar.page) / std::max<long long>(range, 1)) : arrow;
  size = std::min(shaft, std::max(size, 8));
  const long long travel = range - std::max<long long>(bar.page, 1);
  const int offset = travel > 0 ? static_cast<int>((shaft - size) * (static_cast<long long>(bar.pos) - bar.min) / travel) : 0;
  top = arrow + offset;
  bottom = top + size;
}

void FillBarInfo(const Bar& bar, const RECT& screen, bool vertical, bool visible, SCROLLBARINFO& out) {
  out.rcScrollBar = screen;
  const int length = vertical ? screen.bottom - screen.top : screen.right - screen.left;
  const int arrow = std::min(GetSystemMetrics(vertical ? SM_CYVSCROLL : SM_CXHSCROLL), length / 2);
  out.dxyLineButton = arrow;
  ThumbSpan(bar, length, arrow, out.xyThumbTop, out.xyThumbBottom);
  std::fill(std::begin(out.rgstate), std::end(out.rgstate), 0u);
  if (!visible) out.rgstate[0] |= STATE_SYSTEM_INVISIBLE;
  if (bar.disabled == ESB_DISABLE_BOTH) out.rgstate[0] |= STATE_SYSTEM_UNAVAILABLE;
  if (bar.disabled & ESB_DISABLE_LTUP) out.rgstate[1] |= STATE_SYSTEM_UNAVAILABLE;
  if (bar.disabled & ESB_DISABLE_RTDN) out.rgstate[5] |= STATE_SYSTEM_UNAVAILABLE;
}

// The scroll bar control.
struct ScrollBarState : ControlData {
  Bar bar;
  bool dragging = false;
  bool held = false;
};

bool IsVertical(HWND hwnd) { return (GetWindowLongA(hwnd, GWL_STYLE) & SBS_VERT) != 0; }

void Notify(HWND hwnd, int code, int pos) { NotifyScroll(hwnd, IsVertical(hwnd), code, pos); }

int Along(HWND hwnd, POINT pt) { return IsVertical(hwnd) ? pt.y : pt.x; }

int Length(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  return IsVertical(hwnd) ? r.bottom : r.right;
}

int Arrow(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  return std::min(IsVertical(hwnd) ? r.right : r.bottom, Length(hwnd) / 2);
}

void ControlButtonDown(HWND hwnd, ScrollBarState& s, POINT pt) {
  if (s.bar.disabled == ESB_DISABLE_BOTH || !IsWindowEnabled(hwnd)) return;
  SetCapture(hwnd);
  s.held = true;
  const int at = Along(hwnd, pt), length = Length(hwnd), arrow = Arrow(hwnd);
  int top = 0, bottom = 0;
  ThumbSpan(s.bar, length, arrow, top, bottom);
  if (at < arrow) {
    if (!(s.bar.disabled & ESB_DISABLE_LTUP)) Notify(hwnd, SB_LINEUP, 0);
  } else if (at >= length - arrow) {
    if (!(s.bar.disabled & ESB_DISABLE_RTDN)) Notify(hwnd, SB_LINEDOWN, 0);
  } else if (at < top) {
    Notify(hwnd, SB_PAGEUP, 0);
  } else if (at >= bottom) {
    Notify(hwnd, SB_PAGEDOWN, 0);
  } else {
    s.dragging = true;
    s.bar.track = s.bar.pos;
  }
}

// The value a thumb dragged to pixel `at` stands for.
int TrackValue(HWND hwnd, const ScrollBarState& s, int at) {
  const int length = Length(hwnd), arrow = Arrow(hwnd);
  int top = 0, bottom = 0;
  ThumbSpan(s.bar, length, arrow, top, bottom);
  const int room = std::max(1, length - 2 * arrow - (bottom - top));
  const long long travel = static_cast<long long>(s.bar.max) - s.bar.min + 1 - std::max<UINT>(s.bar.page, 1);
  const int offset = std::clamp(at - arrow - (bottom - top) / 2, 0, room);
  return static_cast<int>(s.bar.min + travel * offset / room);
}

void PaintControl(HWND hwnd, const ScrollBarState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  RECT r;
  GetClientRect(hwnd, &r);
  FillRect(dc, &r, GetSysColorBrush(COLOR_SCROLLBAR));
  const bool vertical = IsVertical(hwnd);
  const int length = Length(hwnd), arrow = Arrow(hwnd);
  RECT first = r, last = r;
  if (vertical) first.bottom = arrow, last.top = length - arrow;
  else first.right = arrow, last.left = length - arrow;
  FillRect(dc, &first, GetSysColorBrush(COLOR_BTNFACE));
  FillRect(dc, &last, GetSysColorBrush(COLOR_BTNFACE));
  FrameRect(dc, &first, GetSysColorBrush(COLOR_BTNSHADOW));
  FrameRect(dc, &last, GetSysColorBrush(COLOR_BTNSHADOW));
  if (NeedsBar(s.bar) && s.bar.disabled != ESB_DISABLE_BOTH) {
    int top = 0, bottom = 0;
    ThumbSpan(s.bar, length, arrow, top, bottom);
    RECT thumb = vertical ? RECT{r.left, top, r.right, bottom} : RECT{top, r.top, bottom, r.bottom};
    FillRect(dc, &thumb, GetSysColorBrush(COLOR_BTNFACE));
    FrameRect(dc, &thumb, GetSysColorBrush(COLOR_BTNSHADOW));
  }
  EndPaint(hwnd, &ps);
}

// Checks a window for the window-bar calls: SB_CTL goes to the control itself.
bool WindowBarIndex(HWND hwnd, int nBar) {
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  return nBar == SB_HORZ || nBar == SB_VERT;
}

}  // namespace

LRESULT CALLBACK ScrollBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (ControlLifetime<ScrollBarState>(hwnd, msg, wParam, result)) return result;
  auto* s = StateOf<ScrollBarState>(hwnd);
  if (!s) return DefWindowProcA(hwnd, msg, wParam, lParam);
  switch (msg) {
    case SBM_SETPOS: {
      const int old = s->bar.pos;
      SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, static_cast<int>(wParam), 0};
      Apply(s->bar, si);
      if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
      return old;
    }
    case SBM_GETPOS:
      return s->bar.pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
      const int old = s->bar.pos;
      SCROLLINFO si{sizeof si, SIF_RANGE, static_cast<int>(wParam), static_cast<int>(lParam), 0, 0, 0};
      Apply(s->bar, si);
      if (msg == SBM_SETRANGEREDRAW) InvalidateRect(hwnd, nullptr, TRUE);
      return old;
    }
    case SBM_GETRANGE:
      if (auto* min = reinterpret_cast<int*>(wParam)) *min = s->bar.min;
      if (auto* max = reinterpret_cast<int*>(lParam)) *max = s->bar.max;
      return 0;
    case SBM_ENABLE_ARROWS: {
      const UINT wanted = static_cast<UINT>(wParam) & ESB_DISABLE_BOTH;
      const bool changed = wanted != s->bar.disabled;
      s->bar.disabled = wanted;
      InvalidateRect(hwnd, nullptr, TRUE);
      return changed;
    }
    case SBM_SETSCROLLINFO: {
      const auto* si = reinterpret_cast<const SCROLLINFO*>(lParam);
      if (!si || !ValidInfoSize(si->cbSize)) return 0;
      Apply(s->bar, *si);
      if (wParam) InvalidateRect(hwnd, nullptr, TRUE);
      return s->bar.pos;
    }
    case SBM_GETSCROLLINFO: {
      auto* si = reinterpret_cast<SCROLLINFO*>(lParam);
      if (!si || !ValidInfoSize(si->cbSize)) return FALSE;
      Fill(s->bar, *si);
      return TRUE;
    }
    case SBM_GETSCROLLBARINFO: {
      auto* info = reinterpret_cast<SCROLLBARINFO*>(lParam);
      if (!info || info->cbSize != sizeof(SCROLLBARINFO)) return FALSE;
      RECT r;
      GetWindowRect(hwnd, &r);
      FillBarInfo(s->bar, r, IsVertical(hwnd), IsWindowVisible(hwnd) != 0, *info);
      return TRUE;
    }
    case WM_LBUTTONDOWN:
      ControlButtonDown(hwnd, *s, MousePoint(lParam));
      return 0;
    case WM_MOUSEMOVE:
      if (s->dragging) {
        s->bar.track = TrackValue(hwnd, *s, Along(hwnd, MousePoint(lParam)));
        Notify(hwnd, SB_THUMBTRACK, s->bar.track);
      }
      return 0;
    case WM_LBUTTONUP: {
      const bool dragging = s->dragging, held = s->held;
      s->dragging = s->held = false;
      if (GetCapture() == hwnd) ReleaseCapture();
      if (dragging) Notify(hwnd, SB_THUMBPOSITION, s->bar.track);
      if (held) Notify(hwnd, SB_ENDSCROLL, 0);
      return 0;
    }
    case WM_KEYDOWN: {
      int code = -1;
      switch (wParam) {
        case VK_UP: case VK_LEFT: code = SB_LINEUP; break;
        case VK_DOWN: case VK_RIGHT: code = SB_LINEDOWN; break;
        case VK_PRIOR: code = SB_PAGEUP; break;
        case VK_NEXT: code = SB_PAGEDOWN; break;
        case VK_HOME: code = SB_TOP; break;
        case VK_END: code = SB_BOTTOM; break;
      }
      if (code >= 0) Notify(hwnd, code, 0);
      return 0;
    }
    case WM_KEYUP:
      if (wParam != VK_TAB) Notify(hwnd, SB_ENDSCROLL, 0);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_PAINT:
      PaintControl(hwnd, *s);
      return 0;
    case WM_ERASEBKGND:
      return 1;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace platform::user

using namespace platform::user;

TARVO_EXPORT int SetScrollInfo(HWND hwnd, int nBar, LPCSCROLLINFO lpsi, BOOL redraw) {
  if (nBar == SB_CTL) return static_cast<int>(SendMessageA(hwnd, SBM_SETSCROLLINFO, static_cast<WPARAM>(redraw), reinterpret_cast<LPARAM>(lpsi)));
  if (!WindowBarIndex(hwnd, nBar) || !lpsi || !ValidInfoSize(lpsi->cbSize)) return 0;
  bool known = false;
  Bar bar = WindowBar(hwnd, nBar, known);
  Apply(bar, *lpsi);
  StoreWindowBar(hwnd, nBar, bar);
  if (lpsi->fMask & (SIF_RANGE | SIF_PAGE)) {
    // A bar shows while its range needs one; SIF_DISABLENOSCROLL keeps it, disabled.
    if (NeedsBar(bar)) {
      SetBarStyle(hwnd, StyleBit(nBar), true);
    } else if (lpsi->fMask & SIF_DISABLENOSCROLL) {
      bar.disabled = ESB_DISABLE_BOTH;
      StoreWindowBar(hwnd, nBar, bar);
    } else {
      SetBarStyle(hwnd, StyleBit(nBar), false);
    }
  }
  if (redraw) RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
  return bar.pos;
}

TARVO_EXPORT BOOL GetScrollInfo(HWND hwnd, int nBar, LPSCROLLINFO lpsi) {
  if (nBar == SB_CTL) return static_cast<BOOL>(SendMessageA(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(lpsi)));
  if (!WindowBarIndex(hwnd, nBar) || !lpsi || !ValidInfoSize(lpsi->cbSize)) return FALSE;
  bool known = false;
  const Bar bar = WindowBar(hwnd, nBar, known);
  // A window that never had the bar has no scroll information to give.
  if (!known && !(GetWindowLongA(hwnd, GWL_STYLE) & StyleBit(nBar))) return FALSE;
  Fill(bar, *lpsi);
  return TRUE;
}

TARVO_EXPORT int SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw) {
  SCROLLINFO old{sizeof old, SIF_POS, 0, 0, 0, 0, 0};
  if (!GetScrollInfo(hWnd, nBar, &old) && nBar == SB_CTL) return 0;
  if (nBar != SB_CTL && !WindowBarIndex(hWnd, nBar)) return 0;
  SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, nPos, 0};
  SetScrollInfo(hWnd, nBar, &si, bRedraw);
  return old.nPos;
}

TARVO_EXPORT int GetScrollPos(HWND hWnd, int nBar) {
  SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, 0, 0};
  return GetScrollInfo(hWnd, nBar, &si) ? si.nPos : 0;
}

TARVO_EXPORT BOOL SetScrollRange(HWND hWnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw) {
  if (static_cast<long long>(nMaxPos) - nMinPos > 0x7FFFFFFF) {
    SetLastError(ERROR_INVALID_SCROLLBAR_RANGE);
    return FALSE;
  }
  if (nBar != SB_CTL && !WindowBarIndex(hWnd, nBar)) return FALSE;
  if (nBar == SB_CTL && !IsWindow(hWnd)) return FALSE;
  SCROLLINFO si{sizeof si, SIF_RANGE, nMinPos, nMaxPos, 0, 0, 0};
  SetScrollInfo(hWnd, nBar, &si, bRedraw);
  return TRUE;
}

TARVO_EXPORT BOOL GetScrollRange(HWND hWnd, int nBar, LPINT lpMinPos, LPINT lpMaxPos) {
  if (!lpMinPos || !lpMaxPos) return FALSE;
  *lpMinPos = *lpMaxPos = 0;
  if (!IsWindow(hWnd)) return FALSE;
  SCROLLINFO si{sizeof si, SIF_RANGE, 0, 0, 0, 0, 0};
  if (GetScrollInfo(hWnd, nBar, &si)) {
    *lpMinPos = si.nMin;
    *lpMaxPos = si.nMax;
  }
  return TRUE;
}

TARVO_EXPORT BOOL ShowScrollBar(HWND hWnd, int wBar, BOOL bShow) {
  if (!IsWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  switch (wBar) {
    case SB_CTL: ShowWindow(hWnd, bShow ? SW_SHOW : SW_HIDE); return TRUE;
    case SB_HORZ: SetBarStyle(hWnd, WS_HSCROLL, bShow != 0); return TRUE;
    case SB_VERT: SetBarStyle(hWnd, WS_VSCROLL, bShow != 0); return TRUE;
    case SB_BOTH: SetBarStyle(hWnd, WS_HSCROLL | WS_VSCROLL, bShow != 0); return TRUE;
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}

TARVO_EXPORT BOOL EnableScrollBar(HWND hWnd, UINT wSBflags, UINT wArrows) {
  if (!IsWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (wSBflags == SB_CTL) return static_cast<BOOL>(SendMessageA(hWnd, SBM_ENABLE_ARROWS, wArrows, 0));
  if (wSBflags > SB_BOTH) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  bool changed = false;
  for (int which = SB_HORZ; which <= SB_VERT; ++which) {
    if (wSBflags != SB_BOTH && static_cast<int>(wSBflags) != which) continue;
    bool known = false;
    Bar bar = WindowBar(hWnd, which, known);
    changed |= bar.disabled != (wArrows & ESB_DISABLE_BOTH);
    bar.disabled = wArrows & ESB_DISABLE_BOTH;
    StoreWindowBar(hWnd, which, bar);
  }
  return changed;
}

TARVO_EXPORT BOOL GetScrollBarInfo(HWND hwnd, LONG idObject, PSCROLLBARINFO psbi) {
  if (!IsWindow(hwnd) || !psbi || psbi->cbSize != sizeof(SCROLLBARINFO)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (idObject == OBJID_CLIENT) return static_cast<BOOL>(SendMessageA(hwnd, SBM_GETSCROLLBARINFO, 0, reinterpret_cast<LPARAM>(psbi)));
  if (idObject != OBJID_HSCROLL && idObject != OBJID_VSCROLL) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const bool vertical = idObject == OBJID_VSCROLL;
  bool known = false;
  const Bar bar = WindowBar(hwnd, vertical ? SB_VERT : SB_HORZ, known);
  const bool visible = (GetWindowLongA(hwnd, GWL_STYLE) & (vertical ? WS_VSCROLL : WS_HSCROLL)) != 0;
  // The bar lies along the client area's right (bottom) edge, in screen coordinates.
  RECT client;
  GetClientRect(hwnd, &client);
  MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
  RECT r = vertical ? RECT{client.right, client.top, client.right + GetSystemMetrics(SM_CXVSCROLL), client.bottom}
                    : RECT{client.left, client.bottom, client.right, client.bottom + GetSystemMetrics(SM_CYHSCROLL)};
  FillBarInfo(bar, r, vertical, visible, *psbi);
  return TRUE;
}

// The trackbar: a range, a thumb position kept inside it, tick marks (set one by one
// or every n values), line and page steps; keys and the mouse move the thumb and tell
// the parent through WM_HSCROLL (WM_VSCROLL when vertical) with TB_* codes.
#include <algorithm>
#include <vector>

#include "common_controls.h"
#include "controls.h"

namespace platform::user {
namespace {

constexpr int kThumbHalf = 5;  // half the thumb's width along the channel
constexpr int kMargin = 8;     // channel ends from the control's edges

struct TrackbarState : ControlData {
  int min = 0;
  int max = 100;
  int pos = 0;
  int line = 1;
  int page = 20;
  int frequency = 1;
  std::vector<int> tics;  // the ticks between the ends, ascending
  bool dragging = false;
  bool paging = false;
};

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)); }
bool Vertical(HWND hwnd) { return (Style(hwnd) & TBS_VERT) != 0; }

int Clamp(const TrackbarState& s, long long pos) {
  return static_cast<int>(std::clamp<long long>(pos, s.min, std::max(s.min, s.max)));
}

// The ticks TBS_AUTOTICKS puts at every `frequency` values of the range.
void AutoTics(HWND hwnd, TrackbarState& s) {
  if (!(Style(hwnd) & TBS_AUTOTICKS)) return;
  s.tics.clear();
  if (s.frequency <= 0) return;
  for (long long p = static_cast<long long>(s.min) + s.frequency; p < s.max; p += s.frequency)
    s.tics.push_back(static_cast<int>(p));
}

void SetRange(HWND hwnd, TrackbarState& s, int min, int max, bool redraw) {
  s.min = min;
  s.max = max;
  s.pos = Clamp(s, s.pos);
  AutoTics(hwnd, s);
  if (redraw) InvalidateRect(hwnd, nullptr, TRUE);
}

RECT Channel(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  if (Vertical(hwnd)) return RECT{r.right / 2 - 2, r.top + kMargin, r.right / 2 + 2, r.bottom - kMargin};
  return RECT{r.left + kMargin, r.bottom / 2 - 2, r.right - kMargin, r.bottom / 2 + 2};
}

// The pixel along the channel where a value lies, and the value under a pixel.
int PixelOf(HWND hwnd, const TrackbarState& s, int value) {
  const RECT c = Channel(hwnd);
  const int a = Vertical(hwnd) ? c.top : c.left;
  const int length = (Vertical(hwnd) ? c.bottom - c.top : c.right - c.left);
  const long long span = static_cast<long long>(s.max) - s.min;
  return span <= 0 ? a : a + static_cast<int>(length * (static_cast<long long>(value) - s.min) / span);
}

int ValueAt(HWND hwnd, const TrackbarState& s, int pixel) {
  const RECT c = Channel(hwnd);
  const int a = Vertical(hwnd) ? c.top : c.left;
  const int length = std::max(1, static_cast<int>(Vertical(hwnd) ? c.bottom - c.top : c.right - c.left));
  const long long span = static_cast<long long>(s.max) - s.min;
  return Clamp(s, s.min + (static_cast<long long>(pixel - a) * span + length / 2) / length);
}

RECT Thumb(HWND hwnd, const TrackbarState& s) {
  RECT r;
  GetClientRect(hwnd, &r);
  const int at = PixelOf(hwnd, s, s.pos);
  if (Vertical(hwnd)) return RECT{r.left + 2, at - kThumbHalf, r.right - 2, at + kThumbHalf};
  return RECT{at - kThumbHalf, r.top + 2, at + kThumbHalf, r.bottom - 2};
}

// A user's move: the new position, then the notification with its code.
void UserMove(HWND hwnd, TrackbarState& s, long long to, int code) {
  const int pos = Clamp(s, to);
  if (pos != s.pos) {
    s.pos = pos;
    InvalidateRect(hwnd, nullptr, TRUE);
  }
  NotifyScroll(hwnd, Vertical(hwnd), code, code == TB_THUMBTRACK || code == TB_THUMBPOSITION ? s.pos : 0);
}

void KeyDown(HWND hwnd, TrackbarState& s, WPARAM key) {
  switch (key) {
    case VK_LEFT: case VK_UP: UserMove(hwnd, s, static_cast<long long>(s.pos) - s.line, TB_LINEUP); break;
    case VK_RIGHT: case VK_DOWN: UserMove(hwnd, s, static_cast<long long>(s.pos) + s.line, TB_LINEDOWN); break;
    case VK_PRIOR: UserMove(hwnd, s, static_cast<long long>(s.pos) - s.page, TB_PAGEUP); break;
    case VK_NEXT: UserMove(hwnd, s, static_cast<long long>(s.pos) + s.page, TB_PAGEDOWN); break;
    case VK_HOME: UserMove(hwnd, s, s.min, TB_TOP); break;
    case VK_END: UserMove(hwnd, s, s.max, TB_BOTTOM); break;
  }
}

bool IsMoveKey(WPARAM key) {
  return key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN || key == VK_PRIOR ||
         key == VK_NEXT || key == VK_HOME || key == VK_END;
}

void ButtonDown(HWND hwnd, TrackbarState& s, POINT pt) {
  SetFocus(hwnd);
  SetCapture(hwnd);
  const RECT thumb = Thumb(hwnd, s);
  if (Contains(thumb, pt)) {
    s.dragging = true;
    return;
  }
  // A click beside the thumb moves it a page towards the click.
  s.paging = true;
  const int along = Vertical(hwnd) ? pt.y : pt.x;
  if (along < PixelOf(hwnd, s, s.pos))
    UserMove(hwnd, s, static_cast<long long>(s.pos) - s.page, TB_PAGEUP);
  else
    UserMove(hwnd, s, static_cast<long long>(s.pos) + s.page, TB_PAGEDOWN);
}

void ButtonUp(HWND hwnd, TrackbarState& s) {
  const bool dragging = s.dragging, paging = s.paging;
  s.dragging = s.paging = false;
  if (GetCapture() == hwnd) ReleaseCapture();
  if (dragging) NotifyScroll(hwnd, Vertical(hwnd), TB_THUMBPOSITION, s.pos);
  if (dragging || paging) NotifyScroll(hwnd, Vertical(hwnd), TB_ENDTRACK, 0);
}

void Paint(HWND hwnd, const TrackbarState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  PrepareControlDc(hwnd, dc, WM_CTLCOLORSTATIC);
  RECT channel = Channel(hwnd);
  FillRect(dc, &channel, GetSysColorBrush(COLOR_WINDOW));
  FrameRect(dc, &channel, GetSysColorBrush(COLOR_BTNSHADOW));
  if (!(Style(hwnd) & TBS_NOTICKS)) {
    RECT client;
    GetClientRect(hwnd, &client);
    std::vector<int> all{s.min};
    all.insert(all.end(), s.tics.begin(), s.tics.end());
    all.push_back(s.max);
    HBRUSH tick = GetSysColorBrush(COLOR_WINDOWTEXT);
    for (int v : all) {
      const int at = PixelOf(hwnd, s, v);
      RECT mark = Vertical(hwnd) ? RECT{client.right - 4, at, client.right - 1, at + 1}
                                 : RECT{at, client.bottom - 4, at + 1, client.bottom - 1};
      if (Style(hwnd) & TBS_TOP) {
        if (Vertical(hwnd)) mark = RECT{1, at, 4, at + 1};
        else mark = RECT{at, 1, at + 1, 4};
      }
      FillRect(dc, &mark, tick);
    }
  }
  if (!(Style(hwnd) & TBS_NOTHUMB)) {
    RECT thumb = Thumb(hwnd, s);
    FillRect(dc, &thumb, GetSysColorBrush(COLOR_BTNFACE));
    FrameRect(dc, &thumb, GetSysColorBrush(COLOR_WINDOWTEXT));
  }
  EndPaint(hwnd, &ps);
}

}  // namespace

LRESULT CALLBACK TrackbarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (ControlLifetime<TrackbarState>(hwnd, msg, wParam, result)) return result;
  auto* s = StateOf<TrackbarState>(hwnd);
  if (!s) return DefWindowProcA(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_CREATE:
      AutoTics(hwnd, *s);
      break;
    case TBM_GETPOS: return s->pos;
    case TBM_GETRANGEMIN: return s->min;
    case TBM_GETRANGEMAX: return s->max;
    case TBM_SETPOS:
      s->pos = Clamp(*s, static_cast<int>(lParam));
      if (wParam) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case TBM_SETRANGE:
      SetRange(hwnd, *s, static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)), wParam != 0);
      return 0;
    case TBM_SETRANGEMIN:
      SetRange(hwnd, *s, static_cast<int>(lParam), s->max, wParam != 0);
      return 0;
    case TBM_SETRANGEMAX:
      SetRange(hwnd, *s, s->min, static_cast<int>(lParam), wParam != 0);
      return 0;
    case TBM_SETTIC: {
      const int at = static_cast<int>(lParam);
      if (at < s->min || at > s->max) return FALSE;
      auto it = std::lower_bound(s->tics.begin(), s->tics.end(), at);
      if (it == s->tics.end() || *it != at) s->tics.insert(it, at);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case TBM_CLEARTICS:
      s->tics.clear();
      if (wParam) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case TBM_SETTICFREQ:
      s->frequency = static_cast<int>(wParam);
      AutoTics(hwnd, *s);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case TBM_GETNUMTICS:
      return (Style(hwnd) & TBS_NOTICKS) ? 0 : static_cast<LRESULT>(s->tics.size() + 2);
    case TBM_GETTIC:
      return wParam < s->tics.size() ? s->tics[wParam] : -1;
    case TBM_GETTICPOS:
      return wParam < s->tics.size() ? PixelOf(hwnd, *s, s->tics[wParam]) : -1;
    case TBM_GETPTICS:
      return s->tics.empty() ? 0 : reinterpret_cast<LRESULT>(s->tics.data());
    case TBM_SETPAGESIZE: {
      const int old = s->page;
      s->page = static_cast<int>(lParam);
      return old;
    }
    case TBM_GETPAGESIZE: return s->page;
    case TBM_SETLINESIZE: {
      const int old = s->line;
      s->line = static_cast<int>(lParam);
      return old;
    }
    case TBM_GETLINESIZE: return s->line;
    case TBM_GETTHUMBRECT:
      if (auto* r = reinterpret_cast<RECT*>(lParam)) *r = Thumb(hwnd, *s);
      return 0;
    case TBM_GETCHANNELRECT:
      if (auto* r = reinterpret_cast<RECT*>(lParam)) *r = Channel(hwnd);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case WM_KEYDOWN:
      KeyDown(hwnd, *s, wParam);
      return 0;
    case WM_KEYUP:
      if (IsMoveKey(wParam)) NotifyScroll(hwnd, Vertical(hwnd), TB_ENDTRACK, 0);
      return 0;
    case WM_LBUTTONDOWN:
      ButtonDown(hwnd, *s, MousePoint(lParam));
      return 0;
    case WM_MOUSEMOVE:
      if (s->dragging) {
        const int along = Vertical(hwnd) ? static_cast<SHORT>(HIWORD(lParam)) : static_cast<SHORT>(LOWORD(lParam));
        UserMove(hwnd, *s, ValueAt(hwnd, *s, along), TB_THUMBTRACK);
      }
      return 0;
    case WM_LBUTTONUP:
      ButtonUp(hwnd, *s);
      return 0;
    case WM_CAPTURECHANGED:
      s->dragging = s->paging = false;
      return 0;
    case WM_PAINT:
      Paint(hwnd, *s);
      return 0;
    case WM_ERASEBKGND:
      return 1;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace platform::user

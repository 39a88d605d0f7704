// The progress bar: a range, a position kept inside it, a step, and the bar drawn
// as far as the position has come.
#include <algorithm>

#include "common_controls.h"
#include "controls.h"

namespace platform::user {
namespace {

struct ProgressState : ControlData {
  int low = 0;
  int high = 100;
  int pos = 0;
  int step = 10;
  COLORREF bar = CLR_DEFAULT;
  COLORREF bk = CLR_DEFAULT;
};

int Clamp(const ProgressState& s, long long pos) {
  return static_cast<int>(std::clamp<long long>(pos, s.low, std::max(s.low, s.high)));
}

// Moves to `pos`; returns the position before.
LRESULT MoveTo(HWND hwnd, ProgressState& s, long long pos) {
  const int old = s.pos;
  s.pos = Clamp(s, pos);
  if (s.pos != old) InvalidateRect(hwnd, nullptr, TRUE);
  return old;
}

LRESULT SetRange(HWND hwnd, ProgressState& s, int low, int high) {
  const LRESULT old = MAKELONG(s.low, s.high);
  s.low = low;
  s.high = high;
  s.pos = Clamp(s, s.pos);
  InvalidateRect(hwnd, nullptr, TRUE);
  return old;
}

// A step past the end starts over from the beginning, as a progress bar that runs
// for an unknown time is expected to.
LRESULT StepIt(HWND hwnd, ProgressState& s) {
  const int old = s.pos;
  const long long span = static_cast<long long>(s.high) - s.low;
  long long next = static_cast<long long>(s.pos) + s.step;
  if (span > 0 && next > s.high) next = s.low + (next - s.high) % span;
  if (span > 0 && next < s.low) next = s.high - (s.low - next) % span;
  s.pos = Clamp(s, next);
  InvalidateRect(hwnd, nullptr, TRUE);
  return old;
}

void Paint(HWND hwnd, const ProgressState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  RECT r;
  GetClientRect(hwnd, &r);
  FillSolid(dc, r, s.bk == CLR_DEFAULT ? GetSysColor(COLOR_BTNFACE) : s.bk);
  FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
  const long long span = static_cast<long long>(s.high) - s.low;
  if (span > 0) {
    RECT bar{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    const bool vertical = (GetWindowLongA(hwnd, GWL_STYLE) & PBS_VERTICAL) != 0;
    const long long done = s.pos - s.low;
    if (vertical)
      bar.top = bar.bottom - static_cast<LONG>((bar.bottom - bar.top) * done / span);
    else
      bar.right = bar.left + static_cast<LONG>((bar.right - bar.left) * done / span);
    FillSolid(dc, bar, s.bar == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : s.bar);
  }
  EndPaint(hwnd, &ps);
}

}  // namespace

LRESULT CALLBACK ProgressBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (ControlLifetime<ProgressState>(hwnd, msg, wParam, result)) return result;
  auto* s = StateOf<ProgressState>(hwnd);
  if (!s) return DefWindowProcA(hwnd, msg, wParam, lParam);
  switch (msg) {
    case PBM_SETRANGE:
      return SetRange(hwnd, *s, static_cast<WORD>(LOWORD(lParam)), static_cast<WORD>(HIWORD(lParam)));
    case PBM_SETRANGE32:
      return SetRange(hwnd, *s, static_cast<int>(wParam), static_cast<int>(lParam));
    case PBM_GETRANGE:
      if (auto* range = reinterpret_cast<PBRANGE*>(lParam)) *range = PBRANGE{s->low, s->high};
      return wParam ? s->low : s->high;
    case PBM_SETPOS:
      return MoveTo(hwnd, *s, static_cast<int>(wParam));
    case PBM_DELTAPOS:
      return MoveTo(hwnd, *s, static_cast<long long>(s->pos) + static_cast<int>(wParam));
    case PBM_GETPOS:
      return s->pos;
    case PBM_SETSTEP: {
      const int old = s->step;
      s->step = static_cast<int>(wParam);
      return old;
    }
    case PBM_STEPIT:
      return StepIt(hwnd, *s);
    case PBM_SETBARCOLOR:
    case PBM_SETBKCOLOR: {
      COLORREF& colour = msg == PBM_SETBARCOLOR ? s->bar : s->bk;
      const COLORREF old = colour;
      colour = static_cast<COLORREF>(lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return old;
    }
    case PBM_SETMARQUEE:
      return TRUE;
    case WM_PAINT:
      Paint(hwnd, *s);
      return 0;
    case WM_ERASEBKGND:
      return 1;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace platform::user

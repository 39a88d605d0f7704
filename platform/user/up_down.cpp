// The up-down control: a range (which may run downwards: the default is 100 to 0), a
// position, a buddy window that shows the position as text, acceleration steps and
// wrapping. A click on an arrow asks the parent with UDN_DELTAPOS, moves, and then
// tells it WM_VSCROLL (WM_HSCROLL with UDS_HORZ).
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common_controls.h"
#include "controls.h"

namespace platform::user {
namespace {

// The thousands separator of the Hungarian locale (a no-break space in CP1250).
constexpr char kThousands = '\xA0';

struct UpDownState : ControlData {
  int lower = 100;
  int upper = 0;
  int pos = 0;
  int base = 10;
  HWND buddy = nullptr;
  std::vector<UDACCEL> accel{{0, 1}, {2, 5}, {5, 20}};
  bool pressed = false;
};

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)); }

int Clamp(const UpDownState& s, long long pos) {
  return static_cast<int>(std::clamp<long long>(pos, std::min(s.lower, s.upper), std::max(s.lower, s.upper)));
}

std::string Format(HWND hwnd, const UpDownState& s, int value) {
  char digits[32];
  if (s.base == 16) {
    std::snprintf(digits, sizeof digits, "0x%X", static_cast<unsigned>(value));
    return digits;
  }
  std::snprintf(digits, sizeof digits, "%d", value);
  if (Style(hwnd) & UDS_NOTHOUSANDS) return digits;
  std::string text = digits;
  const size_t first = text[0] == '-' ? 1 : 0;
  for (size_t at = text.size(); at > first + 3; at -= 3) text.insert(at - 3, 1, kThousands);
  return text;
}

// The buddy's text as a number, with or without separators; false when it is none.
bool Parse(const std::string& text, int base, int& value) {
  std::string digits;
  for (char c : text)
    if (c != kThousands && c != ',' && c != ' ') digits += c;
  if (digits.empty()) return false;
  char* end = nullptr;
  const long long v = std::strtoll(digits.c_str(), &end, base == 16 ? 16 : 10);
  if (!end || *end || v < INT32_MIN || v > INT32_MAX) return false;
  value = static_cast<int>(v);
  return true;
}

bool ShowsInBuddy(HWND hwnd, const UpDownState& s) {
  return s.buddy && (Style(hwnd) & UDS_SETBUDDYINT) && IsWindow(s.buddy);
}

void ShowInBuddy(HWND hwnd, const UpDownState& s) {
  if (ShowsInBuddy(hwnd, s)) SetWindowTextA(s.buddy, Format(hwnd, s, s.pos).c_str());
}

// Takes up what the user typed into the buddy; false when it is not a number.
bool ReadBuddy(HWND hwnd, UpDownState& s) {
  if (!ShowsInBuddy(hwnd, s)) return true;
  int value = 0;
  if (!Parse(WindowText(s.buddy), s.base, value)) return false;
  s.pos = Clamp(s, value);
  return true;
}

LRESULT SetPos(HWND hwnd, UpDownState& s, long long pos) {
  const int old = s.pos;
  s.pos = Clamp(s, pos);
  ShowInBuddy(hwnd, s);
  return old;
}

// Sits beside the buddy and narrows it, as UDS_ALIGNRIGHT/UDS_ALIGNLEFT ask.
void Align(HWND hwnd, const UpDownState& s) {
  const DWORD style = Style(hwnd);
  if (!s.buddy || !(style & (UDS_ALIGNLEFT | UDS_ALIGNRIGHT))) return;
  RECT mine, buddy;
  GetWindowRect(hwnd, &mine);
  GetWindowRect(s.buddy, &buddy);
  HWND parent = GetParent(s.buddy);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&buddy), 2);
  const int width = std::min(mine.right - mine.left, buddy.right - buddy.left);
  const int height = buddy.bottom - buddy.top;
  if (style & UDS_ALIGNRIGHT) {
    MoveWindow(s.buddy, buddy.left, buddy.top, buddy.right - buddy.left - width, height, TRUE);
    MoveWindow(hwnd, buddy.right - width, buddy.top, width, height, TRUE);
  } else {
    MoveWindow(s.buddy, buddy.left + width, buddy.top, buddy.right - buddy.left - width, height, TRUE);
    MoveWindow(hwnd, buddy.left, buddy.top, width, height, TRUE);
  }
}

HWND SetBuddy(HWND hwnd, UpDownState& s, HWND buddy) {
  const HWND old = s.buddy;
  s.buddy = buddy;
  Align(hwnd, s);
  ShowInBuddy(hwnd, s);
  return old;
}

// An arrow pressed: `up` moves towards the upper end of the range.
void Step(HWND hwnd, UpDownState& s, bool up) {
  ReadBuddy(hwnd, s);
  const int increment = s.accel.empty() ? 1 : static_cast<int>(s.accel[0].nInc);
  const int towardsUpper = s.upper >= s.lower ? 1 : -1;
  NMUPDOWN nm{};
  nm.iPos = s.pos;
  nm.iDelta = (up ? 1 : -1) * towardsUpper * increment;
  if (NotifyParent(hwnd, nm.hdr, UDN_DELTAPOS)) return;
  const int low = std::min(s.lower, s.upper), high = std::max(s.lower, s.upper);
  long long next = static_cast<long long>(s.pos) + nm.iDelta;
  if (Style(hwnd) & UDS_WRAP) {
    if (next > high) next = low;
    else if (next < low) next = high;
  }
  SetPos(hwnd, s, next);
  NotifyScroll(hwnd, !(Style(hwnd) & UDS_HORZ), SB_THUMBPOSITION, s.pos);
}

// Which arrow a point of the client area is on: the upper (right) half is "up".
bool OnUpArrow(HWND hwnd, POINT pt) {
  RECT r;
  GetClientRect(hwnd, &r);
  return (Style(hwnd) & UDS_HORZ) ? pt.x >= r.right / 2 : pt.y < r.bottom / 2;
}

void Paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  RECT r;
  GetClientRect(hwnd, &r);
  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  const bool horizontal = (Style(hwnd) & UDS_HORZ) != 0;
  RECT first = r, second = r;
  if (horizontal) first.right = second.left = r.right / 2;
  else first.bottom = second.top = r.bottom / 2;
  FrameRect(dc, &first, GetSysColorBrush(COLOR_BTNSHADOW));
  FrameRect(dc, &second, GetSysColorBrush(COLOR_BTNSHADOW));
  EndPaint(hwnd, &ps);
}

}  // namespace

LRESULT CALLBACK UpDownProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (ControlLifetime<UpDownState>(hwnd, msg, wParam, result)) return result;
  auto* s = StateOf<UpDownState>(hwnd);
  if (!s) return DefWindowProcA(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_CREATE:
      // The buddy of UDS_AUTOBUDDY is the control made just before this one.
      if (Style(hwnd) & UDS_AUTOBUDDY) SetBuddy(hwnd, *s, GetWindow(hwnd, GW_HWNDPREV));
      break;
    case UDM_SETRANGE:
      s->upper = static_cast<SHORT>(LOWORD(lParam));
      s->lower = static_cast<SHORT>(HIWORD(lParam));
      s->pos = Clamp(*s, s->pos);
      return 0;
    case UDM_GETRANGE:
      return MAKELONG(s->upper, s->lower);
    case UDM_SETRANGE32:
      s->lower = static_cast<int>(wParam);
      s->upper = static_cast<int>(lParam);
      s->pos = Clamp(*s, s->pos);
      return 0;
    case UDM_GETRANGE32:
      if (auto* lower = reinterpret_cast<int*>(wParam)) *lower = s->lower;
      if (auto* upper = reinterpret_cast<int*>(lParam)) *upper = s->upper;
      return 0;
    case UDM_SETPOS:
      return SetPos(hwnd, *s, static_cast<SHORT>(LOWORD(lParam)));
    case UDM_SETPOS32:
      return SetPos(hwnd, *s, static_cast<int>(lParam));
    case UDM_GETPOS: {
      const bool ok = ReadBuddy(hwnd, *s);
      return MAKELONG(s->pos, ok ? 0 : 1);
    }
    case UDM_GETPOS32: {
      const bool ok = ReadBuddy(hwnd, *s);
      if (auto* error = reinterpret_cast<BOOL*>(lParam)) *error = ok ? FALSE : TRUE;
      return s->pos;
    }
    case UDM_SETBUDDY:
      return reinterpret_cast<LRESULT>(SetBuddy(hwnd, *s, reinterpret_cast<HWND>(wParam)));
    case UDM_GETBUDDY:
      return reinterpret_cast<LRESULT>(s->buddy);
    case UDM_SETACCEL: {
      const auto* accel = reinterpret_cast<const UDACCEL*>(lParam);
      if (!accel || wParam == 0) return FALSE;
      s->accel.assign(accel, accel + wParam);
      return TRUE;
    }
    case UDM_GETACCEL: {
      auto* out = reinterpret_cast<UDACCEL*>(lParam);
      if (out) std::copy_n(s->accel.begin(), std::min<size_t>(wParam, s->accel.size()), out);
      return static_cast<LRESULT>(s->accel.size());
    }
    case UDM_SETBASE: {
      if (wParam != 10 && wParam != 16) return 0;
      const int old = s->base;
      s->base = static_cast<int>(wParam);
      ShowInBuddy(hwnd, *s);
      return old;
    }
    case UDM_GETBASE:
      return s->base;
    case WM_LBUTTONDOWN:
      SetCapture(hwnd);
      s->pressed = true;
      Step(hwnd, *s, OnUpArrow(hwnd, MousePoint(lParam)));
      return 0;
    case WM_LBUTTONUP:
      if (GetCapture() == hwnd) ReleaseCapture();
      if (s->pressed) NotifyScroll(hwnd, !(Style(hwnd) & UDS_HORZ), SB_ENDSCROLL, s->pos);
      s->pressed = false;
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_UP || wParam == VK_DOWN) Step(hwnd, *s, wParam == VK_UP);
      return 0;
    case WM_PAINT:
      Paint(hwnd);
      return 0;
    case WM_ERASEBKGND:
      return 1;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace platform::user

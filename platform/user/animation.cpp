// The animation control. Clips are not decoded in a headless run: the control keeps
// which clip is open and whether it plays, tells its parent ACN_START and ACN_STOP,
// and logs every open, play and stop, so that a test sees the busy animation a user
// would have seen.
#include <string>

#include "automation_log.h"
#include "common_controls.h"
#include "controls.h"

namespace platform::user {
namespace {

struct AnimationState : ControlData {
  std::string clip;  // "" when none is open
  bool playing = false;
};

std::string ClipLabel(LPCSTR name) {
  if (IS_INTRESOURCE(name))
    return std::string(1, '#').append(std::to_string(reinterpret_cast<ULONG_PTR>(name)));
  return name;
}

void Stop(HWND hwnd, AnimationState& s) {
  if (!s.playing) return;
  s.playing = false;
  AutomationRecord(AUTOMATION_ANIMATION, s.clip, "", "stop", 0, 0);
  NotifyCommand(hwnd, ACN_STOP);
}

BOOL Play(HWND hwnd, AnimationState& s, UINT repeat, WORD from, WORD to) {
  if (s.clip.empty()) return FALSE;
  AutomationRecord(AUTOMATION_ANIMATION, s.clip, "", "play", repeat, MAKELONG(from, to));
  s.playing = true;
  NotifyCommand(hwnd, ACN_START);
  // Without frames to show, a counted play is over as soon as it starts; only an
  // endless one (-1) plays until it is stopped.
  if (repeat != static_cast<UINT>(-1)) Stop(hwnd, s);
  return TRUE;
}

BOOL Open(HWND hwnd, AnimationState& s, LPCSTR name) {
  Stop(hwnd, s);
  if (!s.clip.empty()) AutomationRecord(AUTOMATION_ANIMATION, s.clip, "", "close", 0, 0);
  s.clip.clear();
  if (!name) return TRUE;
  const std::string label = ClipLabel(name);
  if (label.empty()) return FALSE;
  s.clip = label;
  AutomationRecord(AUTOMATION_ANIMATION, s.clip, "", "open", 0, 0);
  if (GetWindowLongA(hwnd, GWL_STYLE) & ACS_AUTOPLAY) Play(hwnd, s, static_cast<UINT>(-1), 0, 0xFFFF);
  return TRUE;
}

}  // namespace

LRESULT CALLBACK AnimationProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (ControlLifetime<AnimationState>(hwnd, msg, wParam, result)) return result;
  auto* s = StateOf<AnimationState>(hwnd);
  if (!s) return DefWindowProcA(hwnd, msg, wParam, lParam);
  switch (msg) {
    case ACM_OPENA:
      return Open(hwnd, *s, reinterpret_cast<LPCSTR>(lParam));
    case ACM_PLAY:
      return Play(hwnd, *s, static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
    case ACM_STOP:
      if (s->clip.empty()) return FALSE;
      Stop(hwnd, *s);
      return TRUE;
    case ACM_ISPLAYING:
      return s->playing;
    case WM_DESTROY:
      if (s->playing) {
        s->playing = false;
        AutomationRecord(AUTOMATION_ANIMATION, s->clip, "", "stop", 0, 0);
      }
      break;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      if (HDC dc = BeginPaint(hwnd, &ps)) {
        if (!(GetWindowLongA(hwnd, GWL_STYLE) & ACS_TRANSPARENT)) PrepareControlDc(hwnd, dc, WM_CTLCOLORSTATIC);
        EndPaint(hwnd, &ps);
      }
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace platform::user

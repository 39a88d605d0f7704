// The animation control: opens a silent clip (an AVI resource of a module, or a file),
// shows its frames one after the other on a timer at the clip's own rate, tells its
// parent ACN_START and ACN_STOP, and logs every open, play and stop, so that a test
// sees the busy animation a user would have seen. With ACS_TRANSPARENT the colour of
// the clip's upper-left pixel shows the parent's background; with ACS_CENTER the clip
// sits in the middle of the control, else the control takes the clip's size.
#include <algorithm>
#include <string>
#include <vector>

#include "automation_log.h"
#include "avi_clip.h"
#include "common_controls.h"
#include "controls.h"
#include "win32_file.h"

namespace platform::user {
namespace {

constexpr UINT_PTR kFrameTimer = 1;
constexpr UINT kDefaultFrameMilliseconds = 100;

struct AnimationState : ControlData {
  std::string clip;  // "" when none is open
  bool playing = false;
  AviClip frames;
  int frame = 0;       // the frame shown
  int from = 0, to = 0;
  UINT repeat = 0;     // plays left, -1 without end
};

// The clip's bytes: the module's AVI resource of that name, else the file of that path.
bool ReadClip(HWND hwnd, HINSTANCE instance, LPCSTR name, AviClip& clip) {
  if (!instance) instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(hwnd, GWLP_HINSTANCE));
  if (HRSRC found = FindResourceA(instance, name, RT_AVI)) {
    const auto* bytes = static_cast<const uint8_t*>(LockResource(LoadResource(instance, found)));
    return AviClipRead(bytes, SizeofResource(instance, found), clip);
  }
  if (IS_INTRESOURCE(name)) return false;
  HANDLE file = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  std::vector<uint8_t> bytes;
  const DWORD size = GetFileSize(file, nullptr);
  bool read = size != INVALID_FILE_SIZE;
  if (read) {
    bytes.resize(size);
    DWORD got = 0;
    read = ReadFile(file, bytes.data(), size, &got, nullptr) && got == size;
  }
  CloseHandle(file);
  return read && AviClipRead(bytes.data(), bytes.size(), clip);
}

UINT FrameMilliseconds(const AviClip& clip) {
  const UINT ms = clip.microsecondsPerFrame / 1000;
  return ms ? ms : kDefaultFrameMilliseconds;
}

// Where the clip's upper-left corner lies in the control.
POINT ClipOrigin(HWND hwnd, const AviClip& clip) {
  if (!(GetWindowLongA(hwnd, GWL_STYLE) & ACS_CENTER)) return POINT{0, 0};
  RECT r{};
  GetClientRect(hwnd, &r);
  return POINT{(r.right - clip.width) / 2, (r.bottom - clip.height) / 2};
}

void DrawFrame(HWND hwnd, HDC dc, const AnimationState& s) {
  const DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
  RECT client{};
  GetClientRect(hwnd, &client);
  if (style & ACS_TRANSPARENT) {
    // The parent's background, as a transparent static control shows it.
    HBRUSH brush = reinterpret_cast<HBRUSH>(SendMessageA(GetParent(hwnd), WM_CTLCOLORSTATIC,
                                                         reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd)));
    FillRect(dc, &client, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
  } else {
    PrepareControlDc(hwnd, dc, WM_CTLCOLORSTATIC);
  }
  const AviClip& clip = s.frames;
  if (clip.frames.empty()) return;
  const std::vector<uint32_t>& frame = clip.frames[static_cast<size_t>(s.frame)];
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = clip.width;
  bi.bmiHeader.biHeight = -clip.height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  const POINT at = ClipOrigin(hwnd, clip);
  auto put = [&](const std::vector<uint32_t>& bits, DWORD rop) {
    StretchDIBits(dc, at.x, at.y, clip.width, clip.height, 0, 0, clip.width, clip.height, bits.data(), &bi,
                  DIB_RGB_COLORS, rop);
  };
  if (!(style & ACS_TRANSPARENT)) {
    put(frame, SRCCOPY);
    return;
  }
  // Clear pixels keep the background: the mask cuts a hole, the frame fills it.
  std::vector<uint32_t> mask(frame.size()), ink(frame.size());
  for (size_t i = 0; i < frame.size(); ++i) {
    const bool clear = frame[i] == clip.clearColour;
    mask[i] = clear ? 0xFFFFFF : 0;
    ink[i] = clear ? 0 : frame[i];
  }
  put(mask, SRCAND);
  put(ink, SRCPAINT);
}

void ShowFrame(HWND hwnd, AnimationState& s, int frame) {
  s.frame = frame;
  InvalidateRect(hwnd, nullptr, FALSE);
  UpdateWindow(hwnd);
}

std::string ClipLabel(LPCSTR name) {
  if (IS_INTRESOURCE(name))
    return std::string(1, '#').append(std::to_string(reinterpret_cast<ULONG_PTR>(name)));
  return name;
}

void Stop(HWND hwnd, AnimationState& s) {
  if (!s.playing) return;
  s.playing = false;
  KillTimer(hwnd, kFrameTimer);
  AutomationRecord(AUTOMATION_ANIMATION, s.clip, "", "stop", 0, 0);
  NotifyCommand(hwnd, ACN_STOP);
}

BOOL Play(HWND hwnd, AnimationState& s, UINT repeat, WORD from, WORD to) {
  if (s.clip.empty()) return FALSE;
  const int last = static_cast<int>(s.frames.frames.size()) - 1;
  const int first = from, end = to == 0xFFFF ? last : to;
  if (first > last || end > last || first > end) return FALSE;
  Stop(hwnd, s);
  AutomationRecord(AUTOMATION_ANIMATION, s.clip, "", "play", repeat, MAKELONG(from, to));
  s.playing = true;
  s.from = first;
  s.to = end;
  s.repeat = repeat;
  NotifyCommand(hwnd, ACN_START);
  ShowFrame(hwnd, s, first);
  // A seek (one frame, once) or a play of nothing is over as soon as it is shown.
  if (repeat == 0 || (first == end && repeat == 1)) {
    Stop(hwnd, s);
    return TRUE;
  }
  SetTimer(hwnd, kFrameTimer, FrameMilliseconds(s.frames), nullptr);
  return TRUE;
}

// The next frame; at the end of the range the next round, or the end of the play.
void Tick(HWND hwnd, AnimationState& s) {
  if (!s.playing) return;
  if (s.frame < s.to) {
    ShowFrame(hwnd, s, s.frame + 1);
    return;
  }
  if (s.repeat != static_cast<UINT>(-1) && --s.repeat == 0) {
    Stop(hwnd, s);
    return;
  }
  ShowFrame(hwnd, s, s.from);
}

BOOL Open(HWND hwnd, AnimationState& s, HINSTANCE instance, LPCSTR name) {
  Stop(hwnd, s);
  if (!s.clip.empty()) AutomationRecord(AUTOMATION_ANIMATION, s.clip, "", "close", 0, 0);
  s.clip.clear();
  s.frames = AviClip{};
  s.frame = 0;
  InvalidateRect(hwnd, nullptr, TRUE);
  if (!name) return TRUE;
  const std::string label = ClipLabel(name);
  if (label.empty() || !ReadClip(hwnd, instance, name, s.frames)) {
    s.frames = AviClip{};
    return FALSE;
  }
  s.clip = label;
  if (!(GetWindowLongA(hwnd, GWL_STYLE) & ACS_CENTER))
    SetWindowPos(hwnd, nullptr, 0, 0, s.frames.width, s.frames.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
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
      return Open(hwnd, *s, reinterpret_cast<HINSTANCE>(wParam), reinterpret_cast<LPCSTR>(lParam));
    case ACM_PLAY:
      return Play(hwnd, *s, static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
    case ACM_STOP:
      if (s->clip.empty()) return FALSE;
      Stop(hwnd, *s);
      return TRUE;
    case ACM_ISPLAYING:
      return s->playing;
    case WM_TIMER:
      if (wParam == kFrameTimer) Tick(hwnd, *s);
      return 0;
    case WM_DESTROY:
      if (s->playing) {
        s->playing = false;
        KillTimer(hwnd, kFrameTimer);
        AutomationRecord(AUTOMATION_ANIMATION, s->clip, "", "stop", 0, 0);
      }
      break;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      if (HDC dc = BeginPaint(hwnd, &ps)) {
        DrawFrame(hwnd, dc, *s);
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

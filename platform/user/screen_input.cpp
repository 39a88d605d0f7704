// The virtual screen, its one monitor and work area, system metrics, the cursor and
// the keyboard state. Headless, the screen size comes from $TARVO_SCREEN_SIZE
// ("1920x1080", the default) or from automation; keys and buttons are pressed by
// automation.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "window_manager.h"

namespace platform::user {
namespace {

constexpr int kTaskBarHeight = 40;

struct InputState {
  std::mutex lock;
  int width = 1920;
  int height = 1080;
  POINT cursor{960, 540};
  bool clipped = false;
  RECT clip{};
  uint8_t keys[256] = {};  // 0x80 down, 0x01 toggled
};

InputState& Input() {
  static InputState* state = [] {
    auto* s = new InputState;
    if (const char* size = std::getenv("TARVO_SCREEN_SIZE")) {
      int w = 0, h = 0;
      if (std::sscanf(size, "%dx%d", &w, &h) == 2 && w >= 640 && h >= 480 && w <= 16384 &&
          h <= 16384) {
        s->width = w;
        s->height = h;
        s->cursor = {w / 2, h / 2};
      }
    }
    return s;
  }();
  return *state;
}

RECT ClipRectLocked(const InputState& s) {
  RECT r{0, 0, s.width, s.height};
  if (s.clipped) {
    r.left = std::max(r.left, s.clip.left);
    r.top = std::max(r.top, s.clip.top);
    r.right = std::min(r.right, s.clip.right);
    r.bottom = std::min(r.bottom, s.clip.bottom);
  }
  return r;
}

void ClampCursorLocked(InputState& s) {
  const RECT r = ClipRectLocked(s);
  s.cursor.x = std::clamp<LONG>(s.cursor.x, r.left, std::max(r.left, r.right - 1));
  s.cursor.y = std::clamp<LONG>(s.cursor.y, r.top, std::max(r.top, r.bottom - 1));
}

HMONITOR TheMonitor() { return reinterpret_cast<HMONITOR>(static_cast<uintptr_t>(0x10001)); }

}  // namespace

RECT ScreenRect() {
  InputState& s = Input();
  std::lock_guard<std::mutex> guard(s.lock);
  return {0, 0, s.width, s.height};
}

RECT WorkArea() {
  RECT r = ScreenRect();
  r.bottom -= kTaskBarHeight;
  return r;
}

}  // namespace platform::user

using namespace platform::user;

TARVO_EXPORT void AutomationSetScreenSize(int width, int height) {
  if (width < 640 || height < 480 || width > 16384 || height > 16384) return;
  InputState& s = Input();
  std::lock_guard<std::mutex> guard(s.lock);
  s.width = width;
  s.height = height;
  ClampCursorLocked(s);
}

TARVO_EXPORT void AutomationSetKeyState(int virtualKey, BOOL down) {
  if (virtualKey <= 0 || virtualKey > 255) return;
  InputState& s = Input();
  std::lock_guard<std::mutex> guard(s.lock);
  uint8_t& k = s.keys[virtualKey];
  if (down && !(k & 0x80)) k ^= 0x01;  // each press toggles, as Caps Lock does
  k = static_cast<uint8_t>(down ? (k | 0x80) : (k & ~0x80));
}

TARVO_EXPORT SHORT GetKeyState(int nVirtKey) {
  if (nVirtKey <= 0 || nVirtKey > 255) return 0;
  InputState& s = Input();
  std::lock_guard<std::mutex> guard(s.lock);
  uint8_t k = s.keys[nVirtKey];
  // The generic shift keys are down when either side is.
  auto either = [&](int left, int right) {
    k |= static_cast<uint8_t>((s.keys[left] | s.keys[right]) & 0x80);
  };
  if (nVirtKey == VK_SHIFT) either(VK_LSHIFT, VK_RSHIFT);
  if (nVirtKey == VK_CONTROL) either(VK_LCONTROL, VK_RCONTROL);
  if (nVirtKey == VK_MENU) either(VK_LMENU, VK_RMENU);
  return static_cast<SHORT>(((k & 0x80) ? 0x8000 : 0) | (k & 0x01));
}

TARVO_EXPORT SHORT GetAsyncKeyState(int vKey) {
  return static_cast<SHORT>(GetKeyState(vKey) & 0x8000);
}

namespace platform::user {
namespace {

// The US layout: each printable character's key, and whether Shift types it.
struct KeyOfChar {
  char ch;
  uint8_t vk;
  uint8_t shift;
};
constexpr KeyOfChar kPunctuation[] = {
    {' ', VK_SPACE, 0},      {'!', '1', 1},           {'@', '2', 1},
    {'#', '3', 1},           {'$', '4', 1},           {'%', '5', 1},
    {'^', '6', 1},           {'&', '7', 1},           {'*', '8', 1},
    {'(', '9', 1},           {')', '0', 1},           {';', VK_OEM_1, 0},
    {':', VK_OEM_1, 1},      {'=', VK_OEM_PLUS, 0},   {'+', VK_OEM_PLUS, 1},
    {',', VK_OEM_COMMA, 0},  {'<', VK_OEM_COMMA, 1},  {'-', VK_OEM_MINUS, 0},
    {'_', VK_OEM_MINUS, 1},  {'.', VK_OEM_PERIOD, 0}, {'>', VK_OEM_PERIOD, 1},
    {'/', VK_OEM_2, 0},      {'?', VK_OEM_2, 1},      {'`', VK_OEM_3, 0},
    {'~', VK_OEM_3, 1},      {'[', VK_OEM_4, 0},      {'{', VK_OEM_4, 1},
    {'\\', VK_OEM_5, 0},     {'|', VK_OEM_5, 1},      {']', VK_OEM_6, 0},
    {'}', VK_OEM_6, 1},      {'\'', VK_OEM_7, 0},     {'"', VK_OEM_7, 1},
    {'\r', VK_RETURN, 0},    {'\t', VK_TAB, 0},       {'\b', VK_BACK, 0},
    {'\x1B', VK_ESCAPE, 0},
};

}  // namespace
}  // namespace platform::user

TARVO_EXPORT SHORT VkKeyScanA(CHAR ch) {
  using platform::user::kPunctuation;
  if (ch >= '0' && ch <= '9') return static_cast<SHORT>(ch);
  if (ch >= 'a' && ch <= 'z') return static_cast<SHORT>(ch - 'a' + 'A');
  if (ch >= 'A' && ch <= 'Z') return static_cast<SHORT>(0x100 | ch);
  for (const auto& k : kPunctuation)
    if (k.ch == ch) return static_cast<SHORT>((k.shift << 8) | k.vk);
  return -1;
}

TARVO_EXPORT BOOL SetCursorPos(int X, int Y) {
  InputState& s = Input();
  std::lock_guard<std::mutex> guard(s.lock);
  s.cursor = {X, Y};
  ClampCursorLocked(s);
  return TRUE;
}

TARVO_EXPORT BOOL GetCursorPos(LPPOINT lpPoint) {
  if (!lpPoint) return FALSE;
  InputState& s = Input();
  std::lock_guard<std::mutex> guard(s.lock);
  *lpPoint = s.cursor;
  return TRUE;
}

TARVO_EXPORT BOOL ClipCursor(const RECT* lpRect) {
  InputState& s = Input();
  std::lock_guard<std::mutex> guard(s.lock);
  s.clipped = lpRect != nullptr;
  if (lpRect) s.clip = *lpRect;
  ClampCursorLocked(s);
  return TRUE;
}

TARVO_EXPORT BOOL GetClipCursor(LPRECT lpRect) {
  if (!lpRect) return FALSE;
  InputState& s = Input();
  std::lock_guard<std::mutex> guard(s.lock);
  *lpRect = ClipRectLocked(s);
  return TRUE;
}

TARVO_EXPORT int GetSystemMetrics(int nIndex) {
  const RECT screen = ScreenRect();
  const RECT work = WorkArea();
  switch (nIndex) {
    case SM_CXSCREEN: case SM_CXVIRTUALSCREEN: return screen.right;
    case SM_CYSCREEN: case SM_CYVIRTUALSCREEN: return screen.bottom;
    case SM_XVIRTUALSCREEN: case SM_YVIRTUALSCREEN: return 0;
    case SM_CXFULLSCREEN: return work.right;
    case SM_CYFULLSCREEN: return work.bottom - 23;
    case SM_CXMAXIMIZED: return work.right + 8;
    case SM_CYMAXIMIZED: return work.bottom + 8;
    case SM_CXMAXTRACK: return screen.right + 12;
    case SM_CYMAXTRACK: return screen.bottom + 12;
    case SM_CXVSCROLL: case SM_CYHSCROLL: case SM_CYVSCROLL: case SM_CXHSCROLL: return 17;
    case SM_CYVTHUMB: case SM_CXHTHUMB: return 17;
    case SM_CYCAPTION: return 23;
    case SM_CYSMCAPTION: return 19;
    case SM_CXBORDER: case SM_CYBORDER: return 1;
    case SM_CXFIXEDFRAME: case SM_CYFIXEDFRAME: return 3;
    case SM_CXSIZEFRAME: case SM_CYSIZEFRAME: return 4;
    case SM_CXEDGE: case SM_CYEDGE: return 2;
    case SM_CXICON: case SM_CYICON: case SM_CXCURSOR: case SM_CYCURSOR: return 32;
    case SM_CXSMICON: case SM_CYSMICON: return 16;
    case SM_CXICONSPACING: case SM_CYICONSPACING: return 75;
    case SM_CYMENU: return 20;
    case SM_CXSIZE: case SM_CYSIZE: return 18;
    case SM_CXMIN: return 136;
    case SM_CYMIN: return 39;
    case SM_CXMINTRACK: return 136;
    case SM_CYMINTRACK: return 39;
    case SM_CXDOUBLECLK: case SM_CYDOUBLECLK: return 4;
    case SM_CXMENUCHECK: case SM_CYMENUCHECK: return 15;
    case SM_MOUSEPRESENT: return 1;
    case SM_CMOUSEBUTTONS: return 3;
    case SM_SWAPBUTTON: return 0;
    case SM_CMONITORS: return 1;
  }
  return 0;
}

TARVO_EXPORT BOOL SystemParametersInfoA(UINT uiAction, UINT, LPVOID pvParam, UINT) {
  if (uiAction == SPI_GETWORKAREA && pvParam) {
    *static_cast<RECT*>(pvParam) = WorkArea();
    return TRUE;
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}

TARVO_EXPORT HMONITOR MonitorFromPoint(POINT pt, DWORD dwFlags) {
  const RECT s = ScreenRect();
  const bool inside = pt.x >= s.left && pt.x < s.right && pt.y >= s.top && pt.y < s.bottom;
  return inside || dwFlags != MONITOR_DEFAULTTONULL ? TheMonitor() : nullptr;
}

TARVO_EXPORT HMONITOR MonitorFromRect(LPCRECT lprc, DWORD dwFlags) {
  if (!lprc) return nullptr;
  const RECT s = ScreenRect();
  const bool overlaps = lprc->left < s.right && lprc->right > s.left && lprc->top < s.bottom &&
                        lprc->bottom > s.top;
  return overlaps || dwFlags != MONITOR_DEFAULTTONULL ? TheMonitor() : nullptr;
}

TARVO_EXPORT HMONITOR MonitorFromWindow(HWND hwnd, DWORD dwFlags) {
  RECT r;
  if (!GetWindowRect(hwnd, &r)) return dwFlags != MONITOR_DEFAULTTONULL ? TheMonitor() : nullptr;
  return MonitorFromRect(&r, dwFlags);
}

TARVO_EXPORT BOOL GetMonitorInfoA(HMONITOR hMonitor, LPMONITORINFO lpmi) {
  if (hMonitor != TheMonitor() || !lpmi || lpmi->cbSize < sizeof(MONITORINFO)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  lpmi->rcMonitor = ScreenRect();
  lpmi->rcWork = WorkArea();
  lpmi->dwFlags = MONITORINFOF_PRIMARY;
  return TRUE;
}

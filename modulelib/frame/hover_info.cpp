// The hover information window of a dialog's list and its timer.
#include "frame/hover_info.h"

#include "appl_dll_vez_mu.h"
#include "frame/module_shell.h"

namespace modulekit {

namespace {

// Bits of the host's second option word that switch the hover windows on.
constexpr int32_t kHoverWindowsOn = 0xC0;
constexpr int32_t kDefaultDelay = 750;

}  // namespace

HWND& HoverInfoWindow() {
  static HWND window = nullptr;
  return window;
}

POINT& HoverInfoCursor() {
  static POINT at{-1, -1};
  return at;
}

void HoverInfoTimerRestart(LPARAM hitMessage, HWND dialog) {
  const ApplDllVezMu* host = ModuleHost();
  if (!host || (host->MouseModeBits & kHoverWindowsOn) == 0) return;
  if (LOWORD(hitMessage) != HTCLIENT || HIWORD(hitMessage) != WM_MOUSEMOVE) return;
  POINT cursor{};
  if (!GetCursorPos(&cursor)) return;
  POINT& last = HoverInfoCursor();
  if (cursor.x == last.x && cursor.y == last.y) return;
  last = cursor;
  if (HWND& window = HoverInfoWindow()) {
    DestroyWindow(window);
    window = nullptr;
  }
  const int32_t delay = host->ToolWindowDelay > 0 ? host->ToolWindowDelay : kDefaultDelay;
  SetTimer(dialog, kHoverInfoTimer, static_cast<UINT>(delay), nullptr);
}

void HoverInfoWindowClose(HWND dialog) {
  KillTimer(dialog, kHoverInfoTimer);
  HWND& window = HoverInfoWindow();
  if (!window) return;
  DestroyWindow(window);
  window = nullptr;
  if (dialog) SetFocus(dialog);
}

bool HoverInfoCursorRests() {
  POINT cursor{};
  if (!GetCursorPos(&cursor)) return false;
  return cursor.x == HoverInfoCursor().x && cursor.y == HoverInfoCursor().y;
}

}  // namespace modulekit

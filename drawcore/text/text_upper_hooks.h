// What the text services ask of the shell above them: slots the shell installs when
// the library loads, so that the text services never call up. An empty slot does
// nothing.
#pragma once

#include <cstdint>

#include "../base/hook.h"
#include "win32.h"

namespace drawtext {

struct TextUpperHooks {
  // The tooltips of a text-service dialog: its controls and their string ids, then
  // the dialog's messages that the tips follow (WM_SETCURSOR, WM_MOUSEACTIVATE,
  // WM_TIMER, WM_DESTROY).
  drawdb::Hook<void(HWND, const int32_t*, const int32_t*, int32_t)> dialogTipsAttach;
  drawdb::Hook<void(HWND, UINT, WPARAM, LPARAM)> dialogTipsMessage;
};

TextUpperHooks& UpperHooks();

}  // namespace drawtext

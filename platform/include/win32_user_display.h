// The display seam. Headless (the default), windows keep their pixels in GDI's
// off-screen surfaces and nothing is shown; a display backend installed here is told
// when a top-level window appears, moves, disappears, is painted or dies, so that a
// real display can present the surfaces without any change to system code. Input
// from such a display reaches the system as posted window messages.
#pragma once

#include "win32_base.h"

struct PlatformDisplayBackend {
  void (*windowShown)(HWND window, const RECT* screenRect, void* context);
  void (*windowHidden)(HWND window, void* context);
  void (*windowMoved)(HWND window, const RECT* screenRect, void* context);
  void (*windowPainted)(HWND window, void* context);
  void (*windowDestroyed)(HWND window, void* context);
  void* context;
};

// Installs a backend (copied; null members are skipped); null goes back to headless.
TARVO_EXPORT void PlatformSetDisplayBackend(const struct PlatformDisplayBackend* backend);

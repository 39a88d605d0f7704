// The seam between the window manager and GDI: each window keeps its pixels in an
// off-screen surface owned by GDI. The window manager reports a window's birth,
// client size changes and death; GDI gives out device contexts on the surface.
#pragma once

#include "win32_base.h"

namespace platform::gdi {

void WindowSurfaceCreated(HWND window, int clientWidth, int clientHeight);
void WindowSurfaceResized(HWND window, int clientWidth, int clientHeight);
void WindowSurfaceDestroyed(HWND window);

}  // namespace platform::gdi

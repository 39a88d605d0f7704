// The seam between the window manager and GDI: each window keeps its pixels in an
// off-screen surface owned by GDI. The window manager reports a window's birth,
// client size changes and death; GDI gives out device contexts on the surface.
#pragma once

#include <cstdint>
#include <vector>

#include "win32_base.h"

namespace platform::gdi {

void WindowSurfaceCreated(HWND window, int clientWidth, int clientHeight);
void WindowSurfaceResized(HWND window, int clientWidth, int clientHeight);
void WindowSurfaceDestroyed(HWND window);

// A window that paints no inside (a group box): what lies under `inside` (client
// coordinates) shows through it in the picture of its parent. nullptr makes it whole
// again.
void WindowSurfaceHollowSet(HWND window, const RECT* inside);

// The client image of a window as a user sees it (its visible children laid over it),
// 32-bit pixels row by row; false for a window without pixels.
bool WindowImageCompose(HWND window, std::vector<uint32_t>& pixels, int& width, int& height);

}  // namespace platform::gdi

// Window surfaces: filled in by the GDI layer; until then windows keep no pixels.
#include "window_surfaces.h"

namespace platform::gdi {

void WindowSurfaceCreated(HWND, int, int) {}
void WindowSurfaceResized(HWND, int, int) {}
void WindowSurfaceDestroyed(HWND) {}

}  // namespace platform::gdi

// The window layer's side of the display seam: what it reports to the installed
// display backend (nothing happens headless).
#pragma once

#include "win32_user.h"

namespace platform::user {

void DisplayWindowShown(HWND window);
void DisplayWindowHidden(HWND window);
void DisplayWindowMoved(HWND window);
void DisplayWindowPainted(HWND window);
void DisplayWindowDestroyed(HWND window);

}  // namespace platform::user

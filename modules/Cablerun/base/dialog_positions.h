// What the module's dialogs share: the colour their previews are drawn on, and a
// dialog's position kept between its openings.
#pragma once

#include <cstdint>

#include "win32.h"

// The colour the previews are drawn on: the base's preview background.
COLORREF PreviewBackground();

// A dialog at its kept position (x, y in the main window's client area), brought inside
// the screen; and its position kept again after a move.
void DialogPlaceKept(HWND dialog, const int32_t* kept);
void DialogPositionKeep(HWND dialog, int32_t* kept);

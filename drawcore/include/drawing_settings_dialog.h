// The drawing settings dialog ("BoxSetDrawing"): paper, origin, unit and scale, title,
// the extent and the layer list of the open drawing.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

// 1 after OK, 0 after Cancel or when the dialog is already open.
TARVO_EXPORT int32_t SetDrawing(HWND owner, int32_t mode);
TARVO_EXPORT INT_PTR CALLBACK BoxSetDrawing(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

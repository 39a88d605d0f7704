// The two dialogs that choose one of the base's built-in point symbols, with their grid
// of samples and hover preview; the line attribute of the symbol is chosen in the line
// attribute dialog.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

// "SetsimbolAttribBox" on the symbol attribute in use, or on the stored second one;
// 1 OK, 0 Cancel (or already open).
TARVO_EXPORT int32_t SetAttribSimbol(HWND owner);
TARVO_EXPORT int32_t SetAttribSimbolStored(HWND owner);
// "SetsimbolBox": kind and number of the symbol attribute in use.
TARVO_EXPORT int32_t SetSimbolNumber(HWND owner);
TARVO_EXPORT INT_PTR CALLBACK SetSimbolAttribBox(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
TARVO_EXPORT INT_PTR CALLBACK SetSimbolBox(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The fill choice of filled polylines, arcs and ellipses and the choice of one of the
// drawing's 32 colours, each a dialog of owner-drawn buttons made at run time.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

extern "C" {
// The current fill attribute chosen: 1 after OK, 0 after Cancel or when the dialog is
// already open (message 121).
TARVO_EXPORT int32_t SetFilling(HWND owner);
TARVO_EXPORT INT_PTR CALLBACK BoxSetFill(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// A drawing colour for the byte, the dialog beside the button (none for buttonId <= 0):
// 1 when a different colour was confirmed, else 0 and the byte stays.
TARVO_EXPORT int32_t ChooseFromDrawingColor(HWND dialog, int32_t buttonId, uint8_t* colour);
TARVO_EXPORT INT_PTR CALLBACK ChooseColorBox(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Colour button buttonId (10000 + colour index) painted; selected with a black frame.
TARVO_EXPORT int32_t ColorExamplePaint(HWND dialog, int32_t buttonId, int32_t selectedIndex, int32_t showSelection);
}

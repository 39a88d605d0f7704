// Output targets: where the drawing primitives paint (the drawing window, the
// off-screen virtual display, or a caller's device context), temporary virtual
// displays, and the system colour fix of toolbar bitmaps.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

TARVO_EXPORT void ScreenON(void);
TARVO_EXPORT void ScreenOFF(void);
TARVO_EXPORT void VirtON(void);
TARVO_EXPORT HDC WindowScreenON(HDC dc);
TARVO_EXPORT void CreateNewVirtualDisplay(void);
TARVO_EXPORT void CloseNewVirtualDisplay(int32_t invalidate);
TARVO_EXPORT void SetBmpBackColor(HWND window, HBITMAP bitmap);

// The view of the drawing window: its scales from the window and the visible user
// rectangle, the work area laid out inside the main window, the scroll bars driven by
// the view and the drawing extent, and scrolling by bar, wheel and thumb drag.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

TARVO_EXPORT void ViewSet(void);
TARVO_EXPORT void SetSrollButtom(void);
// One step of an eighth of the visible window: WM_HSCROLL left (0) or right (1),
// WM_VSCROLL up (0) or down (1); the window is drawn again.
TARVO_EXPORT void ScrollStep(UINT message, int32_t direction);
TARVO_EXPORT void SetWindowRect(const double* view);
TARVO_EXPORT void SetWindowTotal(void);
TARVO_EXPORT void SetCursorRect(int32_t enlarge);

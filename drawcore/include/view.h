// The view of the drawing window: its scales from the window and the visible user
// rectangle, the work area laid out inside the main window, the scroll bars driven by
// the view and the drawing extent, and scrolling by bar, wheel and thumb drag.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

TARVO_EXPORT void ViewSet(void);
TARVO_EXPORT void SetSrollButtom(void);
TARVO_EXPORT void SetWindowRect(const double* view);
TARVO_EXPORT void SetWindowTotal(void);
TARVO_EXPORT void SetCursorRect(int32_t enlarge);

namespace drawrender {

// Called by the main window procedure: the layout at every size change, and the scroll
// messages (low word the scroll code, high word the thumb position).
void LayoutDrawingWindow();
void HorizontalScrollCommand(int32_t command);
void VerticalScrollCommand(int32_t command);
void ClampViewToDrawing();
// 1 when the thumb position leaves the view where it is, 0 when the view moved.
int32_t ThumbToViewX(int32_t position);
int32_t ThumbToViewY(int32_t position);
void SmoothScroll(UINT message, int32_t direction);
void DragScroll(UINT message, int32_t position);
void PostDeferredMessage();

}  // namespace drawrender

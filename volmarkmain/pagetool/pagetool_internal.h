// The page tool's window and its tip: on the cursor's rest (WM_SETCURSOR), on its
// timer, and hidden; the tip's last text.
#pragma once

#include <cstdint>

#include "pagetool.h"
#include "win32.h"

namespace volmark {

HWND PageToolWindow();
void PageToolHover(HWND tool, HWND under, int32_t hitTest, int32_t mouseMessage);
void PageToolTip(HWND tool);
void PageToolTipHide();
const char* PageToolTipText();

}  // namespace volmark

// The drawing window shown again after a figure drawn over it was taken away.
#pragma once

#include <cstdint>

#include "tarvo_export.h"

extern "C" {
// Redraws the drawing window (from the virtual display when it is the main window),
// then the floating cursor.
TARVO_EXPORT void RefreshScreenGrafiks(void);
}

namespace drawcmd {
// 1 while RefreshScreenGrafiks redraws the drawing window.
int32_t ScreenRefreshInProgress();
}  // namespace drawcmd

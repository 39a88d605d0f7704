// The drawing window shown again after a figure drawn over it was taken away, and the
// throttled progressive display of a redraw in progress.
#pragma once

#include <cstdint>

#include "tarvo_export.h"

extern "C" {
// Redraws the drawing window (from the virtual display when it is the main window),
// then the floating cursor.
TARVO_EXPORT void RefreshScreenGrafiks(void);
// Shows what a redraw has drawn so far into the virtual display, at most once per
// refresh interval; the milliseconds since the previous refresh when it refreshed,
// else 0.
TARVO_EXPORT int32_t VirtualDisplayRefresh(void);
}

// The least time between two progressive refreshes, and the request to measure the
// next refresh and set the interval to ten times its duration.
extern uint32_t RefreshInterval;
extern int32_t RefreshCalibrate;

namespace drawcmd {
// 1 while RefreshScreenGrafiks redraws the drawing window.
int32_t ScreenRefreshInProgress();
}  // namespace drawcmd

// The probe that long drawing loops call whether the user moved on, and the throttled
// progressive display of a redraw in the main window.
#pragma once

#include <cstdint>

#include "tarvo_export.h"

extern "C" {
// 1 stop the running redraw, 0 go on.
TARVO_EXPORT int32_t CheckMouseState(void);
// The throttled copy of the virtual display into the work area during point input:
// milliseconds since the previous copy, 0 when it did not copy.
TARVO_EXPORT int32_t VirtualDisplayRefresh(void);
}  // extern "C"

// The throttle of VirtualDisplayRefresh; the view changes ask for a new calibration.
extern "C" TARVO_EXPORT uint32_t RefreshInterval;
extern "C" TARVO_EXPORT int32_t RefreshCalibrate;

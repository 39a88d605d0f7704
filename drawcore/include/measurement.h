// Distance and angle measurement: the stored measured values that dialogs take.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

extern "C" {
// The list of stored values beside the control; kind 1 distances, 0 angles. 1 with the
// chosen value in *value, 0 when cancelled.
TARVO_EXPORT int32_t MeresBufferLekerdezes(HWND dialog, int32_t kind, double* value, int32_t controlId);
}

// Optical codes of the shell: a fibre (nature low word, size high word) with its
// wavelength (low word), and a connector (type low, nature high).
#pragma once

#include <cstdint>

#include "tarvo_export.h"

// Non-zero when every part of the codes is above 0 (as signed 16-bit values).
TARVO_EXPORT int32_t IsOpticalFiber(int32_t fiber, int32_t wave);
TARVO_EXPORT int32_t IsOpticalJack(int32_t jack);

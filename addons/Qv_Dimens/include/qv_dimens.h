// Qv_Dimens, the dimensioning add-on of the graphic base: the entry the base calls by
// name after loading it by path. The add-on and the base declare it from here alone.
#pragma once

#include <cstdint>

#include "tarvo_export.h"

struct ApplDllVezMu;
// The host record and the command id; its result is always 0 (the loader reads none).
TARVO_EXPORT int32_t DimensionMain(ApplDllVezMu* host, int32_t commandId);

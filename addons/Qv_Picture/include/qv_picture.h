// Qv_Picture, the picture add-on of the graphic base: the entry the base calls by name
// after loading it by path. The add-on and the base declare it from here alone.
#pragma once

#include <cstdint>

#include "tarvo_export.h"

struct ApplDllVezMu;
// Command 610: the picture dialog, then the placing of the chosen picture.
TARVO_EXPORT int32_t BitPictureApplMain(ApplDllVezMu* host);

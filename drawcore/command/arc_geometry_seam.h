// Neighbours of the rubber bands built in other units: the screen refreshes and the
// placement angle. Until one of them is linked into the base its call does
// nothing.
#pragma once

#include <cstdint>
#include "designation.h"

#include "paste_buffer.h"
#include "rubber_tool.h"
#include "tarvo_export.h"

extern "C" {
TARVO_EXPORT int32_t PictureDrawScreen(void) __attribute__((weak));
}

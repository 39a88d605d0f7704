// Ellipses and elliptic arcs of the work area as the work-area polyline, for the screen,
// the fills, the hit tests, the window cuts and the other deliverables' exports.
#pragma once

#include <cstdint>

#include "tarvo_export.h"

TARVO_EXPORT void MadeLineFromEllipse(int32_t ignored, int32_t close);

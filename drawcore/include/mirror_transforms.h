// The mirror transforms of the work-area element in place, about the axis the mirror
// command entered (used by the element mirror commands, the block mirror and the
// placement of the paste buffer in mirror mode).
#pragma once

#include <cstdint>

#include "tarvo_export.h"

extern "C" {
TARVO_EXPORT void MirrorPoint(double* x, double* y);
// The point mirrored and the angle (degrees) reflected: fmod(2 * axis angle - angle, 360).
TARVO_EXPORT void MirrorPointAngle(double* x, double* y, double* angle);
TARVO_EXPORT void MirrorPolyline(void);
TARVO_EXPORT void MirrorArc(void);
TARVO_EXPORT void MirrorText(void);
TARVO_EXPORT void MirrorEllipse(void);
}

// Mirroring about an axis entered with two points: the axis command that hands over to
// the block mirror or to the element mirror commands, and the transforms that mirror
// the element of the work area in place (used by those commands and by the placement
// of the paste buffer in mirror mode).
#pragma once

#include <cstdint>

#include "tarvo_export.h"

extern "C" {
// Asks for the two axis points, then starts the block mirror (328) or the element
// command of the id.
TARVO_EXPORT void MirrorAxisCommand(int32_t commandId);
TARVO_EXPORT void MirrorPoint(double* x, double* y);
// The point mirrored and the angle (degrees) reflected: fmod(2 * axis angle - angle, 360).
TARVO_EXPORT void MirrorPointAngle(double* x, double* y, double* angle);
TARVO_EXPORT void MirrorPolyline(void);
TARVO_EXPORT void MirrorArc(void);
TARVO_EXPORT void MirrorText(void);
TARVO_EXPORT void MirrorEllipse(void);
}

// Mirroring about an axis entered with two points: the axis command that hands over to
// the block mirror or to the element mirror commands (the transforms that mirror the
// element of the work area are mirror_transforms.h's).
#pragma once

#include <cstdint>

#include "mirror_transforms.h"
#include "tarvo_export.h"

extern "C" {
// Asks for the two axis points, then starts the block mirror (328) or the element
// command of the id.
TARVO_EXPORT void MirrorAxisCommand(int32_t commandId);
}

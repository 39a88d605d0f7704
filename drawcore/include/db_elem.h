// Database element groups (db_elem_group.h) and their placement into the drawing: the
// paste buffer grouped and placed at its group's reference point and angle, drawn on the
// screen and on the virtual display. Each returns the address of the new group, or 0
// when the drawing buffer refused it (nothing of it is left in the drawing).
#pragma once

#include <cstdint>

#include "db_elem_group.h"
#include "tarvo_export.h"

// On one layer (255: the active one), the paste factors taken as 1.
TARVO_EXPORT int32_t DbElemPlaceAtLayer(int32_t layer);
// Every record on its own layer.
TARVO_EXPORT int32_t DbElemPlaceKeepLayers(void);

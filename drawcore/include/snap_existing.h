// The snap of point input onto points of existing elements: vertices, mid points,
// perpendicular feet, intersections and directions.
#pragma once

#include <cstdint>

#include "tarvo_export.h"

extern "C" {
// Moves the search point onto a point of an existing element by the point mode
// (2 vertex, 5 mid point, 6 perpendicular foot, 7 intersection partner, 8 direction):
// 0 when found, 1 after a beep when not.
TARVO_EXPORT int32_t SnapToExistingItem(uint8_t mode);
// Point input's snap of modes 2, 5, 6 and 7 on its rubber point: 0 when found, else it
// beeped.
TARVO_EXPORT int32_t SnapPointSearch(int32_t mode);
}

// Deleting the piece of a polyline segment or of an arc that lies between its
// crossings with the rest of the drawing.
#pragma once

#include <cstdint>

#include "tarvo_export.h"

extern "C" {
// Commands 507 (polyline segment) and 508 (circle or arc).
TARVO_EXPORT void PieceDeleteCommand(int32_t commandId);
// The crossings of the segment (x1, y1)-(x2, y2) with the polylines, arcs and
// ellipses of the drawing, strictly between its ends, into points (room for 255):
// their number, -1 when the two points are equal.
TARVO_EXPORT int32_t SzakaszReszMetszetek(double* x1, double* y1, double* x2, double* y2, double* points);
}

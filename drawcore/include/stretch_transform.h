// The stretch window of the stretch command and the stretch of the work-area polyline
// at its placement: the points inside the window move with the placement.
#pragma once

#include <cstdint>

#include "tarvo_export.h"

// A frame x1, y1, x2, y2 with its reference point: six doubles in this order.
struct BlokkFrame {
  double x1;
  double y1;
  double x2;
  double y2;
  double refX;
  double refY;
};
static_assert(sizeof(BlokkFrame) == 6 * sizeof(double));

// The stretch window with its reference point.
extern "C" TARVO_EXPORT BlokkFrame BlokkNyujtStruct;

extern "C" {
TARVO_EXPORT void StretchPolylinePoints(void);
}

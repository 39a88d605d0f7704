// The page that shows the routing network as the analysis saw it: every channel piece
// as a line with end ticks and its number, and at every piece that starts at a place
// break the designation of the place. Appended after the current page, on layer 2.
#pragma once

#include <cstdint>

void DrawChannelNetworkPage();
// The current page saved and the next one loaded with the screen off, taking the
// current page's sheet (unit, scale, paper and origin): its number, 0 after the last
// page a plan may have (nothing changes then).
int32_t NextPageWithSheetKept(int32_t titleTexts);
// The sheet made to hold the drawing's extent (min, max in plan units): 1 when it grew.
int32_t FitSheetToDrawing(const double min[2], const double max[2]);

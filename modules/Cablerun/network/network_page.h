// The page that shows the routing network as the analysis saw it: every channel piece
// as a line with end ticks and its number, and at every piece that starts at a place
// break the designation of the place. Drawn on layer 2 of the page after the analysed pages.
#pragma once

#include <cstdint>

void DrawChannelNetworkPage();
// The current page saved and page `page` started empty with the screen off, taking the
// current page's sheet (unit, scale, paper and origin), as a page the run made: its
// number, 0 beyond the last page a plan may have (nothing changes then).
int32_t GeneratedPageStart(int32_t page, int32_t titleTexts);
// The sheet made to hold the drawing's extent (min, max in plan units): 1 when it grew.
int32_t FitSheetToDrawing(const double min[2], const double max[2]);

// The module's drawing on the page's logical raster outside a redraw: its drawing
// operations, the redraw of one raster cell, and the connection marker of a potential.
#pragma once

#include <cstdint>

namespace raster {

// The module's drawing operations for work outside a redraw: low byte 1 the window, 2
// the virtual display, 3 both; any other mode draws on both.
void RasterDrawOpsInstall();

// One cell of the current page's raster (page 0 is the current page; rowStart is row x
// 80): the symbol part whose origin lies there, or a cable mark, page connector or box
// outline, drawn with the base's draw mask (the erase mask erases it).
void RasterCellRedraw(int32_t page, int32_t rowStart, int32_t column, int32_t row);

// The side a potential's connection leaves the cell to, as the angle of its marker: 180
// when the cell on the left links to it, 270 when it links to the cell on its right, 90
// when it links to the cell below, 0 (open above) otherwise; from the link bits of the
// fifth plane (0x2 to the right, 0x10000 downwards).
double JunctionMarkerAngle(int32_t column, int32_t row);

// The connection marker of a potential at a point of the page, turned to the side its
// connection leaves to and drawn into the virtual display: at a marked connection point
// a dot with a short line and its tick, elsewhere a small arrow and the dot.
void DrawJunctionMarker(const double point[2]);

}  // namespace raster

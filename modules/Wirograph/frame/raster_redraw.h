// The circuit diagram module's post-redraw hook, which paints the overlays of the page's
// logical raster after every redraw of the drawing, and the reader of a device's
// catalogue ids.
#pragma once

#include <cstdint>

void RasterPageRedraw();

// The two catalogue ids of segment 4 of a device element (level 1) or second-level
// element (level 2): 0 read; 1 for a bad argument, a read error or a segment of another
// version (both ids are then 0).
int32_t ReadCatalogueIdSegment(int32_t unit, int32_t level, int32_t element, int32_t out[2]);

// The circuit diagram module's post-redraw hook, which paints the overlays of the page's
// logical raster after every redraw of the drawing.
#pragma once

#include <cstdint>

// The host's post-redraw hook while the module runs: the page marks, the field names and
// frames, the wires, terminals and potentials, and the element cells of the raster,
// drawn where the redraw draws (the virtual display, from which the window is painted
// again, or the window itself), so that a repaint keeps them. Each pass runs only while
// no user input waits. Afterwards the module's drawing of single cells and pieces goes
// to the targets its draw mode names, and its draw mode 0 to the window and the virtual
// display alike.
void RasterPageRedraw();

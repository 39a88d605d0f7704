// What the cover page draws after every redraw over its records: the names of the bus
// wires along their lines (from the difference drawing, in the difference colour, as
// the difference display asks) and the markers of the page's links.
#pragma once

void DrawPageOverlays();

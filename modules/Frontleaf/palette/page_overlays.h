// What the cover page draws after every redraw over its records: the names of the bus
// wires along their lines (from the difference drawing, in the difference colour, as
// the difference display asks) and the markers of the page's links.
#pragma once

void DrawPageOverlays();

// The cover page's own step of the open project's pre-redraw (page kind 1), before the
// log marks, the title block fields and the difference overlay are drawn over the page.
// It draws nothing and changes nothing: the current buffer and the drawing colours stay
// as the redraw's caller has them. What the page shows over its records is drawn after
// the redraw (`DrawPageOverlays`).
void CoverPagePreDraw();
// Puts the cover page's redraw steps into the host record and the project services
// (`on`), or takes out those that are still the cover page's.
void CoverPageRedrawHooksSet(bool on);

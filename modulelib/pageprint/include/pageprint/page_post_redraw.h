// The page routine that a module installs as the host's post-redraw hook: after every
// redraw what the page's records do not draw themselves, by the current page's plan
// kind. On cover and single-line pages these are the bus wire names along their lines.
// While differences are shown, bit 0x20 of the difference word takes the names from the
// stored difference drawing and bit 0x10 draws them in the difference colour (colour
// slots 23 and up); the buffer and the colours are given back afterwards.
#pragma once

namespace pageprint {

void PagePostRedraw();
// The same through the output operations that `install` sets up (the screen's for the
// hook).
void PagePostRedrawWith(void (*install)());

}  // namespace pageprint

// The reference cross of the stamp editor: where the title block's reference point lies
// on a plan page (the drawing origin plus the first-page or further-page offset of the
// host's stamp area), marked by two lines across the view with arrow heads, drawn by the
// graphic base before each redraw while the stamp area asks for it.
#pragma once

#include "win32.h"

// The two lines of the cross for the current stamp kind, each 8 points (x, y): the
// vertical one first. False without a host record, its base state or drawing settings.
bool StampReferenceCrossLines(double vertical[16], double horizontal[16]);
// The pre-redraw hook: the cross drawn wide in light grey, then narrow in dark grey.
void StampReferenceCrossDraw(HDC dc);
// Installed at the start when the host's stamp area asks for the cross; removed at the
// stop when the slot still holds it.
void StampReferenceCrossInstall();
void StampReferenceCrossRemove();

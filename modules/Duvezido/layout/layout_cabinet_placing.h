// The placement of the mounting place's cabinet: a cabinet symbol chosen in the catalogue
// and its front view (or the view picked with it) placed on the current layout page,
// the cabinet's data taken into the layout table when its first view is placed, and the
// placement of one view of the existing cabinet from the view list.
#pragma once

#include <cstdint>

#include "win32.h"

// Button 1105 of the layout list window.
void PlaceCabinetSymbol();
// The step after the placement point of every cabinet view placement.
int32_t CabinetPlaceStep();
// The view chosen in the view list (1 the front view, n side view n - 1); 0 with a beep
// for a cabinet without a symbol or a row outside the views.
int GetSelectedCabinetView();
// Commands 32111 and 32112 of the view list: the chosen view of the cabinet placed (again),
// or its placed instance deleted.
void PlaceCabinetView();
void DeleteCabinetView(HWND window);

// The refresh's parts: the cabinet's name, sizes, rating, nominal text, side views and
// plate block read again from its symbol's database (the data folder's open in unit 7, or
// its manufacturer's), false with the symbol number cleared when it has none there; and
// view `view` drawn anew into the current page at its point and angle (without screen
// output), false when its drawing cannot be read.
bool CabinetDataRefresh();
bool CabinetViewRedraw(int view, double x, double y, double angle, bool groupFlag);
// Whether view `view` of the cabinet's symbol can be drawn again (unit 7 open).
bool CabinetViewReadable(int view);

// The mounting-place list "SzerHelyekListaBox": a modeless window over the main window
// with every mounting place of the field, those drawn on the plan's pages and those the
// project's cable list names; from it a place is placed on the current page, moved,
// deleted from the drawing, edited, given a symbol, and all drawn places rebuilt from
// their data. Command 13855 opens it.
#pragma once

#include <cstdint>

#include "win32.h"

// Command 13855: opens the window unless it is open.
void PlacesListWindowOpen(HWND main);
// Button 13855 pressed, the other cable laying buttons disabled, the window created.
void PlacesListWindowCreate(HWND main);
// The place table freed, the window gone, the main window in front and the buttons back.
void PlacesListWindowClose();
// The window (null while closed).
HWND PlaceListWindow();

// The window enabled (1) or disabled (0) and its buttons set for the selected row.
void PlaceListButtons(HWND window, int32_t enable, int32_t row);
// The pop-up menu of the selected place at the cursor.
void PlacePopupMenu(HWND window);
// Placing or moving the selected place, and the step after its point.
void PlacePlaceCommand();
int32_t PlacePositionStep();
// The selected place's element deleted from its page.
void PlaceDeleteFromDrawing();
// The selected place drawn in the highlight colour (1) or normally (0) when it lies on
// the current page.
void PlaceHighlight(int32_t on);
// The row of an entry drawn again.
void PlaceListRowRedraw(int32_t row);

// The list's rows filled now (they are filled at the first paint otherwise): every
// page's places, the cable list's places with their catalogue data, duplicates marked,
// sorted, labels numbered.
void PlaceListFill();
// A cell's text as the list shows it (columns 0..12).
void PlaceListCellText(int32_t entry, int32_t column, char* text, int32_t size);
// The row colours: background of an entry row that is neither selected nor focused.
uint32_t PlaceListRowColour(int32_t entry);

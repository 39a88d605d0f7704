// The small window routines the module shares with the module library, under the names
// the module calls them by: the pop-up dialog placed under the button that opened it, the
// symbol palette's grid, its selected cell and caption, the settings and XML switches and
// the posted OK of a list's double click, each the library's routine (only the pop-up
// placement has an anchor of the module's own); and the module's own builds of the list
// cell editor for cells of several lines and of the Escape key polled by long jobs.
#pragma once

#include <cstdint>

#include "list_control.h"
#include "win32.h"

// The window whose bottom-left corner the next pop-up dialog goes to (the button whose
// command opens it), and the placement itself: the dialog sized around its client area,
// kept in the work area; nothing without an anchor.
void CircuitDialogOpenerSet(HWND opener);
void FitCircuitDialogFrameToClient(HWND dialog);

// The 16 buttons of the symbol palette (110 x 100 pixels, 31000 + 4 x row + column;
// those the template lacks are made) from (x, y), kept in the palette's cells, and its
// scroll bar right of them, 400 high. Layout 0 puts the name list 31102 right of the bar
// and the caption 31101 under the grid, the dialog keeping its size; layouts 1-7 put the
// caption and the combo 31102 under the grid, then a row of the layout's controls (1: a
// frame 32101 round its check 10408, 1690, Cancel and OK, 2082 and 2102 hidden; 2: Cancel
// and OK beside caption and combo; 3: Cancel, OK; 4: frame round 10412, Cancel, OK, 2082;
// 5: Cancel, 10414, OK; 6: frame round 10408, 1690, Cancel, 2102, OK, 2082, 32103; 7: 7,
// Cancel, OK), and size the dialog round its controls on the screen. Push buttons share
// the row, other controls keep their width; what the dialog lacks is passed over.
void LayoutSymbolButtonGrid(HWND dialog, int32_t layout, int32_t x, int32_t y);
// A cell that shows a symbol drawn as the selected one, its raised mark cleared; an empty
// cell is left alone.
void DrawIndexedCellFrame(HWND window, int32_t cell);
// The name of the symbol of the palette button in the caption 31101, written once per
// symbol (an empty caption once for an empty cell).
void ShowSelectedCellCaption(int32_t buttonId, HWND dialog);

// The flag that makes the settings writers write a value even when it did not change.
void ForceSettingsWriteOff();
void ForceSettingsWriteOn();
// The XML attribute converter copies the values unchanged until the next file opens.
void XmlRawAttributesOn();

// WM_COMMAND 1 posted to the window: the double click of many lists.
void PostOkCommand(HWND window);

// The in-place editor of one line of a list cell that holds several: an edit box over
// line `line` of the cell of the list's current row (14 pixels a line) in "column",
// holding the text (at most maxLength characters), with the caret at its end or the
// whole text selected. Every change goes into the text and, with an item id above 0,
// into that item of the owner; Enter, Up and Down take the text and close the editor,
// Escape closes it and puts the text it started with back, as does nothing else.
void ListCellTextEdit(HWND owner, HWND list, ListControlDesc* record, int32_t column, char* text,
                      int32_t maxLength, int32_t itemId, int32_t line, int32_t selectAll, HFONT font);

namespace circuit {

// 1 when Escape is the next key waiting for the window (its item 1670 then tells so);
// the key messages before it are dropped.
int EscapePressedCheck(HWND window);

}  // namespace circuit

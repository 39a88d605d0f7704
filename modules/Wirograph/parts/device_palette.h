// The symbol palette of the device dialogs and of the structure previews: 16 preview
// cells, 4 a row, over the device's symbol parts with the combo box 31102 of every part,
// on the module library's device symbol grid (the previews keep the dialogs' grid and
// give it back, so each has a palette of its own).
#pragma once

#include <cstdint>

#include "win32.h"

// The cells filled from the first visible entry and drawn, the selected one framed, and
// the combo filled with every entry's name (item data the entry's index) on the entry
// of the selected symbol.
void PaletteRefresh(HWND dialog);
// The same for the preview palette, its scroll bar set as well.
void PreviewPaletteRefresh(HWND dialog);
// The first visible entry (a multiple of 4) that shows `entry` when the window moves
// from `first` 4 entries at a time, the last visible one never past the last entry.
int32_t PaletteFirstShowing(int32_t first, int32_t count, int32_t entry);
// Makes the entry current (its symbol selected), the palette scrolled to show it. 0 for
// an entry out of range, else 1.
int32_t PaletteSelectEntry(int32_t entry, HWND dialog);
// PaletteSelectEntry only when the entry's symbol is not the selected one already (1
// when nothing needed doing); 0 out of range.
int32_t PaletteSelectIfOther(int32_t entry, HWND dialog);
// The owner draw of cell controls 31000..31015: a selection change selects the cell, a
// full draw draws it (selected when it shows the selected symbol).
void PaletteCellDrawItem(HWND dialog, int32_t controlId, const DRAWITEMSTRUCT* item);
// The cell drawn pressed and framed as the selected one.
void PaletteCellSelect(HWND dialog, int32_t controlId, int32_t cell);
// The cursor over a palette cell (the window under it, from WM_SETCURSOR): the cell's
// caption shown and the zoom example armed for its symbol; anywhere else the example is
// given up. The cell's grid id, or 0 when the cursor is over no filled cell.
int32_t PaletteHoverSet(HWND dialog, HWND under);
// The zoom example's timer ran out: the magnifier of the hovered cell's symbol opens,
// drawn as the palette draws its cells.
void PaletteZoomTimer(HWND dialog);

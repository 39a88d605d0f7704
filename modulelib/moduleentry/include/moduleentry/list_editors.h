// The in-place editors, the row drag and the edit bars of the module list control. The
// record of a module list is the graphic base's list descriptor, so the text editor, the
// drag and the edit bars run on the base's list utilities; the two combo editors are the
// module's own.
#pragma once

#include <cstdint>

#include "frame/list_ctrl.h"
#include "qualified_db.h"
#include "win32.h"

namespace modulelib {

// An edit box over the cell: Enter or Down take the text and move down (move code 40
// unless on the last row), Up takes it and moves up (38 unless on the first row), Esc
// puts back the text it started with. With an item id above 0 the owner's item follows
// the text as it is typed.
void ListCtrlTextEditorRun(HWND dialog, HWND list, ListControlDesc* record, int32_t column, char* text,
                           int32_t size, int32_t itemId, int32_t selectAll, HFONT font, int32_t* move);
// A drop-down list over the cell of the selected row with up to five entries (null ones
// are left out); the chosen entry, 255 for none. The keys act as in the text editor.
uint8_t ListCtrlComboEditorRun(HWND dialog, HWND list, ListControlDesc* record, int32_t column, uint8_t selected,
                               const char* entry1, const char* entry2, const char* entry3, const char* entry4,
                               const char* entry5, int32_t* move);

// An editable, sorted combo box at (x, y) of the given width down to `bottom` (screen
// coordinates), its list filled from the numbered keys of an ini section (the iniPath
// is a Windows path); Enter, Down and Up take the text as the text editor does, a list
// choice takes the entry at once, Esc takes nothing. 1 when the buffer (cleared to its
// size first) was given a text other than the one it held.
int32_t ListCtrlComboTextEditorRun(HWND dialog, HWND list, int32_t x, int32_t y, int32_t width, int32_t bottom,
                                   char* text, int32_t size, const char* section, const char* keyPrefix,
                                   const char* iniPath, int32_t row, int32_t rowCount, int32_t* move);

// The same over the cell at (x, y) of the given width and height, for a history whose
// entries alone may be chosen: typed text that is not an entry is not taken. Without
// `keysMove`, Enter, Up and Down only close the editor (no key goes to the list, no
// move is told).
int32_t ListCtrlComboChoiceEditorRun(HWND dialog, HWND list, int32_t x, int32_t y, int32_t width, int32_t height,
                                     char* text, int32_t size, const char* section, const char* keyPrefix,
                                     const char* iniPath, int32_t row, int32_t rowCount, int32_t keysMove,
                                     int32_t* move);

// Follows a row drag on every mouse move of the dialog (mode 1 allows dropping outside
// the rows as a delete); the drop marker is erased by the second.
void ListCtrlDragTrack(WPARAM keys, LPARAM position, int32_t mode);
void ListCtrlDropMarkErase();
// The mouse messages of a dialog that drags list rows: a move follows the drag (as
// ListCtrlDragTrack in `mode`), a button let go while the dialog holds the mouse ends it
// with the drop row (-1 outside the rows) in `drop`. True when the message ended a drag.
bool ListCtrlDragMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, int32_t mode, int32_t* drop);

// Collects the consecutive dialog controls from the first id on, one per column.
void ListCtrlButtonBarInit(HWND dialog, ListControlDesc* record, ListColumnEdits* bar, int32_t firstControlId,
                           int32_t dialogFrame);
// Places the controls under their columns as the list is scrolled; 1 when placed.
int32_t ListCtrlEditsPlace(HWND list, ListControlDesc* record, ListColumnEdits* bar);

// The manufacturer name of a qualified record (at most 35 characters) fitted into the
// cell.
void ListCtrlManufacturerCellDraw(HDC dc, RECT* rect, ManufacturerReference reference, int32_t show);

}  // namespace modulelib

// The module list control kit: owner-drawn report lists whose columns are described by
// one static record per dialog (the graphic base's list descriptor) and whose widths the
// user keeps in "UserList.ini"; the rows carry their row number or a value as item data
// and get their texts on demand. The graphic base's list control does the work in its
// module style; these give it the module's installation root and placeholder text.
#pragma once

#include <cstdint>

#include "list_control.h"
#include "win32.h"

namespace modulekit {

// Columns with their titles and widths (the stored widths read once); null when the
// dialog has no such list or a column cannot be inserted. `iniPath` is relative to the
// installation root ("TarvoWin32\UserSettings\UserList.ini").
HWND ListCtrlColumnsCreate(HWND dialog, HINSTANCE titles, ListControlDesc* record, const char* iniPath);
// Writes the widths the user changed, destroys the list and clears the variable.
void ListCtrlColumnWidthsSave(HWND* list, ListControlDesc* record, const char* iniPath);
// The text of the placeholder row of an empty list, the shell's string 142: whoever
// compiles the kit in gives it at its start (the shell its own, a module's entry
// VolmarkMain's); empty until then.
void ListCtrlPlaceholderTextSet(const char* text);
// Each column's width from the low 16 bits of its entry.
void ListCtrlColumnWidthsSet(HWND list, const int32_t* widths, int32_t count);

// A list record with its section name in UserList.ini, columns, first title string,
// control and default widths (one per column); no row selected.
ListControlDesc ListCtrlRecordMake(const char* section, int32_t columns, int32_t titleId, int32_t controlId,
                                   const int32_t* widths);

void ListCtrlRowsReset(HWND list, ListControlDesc* record, int32_t rowCount, int32_t selectedRow);
void ListCtrlRowAppend(HWND list, ListControlDesc* record, LPARAM itemData);
// Shows the selected row; an empty list gets its placeholder row and is disabled.
void ListCtrlSelectionShow(HWND list, ListControlDesc* record);
void ListCtrlSelectRow(HWND list, ListControlDesc* record, int32_t row, int32_t select);
void ListCtrlSelectEveryRow(HWND list, ListControlDesc* record);
// Ctrl+A on the record's list: 1, else 0; the second also selects every row when asked.
int32_t ListCtrlIsSelectAllKey(int32_t controlId, const NMLVKEYDOWN* key, const ListControlDesc* record);
int32_t ListCtrlSelectAllKey(int32_t controlId, const NMLVKEYDOWN* key, HWND list, ListControlDesc* record,
                             int32_t selectAll);
typedef void (*ListCtrlSelectProc)(LPARAM dialogValue, int32_t controlId);
// With the Control key down: Ctrl+A selects all (1); a row becoming selected becomes the
// record's selected row and the callback hears of it.
int32_t ListCtrlNotifySelect(LPARAM dialogValue, int32_t controlId, const NMHDR* notification, HWND list,
                             ListControlDesc* record, ListCtrlSelectProc select);
void ListCtrlRedrawVisible(HWND list);

// One owner-drawn row of the record's list, each cell's text fitted into its column.
void ListCtrlRowDraw(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record, int32_t listHasFocus);
// Draws the text shortened with "..." until it fits the rectangle (the text is changed
// in place; `size` is its buffer's size).
void TextDrawFitted(HDC dc, char* text, int32_t length, int32_t size, RECT* rect, UINT format);

}  // namespace modulekit

// The module list control kit: owner-drawn report lists whose columns are described by
// one static record per dialog and whose widths the user keeps in "UserList.ini"; the
// rows carry their row number or a value as item data and get their texts on demand.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win32.h"

#define LIST_CTRL_COLUMNS 18
// The item data of the placeholder row of an empty list.
#define LIST_CTRL_PLACEHOLDER 32000

#pragma pack(push, 1)
struct ListCtrlRecord {
  char sectionName[20];   // the dialog's section in "UserList.ini"
  int32_t widthsLoaded;   // the widths are read from the file once
  int32_t columnCount;    // at most LIST_CTRL_COLUMNS
  int32_t rowCount;
  int32_t selectedRow;    // -1 none
  int32_t firstTitleId;   // column i: string firstTitleId + i of the module
  int32_t controlId;
  int32_t alignment[LIST_CTRL_COLUMNS];    // 0 left, 1 centred, other right
  int32_t widths[LIST_CTRL_COLUMNS];       // stored widths (defaults in the record)
  int32_t drawWidths[LIST_CTRL_COLUMNS];   // widths in use for drawing and cells
};
#pragma pack(pop)
static_assert(sizeof(ListCtrlRecord) == 260);
static_assert(offsetof(ListCtrlRecord, widthsLoaded) == 20);
static_assert(offsetof(ListCtrlRecord, controlId) == 40);
static_assert(offsetof(ListCtrlRecord, alignment) == 44);
static_assert(offsetof(ListCtrlRecord, widths) == 116);
static_assert(offsetof(ListCtrlRecord, drawWidths) == 188);

// Columns with their titles and widths (the stored widths read once); null when the
// dialog has no such list or a column cannot be inserted. `iniPath` is relative to the
// installation root ("TarvoWin32\UserSettings\UserList.ini").
HWND ListCtrlColumnsCreate(HWND dialog, HINSTANCE titles, ListCtrlRecord* record, const char* iniPath);
// Writes the widths the user changed, destroys the list and clears the variable.
void ListCtrlColumnWidthsSave(HWND* list, ListCtrlRecord* record, const char* iniPath);
// Each column's width from the low 16 bits of its entry.
void ListCtrlColumnWidthsSet(HWND list, const int32_t* widths, int32_t count);

void ListCtrlRowsReset(HWND list, ListCtrlRecord* record, int32_t rowCount, int32_t selectedRow);
void ListCtrlRowAppend(HWND list, ListCtrlRecord* record, LPARAM itemData);
// Shows the selected row; an empty list gets its placeholder row and is disabled.
void ListCtrlSelectionShow(HWND list, ListCtrlRecord* record);
void ListCtrlSelectRow(HWND list, ListCtrlRecord* record, int32_t row, int32_t select);
void ListCtrlSelectEveryRow(HWND list, ListCtrlRecord* record);
// Ctrl+A on the record's list: 1, else 0; the second also selects every row when asked.
int32_t ListCtrlIsSelectAllKey(int32_t controlId, const NMLVKEYDOWN* key, const ListCtrlRecord* record);
int32_t ListCtrlSelectAllKey(int32_t controlId, const NMLVKEYDOWN* key, HWND list, ListCtrlRecord* record,
                             int32_t selectAll);
typedef void (*ListCtrlSelectProc)(LPARAM dialogValue, int32_t controlId);
// With the Control key down: Ctrl+A selects all (1); a row becoming selected becomes the
// record's selected row and the callback hears of it.
int32_t ListCtrlNotifySelect(LPARAM dialogValue, int32_t controlId, const NMHDR* notification, HWND list,
                             ListCtrlRecord* record, ListCtrlSelectProc select);
void ListCtrlRedrawVisible(HWND list);
void ListCtrlPostOk(HWND dialog);

// One owner-drawn row of the record's list, each cell's text fitted into its column.
void ListCtrlRowDraw(const DRAWITEMSTRUCT* item, HWND list, ListCtrlRecord* record, int32_t listHasFocus);
// Draws the text shortened with "..." until it fits the rectangle (the text is changed
// in place; `size` is its buffer's size).
void TextDrawFitted(HDC dc, char* text, int32_t length, int32_t size, RECT* rect, UINT format);

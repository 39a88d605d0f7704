// The list-control toolkit every dialog of the base and of the modules uses for its
// owner-drawn report lists: columns with titles and per-user widths, rows and selection,
// row and cell painting, the common notification handling, row drag-and-drop, in-place
// cell editing and edit fields kept under the columns. The module library's list kit
// runs on these same functions with LIST_MODULE_STYLE.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

#define LIST_CONTROL_MAX_COLUMNS 18
// The item data of the one row an empty list shows; every function takes it as "no entry".
#define LIST_PLACEHOLDER_ROW 256000
// The ini file of the column widths, relative to the installation root.
#define LIST_COLUMNS_INI "TarvoWin32\\UserSettings\\BaseUserList.ini"

// The conventions of the module library's lists, where they part from the base's own:
// a column of alignment 1 is centred; every stored width below the screen's is taken;
// a title id below 1 is still looked up; the stored widths stay the defaults, the ini's
// widths become the current ones, read once, and the columns take the current widths (so
// a dialog's reset to the defaults puts the stored widths back); a width is written when
// it differs from what the ini holds; a list whose columns all read 0 writes none; rows
// carry the caller's value as item data and are painted from their row number; the
// placeholder row (item data LIST_MODULE_PLACEHOLDER_ROW) carries the caller's text
// and goes only into an empty list; a selected row is scrolled into view by the list
// itself; a text too wide for its cell keeps its dots down to ".." and ends at its
// buffer. Functions without a style argument follow the base's conventions.
#define LIST_MODULE_STYLE 1
#define LIST_MODULE_PLACEHOLDER_ROW 32000

#pragma pack(push, 1)
// One per list, static, owned by the dialog code; the stored widths start as the defaults.
// The base's dialogs and the module library's lists share this one record.
struct [[gnu::packed]] ListControlDesc {
  char name[20];          // ini section of the column widths
  int32_t widthsLoaded;   // 1 once the ini has been read for this descriptor
  int32_t columnCount;    // at most 18
  int32_t rowCount;
  int32_t currentRow;     // -1 none
  int32_t titleId;        // string id of column 0's title, column i title id + i; < 1 none
  int32_t controlId;      // dialog item id of the list
  int32_t alignment[LIST_CONTROL_MAX_COLUMNS];  // 0 left, else right (module style: 1 centred)
  int32_t storedWidths[LIST_CONTROL_MAX_COLUMNS];
  int32_t currentWidths[LIST_CONTROL_MAX_COLUMNS];
};
#pragma pack(pop)
static_assert(sizeof(ListControlDesc) == 260);
static_assert(offsetof(ListControlDesc, widthsLoaded) == 20);
static_assert(offsetof(ListControlDesc, controlId) == 40);
static_assert(offsetof(ListControlDesc, alignment) == 44);
static_assert(offsetof(ListControlDesc, storedWidths) == 116);
static_assert(offsetof(ListControlDesc, currentWidths) == 188);

// A row of edit fields under a list's columns (164 bytes in the 32-bit original; it lives
// in memory only, so the handles take their full width here).
struct ListColumnEdits {
  int32_t height;
  int32_t x, y;           // the first edit's position in the dialog
  int32_t clipWidth;      // first edit's left edge to the last edit's right edge
  int32_t lastRowLeft;
  HWND edits[LIST_CONTROL_MAX_COLUMNS];
  int32_t widths[LIST_CONTROL_MAX_COLUMNS];
};

typedef void (*ListSelectCallback)(HWND dialog, intptr_t itemData);
typedef void (*ListDialogCallback)(HWND dialog);

extern "C" {
// Columns and widths; `iniPath` is relative to the installation root, `iniFile` whole.
TARVO_EXPORT HWND ListColumnsCreate(HWND dialog, HINSTANCE strings, ListControlDesc* d,
                                    const char* iniPath);
TARVO_EXPORT HWND ListColumnsCreateStyled(HWND dialog, HINSTANCE strings, ListControlDesc* d,
                                          const char* iniFile, int32_t style);
TARVO_EXPORT void ListColumnWidthsSave(HWND list, ListControlDesc* d, const char* iniPath);
// Writes the changed widths without marking the user state changed.
TARVO_EXPORT void ListColumnWidthsWrite(HWND list, ListControlDesc* d, const char* iniFile,
                                        int32_t style);
TARVO_EXPORT void ListColumnWidthsGet(const DRAWITEMSTRUCT* item, ListControlDesc* d);

// Rows and selection
TARVO_EXPORT int32_t ListViewClearAndFill(HWND list, ListControlDesc* d, int32_t rows,
                                          int32_t current);
TARVO_EXPORT int32_t ListRowsFill(HWND list, ListControlDesc* d, int32_t rows, int32_t current,
                                  int32_t style, const char* placeholderText);
TARVO_EXPORT void ListRowAppend(HWND list, ListControlDesc* d, int32_t makeCurrent);
// The base's rows carry their row number as item data; with the module style `data`.
TARVO_EXPORT void ListRowAppendStyled(HWND list, ListControlDesc* d, LPARAM data,
                                      int32_t makeCurrent, int32_t style,
                                      const char* placeholderText);
TARVO_EXPORT void ListRowSelect(HWND list, ListControlDesc* d, int32_t row);
// With the module style the row (with `select` 0 none) becomes the only selected one and
// neither the record nor the view changes.
TARVO_EXPORT void ListRowSelectStyled(HWND list, ListControlDesc* d, int32_t row, int32_t select,
                                      int32_t style);
TARVO_EXPORT void ListSelectCurrent(HWND list, ListControlDesc* d);
TARVO_EXPORT int32_t ListEnsureVisible(HWND list, ListControlDesc* d);
TARVO_EXPORT int32_t ListEnsureVisibleStyled(HWND list, ListControlDesc* d, int32_t style,
                                             const char* placeholderText);
TARVO_EXPORT int32_t ListMultiSelected(HWND list, ListControlDesc* d);
TARVO_EXPORT void ListScrollForKey(HWND list, int32_t row, int32_t key);
TARVO_EXPORT void ListRedrawVisible(HWND list);

// Painting
TARVO_EXPORT void ListDrawItem(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* d);
// A list without the focus paints its selected row grey and its other rows light grey.
TARVO_EXPORT void ListDrawItemStyled(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* d,
                                     int32_t listHasFocus, int32_t style);
// Shortens the text in place with "..." until it fits the rectangle, then draws it; the
// length drawn.
TARVO_EXPORT int32_t DrawTextEllipsis(HDC dc, char* text, int32_t length, int32_t bufferLength,
                                      RECT* rect, uint32_t format);
TARVO_EXPORT int32_t DrawTextEllipsisStyled(HDC dc, char* text, int32_t length,
                                            int32_t bufferLength, RECT* rect, uint32_t format,
                                            int32_t style);
TARVO_EXPORT void ComboOwnerDrawItem(const DRAWITEMSTRUCT* item, int32_t controlId, HFONT font);

// Notifications
TARVO_EXPORT int32_t ListControlNotify(HWND dialog, int32_t controlId, const NMHDR* n,
                                       ListControlDesc* d, ListSelectCallback select,
                                       ListDialogCallback remove, ListDialogCallback insert,
                                       ListDialogCallback doubleClick,
                                       ListDialogCallback rightClick, int32_t dragAllowed);
TARVO_EXPORT int32_t ListSelectNotify(HWND dialog, int32_t controlId, const NMLISTVIEW* n,
                                      ListControlDesc* d, ListSelectCallback select,
                                      int32_t doubleClickIsOk);
TARVO_EXPORT void ListPostOk(HWND dialog);

// Row drag
TARVO_EXPORT void ListDragCursorsLoad(void);
// The cursors the drag shows over a deleting drop, a refused drop and a row, as a
// caller keeps them (the electrical record's); a null one keeps the base's own.
TARVO_EXPORT void ListDragCursorsSet(HCURSOR deleteCursor, HCURSOR notAllowedCursor, HCURSOR sortCursor);
TARVO_EXPORT void ListDragBegin(HWND dialog, HWND list);
TARVO_EXPORT void ListDragTrack(WPARAM keys, LPARAM position, int32_t deleteAllowed);
TARVO_EXPORT void ListDragMarkErase(void);
// The drop row, -1 when the mouse was not over a row at its last move.
TARVO_EXPORT int32_t ListDragEnd(LPARAM unused);

// In-place cell editing (modal, one at a time)
TARVO_EXPORT void ListCellEditOpen(HWND dialog, HWND list, ListControlDesc* d, int32_t column,
                                   char* text, int32_t maxLength, int32_t mirrorItemId,
                                   int32_t* keyOut, int32_t selectAll, HFONT font);
TARVO_EXPORT uint8_t ListCellComboOpen(HWND dialog, HWND list, ListControlDesc* d,
                                       int32_t column, uint8_t selection, const char* s1,
                                       const char* s2, const char* s3, const char* s4,
                                       int32_t* keyOut);
TARVO_EXPORT LRESULT CALLBACK ListControlTextWndProc(HWND, UINT, WPARAM, LPARAM);
TARVO_EXPORT LRESULT CALLBACK ListControlComboWndProc(HWND, UINT, WPARAM, LPARAM);

// Edit fields under the columns
TARVO_EXPORT void ListColumnEditsInit(HWND dialog, ListControlDesc* d, ListColumnEdits* e,
                                      int32_t firstEditId, int32_t clientCoordinates);
TARVO_EXPORT int32_t ListColumnEditsAlign(HWND list, ListControlDesc* d, ListColumnEdits* e);
}

// The list-control toolkit of the dialogs: one descriptor per report list, its
// columns with the widths remembered per user, its rows, their painting and the
// common handling of the list's notifications.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

#define LIST_CONTROL_MAX_COLUMNS 18

#pragma pack(push, 1)
struct ListControlDesc {
  char Name[20];            // ini section of the column widths
  int32_t WidthsLoaded;
  int32_t ColumnCount;
  int32_t RowCount;
  int32_t CurrentRow;       // -1 for none
  int32_t TitleId;          // string of the first column's title; column i: + i
  int32_t ControlId;
  int32_t RightAligned[LIST_CONTROL_MAX_COLUMNS];
  int32_t StoredWidths[LIST_CONTROL_MAX_COLUMNS];
  int32_t CurrentWidths[LIST_CONTROL_MAX_COLUMNS];
};
#pragma pack(pop)
static_assert(sizeof(ListControlDesc) == 260);

typedef void (*ListRowCallback)(HWND dialog, LPARAM itemData);
typedef void (*ListDialogCallback)(HWND dialog);

extern "C" {
TARVO_EXPORT HWND ListColumnsCreate(HWND dialog, HINSTANCE strings, ListControlDesc* d, const char* iniPath);
TARVO_EXPORT void ListColumnWidthsSave(HWND list, ListControlDesc* d, const char* iniPath);
TARVO_EXPORT void ListColumnWidthsGet(DRAWITEMSTRUCT* item, ListControlDesc* d);
TARVO_EXPORT int32_t ListViewClearAndFill(HWND list, ListControlDesc* d, int32_t rows, int32_t current);
TARVO_EXPORT int32_t ListControlNotify(HWND dialog, int32_t controlId, NMHDR* n, ListControlDesc* d,
                                       ListRowCallback select, ListDialogCallback remove, ListDialogCallback insert,
                                       ListDialogCallback doubleClick, ListDialogCallback rightClick,
                                       int32_t dragAllowed);
TARVO_EXPORT void DrawTextEllipsis(HDC dc, char* text, int32_t length, int32_t bufferLength, RECT* rect,
                                   uint32_t format);
}

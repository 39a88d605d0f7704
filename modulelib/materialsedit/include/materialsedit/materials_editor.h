// The materials list editor "MaterilasDialogBox": the list chosen, the fields and mounting
// places taking part with their multipliers, the facility source lists added, and the
// starts of the list dialogs; its list-file name dialogs and the read-only cable list
// view "KabelLista" with its rows.
#pragma once

#include <cstdint>

#include "list_control.h"
#include "win32.h"

namespace materialsedit {

// Runs the editor over the module's working data (nothing when they cannot be had).
void MaterialsListEditor(HWND owner);
INT_PTR CALLBACK MaterialEditorDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The multiplier typed in 29503 (the current field's) or 29510 (the current place's)
// taken over: 0 when it changed the value, 1 when not (or the edit shows the none text).
int ReadFieldMultiplier(HWND dialog);
int ReadPlaceMultiplier(HWND dialog);
// The current field's item count recounted and its row of the field list redrawn.
void RefreshFieldItemCounts();

// The four list-file dialogs' procedure; the parameter is a ListFileChoice.
struct ListFileChoice {
  char name[21];               // in: the current name; out: the chosen one
  const char* pattern;         // "*.Lis"
  const char* extension;       // ".Lis"
  const char* secondExtension; // deleted with the first; null none
  int32_t deleteAllowed;
  int32_t helpAllowed;
};
INT_PTR CALLBACK ListFileNameDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The name typed into a list-file dialog as the list's name: from the OEM code page for a
// Hungarian host, the folder and the extension cut off, at most 16 characters.
void ListFileNameTake(const char* typed, bool hungarian, char* out, size_t size);

INT_PTR CALLBACK CableListViewDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// One row of the cable list view (control 102) over the loaded cable list.
void CableListRowDraw(const DRAWITEMSTRUCT* item, ListControlDesc* descriptor);
struct CableRowLook {
  COLORREF background;
  COLORREF text;
};
// The colours of row `row` (LIST_MODULE_PLACEHOLDER_ROW the empty list's row).
CableRowLook CableRowColours(int32_t row, bool selected, bool focused, bool current);
// The thirteen cells of a row; the last one's colour when it shows the measured quantity.
constexpr int32_t kCableViewColumns = 13;
void CableRowCells(int32_t row, char cells[kCableViewColumns][96], bool* measured);

}  // namespace materialsedit

// The database lists dialog "RowlisterGeneral": the list source, the 20 lists with
// their settings and make buttons, the progress, error list, sound and dBASE
// conversion options; every change stored at once in the record that keeps it.
#pragma once

#include <cstdint>

#include "base/list_page_area.h"
#include "win32.h"

// One list of the dialog: its run kind, controls, choice word and qualified entry.
struct ListControlRow {
  int32_t kind;
  int32_t check, settings, make;  // settings 0: none
  size_t choice;
  int32_t tooltip;
  int32_t qualifiedEntry;
  bool dbf;
};
const ListControlRow* ListControlRows(int* count);

INT_PTR OpenDatabaseListsDialog(HWND owner);
INT_PTR CALLBACK RowlisterDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void UpdateListControls(HWND dialog);

// The history dialog of the web updater: one tab per update part, each listing
// the part's versions with their download and installation times.
#pragma once
#include "win32.h"

INT_PTR CALLBACK RefreshHistoryDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK RefreshHistoryPageDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The colours of a history row: its fill, the lines at its top and bottom, its text; by
// the row's state, or for the row that says there is no update when `record` is null.
struct VersionRecord;
struct HistoryRowLook {
  COLORREF fill, lines, text;
};
HistoryRowLook HistoryRowLookOf(UINT itemState, const VersionRecord* record);
// Paints one row of the history list of update part `part` (0-2).
void HistoryListItemDraw(const DRAWITEMSTRUCT& item, int part);
// The history dialog owned by `owner`.
void RefreshHistoryShow(HWND owner);

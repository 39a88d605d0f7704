// The history dialog of the web updater: one tab per update part, each listing
// the part's versions with their download and installation times.
#pragma once
#include "win32.h"

INT_PTR CALLBACK RefreshHistoryDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK RefreshHistoryPageDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The history dialog owned by `owner`.
void RefreshHistoryShow(HWND owner);

// The updater's settings dialog "SetUpBox", opened from the search dialog and the tray
// menu; lParam of its WM_INITDIALOG is the settings file.
#pragma once
#include "win32.h"

INT_PTR CALLBACK RefreshSetupDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Runs the dialog on the settings file; IDOK when it was confirmed.
INT_PTR RefreshSetupShow(HWND owner, const char* settingsFile);

// The company sign dialog "CegjelDialogBox": the designing company's name and its two
// address lines of the current data source's "Cegjel.dat", which plan registers and
// lists print.
#pragma once

#include "win32.h"

// Reads the sign of the stamp data folder (a missing file is written with the built-in
// texts), then runs the dialog beside `button` (screen coordinates). 1 after OK.
INT_PTR CompanySignDialog(HWND owner, const RECT& button);
INT_PTR CALLBACK CompanySignDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The three texts as the dialog takes them: each one that differs from the current one
// replaces it. True when at least one changed.
bool CompanySignTextsTake(const char* name, const char* line1, const char* line2);

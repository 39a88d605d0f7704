// The print of the page in memory with the modeless abort dialog.
#pragma once

#include "win32.h"

// Prints the page through the printer of the host's print dialog record with the
// general print values; every error is told, and the device is always released.
void PagePrintWithAbort(void);
INT_PTR CALLBACK LeafAbortDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// "DokumentMadeBox": the form of a new documentation version, or of the last one made
// again: its date, sort name and description and the options of the refresh and its
// error log. Its Make button runs the refresh, whose OK stores the version.
#pragma once

#include "win32.h"

// A new version (the form shows the next number, today's date and no sort name).
void ShowDocumentMadeDlg(HWND owner);
// The last version made again (the form shows its own number and texts).
void ShowDocumentRemakeDlg(HWND owner);
INT_PTR CALLBACK DocumentMadeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The data sheet dialog of the qualified database the module chose: its name, file,
// mark, texts and logo, its current data version, and on request the list of its
// earlier versions. It shows the data and changes nothing.
#pragma once

#include <cstdint>

#include "list_control.h"
#include "win32.h"

namespace terminalcatalogue {

// The dialog's result; 0 without a dialog when the data sheet cannot be read.
INT_PTR ShowQualifiedDataSheetDialog(HWND window);
INT_PTR CALLBACK DataVersionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The version list "QualifiedDataBaseVersionsBox" over the data sheet dialog.
void ShowDataVersionList(HWND window, int32_t controlId);
INT_PTR CALLBACK DataVersionListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// One row an earlier version: "V-%04i", date, short description, service text.
void FillDataVersionList(HWND list, ListControlDesc* record);
// The logo control 4104: white in a sunken frame, the logo centred at its top, at most
// 104 pixels wide (a logo taller than 104 pixels copied 18 pixels high).
void PaintDataSheetLogo(HWND dialog);
// The part of a logo of the given size that the control shows.
void DataSheetLogoShownSize(int32_t width, int32_t height, int32_t* shownWidth, int32_t* shownHeight);

}  // namespace terminalcatalogue

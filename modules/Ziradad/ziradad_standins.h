// The stamp dialog's buttons of later work: each tells the designer that this build does
// not have it (message 9990).
#pragma once

#include "win32.h"

// Buttons 1113 and 1114, the data archive with the configured packer.
void ArchiveDataDlgStandIn(HWND owner);
// Button 4103, the chosen manufacturer's data sheet.
void ManufacturerPropertyShowStandIn(HWND owner);
// Button 4105, the manufacturer choice: never confirmed (0).
int ManufacturerTypeDialogStandIn(HWND owner);
// The logo button 4104, drawn empty (no manufacturer chosen).
void ManufacturerLogoButtonDrawStandIn(const DRAWITEMSTRUCT* item);

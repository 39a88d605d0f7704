// What the materials list editor calls of dialogs that are not built yet: the list's
// generation dialog, its processing and export settings dialog and the dialog of the
// materials assigned to a mounting place. Each tells the user that this build does not
// have it (the module's message 9990).
#pragma once

#include "win32.h"

void OpenListGenerateDialogStandIn(HWND owner);
void OpenListProcessingDialogStandIn(HWND owner);
void PlaceMaterialsDialogStandIn(HWND dialog);

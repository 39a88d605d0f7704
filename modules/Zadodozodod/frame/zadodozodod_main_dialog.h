// The project manager's main dialog: the module's start and close, the dialog procedure
// with its command switch, and what choosing a project or a field changes in the shared
// records. The lists and panels are panels/dialog_panels.h; each button's command is its
// own unit's.
#pragma once

#include <cstdint>

#include "panels/dialog_panels.h"
#include "win32.h"

extern "C" TARVO_EXPORT INT_PTR CALLBACK ApplDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// "ApplDialogBox" and the screen's suffix.
void ApplDialogTemplateName(char* buffer);
int32_t ProjectManagerStart();
void ProjectManagerClose();

void ProjectSelect(HWND dialog);
void FieldSelect(HWND dialog, int row);


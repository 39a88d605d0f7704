// The project manager's main dialog: the module's start and close, the project list and
// the field list with the panels beside them, and what choosing a project or a field
// changes in the shared records. Each button's command is its own unit's.
#pragma once

#include <cstdint>

#include "win32.h"

extern "C" TARVO_EXPORT INT_PTR CALLBACK ApplDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// "ApplDialogBox" and the screen's suffix.
void ApplDialogTemplateName(char* buffer);
int32_t ProjectManagerStart();
void ProjectManagerClose();

void ProjectSelect(HWND dialog);
void FieldSelect(HWND dialog, int row);
void ProjectClose(HWND dialog, int save);
void FieldClose(HWND dialog, int save);
void ProjectPanelShow(HWND dialog, int enable, int setEnables);
void FieldPanelShow(HWND dialog, int enable, int setEnables);
void ProjectListRefresh(HWND dialog);

// The lists filled again: the project list with the current project selected (which
// opens it), the field list with the current field selected.
void ProjectListRefill(HWND dialog);
void FieldListRefill(HWND dialog);
// The rows of the field list; also the field lists of the other dialogs of the module.
void ProjectFieldListItemDraw(const DRAWITEMSTRUCT* item, struct ListControlDesc* record, int showOwner);

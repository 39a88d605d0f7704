// The name dialogs of the GOOSE control blocks, data sets, data and data attributes:
// the name (and description) of the object edited in the current-object copies, checked
// against its siblings, with the Goose.Ini histories of both fields.
#pragma once

#include <cstdint>

#include "win32.h"

enum class GooseNameKind : int32_t { ControlBlock = 0, DataSet = 1, Data = 2, DataAttribute = 3 };

// Template name of the kind's dialog.
const char* GooseNameTemplate(GooseNameKind kind);
// The dialog in the mode of GooseSelected().dialogMode, placed below the anchor control;
// IDOK when confirmed, 0 otherwise.
INT_PTR GooseNameDialogRun(HWND owner, GooseNameKind kind);
// The dialog procedure of the four templates (the kind as the init parameter).
INT_PTR CALLBACK GooseNameDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The help file of the cover page opened at a context.
void GooseConfigHelp(HWND dialog, int32_t context);

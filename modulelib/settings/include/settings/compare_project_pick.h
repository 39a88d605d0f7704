// The compare project picker "SetBreakDownProjectBox": the projects of the projects
// folder with their header texts and data versions, one of which becomes the compare
// project of a break-down method block. Browsing leaves the open project as it was.
#pragma once

#include <cstdint>

#include "win32.h"

namespace settings {

// `name` (33 characters) is where browsing starts and, when the designer confirmed
// another project than the open one (non-zero), the chosen project's name.
INT_PTR CompareProjectPick(HWND owner, char* name);
// The current field of the browsed project (settings byte 13) into the field display of a
// settings box: number, prefix, short name, titles, state and note.
void CurrentFieldDataShow(HWND dialog);
// Opens, refreshes or closes the field group window beside the box's field list by the
// field group window mode; a group chosen in it calls back.
void FieldGroupPlanWindowShow(HWND owner, void (*callback)(int group, int row));
// The field group window while it is open, else null.
HWND FieldGroupPlanWindow();

}  // namespace settings

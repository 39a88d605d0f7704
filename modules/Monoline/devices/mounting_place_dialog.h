// The single-line module's mounting place dialog: the module library's place dialog,
// in its project-level form with the delete of the places no device uses.
#pragma once

#include <vector>

#include "win32.h"

// Command 10014: the dialog of the current field's places ("SzerhelyMegadBox" in a field,
// "SzerhelyMegadRootBox" at project level); the chosen place becomes current.
void SingleLineMountingPlaceCommand();
INT_PTR CALLBACK SingleLineSzerhelyMegadDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The record indexes of the places in use that no device of the field unit names.
std::vector<int> SingleLineUnusedPlaces(int unit);
// Frees the places of the record indexes and numbers the others on; the current place
// stays current when it is among them, else the first one becomes current.
void SingleLinePlacesRemove(const std::vector<int>& records);
// "SzerhelyDeleteBox": 1 when places were deleted and written, 0 otherwise.
int SingleLineUnusedPlacesDeleteBox(HWND owner);

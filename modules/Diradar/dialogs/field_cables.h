// The cable identifiers of the fields: "CabelAlfanumericIndentificBox" lists the fields
// of the chosen field group with the identifier each gives its cables, edited in the box's
// edit field or in place in the list.
#pragma once

#include <cstdint>

#include "win32.h"

INT_PTR CALLBACK FieldCableListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Runs the box; OK stores the identifiers (and the current field's copy) in the settings
// record: 1, else 0.
int32_t OpenFieldCableList(HWND owner);
// The work table's entry of field f (1-255): 17 bytes, at most 16 characters.
char* FieldCableIdEntry(int32_t field);

// The fields of a project: defining a new one, giving it its field data file (and
// taking it back), opening a field's data file by its identification text, and
// deleting a defined field without data.
#pragma once

#include "win32.h"

// The identification texts a field data file is accepted by, current first.
extern const char* const kAcceptedFieldDataTexts[21];
// 0 when the file's 64-byte identification is one of them.
int FieldDataTextAccepted(const char* identification);

void NewFieldCommand(HWND dialog);
INT_PTR CALLBACK UjMezoDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The rows of the new-field list: the common part first when it is undefined, then
// every undefined field; their count (each number 1-255 in `fields`).
int NewFieldChoices(int* fields, int capacity);

// 0 created (unit 1 open), -1 when the unit cannot be created.
int FieldDataFileCreate(HWND owner);
// -1 failed, 0 created, 1 opened an existing file.
int FieldDataEnsure(HWND owner);
// 0 the field's data file is open in unit 1; else not open.
int ReadFieldDataHeader(HWND owner, int field);
// The apparatus numbers the open field data file has slots for (its level 3), at most
// 4090: a walk over the field's apparatus reads these, asking past them is an error each.
int FieldApparatusSlots();
void FieldDataToggle(HWND dialog);
void FieldDeleteCommand(HWND dialog);

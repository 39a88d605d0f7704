// Page selection by field and place: the entry of the documentation panel's page
// selection, which by the documentation scope refuses, opens the current field's plan
// selection or the field list "MezoKijelolBox" with whole-field and whole-project
// operations. Every operation on a field opens it, loads its selections, changes them
// and saves them, so the choice stays with the field.
#pragma once

#include "win32.h"

namespace docoutput {

void PageSelectionOpen(HWND owner);
void FieldListSelectShow(HWND owner);
INT_PTR CALLBACK FieldListSelectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The field's plan selection dialog; its result (0 after Cancel or a refused field).
int FieldPlanSelect(HWND owner, int field);

// Whole-field operations: each opens, loads, changes and saves one field.
void FieldSelectionSetWhole(int state, int field);
void FieldDifferencePagesSelect(int field);
// Loads field index+1 and builds its summaries; false when the field is skipped.
bool FieldSelectionOpenAndBuild(HWND owner, int fieldIndex);

// Walks over the fields of the selected field groups.
void FieldSelectAllFields(HWND dialog, int state);
void FieldDifferencePagesSelectAll(HWND dialog);
void FieldListTotalsShow(HWND dialog);

// The list fill worker: started suspended below normal priority; false when it could
// not be created (message 50 shown).
bool FieldListFillStart(HWND dialog);
// Whether the fill worker still runs (the dialog refuses its commands meanwhile).
bool FieldListFilling();
// Builds every field in use on the calling thread (the worker's body).
void FieldListBuildAll();

}  // namespace docoutput

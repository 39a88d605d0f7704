// The fields the plan register lists when it lists the selected fields: a bit set in
// the project settings record, and the dialog "SelectedField" that marks them.
#pragma once

#include <cstdint>

#include "win32.h"

namespace docoutput {

constexpr size_t kRegisterFieldBitsOffset = 9156;
constexpr size_t kRegisterFieldGroupOffset = 3875;

// Field index 0..254 (field number less one); every other index reads as not selected.
int IsRegisterFieldSelected(int fieldIndex);
void RegisterFieldSelectedSet(int fieldIndex, int value);
// The walk's counter: a field in use whose bit is set counts; the walk always goes on.
int SelectedFieldCountCallback(int fieldIndex);
int& SelectedFieldCount();
// The shared field selection "SelectedField" over one mark byte per field index (1
// marked), starting in field group `group`, with the module's string `heading` over the
// list (-1 the template's own). 1 after OK, with the marks of the fields in use (fields
// not in use and the common part come back unmarked) and the group chosen in the field
// group window; the module's current field and group are as before.
constexpr int kFieldSelectionMarks = 255;
int FieldSelectionDialogRun(HWND owner, uint8_t (&marks)[kFieldSelectionMarks], int group, int heading,
                            int* chosenGroup);
// Runs "SelectedField" over the fields of the chosen group; 1 after OK, which writes
// back what changed and marks the record changed. Fields not in use leave unmarked.
int RegisterFieldSelectDialog(HWND owner);
INT_PTR CALLBACK RegisterFieldSelectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The field group window's choice: the current field moves into the group, the list is
// filled again.
void RegisterFieldGroupChanged(int group, int row);

}  // namespace docoutput

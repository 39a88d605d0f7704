// The fields the plan register lists when it lists the selected fields: a bit set in
// the project settings record, and the dialog "SelectedField" that marks them.
#pragma once

#include <cstdint>

#include "win32.h"

constexpr size_t kRegisterFieldBitsOffset = 9156;
constexpr size_t kRegisterFieldGroupOffset = 3875;

// Field index 0..254 (field number less one); every other index reads as not selected.
int IsRegisterFieldSelected(int fieldIndex);
void RegisterFieldSelectedSet(int fieldIndex, int value);
// The walk's counter: a field in use whose bit is set counts; the walk always goes on.
int SelectedFieldCountCallback(int fieldIndex);
int& SelectedFieldCount();
// Runs "SelectedField" over the fields of the chosen group; 1 after OK, which writes
// back what changed and marks the record changed. Fields not in use leave unmarked.
int RegisterFieldSelectDialog(HWND owner);
INT_PTR CALLBACK RegisterFieldSelectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The field group window's choice: the current field moves into the group, the list is
// filled again.
void RegisterFieldGroupChanged(int group, int row);

// The two data set assignment dialogs of the maintenance box: the choice of the data
// set of the current control block among the data sets of its logical device, and the
// choice of the data attributes of the current data set, each with its owner-drawn list.
#pragma once

#include <cstdint>

#include "list_control.h"
#include "win32.h"

// "AssingDataSetToGooseControlBox": IDOK when confirmed (the data set chosen is in the
// control block copy), 0 otherwise.
INT_PTR DataSetChoiceDialogRun(HWND owner);
INT_PTR CALLBACK DataSetChoiceDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// "AssingDataToDataSetBox": IDOK once the membership was written.
INT_PTR DataChoiceDialogRun(HWND owner);
INT_PTR CALLBACK DataChoiceDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The lists, without a dialog: the data set list's rows and the data list's rows.
void DataSetForLdFill(HWND list, ListControlDesc* record);
void DataForDataSetFill(HWND list, ListControlDesc* record);
// Switches the selected rows of the data list on or off (every row is switchable); true
// when any changed.
bool DataForDataSetSwitch(HWND list, bool on);
bool DataForDataSetToggle(int32_t attributeIndex);
ListControlDesc& DataSetForLdRecord();
ListControlDesc& DataForDataSetRecord();

// What a multi-field run works on: "MultiFieldBox" with the project's fields and their
// marks, the run's options and one button per task, and "MultiSzerhelyBox" with the
// mounting places of one field and the check mark the fitting generation reads.
#pragma once

#include <cstdint>

#include "win32.h"

void OpenMultiFieldBox(HWND owner);
INT_PTR CALLBACK FieldSelectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// 1 when OK changed marks, which are then stored with the place list.
int OpenMultiPlaceCheck(HWND owner, int field);
INT_PTR CALLBACK MultiPlaceListCheckDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The run mode a button of "MultiFieldBox" ends it with (0 for none).
int32_t MultiFieldModeOf(int control);

// The device list dialog "BooleanDeviceSetBox": a Boolean element given a device of the
// project (a field's designation letters and their devices) or a free designation.
#pragma once

#include <cstdint>

#include "boolean/boolean_blocks.h"
#include "win32.h"

// Runs the dialog over the edited blocks of the modify command, placed under the anchor
// the caller set (DialogAnchorControl): 1 after OK.
int32_t BooleanDeviceSetDlg(HWND owner);
INT_PTR CALLBACK BooleanDeviceSetDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void BooleanDeviceSetFill(HWND dialog, const BooleanBlock& copy);
void BooleanDeviceSetListFill(HWND dialog, BooleanBlock& copy);
// OK enabled exactly when the mode changed since opening or the copy differs from the
// edited block: 1 when enabled.
int32_t BooleanDeviceSetOkUpdate(HWND dialog, const BooleanBlock& edited, const BooleanBlock& copy);
void BooleanDeviceSetRowSelect(HWND dialog, int32_t row);
// What OK writes into the edited blocks: the copy, and the link state of its device.
void BooleanDeviceSetApply(BooleanElementRecord& edited, const BooleanBlock& copy, bool openedInList, bool listMode,
                           int32_t currentField, const char* otherPlanNumber);

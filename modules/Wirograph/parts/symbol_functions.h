// The function texts of a device's symbol parts: what each connection line of each part
// is for, set in the dialog "SetSymbolDeviceFunctionsBox" one line at a time or for the
// same line of every selected part, from the history list "Functions".
#pragma once

#include <cstdint>

#include "list_control.h"
#include "win32_base.h"

// Runs the dialog on the device being edited (start: on its current symbol part, else on
// row 0). OK takes the working copy over, marking the placed parts whose texts changed
// (2 on the current page); Cancel leaves the device as it was. The dialog's result.
int32_t SymbolDeviceFunctionsDlg(HWND owner, int32_t start);
// The function text of line `line` for the working part `row` and for every other row of
// `rows` that has that line; the rows whose text changed.
int32_t SymbolFunctionSet(int32_t row, int32_t line, const char* text, const int32_t* rows, int32_t count);
// The marks after OK: each placed part with a function text that differs from the device.
void SymbolFunctionsTake(int32_t currentPage);

// The function text of the current row's current connection line picked in place from
// the "Functions" history. 1 when it changed (the row redrawn and OK refreshed).
int32_t EditSymbolTerminalFunctionCell(HWND dialog, HWND list, ListControlDesc* record);

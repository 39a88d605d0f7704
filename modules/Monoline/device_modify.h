// Modifying the device of a bound single-line symbol: the pick command (13602), the
// modify dialog of the module's variant over the device's single-line data, and what OK
// leaves behind: the fields that differ written to the device record and the symbol
// drawn anew, or, after the dialog's detach button, the device's single-line data
// removed and the plain symbol left on the page. A plain symbol picked is entered as a
// device in the enter dialog.
#pragma once

#include <cstdint>

#include "win32.h"

// The modify of the picked bound group: the dialog's result (1 OK, 0 cancelled or
// refused).
int SingleLineDeviceModify(int32_t highlight);
// The enter of the picked plain group: 1 when its device was entered.
int SingleLineDeviceEnter(int32_t highlight);
INT_PTR CALLBACK SingleLineSymbolModifyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

void SingleLinePickModifyCommand();

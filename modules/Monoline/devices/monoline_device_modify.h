// Modifying the device of a bound single-line symbol: the pick command (13602), the
// modify dialog of the module's variant over the device's single-line data, and what OK
// leaves behind: the fields that differ written to the device record and the symbol
// drawn anew, or, after the dialog's detach button, the device's single-line data
// removed and the plain symbol left on the page. A plain symbol picked is entered as a
// device in the enter dialog.
#pragma once

#include <cstdint>

#include "win32.h"

namespace modulelib {
struct SingleLinePlacementData;
}  // namespace modulelib

// The edit state of the device whose record was read last (Apparatus()), placed as its
// group's placement data say.
void SingleLineEditStateLoad(const modulelib::SingleLinePlacementData& placing);

// The modify of the bound group at the address (made the picked one): the dialog's
// result (1 OK, 0 cancelled, refused or not a bound group).
int SingleLineDeviceModify(int32_t group, int32_t highlight);
// The enter of the plain group at the address as a device, the bound group replacing
// it: the bound group's address, 0 when nothing was entered.
int32_t SingleLineDeviceEnter(int32_t group, int32_t highlight);
INT_PTR CALLBACK SingleLineSymbolModifyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

void SingleLinePickModifyCommand();

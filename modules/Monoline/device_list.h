// The single-line device list (command 13604): the field's devices with their
// designation, type, description, nominal data and state, in the list dialog of the
// module's variant.
#pragma once

#include "win32.h"

void SingleLineDeviceListBox();
INT_PTR CALLBACK SingleLineDeviceListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

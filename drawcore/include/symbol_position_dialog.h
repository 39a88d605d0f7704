// The symbol position dialog: the angle of what is about to be placed.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

extern "C" {
TARVO_EXPORT INT_PTR CALLBACK SzimbolPozicioBoxDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The dialog on the angle (degrees): 1 with the edited angle after OK, 0 after Cancel.
TARVO_EXPORT int32_t SymbolPositionAsk(double* angle);
}

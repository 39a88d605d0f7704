// The question for another active layer while layer 2 or 3 is active, before a cable
// network element or a drawing command puts something there.
#pragma once

#include <cstdint>

#include "win32.h"

// 0 to go on placing (the layer was fine, or the user chose or kept one), non-zero to
// give up. `rubber` is told before and after the dialog (may be null); `button` is
// pressed on the toolbar while the dialog is open (0: none).
int32_t AskActiveLayer(void (*rubber)(int32_t), int32_t button);
INT_PTR CALLBACK ActiveLayerDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

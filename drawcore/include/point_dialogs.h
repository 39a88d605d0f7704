// The dialogs of point input: the typed-point dialog (Cartesian or polar coordinates,
// absolute, relative or in the user system, spin buttons and the last four points),
// the point-mode dialog with the quick keys of the modes, and the quick-key dialog.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

extern "C" {
TARVO_EXPORT INT_PTR CALLBACK PointInputBox(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Runs the typed-point dialog over the work-area window; its result (1 after OK or the
// end button, 0 after Cancel or the mouse button) and PointResult tell what follows.
TARVO_EXPORT int32_t PointInputBoxOpen(void);
TARVO_EXPORT INT_PTR CALLBACK PointModDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// 1 when the dialog ended with its view-tool button, else 0; a second opening is
// refused with message 121.
TARVO_EXPORT int32_t PointModeDialog(void);
}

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

// The mode last chosen as the new default (point-mode dialog, snap and grid paths,
// quick keys with Shift).
extern int32_t DefaultPointMod;

namespace drawcmd {

// The quick key of a point mode 0..10 in the user state (0 = none).
int32_t& QuickKeyOfMode(int32_t mode);
// Opens the quick-key dialog for the mode of label labelId (32183-32193) beside it.
void QuickKeyEdit(HWND dialog, int32_t labelId);
INT_PTR CALLBACK QuickKeyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Writes the eleven key letters into the labels; "-" for a mode without a key.
void QuickKeyLabels(HWND dialog);

// The last-points button of a point dialog: string 149 with the number of the point
// its next press takes.
void NthPointButton(HWND dialog, int32_t id, int32_t number);
// A dialog field read as a number; what is not a number reads as 0.
double FieldValue(HWND dialog, int32_t id);

// The point the two fields of the typed-point dialog give: polar values are a distance
// and an angle in degrees; the point is taken from the user system when it is on, else
// relative to the newest point when the relative display is on.
void TypedFieldsToPoint(double first, double second, double* out);

}  // namespace drawcmd

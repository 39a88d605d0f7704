// The break-down and construction settings box "SetBreakDownBox": one method block of
// the plan-nature settings' working copy (the "BreakDown" block in mode 1, else the
// "Construction" block), its compare project, marking outline, fill, cross lines and
// distances; the block is taken over on OK.
#pragma once

#include <cstdint>

#include "win32.h"

namespace settings {

// A distance left outside its range becomes the nearest bound.
double BreakDownDistanceHeld(double value, double minimum, double maximum);

INT_PTR BreakDownSettingsEdit(HWND owner);
// The same box with the compare project chosen by `pick` (where browsing starts in
// `name`, 33 characters, and the chosen name on a non-zero result).
INT_PTR BreakDownSettingsEditWith(HWND owner, INT_PTR (*pick)(HWND owner, char* name));
INT_PTR CALLBACK BreakDownDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace settings

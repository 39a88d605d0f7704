// The plan sign direction of a logical terminal: the dialog "TerminalSignDirBox" of the
// terminal modify dialog, which sets the direction and position of the strip's plan
// sign in the edit state, and the sample of the edited terminal drawn into its control
// 1616.
#pragma once

#include <cstdint>

#include "win32.h"

// Ends with IDOK (the edit state holds the chosen direction and position) or 0 (they
// are as before).
INT_PTR CALLBACK TerminalSignDirDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
int32_t TerminalSignDirDialog(HWND owner);
// Writes the sample of the edited terminal into the example drawing: frame, axes and
// name guides unless the sign dialog draws it, the terminal, its number, the plan sign
// where the edit state puts it and the name text at its offset.
void TerminalSamplePaint();
// The direction (0 vertical, 2 horizontal) and position (0-3) as the sample's offset
// of the plan sign from the cell point.
void TerminalSignOffset(int32_t direction, int32_t mode, double* dx, double* dy);

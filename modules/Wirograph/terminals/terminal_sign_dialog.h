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
// name guides while they are asked for (not in the sign dialog), the terminal as the
// page draws it with its wire stubs, number and plan sign, its partner with the type's
// end mark, and the name text at its offset in its own attribute.
void TerminalSamplePaint();
// The sample's window, -13 to 13 units around the cell's point, as the frame the example
// painter shows, whatever frame a block or a text dialog left before.
void TerminalSampleWindowSet();
// The lines the sample shows with the terminal: those that end at it and its link lines,
// up to four each, of the cell and of its partner, relative to the cell. Collected once
// an edit (the modify dialog before it opens the sign or name dialog); the edit's load
// forgets them.
void TerminalSampleLinesCollect();
void TerminalSampleLinesForget();
// Whether the sample shows the frame, axes and name guides; the sign dialog turns them
// off, the name text dialog on.
void TerminalSampleGuides(bool shown);
// The direction (0 vertical, 2 horizontal) and position (0-3) as the sample's offset
// of the plan sign from the cell point.
void TerminalSignOffset(int32_t direction, int32_t mode, double* dx, double* dy);

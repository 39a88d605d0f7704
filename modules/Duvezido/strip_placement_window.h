// The terminal strip placement window "SorkapocsElhelyezBox" (command 13705): the
// modeless window over the rails of the current mounting place, which lists a rail's
// strip parts and opens the terminal strip editor on the place's strips.
#pragma once

#include "win32.h"

// Command 13705: the window opened and noted as the open placement window; a second
// opening beeps.
void TerminalStripPlacementOpen();
// Cancel of the window and the module's end: the window gone, the placing commands
// enabled again and the place's strips let go.
void TerminalStripPlacementClose();
INT_PTR CALLBACK TerminalRowDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The strip parts of the selected rail in list 1652.
void StripPartListFill(HWND dialog);

// The hover information window of a dialog's list: a small window that opens over a
// row on which the cursor rested for the host's tooltip delay and closes when the
// cursor moves again. One window at a time for the whole module.
#pragma once

#include "win32.h"

namespace modulekit {

// The dialog's timer that asks whether the cursor still rests.
constexpr UINT_PTR kHoverInfoTimer = 64400;

// The open hover window, null when none; the dialog that opens one records it here.
HWND& HoverInfoWindow();
// Where the cursor was (screen) when the timer was last started.
POINT& HoverInfoCursor();

// A WM_SETCURSOR of the dialog (its lParam: hit test, mouse message): while the host
// offers hover windows, a move over a client area to another place closes the window
// and starts the timer again with the host's delay.
void HoverInfoTimerRestart(LPARAM hitMessage, HWND dialog);
// The timer killed and an open window destroyed; the focus goes back to the dialog.
void HoverInfoWindowClose(HWND dialog);
// Whether the cursor is still where the timer was started.
bool HoverInfoCursorRests();

}  // namespace modulekit

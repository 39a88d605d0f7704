// The sizing bar between a tree and a list of a resizable dialog (window class
// "TarvoSizeingWnd"): its left button starts the module's splitter drag, the button's
// release or a move without it ends the drag; the dialog follows the drag on its
// WM_SETCURSOR and lays itself out.
#pragma once

#include "win32.h"

// The module's splitter drag flag, set and cleared by the bar.
bool& SizingBarDragging();

// Creates the bar as a visible child of the dialog into `bar` (null when the class
// cannot be registered, after the system's error box).
void CreateSizingBarWindow(HWND dialog, HWND* bar);
LRESULT CALLBACK SizingBarWndProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam);

// The element info window of the element dialogs: while the mouse rests on a row of the
// device's function list, a small pop-up tells whether the function is shown on the
// element being edited and on which pages and at which points the device's elements
// carrying it stand. One window for the module, in the user's tool-tip colours.
#pragma once

#include <cstdint>
#include <string>

#include "logicalnodes/apparatus_functions.h"
#include "win32.h"

constexpr UINT_PTR kElementInfoTimer = 32300;

// WM_SETCURSOR of a dialog in device mode: `under` the window under the cursor, the
// message's wParam and lParam.
void ElementInfoMouseMove(HWND dialog, HWND list, HWND under, LPARAM hitAndMessage);
// WM_TIMER 32300: the pop-up shown near the cursor.
void ElementInfoTimer(HWND dialog);
LRESULT CALLBACK ElementInfoWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The pop-up gone and no row remembered (the dialog activated).
void ElementInfoClose(HWND dialog);
// The pop-up gone; the row stays remembered (free mode, the dialog's end).
void ElementInfoHide(HWND dialog);
// The user's tool-tip colours and delay, taken when an element dialog opens.
void ElementInfoModeLoad();

// The pop-up's text for a function of the device record (no window needed).
std::string ElementInfoText(const logicalnodes::FunctionTypeEntry& entry, modulekit::ApparatusRecord& record);
// Where the pop-up goes for the cursor point and the text size, within the tracking
// size of the screen.
RECT ElementInfoRect(POINT cursor, SIZE text);
// The pop-up's window while shown (null otherwise), and the row its text was built for.
HWND ElementInfoWindow();
int32_t ElementInfoRow();

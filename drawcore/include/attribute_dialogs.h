// The line and text attribute dialogs with their six standards, and the entry of the
// text of a new text element.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

extern "C" {
// 1 after OK, 0 after Cancel or when the dialog is already open (message 121).
TARVO_EXPORT int32_t SetLineAttrib(HWND owner);
TARVO_EXPORT int32_t SetTextAttrib(HWND owner);
// 1 when the work-area text holds the entered text.
TARVO_EXPORT int32_t OpenTextEntry(void);
TARVO_EXPORT INT_PTR CALLBACK SetLineAttribBox(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
TARVO_EXPORT INT_PTR CALLBACK SetTextAttribBox(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
TARVO_EXPORT INT_PTR CALLBACK SetTextStringBox(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// "SetStandard": ends with the chosen slot 1..6, 0 when cancelled.
TARVO_EXPORT INT_PTR CALLBACK ChooseStandardSlot(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
}

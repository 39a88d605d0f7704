// The tooltips of the base's own dialogs by string id: one tooltip record per open
// dialog, kept until the dialog is destroyed and fed by the dialog's messages.
#pragma once

#include <cstdint>

#include "win32.h"

namespace drawrender {

void DialogToolTipAdd(HWND dialog, int32_t controlId, int32_t textId);
// WM_SETCURSOR, WM_MOUSEACTIVATE, WM_TIMER of the tooltip timer and WM_DESTROY.
void DialogToolTipMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// A dialog procedure's tooltip messages (WM_SETCURSOR, WM_MOUSEACTIVATE and the tooltip
// timer) handed to DialogToolTipMessage: true when the message was one of them, with
// what the procedure returns for it. WM_DESTROY goes to DialogToolTipMessage by the
// dialog's own code.
bool DialogToolTipRelay(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result);

}  // namespace drawrender

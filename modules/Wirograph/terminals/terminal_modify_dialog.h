// The terminal modify dialog "SorkapocsModositBox": every control of one logical
// terminal's edit state, which it changes and the terminal modify operation writes: the
// field's type list with the type's symbol samples, the orientation pictures of a
// two-cell terminal and the link swap marks, whose swap it previews on the page.
#pragma once

#include <cstdint>

#include "win32.h"

// Ends with 1 (OK) or 0.
INT_PTR CALLBACK TerminalModifyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
int32_t TerminalModifyDialogRun(HWND owner);
void TerminalModifyDlgRefresh(HWND dialog);
void TerminalPriorityRefresh(HWND dialog);
// The type list's row choice: `row` is the row's item data, the position in the type
// order; one past the types beeps.
void TerminalTypeRowChosen(HWND dialog, int32_t row);
// The plan sign's direction (32101, 32102) and position (32103-32106) radio buttons and
// their texts from the edit state.
void SignPositionRadiosShow(HWND dialog);

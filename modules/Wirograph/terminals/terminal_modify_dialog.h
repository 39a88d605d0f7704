// The terminal modify dialog "SorkapocsModositBox": every control of one logical
// terminal's edit state, which it changes and the terminal modify operation writes.
#pragma once

#include <cstdint>

#include "win32.h"

// Ends with 1 (OK) or 0.
INT_PTR CALLBACK TerminalModifyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
int32_t TerminalModifyDialogRun(HWND owner);
void TerminalModifyDlgRefresh(HWND dialog);
void TerminalPriorityRefresh(HWND dialog);
void TerminalTypeRowChosen(HWND dialog, int32_t row);
// The plan sign's direction (32101, 32102) and position (32103-32106) radio buttons and
// their texts from the edit state.
void SignPositionRadiosShow(HWND dialog);

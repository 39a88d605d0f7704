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
// Until the sign direction dialog "TerminalSignDirBox" is built: tells the user, the
// sign keeps its direction (0, as the dialog's Cancel).
int32_t TerminalSignDirDialogStandIn(HWND owner);

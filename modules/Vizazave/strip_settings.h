// The terminal strip settings of the current place ("VizazaveBeallitSorkapBox", button
// 1511 of the fitting dialogs and of the multi-place list): per strip the terminals in a
// page row, the kept-empty and reserve counts, the bridge tracks and kinds and the "P"
// mark, for one strip or all of them. OK writes the place's settings record when a value
// changed.
#pragma once

#include "win32.h"

void EditStripSettingsDialog(HWND owner);
INT_PTR CALLBACK FittingTerminalSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void StripListFill(HWND dialog);
void StripSettingsShow(HWND dialog);
// The connection state area: the kept connection states of the strips and the place's
// kept-cleared switch; the question and the deletion of the kept states.
void StripStateSummary(HWND dialog);
void ClearStateButtonsShow(HWND dialog);
void ClearKeptConnections(HWND dialog);
// The reserve terminal type of the shown strip chosen from the field's terminal types
// ("SorkapocsValasztBox").
void ChooseReserveTerminalType(HWND dialog);
INT_PTR CALLBACK GetTerminalListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

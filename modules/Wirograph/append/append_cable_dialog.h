// The cable copy settings dialog of the page append "CableCopySetBox": the cables of
// the target's fields with the page cables among them, filtered by place, field and
// kind, the panel of the selected cable and the actions that give a page cable another
// field, number or break or take them back; and its number dialog "KabelSorSzamBox"
// and break dialog "SetNewCableToBreakInDlgBox".
#pragma once

#include <cstdint>

#include "list_control.h"
#include "win32.h"

// Button 22027 of the append dialog. Cancel gives every page cable back the targets it
// had when the dialog opened.
void ShowCableCopySetBox(HWND owner);
INT_PTR CALLBACK CableCopySetDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void ShowCableNumberBox(HWND owner);
void ShowCableBreakBox(HWND owner);
// The rows of the cable list "CableSet" (kind 0), of the break list "CableBreakSet" (1)
// and of the number list "CableNumber" (2).
void CableWorkRowDraw(const DRAWITEMSTRUCT* item, ListControlDesc* record, int32_t kind);
// A selected row of the cable list is a page cable; else a beep and 0.
int32_t CableSelectionCheck();

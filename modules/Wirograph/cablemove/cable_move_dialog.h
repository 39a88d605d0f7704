// The cable move and renumbering dialog "KabelAthelyezesBox" of command 22028: the
// cable numbers of a source field, each with the field it goes to, its new number and
// its new sign, planned by hand, by dragging rows and by inserting or removing empty
// numbers; OK asks and carries the plan out on the cable files and the pages.
// The dialog paints its rows and signs itself; its empty number box is "Empty_Insert_Box".
#pragma once

#include <cstdint>

#include "win32.h"

namespace circuit {

// Loads the source field (the current one at first): its cable file, the plan, the list.
// False when the field's cable file is damaged (the user was told).
bool CableMoveSourceLoad(HWND dialog, int32_t field);
void CableMoveListFill(HWND dialog);
void CableMovePanelFill(HWND dialog);
void CableMoveTargetSet(HWND dialog, int32_t field);
void CableMoveRowSelect(HWND dialog, int32_t row);
void CableMoveDrop(HWND dialog, int32_t row);
void CableMoveRowsReset(HWND dialog);
void CableMoveEmptyRemove(HWND dialog);
void CableMoveEmptyInsert(HWND dialog);
void CableMoveWarningMark(HWND dialog, int32_t control, int32_t enable);
void CableMoveRowPaint(const DRAWITEMSTRUCT* item);
void CableMoveSignItemPaint(const DRAWITEMSTRUCT* item);
INT_PTR CALLBACK CableMoveDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK CableEmptyInsertDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace circuit

// The command's entry: the dialog on the main window.
void CableMoveCommand();

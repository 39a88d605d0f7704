// The three strip editors of a mounting place: the strip exchange (command 16004,
// "SorkapocsLecCsereBox" with the strip choice "SorkapocsLecCsere"), the terminal
// renumbering (16005, "SorkapocsLecSorszamBox" with "Empty_Insert_Box") and the terminal
// type change (16001, "SorkapocsLecTipusBox" with the type choice "SorkapocsTypeMod"),
// their command starts that hold the connection files open while the dialog runs, and
// the pending changes question "QuestionForBarBox" asked on leaving them.
#pragma once

#include <cstdint>

#include "win32.h"

void StripExchangeCommandStart();
void StripRenumberCommandStart();
void StripTypeChangeCommandStart();

INT_PTR CALLBACK StripExchangeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK TargetStripDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK StripRenumberDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK EmptyInsertDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK TypeChangeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK TerminalTypeListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Row callbacks of the strip choice and the type choice.
void TargetStripChosen(HWND dialog, intptr_t strip);
void TerminalTypeListRowChosen(HWND dialog, intptr_t row);

// The sort dialog "SorkapocsLecSortBox" on a copy of the current strip (the scratch
// record); OK takes the copy over.
void StripSortDlg(HWND owner);
INT_PTR CALLBACK StripSortDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void SortRowChosen(HWND dialog, intptr_t row);

// The pending changes question of each editor: IDOK, IDCANCEL or 7.
INT_PTR AskExchangeChanges(HWND editor);
INT_PTR AskRenumberChanges(HWND editor);
INT_PTR AskTypeChanges(HWND editor);

// The change summary of the question into its control 32102: with paint 0 only the
// height it needs; OK is disabled when nothing can be carried over.
int ChangeSummaryPaint(HWND dialog, HFONT font, int paint, int total, int count1, int count2, int count3,
                       int count4);
// The list 32102 of a box given the height, the buttons in one row below it (and control
// 1810 in a row above them on request), the box centred over the main window.
void FitListDialogHeight(HWND dialog, int listHeight, int extraRow);
// The row drag's cursors "OkCursor" and "BadCursor", loaded once.
void LoadDragCursors();
HCURSOR& DragCursor(bool ok);
// The rows of the renumbering list to move: the selected rows that are not half of a
// jumper pair (those beep); the first of them, or -1.
int CollectMoveSelection(HWND list, int rowCount);
// 1 when a selected row of the renumbering list is an empty slot.
int SelectionHasEmptySlot();
// A double-click that confirms like OK.
void ListDoubleClickConfirm(HWND dialog);

// The empty slots the renumbering editor inserts at once (1-1022), kept in the user
// settings under "TerminalNumber" / "InsertNumber".
int32_t& StripInsertCount();

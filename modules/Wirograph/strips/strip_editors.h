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

// The pending changes question of each editor: IDOK, IDCANCEL or 7.
INT_PTR AskExchangeChanges(HWND editor);
INT_PTR AskRenumberChanges(HWND editor);
INT_PTR AskTypeChanges(HWND editor);

// The empty slots the renumbering editor inserts at once (1-1022), kept in the user
// settings under "TerminalNumber" / "InsertNumber".
int32_t& StripInsertCount();

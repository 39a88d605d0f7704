// The field group editor of the main dialog: "SetFieldGroupDlg" with the group list and
// the fields of the current group, "NewFieldGroupDlg" for a group's texts,
// "AssignFieldToGroupDlg" for linking fields and the two sort dialogs.
#pragma once

#include "win32.h"

// The main dialog's button: runs the editor; on OK the changes stay (and are written
// with the project), on Cancel the groups are put back. The dialog's result; after OK
// the caller shows the field group window again with its own selection callback.
INT_PTR FieldGroupsCommand(HWND owner);
INT_PTR CALLBACK FieldGroupsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Mode -1 the current group's texts, 0 a new group, 2 a new group the caller moves.
// Non-zero when a group was made or changed.
int FieldGroupEdit(HWND dialog, int buttonId, int mode);
// The delete button's question, then the delete.
void FieldGroupDeleteAsk(HWND dialog);
// A new group standing before the current one.
void FieldGroupInsert(HWND dialog);
// The fields without a group chosen in "AssignFieldToGroupDlg", appended or inserted.
void AssignFieldsToGroup(HWND dialog);
void InsertFieldsToGroup(HWND dialog);
void SortFieldGroupsRun(HWND dialog);
void SortFieldsInGroupRun(HWND dialog);

// The responsible people of the title blocks: the eight role names of the project header
// ("PecsetDialogBox", button 2051) and of the current field's header ("MezoPecsetDialogBox",
// button 2010), each offered from its history in "PlansName.Ini".
#pragma once

#include <cstdint>

#include "win32.h"

constexpr int kStampRoleCount = 8;
constexpr int kStampRoleMax = 30;

// The role names of a record in the order of the dialog's boxes (Boss, FirstDesigner,
// Controller, Editor, Project_5 .. Project_8): each a 31-byte slot of the record.
char* ProjectRoleName(int role);
char* FieldRoleName(int role);
// A box's text stored into a slot (zeroed first) when it differs; whether it did.
bool RoleNameStore(char* slot, const char* text);

// The main dialog's buttons; the project header (or the field header and its copy) is
// written when OK changed a name.
void ProjectStampNamesDlgShow(HWND dialog);
void FieldStampCommand(HWND dialog);
INT_PTR CALLBACK ProjectStampNamesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK FieldStampDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);


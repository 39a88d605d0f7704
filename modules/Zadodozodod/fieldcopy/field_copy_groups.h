// The field group window of the field lists of the field copy and of "FieldZiradadBox":
// a modeless "FieldGroupDlg" of its own beside the list (list state "FieldGroupsCopy"),
// shown by the field group window mode; a group picked there becomes the current group
// of the settings and the opener's list is refilled.
#pragma once

#include "plans/field_group_dialogs.h"
#include "win32.h"

// Mode 1: shown only while the project has field groups (an open window is closed
// otherwise); mode 2: never (an open one is closed); any other mode: shown. An open
// window gets its groups again; a new one remembers the callback.
void FieldCopyGroupWindowShow(HWND owner, modulelib::FieldGroupCallback callback);
// The window beside the owner's control.
void FieldCopyGroupWindowPlace(HWND owner, int controlId);
void CloseFieldGroupCopyWindow();
HWND FieldGroupCopyWindow();
INT_PTR CALLBACK FieldGroupCopyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

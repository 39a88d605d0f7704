// The wire list settings sheet of the fitting generation and settings dialogs.
#pragma once

#include "win32.h"

// Runs "GeneralasBeallitBox" on the live wire list settings: 1 OK (the edits kept),
// 0 Cancel (every page's edits undone).
INT_PTR ShowWireListSettingsDialog(HWND owner);
INT_PTR CALLBACK WireListSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The pages: "LapBeallitBox", "WireSetBox", "DbaseSetBox", "DraftSetBox", "ListaSetBox".
INT_PTR CALLBACK PageLayoutPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK WireOptionsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DbaseSettingsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DraftSettingsPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ListValuePageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

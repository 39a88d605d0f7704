// Prefsmith's window, its tabbed main dialog and the five pages over the settings model.
#pragma once
#include "settings_model.h"

// Runs the program: the picture window, then the main dialog over it; the resources
// are the program's own, programPath its path as a Windows path. The exit code.
int SettingsWinMain(HINSTANCE resources, const char* programPath, int show);
LRESULT CALLBACK SettingsWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK SettingsMainDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
HWND SettingsPageCreate(HWND tabControl, int32_t tab);
INT_PTR CALLBACK LanguagePageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK SubsystemPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK MemoryPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK EditorPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DesignerPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// The help folder: installation root + "Help\".
extern char g_HelpFolder[MAX_PATH];

// The two small dialogs that look at lists already made: the graphic settings
// "RowlisterGrafSet" (command 13752: the source and the drawn list whose pages the window
// shows) and the text view "RowlisterTextWiew" (command 13754: the source and a text
// list kind, its cost or element list opened in the log viewer or the text editor).
#pragma once

#include "win32.h"

INT_PTR OpenGraphicSettingsDialog(HWND owner);
INT_PTR OpenTextViewDialog(HWND owner);
INT_PTR CALLBACK GraphicSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK TextViewDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The project manager's folder settings: the shared folder box, after which a changed
// project folder closes the open project and the manager takes its folders anew.
#pragma once

#include "win32.h"

// 1 when the box was cancelled, else 0.
int PathSettingsCommand(HWND owner);
// The manager's procedure of "SetPathBox": the shared folder box, placed beside the
// manager's button, with its help in topic 100 of "Settings".
INT_PTR CALLBACK PathSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

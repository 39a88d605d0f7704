// The settings module's main dialog: a panel of buttons, each opening one settings box.
#pragma once

#include "tarvo_export.h"
#include "win32.h"

extern "C" TARVO_EXPORT INT_PTR CALLBACK ApplDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The buttons that need the current project data version.
constexpr int kSetupProjectButtons[] = {15007, 15010, 15003, 2000, 1000, 15004, 15005, 15009};

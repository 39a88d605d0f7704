// The settings module's main dialog: a panel of buttons, each opening one settings box.
#pragma once

#include "tarvo_export.h"
#include "win32.h"

extern "C" TARVO_EXPORT INT_PTR CALLBACK ApplDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The buttons that need the current project data version.
constexpr int kSetupProjectButtons[] = {15007, 15010, 15003, 2000, 1000, 15004, 15005, 15009};

// The openers of the panel's project boxes: each runs its box between the project's
// open-and-check and the closing of the databases (the plan nature with the project
// checked and closed before it), the settings record saved into the project on OK.
INT_PTR AlfaBoxOpen(HWND owner);
INT_PTR DiradarBoxOpen(HWND owner);
INT_PTR PlanNatureBoxOpen(HWND owner);

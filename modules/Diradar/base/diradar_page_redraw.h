// The analysis module's pre-redraw callback: the log viewer's marks of the findings,
// the title block and the difference overlay over every redrawn page, painted only while
// the module is started.
#pragma once

#include "win32.h"

void PagePreRedraw(HDC dc);

// The plan nature settings box "SetPlanNatureBox" as this module opens it: its frame
// fitted to its client area and moved into the screen first, then the settings box.
INT_PTR CALLBACK PlanNatureSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR PlanNatureSettingsBoxShow(HWND owner);

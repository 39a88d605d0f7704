// The route generation dialog of the cable analysis dialog: the plan's cables, marked for
// their route pages or set to follow another cable's route; OK saves the marks with the
// cable list.
#pragma once

#include <cstdint>

#include "win32.h"

void OpenRouteGenerationDialog(HWND owner);
INT_PTR CALLBACK RouteGenerationDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void RouteGenerationPopupMenu(HWND dialog);
void ActivateCableRow(HWND dialog, intptr_t row);
void ToggleMarkOnDoubleClick(HWND dialog);

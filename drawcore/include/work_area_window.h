// The work-area window: the procedure of the host's main window, which starts the base
// at its creation and first paint, lays out the base's controls, routes commands, mouse
// and keys, scrolls the view, keeps the menu states and shuts the base down on close.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

// The main window's procedure; the host registers its class with it (modules chain
// their own procedures in front of it).
TARVO_EXPORT LRESULT CALLBACK MenuWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// WM_CREATE: the window into the host record and the default sub-system started.
// 0 created, 1 the start failed (the window is destroyed when the sub-system failed).
TARVO_EXPORT int32_t WorkAreaCreate(HWND window);
// End of every paint: root icon buttons, scroll bars and layer combo box around the
// work area.
TARVO_EXPORT void WorkAreaControlsLayout(void);
// The sub-system saves (ask 1: confirm even without changes), then the base shuts
// down. 0 done; non-zero: the sub-system refused and the program keeps running.
TARVO_EXPORT int32_t SystemExit(int32_t ask);

// The window procedure's own messages and timers.
#define WORK_AREA_SYMBOL_WINDOW_ENDED (WM_USER + 50)
#define WORK_AREA_SELECTION_TIMER 8000
#define WORK_AREA_RUBBER_TOOL_TIMER 64200
#define WORK_AREA_ELEMENT_TOOL_TIMER 64400

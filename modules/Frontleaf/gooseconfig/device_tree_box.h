// The box of the IEC 61850 device tree on the cover page's IEC menu: the tree of the
// project's devices loaded by the loading worker, the texts of the current objects and
// the buttons of the tree maintenance commands.
#pragma once

#include <cstdint>

#include "win32.h"

// The menu command: the box, modal over the main window.
void GooseDeviceTreeBoxCommand();
INT_PTR CALLBACK GooseDeviceTreeBoxDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

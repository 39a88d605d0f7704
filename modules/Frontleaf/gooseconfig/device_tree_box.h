// The box of the IEC 61850 device tree on the cover page's IEC menu: the tree of the
// project's devices loaded by the loading worker, the texts of the current objects and
// the buttons of the tree maintenance commands.
#pragma once

#include <cstdint>

#include "menu/frontleaf_command_ids.h"
#include "win32.h"

// The IEC menu's entry of the box: an id of its own, apart from the cover page's
// floating-menu entries (14649 there modifies a GOOSE element).
constexpr int32_t kDeviceTreeBoxCommand = IDM_FRONTLEAF_DEVICE_TREE;

// The menu command: the box, modal over the main window.
void GooseDeviceTreeBoxCommand();
INT_PTR CALLBACK GooseDeviceTreeBoxDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

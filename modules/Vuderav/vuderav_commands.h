// The general technical module's window procedure and its command table.
#pragma once

#include <cstdint>

#include "moduleframe/module_commands.h"
#include "win32.h"

// The module's row of a command: its own, else what every page module answers alike;
// null for a command the previous procedure takes.
const modulelib::ModuleCommand* TechnicalCommandOf(int32_t id);
LRESULT TechnicalWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

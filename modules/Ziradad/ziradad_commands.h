// The stamp editor's window procedure and its command table.
#pragma once

#include <cstdint>

#include "moduleframe/module_commands.h"
#include "win32.h"

// The entry of a command id, or null for one the module leaves to the previous procedure.
const modulelib::ModuleCommand* ZiradadCommandOf(int32_t id);
LRESULT ZiradadWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The plan register module's window procedure and its command table.
#pragma once

#include <cstdint>

#include "moduleframe/module_commands.h"
#include "win32.h"

const modulelib::ModuleCommand* PlansCommandOf(int32_t id);
LRESULT PlansWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

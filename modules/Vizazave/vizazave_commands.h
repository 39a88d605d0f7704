// The fitting module's window procedure and its command table.
#pragma once

#include <cstdint>

#include "moduleframe/module_commands.h"
#include "win32.h"

const modulelib::ModuleCommand* FittingCommandOf(int32_t id);
LRESULT FittingWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

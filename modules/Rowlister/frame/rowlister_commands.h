// The database lists module's window procedure and its command table.
#pragma once

#include <cstdint>

#include "moduleframe/module_commands.h"
#include "win32.h"

const modulelib::ModuleCommand* RowlisterCommandOf(int32_t id);
LRESULT RowlisterWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

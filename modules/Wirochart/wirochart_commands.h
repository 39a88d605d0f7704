// The chart module's window procedure and its command rows.
#pragma once

#include <cstdint>

#include "moduleframe/module_commands.h"
#include "win32.h"

const modulelib::ModuleCommand* ChartCommandOf(int32_t id);
LRESULT ChartWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The page print module on the chart pages, with its dialog (command 1010) and in its
// plain mode (command 13801).
void PrintPagesCommand();
void PrintPagesCommandPlain();

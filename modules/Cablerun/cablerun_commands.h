// The cable laying module's window procedure and its command table.
#pragma once

#include <cstdint>

#include "moduleframe/module_commands.h"
#include "win32.h"

// The entry of a command id, or null for one the module leaves to the previous procedure.
const modulelib::ModuleCommand* CableCommandOf(int32_t id);
// The graphic base's drawing commands that the module lets through only on a layer that
// is not the cable network's.
bool CableDrawingCommand(int32_t id);
LRESULT CableWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The cable lists module's window procedure and its command table.
#pragma once

#include <cstdint>

#include "moduleframe/module_commands.h"
#include "win32.h"

const modulelib::ModuleCommand* CableListCommandOf(int32_t id);
// The completion of the marker settings (31724): a deletion over the pages may follow.
void CableListMarkerDeleteDone(int32_t changes);
LRESULT CableListWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The materials module's window procedure and its command table.
#pragma once

#include <cstdint>

#include "moduleframe/module_commands.h"
#include "win32.h"

const modulelib::ModuleCommand* MaterialsCommandOf(int32_t id);
// Command 8805: the page given in the high word, the title block loaded again only when
// the switch crosses page 1.
void MaterialsPageSwitch(LPARAM target);
LRESULT MaterialsWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

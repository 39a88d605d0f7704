// The cabinet layout module's window procedure and its command table.
#pragma once

#include <cstdint>

#include "moduleframe/module_commands.h"
#include "win32.h"

const modulelib::ModuleCommand* LayoutCommandOf(int32_t id);
// The placing commands, refused with a beep while a placement window is open.
bool LayoutPlacingCommand(int32_t id);
// Command 8805: to a mounting place (low word) and its page (high word).
void LayoutPlaceAndPageGo(LPARAM placeAndPage);
LRESULT LayoutWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// What the window procedure of every page module answers alike before its own command
// table: F1 and command 103 open the module's help, the close system command and the
// start of another module end it, the menu states are refreshed when a pull-down of the
// module opens, a command the project tree defers is not run, the log viewer's position
// request jumps to the position, and the difference display's commands.
#pragma once

#include <cstdint>

#include "win32.h"

namespace modulelib {

struct ModuleMessageProcs {
  void (*help)() = nullptr;
  // The module's menu states, when a pull-down of its menu opens.
  void (*menuStates)(HWND window) = nullptr;
};

// True when the message is handled, with its result in `result`; false for the module's
// own table, then the previous procedure.
bool ModuleCommonMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, const ModuleMessageProcs& procs,
                         LRESULT* result);
// Whether ModuleCommonMessage answers the command itself, before the module's table:
// the help (103), the log viewer's jump (2051) and the difference display's commands.
bool ModuleCommonCommand(int32_t id);

}  // namespace modulelib

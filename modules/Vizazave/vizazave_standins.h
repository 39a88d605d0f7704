// The terminal editor's commands whose steps later work builds: each tells the user so
// with the module's message 901 and ends the command.
#pragma once

#include <cstdint>

#include "win32.h"

int32_t TerminalTextCommandStandIn();
int32_t TerminalSeparatorCommandStandIn(int32_t automatic);

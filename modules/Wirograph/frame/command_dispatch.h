// The circuit module's command table: the frame's rows and those of every feature
// folder, which the module's window procedure (`ApplWndProc`) runs.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "moduleframe/module_commands.h"

// The row of a command id, or null for one the module passes on.
const modulelib::ModuleCommand* CircuitCommandOf(int32_t id);
// The frame's table, then each feature's, in the order they are searched.
std::vector<std::span<const modulelib::ModuleCommand>> CircuitCommandTables();

// The three strip editors of a mounting place: the ids of their commands, as the
// module's menu and toolbar give them, and their rows of the module's command table.
#pragma once

#include <cstdint>
#include <span>

#include "moduleframe/module_commands.h"

struct StripCommandId {
  enum : int32_t {
    kStripType = 16001,
    kStripExchange = 16004,
    kStripRenumber = 16005,
  };
};

std::span<const modulelib::ModuleCommand> StripCommands();

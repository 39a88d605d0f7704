// The cable list editor: the ids of their commands, as the module's menu and toolbar
// give them, and their rows of the module's command table.
#pragma once

#include <cstdint>
#include <span>

#include "moduleframe/module_commands.h"

struct CableListCommandId {
  enum : int32_t {
    kCableListEdit = 22027,
  };
};

std::span<const modulelib::ModuleCommand> CableListCommands();

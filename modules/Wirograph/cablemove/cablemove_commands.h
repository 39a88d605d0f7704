// The cable move and renumbering: the ids of their commands, as the module's menu and
// toolbar give them, and their rows of the module's command table.
#pragma once

#include <cstdint>
#include <span>

#include "moduleframe/module_commands.h"

struct CableMoveCommandId {
  enum : int32_t {
    kCableMove = 22028,
  };
};

std::span<const modulelib::ModuleCommand> CableMoveCommands();

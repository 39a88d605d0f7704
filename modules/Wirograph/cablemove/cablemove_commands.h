// The cable move and renumbering: the ids of their commands, as the module's menu and
// toolbar give them, and their rows of the module's command table.
#pragma once

#include <cstdint>
#include <span>

#include "moduleframe/module_commands.h"
#include "ui/wirograph_command_ids.h"

struct CableMoveCommandId {
  enum : int32_t {
    kCableMove = IDM_WIROGRAPH_CABLE_MOVE,
  };
};

std::span<const modulelib::ModuleCommand> CableMoveCommands();

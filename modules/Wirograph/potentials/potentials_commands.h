// The potential sign commands: placed, edited, removed and searched: the ids of their
// commands, as the module's menu and toolbar give them, and their rows of the module's
// command table.
#pragma once

#include <cstdint>
#include <span>

#include "moduleframe/module_commands.h"

struct PotentialCommandId {
  enum : int32_t {
    kSignPoint = 14655,
    kSignEdit = 14656,
    kSignRemove = 14657,
    kSignSearch = 14658,
  };
};

std::span<const modulelib::ModuleCommand> PotentialCommands();

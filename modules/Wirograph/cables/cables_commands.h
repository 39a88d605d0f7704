// The cable core commands of a page: the ids of their commands, as the module's menu
// and toolbar give them, and their rows of the module's command table.
#pragma once

#include <cstdint>
#include <span>

#include "moduleframe/module_commands.h"

struct CableCommandId {
  enum : int32_t {
    kCoreMark = 10110,
    kCoreMarkArea = 10113,
    kCoreMarkAreaButton = 13033,
  };
};

std::span<const modulelib::ModuleCommand> CableCommands();

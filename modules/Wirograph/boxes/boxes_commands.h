// The box device commands: the ids of their commands, as the module's menu and toolbar
// give them, and their rows of the module's command table.
#pragma once

#include <cstdint>
#include <span>

#include "moduleframe/module_commands.h"

struct BoxCommandId {
  enum : int32_t {
    kBoxPlace = 13020,
    kBoxConnectionPoints = 13021,
    kBoxResize = 13032,
    kBoxTerminalMove = 13043,
    kPlacementBack = 31737,
    kPlacementSkip = 31738,
    kPlacementEnd = 31739,
    kPlacementNothing = 31740,
  };
};

std::span<const modulelib::ModuleCommand> BoxCommands();

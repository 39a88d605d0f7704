// The box device commands: the ids of their commands, as the module's menu and toolbar
// give them, and their rows of the module's command table.
#pragma once

#include <cstdint>
#include <span>

#include "moduleframe/module_commands.h"
#include "ui/wirograph_command_ids.h"

struct BoxCommandId {
  enum : int32_t {
    kBoxPlace = IDM_WIROGRAPH_BOX_PLACE,
    kBoxConnectionPoints = IDM_WIROGRAPH_BOX_CONNECTION_POINTS,
    kBoxResize = IDM_WIROGRAPH_BOX_RESIZE,
    kBoxTerminalMove = IDM_WIROGRAPH_BOX_TERMINAL_MOVE,
    kPlacementBack = 31737,
    kPlacementSkip = 31738,
    kPlacementEnd = 31739,
    kPlacementNothing = 31740,
  };
};

std::span<const modulelib::ModuleCommand> BoxCommands();

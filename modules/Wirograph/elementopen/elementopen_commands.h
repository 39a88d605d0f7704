// The page connections, the connection names, the element open command and the jumps to
// a link's target: the ids of their commands, as the module's menu and toolbar give
// them, and their rows of the module's command table.
#pragma once

#include <cstdint>
#include <span>

#include "moduleframe/module_commands.h"

struct ConnectionCommandId {
  enum : int32_t {
    kPageConnectSearch = 27101,
    kPageConnectPickFirst = 27102,
    kPageConnectPickLast = 27103,
    kConnectAssignFirst = 27104,
    kConnectAssignLast = 27105,
    kElementModify = 10101,
    kElementModifyButton = 13030,
    kLinkFollow = 16007,
    kConnectName = 16006,
    kPageConnectOpen = 10111,
    kLinkTargetFirst = 2056,
    kLinkTargetLast = 2105,
  };
};

std::span<const modulelib::ModuleCommand> ConnectionCommands();

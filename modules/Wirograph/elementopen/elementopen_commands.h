// The page connections, the connection names, the element open command and the jumps to
// a link's target: the ids of their commands, as the module's menu and toolbar give
// them, and their rows of the module's command table.
#pragma once

#include <cstdint>
#include <span>

#include "moduleframe/module_commands.h"
#include "raster/raster_command_ids.h"
#include "ui/wirograph_command_ids.h"

struct ConnectionCommandId {
  enum : int32_t {
    kPageConnectSearch = IDM_WIROGRAPH_PAGE_CONNECT_SEARCH,
    kPageConnectPickFirst = IDM_WIROGRAPH_PAGE_CONNECT_PLACE,
    kPageConnectPickLast = 27103,
    kConnectAssignFirst = IDM_WIROGRAPH_PAGE_CONNECT_SETTINGS,
    kConnectAssignLast = 27105,
    kElementModify = 10101,
    kElementModifyButton = IDM_WIROGRAPH_ELEMENT_MODIFY,
    kLinkFollow = IDM_WIROGRAPH_LINK_FOLLOW,
    kConnectName = IDM_RASTER_CONNECT_NAME,
    kPageConnectOpen = 10111,
    kLinkTargetFirst = 2056,
    kLinkTargetLast = 2105,
  };
};

std::span<const modulelib::ModuleCommand> ConnectionCommands();

// The searches over the plan analysis's work files and the device search: the ids of
// their commands, as the module's menu and toolbar give them, and their rows of the
// module's command table.
#pragma once

#include <cstdint>
#include <span>

#include "moduleframe/module_commands.h"
#include "ui/wirograph_command_ids.h"

struct SearchCommandId {
  enum : int32_t {
    kDeviceSearch = 26001,
    kDeviceSearchButton = IDM_WIROGRAPH_DEVICE_SEARCH,
    kPlaceSearch = 26015,
    kPlaceSearchButton = IDM_WIROGRAPH_PLACE_SEARCH,
    kBusWireSearch = 26016,
    kBusWireSearchButton = IDM_WIROGRAPH_BUS_WIRE_SEARCH,
    kScrewPointSearch = IDM_WIROGRAPH_SCREW_POINT_SEARCH,
  };
};

std::span<const modulelib::ModuleCommand> SearchCommands();

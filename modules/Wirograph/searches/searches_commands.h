// The searches over the plan analysis's work files and the device search: the ids of
// their commands, as the module's menu and toolbar give them, and their rows of the
// module's command table.
#pragma once

#include <cstdint>
#include <span>

#include "moduleframe/module_commands.h"

struct SearchCommandId {
  enum : int32_t {
    kDeviceSearch = 26001,
    kDeviceSearchButton = 13038,
    kPlaceSearch = 26015,
    kPlaceSearchButton = 13037,
    kBusWireSearch = 26016,
    kBusWireSearchButton = 13039,
    kScrewPointSearch = 16003,
  };
};

std::span<const modulelib::ModuleCommand> SearchCommands();

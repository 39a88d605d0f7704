// The symbol placement, the new device, the device modify pick and the placement
// options: the ids of their commands, as the module's menu and toolbar give them, and
// their rows of the module's command table.
#pragma once

#include <cstdint>
#include <span>

#include "moduleframe/module_commands.h"

struct DeviceCommandId {
  enum : int32_t {
    kSymbolPlace = 10020,
    kSymbolPlaceButton = 13019,
    kNewDevice = 13027,
    kDeviceModify = 10106,
    kPlacementOptionFirst = 31741,
    kPlacementOptionLast = 31748,
  };
};

std::span<const modulelib::ModuleCommand> DeviceCommands();

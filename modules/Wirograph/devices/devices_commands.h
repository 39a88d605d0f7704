// The symbol placement, the new device, the device modify pick and the placement
// options: the ids of their commands, as the module's menu and toolbar give them, and
// their rows of the module's command table.
#pragma once

#include <cstdint>
#include <span>

#include "moduleframe/module_commands.h"
#include "ui/wirograph_command_ids.h"

struct DeviceCommandId {
  enum : int32_t {
    kSymbolPlace = 10020,
    kSymbolPlaceButton = IDM_WIROGRAPH_SYMBOL_PLACE,
    kNewDevice = IDM_WIROGRAPH_NEW_DEVICE,
    kDeviceModify = IDM_WIROGRAPH_DEVICE_MODIFY,
    kPlacementOptionFirst = IDM_WIROGRAPH_PLACE_ONE_BY_ONE,
    kPlacementOptionLast = 31748,
  };
};

std::span<const modulelib::ModuleCommand> DeviceCommands();

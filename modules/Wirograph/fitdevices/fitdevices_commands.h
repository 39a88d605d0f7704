// The two device lists of the device menu: the ids of their commands, as the module's
// menu and toolbar give them, and their rows of the module's command table.
#pragma once

#include <cstdint>
#include <span>

#include "moduleframe/module_commands.h"

struct FitDeviceCommandId {
  enum : int32_t {
    kDevicePlanList = 22024,
    kFitDeviceList = 22025,
  };
};

std::span<const modulelib::ModuleCommand> FitDeviceCommands();

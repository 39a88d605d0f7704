// The two device lists of the device menu: the ids of their commands, as the module's
// menu and toolbar give them, and their rows of the module's command table.
#pragma once

#include <cstdint>
#include <span>

#include "moduleframe/module_commands.h"
#include "ui/wirograph_command_ids.h"

struct FitDeviceCommandId {
  enum : int32_t {
    kDevicePlanList = IDM_WIROGRAPH_DEVICE_PLAN_LIST,
    kFitDeviceList = IDM_WIROGRAPH_FIT_DEVICE_LIST,
  };
};

std::span<const modulelib::ModuleCommand> FitDeviceCommands();

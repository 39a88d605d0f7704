// The cost code dialogs of the project: the ids of their commands, as the module's menu
// and toolbar give them, and their rows of the module's command table.
#pragma once

#include <cstdint>
#include <span>

#include "moduleframe/module_commands.h"
#include "ui/wirograph_command_ids.h"

struct CostCommandId {
  enum : int32_t {
    kDeviceCostCodes = IDM_WIROGRAPH_DEVICE_COST_CODES,
    kCableCostCodes = IDM_WIROGRAPH_CABLE_COST_CODES,
    kTerminalCostCodes = IDM_WIROGRAPH_TERMINAL_COST_CODES,
  };
};

std::span<const modulelib::ModuleCommand> CostCommands();

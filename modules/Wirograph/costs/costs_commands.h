// The cost code dialogs of the project: the ids of their commands, as the module's menu
// and toolbar give them, and their rows of the module's command table.
#pragma once

#include <cstdint>
#include <span>

#include "moduleframe/module_commands.h"

struct CostCommandId {
  enum : int32_t {
    kDeviceCostCodes = 13763,
    kCableCostCodes = 13764,
    kTerminalCostCodes = 13765,
  };
};

std::span<const modulelib::ModuleCommand> CostCommands();

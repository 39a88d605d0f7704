// The device part exchange: the ids of their commands, as the module's menu and toolbar
// give them, and their rows of the module's command table.
#pragma once

#include <cstdint>
#include <span>

#include "moduleframe/module_commands.h"

struct PartCommandId {
  enum : int32_t {
    kPartExchange = 10112,
    kPartExchangeButton = 13031,
  };
};

std::span<const modulelib::ModuleCommand> PartCommands();

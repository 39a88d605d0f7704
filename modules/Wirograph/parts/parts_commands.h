// The device part exchange: the ids of their commands, as the module's menu and toolbar
// give them, and their rows of the module's command table.
#pragma once

#include <cstdint>
#include <span>

#include "moduleframe/module_commands.h"
#include "ui/wirograph_command_ids.h"

struct PartCommandId {
  enum : int32_t {
    kPartExchange = 10112,
    kPartExchangeButton = IDM_WIROGRAPH_PART_EXCHANGE,
  };
};

std::span<const modulelib::ModuleCommand> PartCommands();

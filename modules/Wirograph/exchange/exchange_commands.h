// The plain symbols' change and exchange: the ids of their commands, as the module's
// menu and toolbar give them, and their rows of the module's command table.
#pragma once

#include <cstdint>
#include <span>

#include "moduleframe/module_commands.h"
#include "ui/wirograph_command_ids.h"

struct ExchangeCommandId {
  enum : int32_t {
    kSymbolChange = IDM_WIROGRAPH_SYMBOL_CHANGE,
    kSymbolExchange = IDM_WIROGRAPH_SYMBOL_EXCHANGE,
  };
};

std::span<const modulelib::ModuleCommand> ExchangeCommands();

// The plain symbols' change and exchange: the ids of their commands, as the module's
// menu and toolbar give them, and their rows of the module's command table.
#pragma once

#include <cstdint>
#include <span>

#include "moduleframe/module_commands.h"

struct ExchangeCommandId {
  enum : int32_t {
    kSymbolChange = 10107,
    kSymbolExchange = 16008,
  };
};

std::span<const modulelib::ModuleCommand> ExchangeCommands();

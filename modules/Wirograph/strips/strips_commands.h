// The three strip editors of a mounting place: the ids of their commands, as the
// module's menu and toolbar give them, and their rows of the module's command table.
#pragma once

#include <cstdint>
#include <span>

#include "moduleframe/module_commands.h"
#include "ui/wirograph_command_ids.h"

struct StripCommandId {
  enum : int32_t {
    kStripType = IDM_WIROGRAPH_STRIP_TYPE,
    kStripExchange = IDM_WIROGRAPH_STRIP_EXCHANGE,
    kStripRenumber = IDM_WIROGRAPH_STRIP_RENUMBER,
  };
};

std::span<const modulelib::ModuleCommand> StripCommands();

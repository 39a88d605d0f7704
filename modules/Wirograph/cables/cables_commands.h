// The cable core commands of a page: the ids of their commands, as the module's menu
// and toolbar give them, and their rows of the module's command table.
#pragma once

#include <cstdint>
#include <span>

#include "moduleframe/module_commands.h"
#include "ui/wirograph_command_ids.h"

struct CableCommandId {
  enum : int32_t {
    kCoreMark = IDM_WIROGRAPH_CORE_MARK,
    kCoreMarkArea = 10113,
    kCoreMarkAreaButton = IDM_WIROGRAPH_CORE_MARK_AREA,
  };
};

std::span<const modulelib::ModuleCommand> CableCommands();

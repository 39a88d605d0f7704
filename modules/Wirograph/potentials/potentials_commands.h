// The potential sign commands: placed, edited, removed and searched: the ids of their
// commands, as the module's menu and toolbar give them, and their rows of the module's
// command table.
#pragma once

#include <cstdint>
#include <span>

#include "moduleframe/module_commands.h"
#include "ui/wirograph_command_ids.h"

struct PotentialCommandId {
  enum : int32_t {
    kSignPoint = IDM_WIROGRAPH_SIGN_POINT,
    kSignEdit = IDM_WIROGRAPH_SIGN_EDIT,
    kSignRemove = IDM_WIROGRAPH_SIGN_REMOVE,
    kSignSearch = IDM_WIROGRAPH_SIGN_SEARCH,
  };
};

std::span<const modulelib::ModuleCommand> PotentialCommands();

// The potential sign commands: placed, edited, removed and searched: the ids of their
// commands, as the module's menu and toolbar give them, and their rows of the module's
// command table.
#pragma once

#include <cstdint>
#include <span>

#include "moduleframe/module_commands.h"
#include "potnumbering/potnumbering_command_ids.h"
#include "ui/wirograph_command_ids.h"

struct PotentialCommandId {
  enum : int32_t {
    kSignPoint = IDM_POTNUMBERING_SIGN_POINT,
    kSignEdit = IDM_POTNUMBERING_SIGN_EDIT,
    kSignRemove = IDM_POTNUMBERING_SIGN_REMOVE,
    kSignSearch = IDM_POTNUMBERING_SIGN_SEARCH,
  };
};

std::span<const modulelib::ModuleCommand> PotentialCommands();

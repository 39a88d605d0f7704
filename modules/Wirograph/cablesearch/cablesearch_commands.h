// The cable search and the searches of a page's cable marks: the ids of their commands,
// as the module's menu and toolbar give them, and their rows of the module's command
// table.
#pragma once

#include <cstdint>
#include <span>

#include "moduleframe/module_commands.h"
#include "ui/wirograph_command_ids.h"

struct CableSearchCommandId {
  enum : int32_t {
    kCableSearch = IDM_WIROGRAPH_CABLE_FIND,
    kCableSearchButton = IDM_WIROGRAPH_CABLE_SEARCH,
    kCableMarkSearchFirst = IDM_WIROGRAPH_CABLE_DATA_SEARCH,
    kCableMarkSearchLast = IDM_WIROGRAPH_OTHER_FIELD_CABLES,
  };
};

std::span<const modulelib::ModuleCommand> CableSearchCommands();

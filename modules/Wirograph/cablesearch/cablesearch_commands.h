// The cable search and the searches of a page's cable marks: the ids of their commands,
// as the module's menu and toolbar give them, and their rows of the module's command
// table.
#pragma once

#include <cstdint>
#include <span>

#include "moduleframe/module_commands.h"

struct CableSearchCommandId {
  enum : int32_t {
    kCableSearch = 26002,
    kCableSearchButton = 13040,
    kCableMarkSearchFirst = 26003,
    kCableMarkSearchLast = 26009,
  };
};

std::span<const modulelib::ModuleCommand> CableSearchCommands();

// The block commands, their placement options and the symbol turn: the ids of their
// commands, as the module's menu and toolbar give them, and their rows of the module's
// command table.
#pragma once

#include <cstdint>
#include <span>

#include "moduleframe/module_commands.h"

struct BlockCommandId {
  enum : int32_t {
    kWholePage = 25001,
    kAreaSelect = 25002,
    kBlockOpen = 25003,
    kBlockSave = 25004,
    kBlockRelease = 25005,
    kBlockStretch = 25006,
    kBlockCopy = 25007,
    kBlockMove = 25008,
    kBlockDelete = 25009,
    kWholePageMenu = 29228,
    kAreaSelectMenu = 29229,
    kBlockReleaseMenu = 29230,
    kBlockSaveMenu = 29231,
    kBlockOpenMenu = 29232,
    kBlockCopyMenu = 29233,
    kBlockStretchMenu = 29234,
    kBlockDeleteMenu = 29235,
    kBlockMoveMenu = 29236,
    kAssistantOn = 8217,
    kAssistantOff = 8218,
    kIdentifiedOn = 31718,
    kIdentifiedOff = 31719,
    kSymbolTurn = 13042,
  };
};

std::span<const modulelib::ModuleCommand> BlockCommands();

// The block commands, their placement options and the symbol turn: the ids of their
// commands, as the module's menu and toolbar give them, and their rows of the module's
// command table.
#pragma once

#include <cstdint>
#include <span>

#include "moduleframe/module_commands.h"
#include "ui/wirograph_command_ids.h"

struct BlockCommandId {
  enum : int32_t {
    kWholePage = IDM_WIROGRAPH_WHOLE_PAGE,
    kAreaSelect = IDM_WIROGRAPH_AREA_SELECT,
    kBlockOpen = IDM_WIROGRAPH_BLOCK_OPEN,
    kBlockSave = IDM_WIROGRAPH_BLOCK_SAVE,
    kBlockRelease = IDM_WIROGRAPH_BLOCK_RELEASE,
    kBlockStretch = IDM_WIROGRAPH_BLOCK_STRETCH,
    kBlockCopy = IDM_WIROGRAPH_BLOCK_COPY,
    kBlockMove = IDM_WIROGRAPH_BLOCK_MOVE,
    kBlockDelete = IDM_WIROGRAPH_BLOCK_DELETE,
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
    kSymbolTurn = IDM_WIROGRAPH_SYMBOL_TURN,
  };
};

std::span<const modulelib::ModuleCommand> BlockCommands();

// The terminal commands, their links and searches, and the mounting places of a page:
// the ids of their commands, as the module's menu and toolbar give them, and their rows
// of the module's command table.
#pragma once

#include <cstdint>
#include <span>

#include "moduleframe/module_commands.h"

struct TerminalCommandId {
  enum : int32_t {
    kPageMountingPlace = 10010,
    kPageMountingPlaceButton = 13017,
    kNameWindow = 10011,
    kNameWindowButton = 13018,
    kPlaceIdentifier = 10012,
    kPlaceNameRotate = 10013,
    kTerminalPlace = 10040,
    kTerminalPlaceButton = 13024,
    kTerminalModify = 10109,
    kShortLink = 13025,
    kRailLink = 13026,
    kLinkRemove = 10120,
    kPanelChange = 22026,
    kTerminalArea = 10114,
    kTerminalAreaButton = 13034,
    kTerminalRemove = 10118,
    kConnectionPointSearch = 16002,
    kTerminalSearch = 26010,
    kTerminalSearchButton = 13041,
    kPageTerminalSearchFirst = 22101,
    kPageTerminalSearchLast = 22106,
    kPageTerminalSearchFixed = 26014,
  };
};

std::span<const modulelib::ModuleCommand> TerminalCommands();

// The terminal commands, their links and searches, and the mounting places of a page:
// the ids of their commands, as the module's menu and toolbar give them, and their rows
// of the module's command table.
#pragma once

#include <cstdint>
#include <span>

#include "moduleframe/module_commands.h"
#include "ui/wirograph_command_ids.h"

struct TerminalCommandId {
  enum : int32_t {
    kPageMountingPlace = 10010,
    kPageMountingPlaceButton = IDM_WIROGRAPH_PAGE_MOUNTING_PLACE,
    kNameWindow = 10011,
    kNameWindowButton = IDM_WIROGRAPH_NAME_WINDOW,
    kPlaceIdentifier = IDM_WIROGRAPH_PLACE_IDENTIFIER,
    kPlaceNameRotate = IDM_WIROGRAPH_PLACE_NAME_ROTATE,
    kTerminalPlace = 10040,
    kTerminalPlaceButton = IDM_WIROGRAPH_TERMINAL_PLACE,
    kTerminalModify = IDM_WIROGRAPH_TERMINAL_MODIFY,
    kShortLink = IDM_WIROGRAPH_SHORT_LINK,
    kRailLink = IDM_WIROGRAPH_RAIL_LINK,
    kLinkRemove = IDM_WIROGRAPH_LINK_REMOVE,
    kPanelChange = 22026,
    kTerminalArea = 10114,
    kTerminalAreaButton = IDM_WIROGRAPH_TERMINAL_AREA,
    kTerminalRemove = IDM_WIROGRAPH_TERMINAL_REMOVE,
    kConnectionPointSearch = IDM_WIROGRAPH_CONNECTION_POINT_SEARCH,
    kTerminalSearch = 26010,
    kTerminalSearchButton = IDM_WIROGRAPH_TERMINAL_SEARCH,
    kPageTerminalSearchFirst = IDM_WIROGRAPH_TERMINALS_BY_STRIP,
    kPageTerminalSearchLast = IDM_WIROGRAPH_TERMINALS_BY_DATA,
    kPageTerminalSearchFixed = IDM_WIROGRAPH_FIXED_TERMINALS,
  };
};

std::span<const modulelib::ModuleCommand> TerminalCommands();

// The command rows of the terminal commands, their links and searches, and the mounting
// places of a page.
#include "terminals/terminals_commands.h"

#include "ui/circuit_command_starts.h"
#include "terminals/connection_point_search.h"
#include "terminals/panel_change_dialog.h"
#include "terminals/place_area_commands.h"
#include "terminals/terminal_areas.h"
#include "terminals/terminal_links.h"
#include "terminals/terminal_modify.h"
#include "terminals/terminal_placing.h"
#include "terminals/terminal_search.h"

using namespace modulelib;

namespace {

namespace C = CircuitStart;

const ModuleCommand kRows[] = {
    {TerminalCommandId::kPageMountingPlace, C::kFlag, SetPageMountingPlace},
    {TerminalCommandId::kPageMountingPlaceButton, C::kFlag, SetPageMountingPlace},
    {TerminalCommandId::kNameWindow, C::kFlag, NameWindowCommandStart},
    {TerminalCommandId::kNameWindowButton, C::kFlag, NameWindowCommandStart},
    {TerminalCommandId::kPlaceIdentifier, C::kFlag, PlaceIdentifierCommandStart},
    {TerminalCommandId::kPlaceNameRotate, C::kFlag, PlaceNameRotateCommandStart},
    {TerminalCommandId::kTerminalPlace, C::kFlag, [] { StartTerminalPlacing(); }},
    {TerminalCommandId::kTerminalPlaceButton, C::kFlag, [] { StartTerminalPlacing(); }},
    {TerminalCommandId::kTerminalModify, C::kFlag, TerminalModifyCommandStart},
    {TerminalCommandId::kShortLink, C::kFlag, ShortLinkCommandStart},
    {TerminalCommandId::kRailLink, C::kFlag, RailLinkCommandStart},
    {TerminalCommandId::kLinkRemove, C::kFlag, LinkRemoveCommandStart},
    {TerminalCommandId::kPanelChange, C::kCommand, PanelChangeCommand},
    {TerminalCommandId::kTerminalArea, C::kFlag, TerminalAreaCommandStart},
    {TerminalCommandId::kTerminalAreaButton, C::kFlag, TerminalAreaCommandStart},
    {TerminalCommandId::kTerminalRemove, C::kFlag, TerminalRemoveCommandStart},
    {TerminalCommandId::kConnectionPointSearch, C::kCommand, ConnectionPointSearchCommand},
    {TerminalCommandId::kTerminalSearch, C::kCommand, TerminalSearchCommand},
    {TerminalCommandId::kTerminalSearchButton, C::kCommand, TerminalSearchCommand},
    {TerminalCommandId::kPageTerminalSearchFirst, TerminalCommandId::kPageTerminalSearchLast, C::kCommand,
     PageTerminalSearchCommand},
    {TerminalCommandId::kPageTerminalSearchFixed, C::kCommand, PageTerminalSearchCommand},
};

}  // namespace

std::span<const ModuleCommand> TerminalCommands() { return kRows; }

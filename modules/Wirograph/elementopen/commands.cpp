// The command rows of the page connections, the connection names, the element open
// command, the jumps to a link's target and the raster element edits.
#include "elementopen/elementopen_commands.h"

#include "ui/circuit_command_starts.h"
#include "raster/connections/connect_names.h"
#include "elementopen/element_open.h"
#include "raster/connections/link_jump.h"
#include "elementopen/page_connect_action.h"
#include "elementopen/page_connect_pairing.h"
#include "elementopen/raster_edit_commands.h"
#include "wirecommands/wirecommands_commands.h"

using namespace modulelib;

namespace {

namespace C = CircuitStart;

const ModuleCommand kRows[] = {
    {ConnectionCommandId::kPageConnectSearch, C::kCommand, PageConnectSearchStart},
    {ConnectionCommandId::kConnectAssignFirst, ConnectionCommandId::kConnectAssignLast, C::kCommand, ConnectAssignStart},
    {ConnectionCommandId::kElementModify, C::kFlag, StartElementModifyPick},
    {ConnectionCommandId::kElementModifyButton, C::kFlag, StartElementModifyPick},
    {ConnectionCommandId::kLinkFollow, C::kFlag, LinkFollowStart},
    {ConnectionCommandId::kConnectName, C::kFlag, raster::ConnectNameStart},
    {ConnectionCommandId::kPageConnectOpen, C::kFlag, PageConnectOpenStart},
    {ConnectionCommandId::kPageConnectPickFirst, ConnectionCommandId::kPageConnectPickLast, C::kFlag, PageConnectActionStart},
    {ConnectionCommandId::kLinkTargetFirst, ConnectionCommandId::kLinkTargetLast, C::kNone,
     [](int32_t id) { raster::JumpToLinkTarget(id); }},
    // The raster element edits: cell marks, element, symbol and box pin removal.
    {WireCommandId::kCellMark, C::kFlag, CellMarkStart},
    {WireCommandId::kCellMarkButton, C::kFlag, CellMarkStart},
    {WireCommandId::kElementDelete, C::kFlag, ElementDeleteStart},
    {WireCommandId::kElementDeleteButton, C::kFlag, ElementDeleteStart},
    {WireCommandId::kSymbolDelete, C::kFlag, SymbolDeleteStart},
    {WireCommandId::kBoxPinRemove, C::kFlag, BoxPinRemoveStart},
};

}  // namespace

std::span<const ModuleCommand> ConnectionCommands() { return kRows; }

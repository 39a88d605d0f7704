// The command rows of the three strip editors of a mounting place.
#include "strips/strips_commands.h"

#include "ui/circuit_command_starts.h"
#include "strips/dialogs/strip_editors.h"

using namespace modulelib;

namespace {

namespace C = CircuitStart;

const ModuleCommand kRows[] = {
    {StripCommandId::kStripType, C::kCommand, StripTypeChangeCommandStart},
    {StripCommandId::kStripExchange, C::kCommand, StripExchangeCommandStart},
    {StripCommandId::kStripRenumber, C::kCommand, StripRenumberCommandStart},
};

}  // namespace

std::span<const ModuleCommand> StripCommands() { return kRows; }

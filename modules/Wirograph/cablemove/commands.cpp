// The command rows of the cable move and renumbering.
#include "cablemove/cablemove_commands.h"

#include "cablemove/cable_move_dialog.h"
#include "ui/circuit_command_starts.h"

using namespace modulelib;

namespace {

namespace C = CircuitStart;

const ModuleCommand kRows[] = {
    {CableMoveCommandId::kCableMove, C::kCommand, CableMoveCommand},
};

}  // namespace

std::span<const ModuleCommand> CableMoveCommands() { return kRows; }

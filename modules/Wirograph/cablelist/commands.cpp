// The command rows of the cable list editor.
#include "cablelist/cablelist_commands.h"

#include "cablelist/cable_list_dialog.h"
#include "ui/circuit_command_starts.h"

using namespace modulelib;

namespace {

namespace C = CircuitStart;

const ModuleCommand kRows[] = {
    {CableListCommandId::kCableListEdit, C::kCommand, [] { circuit::CableListEditCommand(); }},
};

}  // namespace

std::span<const ModuleCommand> CableListCommands() { return kRows; }

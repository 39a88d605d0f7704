// The command rows of the cable core commands of a page.
#include "cables/cables_commands.h"

#include "cables/core_mark_area.h"
#include "cables/core_mark_edit.h"
#include "ui/circuit_command_starts.h"

using namespace modulelib;

namespace {

namespace C = CircuitStart;

const ModuleCommand kRows[] = {
    {CableCommandId::kCoreMark, C::kFlag, circuit::CoreMarkCommand},
    {CableCommandId::kCoreMarkArea, C::kFlag, circuit::CoreMarkAreaCommand},
    {CableCommandId::kCoreMarkAreaButton, C::kFlag, circuit::CoreMarkAreaCommand},
};

}  // namespace

std::span<const ModuleCommand> CableCommands() { return kRows; }

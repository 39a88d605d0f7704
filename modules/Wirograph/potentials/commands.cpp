// The command rows of the potential sign commands: placed, edited, removed and
// searched.
#include "potentials/potentials_commands.h"

#include "ui/circuit_command_starts.h"
#include "potnumbering/potential_search.h"
#include "potnumbering/sign_point_commands.h"

using namespace modulelib;

namespace {

namespace C = CircuitStart;

const ModuleCommand kRows[] = {
    {PotentialCommandId::kSignPoint, C::kFlag, potnumbering::SignPointCommandStart},
    {PotentialCommandId::kSignEdit, C::kFlag, potnumbering::SignEditCommandStart},
    {PotentialCommandId::kSignRemove, C::kFlag, potnumbering::SignRemoveCommandStart},
    {PotentialCommandId::kSignSearch, C::kCommand, potnumbering::ShowPotentialSignSearchDlg},
};

}  // namespace

std::span<const ModuleCommand> PotentialCommands() { return kRows; }

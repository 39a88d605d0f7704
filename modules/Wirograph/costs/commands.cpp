// The command rows of the cost code dialogs of the project.
#include "costs/costs_commands.h"

#include "ui/circuit_command_starts.h"
#include "costs/cable_cost_dialog.h"
#include "costs/device_cost_dialog.h"
#include "costs/terminal_cost_dialog.h"

using namespace modulelib;

namespace {

namespace C = CircuitStart;

const ModuleCommand kRows[] = {
    {CostCommandId::kDeviceCostCodes, C::kCommand, DeviceCostCodesBox},
    {CostCommandId::kCableCostCodes, C::kCommand, CableCostCodesBox},
    {CostCommandId::kTerminalCostCodes, C::kCommand, TerminalCostCodesBox},
};

}  // namespace

std::span<const ModuleCommand> CostCommands() { return kRows; }

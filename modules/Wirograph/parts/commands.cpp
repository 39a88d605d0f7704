// The command rows of the device part exchange.
#include "parts/parts_commands.h"

#include "ui/circuit_command_starts.h"
#include "parts/part_exchange_pick.h"

using namespace modulelib;

namespace {

namespace C = CircuitStart;

const ModuleCommand kRows[] = {
    {PartCommandId::kPartExchange, C::kFlag, StartPartExchangePick},
    {PartCommandId::kPartExchangeButton, C::kFlag, StartPartExchangePick},
};

}  // namespace

std::span<const ModuleCommand> PartCommands() { return kRows; }

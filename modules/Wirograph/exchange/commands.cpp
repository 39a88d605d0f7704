// The command rows of the plain symbols' change and exchange.
#include "exchange/exchange_commands.h"

#include "ui/circuit_command_starts.h"
#include "exchange/symbol_change.h"
#include "exchange/symbol_exchange.h"

using namespace modulelib;

namespace {

namespace C = CircuitStart;

const ModuleCommand kRows[] = {
    {ExchangeCommandId::kSymbolChange, C::kFlag, SymbolChangeStart},
    {ExchangeCommandId::kSymbolExchange, C::kFlag, SymbolExchangeStart},
};

}  // namespace

std::span<const ModuleCommand> ExchangeCommands() { return kRows; }

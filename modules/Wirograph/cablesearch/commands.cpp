// The command rows of the cable search and the searches of a page's cable marks.
#include "cablesearch/cablesearch_commands.h"

#include "cablesearch/cable_mark_search.h"
#include "cablesearch/cable_search_dialog.h"
#include "ui/circuit_command_starts.h"

using namespace modulelib;

namespace {

namespace C = CircuitStart;

const ModuleCommand kRows[] = {
    {CableSearchCommandId::kCableSearch, C::kCommand, circuit::CableSearchCommand},
    {CableSearchCommandId::kCableSearchButton, C::kCommand, circuit::CableSearchCommand},
    {CableSearchCommandId::kCableMarkSearchFirst, CableSearchCommandId::kCableMarkSearchLast, C::kCommand,
     circuit::CableMarkSearchCommand},
};

}  // namespace

std::span<const ModuleCommand> CableSearchCommands() { return kRows; }

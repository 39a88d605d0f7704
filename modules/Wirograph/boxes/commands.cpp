// The command rows of the box device commands.
#include "boxes/boxes_commands.h"

#include "boxes/box_commands.h"
#include "boxes/box_terminals.h"
#include "ui/circuit_command_starts.h"

using namespace modulelib;

namespace {

namespace C = CircuitStart;

// The point input's menu while box terminals are placed: back, skip, end, nothing.
void PlacementMenu(int32_t id) {
  static constexpr int32_t kKinds[] = {0, 1, 2, -1};
  BoxTerminalPlacementMenu(kKinds[id - BoxCommandId::kPlacementBack]);
}

const ModuleCommand kRows[] = {
    {BoxCommandId::kBoxPlace, C::kFlag, BoxPlaceCommand},
    {BoxCommandId::kBoxResize, C::kFlag, BoxResizeCommand},
    {BoxCommandId::kBoxConnectionPoints, C::kFlag, BoxConnectionPointCommand},
    {BoxCommandId::kBoxTerminalMove, C::kFlag, BoxTerminalMoveCommand},
    {BoxCommandId::kPlacementBack, BoxCommandId::kPlacementNothing, C::kNone, PlacementMenu},
};

}  // namespace

std::span<const ModuleCommand> BoxCommands() { return kRows; }

// The command rows of the block commands, their placement options and the symbol turn.
#include "blocks/blocks_commands.h"

#include "blockfiles/block_options.h"
#include "blocks/block_files.h"
#include "blocks/wirograph_block_move.h"
#include "blocks/wirograph_block_placement.h"
#include "blocks/block_selection.h"
#include "blocks/block_stretch.h"
#include "blocks/block_work.h"
#include "blocks/symbol_turn.h"
#include "ui/circuit_command_starts.h"
#include "toolbar_state.h"
#include "window_redraw.h"

using namespace modulelib;

namespace {

namespace C = CircuitStart;

void WholePage() {
  circuit::SelectWholePage();
  EnabledToolBarAll();
}

void AreaSelect() {
  circuit::BlockWork().command = BlockCommandId::kAreaSelect;
  circuit::StartBlockSelection(circuit::kBlockKindSelect);
}

void Release() {
  circuit::FreeBlockBuffers();
  WindowRedraw();
  EnabledToolBarAll();
}

void Option(int32_t id) { circuit::BlockOptionCommand(id); }

const ModuleCommand kRows[] = {
    {BlockCommandId::kWholePage, C::kCommand, WholePage},
    {BlockCommandId::kWholePageMenu, C::kCommand, WholePage},
    {BlockCommandId::kAreaSelect, C::kFlag, AreaSelect},
    {BlockCommandId::kAreaSelectMenu, C::kFlag, AreaSelect},
    {BlockCommandId::kBlockRelease, C::kCommand, Release},
    {BlockCommandId::kBlockReleaseMenu, C::kCommand, Release},
    {BlockCommandId::kBlockCopy, C::kFlag, circuit::RePlaceSelectedBlock},
    {BlockCommandId::kBlockCopyMenu, C::kFlag, circuit::RePlaceSelectedBlock},
    {BlockCommandId::kBlockOpen, C::kFlag, circuit::OpenBlockCommand},
    {BlockCommandId::kBlockOpenMenu, C::kFlag, circuit::OpenBlockCommand},
    {BlockCommandId::kBlockSave, C::kFlag, circuit::SaveBlockCommand},
    {BlockCommandId::kBlockSaveMenu, C::kFlag, circuit::SaveBlockCommand},
    {BlockCommandId::kAssistantOn, BlockCommandId::kAssistantOff, C::kNone, Option},
    {BlockCommandId::kIdentifiedOn, BlockCommandId::kIdentifiedOff, C::kNone, Option},
    {BlockCommandId::kBlockDelete, C::kFlag, circuit::DeleteBlockCommand},
    {BlockCommandId::kBlockDeleteMenu, C::kFlag, circuit::DeleteBlockCommand},
    {BlockCommandId::kBlockMove, C::kFlag, circuit::MoveBlockCommand},
    {BlockCommandId::kBlockMoveMenu, C::kFlag, circuit::MoveBlockCommand},
    {BlockCommandId::kBlockStretch, C::kFlag, circuit::StretchBlockCommand},
    {BlockCommandId::kBlockStretchMenu, C::kFlag, circuit::StretchBlockCommand},
    {BlockCommandId::kSymbolTurn, C::kFlag, circuit::StartSymbolTurnCommand},
};

}  // namespace

std::span<const ModuleCommand> BlockCommands() { return kRows; }

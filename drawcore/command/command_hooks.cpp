// The command layer's answers to the events of the layers below it: block placement
// and the command sequencer, through the slots those layers call.
#include "../database/database_hooks.h"
#include "block_commands.h"
#include "command_sequencer.h"
#include "window_commands.h"

namespace {

bool InstallDatabaseHooks() {
  drawdb::DatabaseHooks& h = drawdb::UpperHooks();
  h.memoryWarningRearm.fn = drawrender::DrawingMemoryWarningRearm;
  h.blockRubberSize.fn = SetBlokkRubberSize;
  h.blockPlaceStart.fn = BlockPlaceStart;
  h.commandProcessing.fn = CommandProcessing;
  h.commandParameter.fn = [] { return drawcmd::Process().Parameter; };
  return true;
}

[[maybe_unused]] const bool kInstalled = InstallDatabaseHooks();

}  // namespace

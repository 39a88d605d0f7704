// The shell's answers to the events of the layers below it: the recent drawings, the
// start-up's memory blocks and the shell's questions, through the slots they call.
#include "../database/database_hooks.h"
#include "../render/render_hooks.h"
#include "../command/command_upper_hooks.h"
#include "addon_modules.h"
#include "base_commands.h"
#include "element_tool.h"
#include "recent_drawings.h"
#include "shell_internal.h"
#include "system_memory.h"

namespace {

bool InstallDatabaseHooks() {
  drawdb::DatabaseHooks& h = drawdb::UpperHooks();
  h.recentDrawingsList.fn = [](HMENU menu) { IniLastDrawingList(menu); };
  return true;
}

bool InstallCommandHooks() {
  drawcmd::UpperHooks().dimensionCommand.fn = [](int32_t command) { DimensModulCommand(command); };
  drawcmd::UpperHooks().elementToolTimerArm.fn = ElemToolTimerArm;
  return true;
}

[[maybe_unused]] const bool kInstalled = InstallDatabaseHooks() && InstallCommandHooks();

}  // namespace

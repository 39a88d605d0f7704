// The command table of a page module's window procedure: each command id range with the
// way the command is started before its feature runs, and the runner of those starts.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win32.h"

// How a command is started before its feature runs.
enum class ModuleCommandStart : uint8_t {
  kNone,      // the feature alone
  kFull,      // selection window cleared, command noted, running command ended
  kPageTool,  // the page tools' start: the point input held around the feature
};
enum class ModuleCommandAfter : uint8_t { kNothing, kEnableAll, kEnableExact };

struct ModuleCommand {
  int32_t first, last;
  ModuleCommandStart start;
  bool clearWithId;   // the selection window is cleared with the command's id, else with 0
  bool press;         // the command's toolbar button is pressed before the feature
  ModuleCommandAfter after;
  bool commandState;  // the host's command state bit is set before the feature
  void (*feature)(HWND window, int32_t id, LPARAM lParam);
};

// The entry of `table` whose range holds `id`, or null.
const ModuleCommand* ModuleCommandFind(const ModuleCommand* table, size_t count, int32_t id);
// Starts the command as its entry says and runs its feature.
void ModuleCommandRun(const ModuleCommand& command, HWND window, int32_t id, LPARAM lParam);

// The commands every page module of the field's plans answers alike, with their starts:
// the module's end (101, 21002, 21004), the texts of all pages (655-658), the pages
// (1001, 1003, 1010, 8801, 13003-13005, 13007, 13801), the page titles and the contents
// table (13008-13010), the symbol tools (13013-13016) and the markers (31724-31736).
// Null for any other id.
const ModuleCommand* PageModuleCommandOf(int32_t id);

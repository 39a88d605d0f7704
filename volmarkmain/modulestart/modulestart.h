// What the other features of the shell ask of the module start: the running module's
// command and library, and its unload at the close.
#pragma once

#include <cstdint>

namespace volmark {

// `ActiveModuleCommand`: the menu command of the running module, 0 after an unload.
int32_t ActiveModuleCommand();
bool ModuleLoaded();
// A loaded module whose window procedure is chained in front of the shell's (one that has
// ended stays loaded until the next start, but no longer holds the project's databases).
bool ModuleRunning();
void ModuleUnload();
// A module still running when the shell closes is ended as its own end command ends it,
// before its library goes.
void ModuleEndAtClose();

}  // namespace volmark

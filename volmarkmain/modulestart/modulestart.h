// What the other features of the shell ask of the module start: the running module's
// command and library, and its unload at the close.
#pragma once

#include <cstdint>

namespace volmark {

// `ActiveModuleCommand`: the menu command of the running module, 0 after an unload.
int32_t ActiveModuleCommand();
bool ModuleLoaded();
void ModuleUnload();

}  // namespace volmark

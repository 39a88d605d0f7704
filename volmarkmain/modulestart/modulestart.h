// What the other features of the shell ask of the module start: the running module's
// unload, and its end at the close (what runs is context/running_module.h).
#pragma once

namespace volmark {

void ModuleUnload();
// A module still running when the shell closes is ended as its own end command ends it,
// before its library goes.
void ModuleEndAtClose();

}  // namespace volmark

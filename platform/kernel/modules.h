// Module handles inside the platform: the program's own handle and the check that
// a handle names a module loaded now, shared by the loader and the resource reader.
#pragma once

#include "win32_base.h"

namespace platform {

// The handle GetModuleHandleA(NULL) gives: the program itself.
HMODULE ProgramModule();
// True when the handle names a module that is loaded now; a stale, freed or made-up
// handle is never passed on to the dynamic loader.
bool IsLoadedModule(HMODULE module);

}  // namespace platform

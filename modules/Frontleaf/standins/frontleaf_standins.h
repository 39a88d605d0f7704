// What the cover page module calls of work that is not built yet: the copy areas, the
// operation-connection table, the logic editor's modify command and the link table's
// navigation, and the element hooks' dialogs of those features (each tells the user
// that this build does not have it; cmake/standin_register.txt names what each waits
// for).
#pragma once

#include <cstdint>

#include "win32.h"

// A command of a feature this build of the module does not have: the module's message
// 901, and the command ends.
void CoverFeatureCommandStandIn(int32_t command);

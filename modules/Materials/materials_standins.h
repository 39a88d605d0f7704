// What the materials module calls of work that is not built yet: the general materials
// dialog (command 13760). It tells the user that this build of the module does not have it.
#pragma once

#include "win32.h"

void MaterialGeneralCommandStandIn(HWND owner);

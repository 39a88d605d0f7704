// What the cover page module calls of work that is not built yet: the re-placing of a
// device's single-line symbol from the library and the project GOOSE selection of a
// GOOSE element's page (each tells the user that this build does not have it;
// cmake/standin_register.txt names what each waits for).
#pragma once

#include <cstdint>

#include "win32.h"

// The device symbol re-placed from the library (the element menu's 14604), still to
// come: the module's message 901, and the command ends.
void DeviceSymbolReplaceStandIn(int32_t command);

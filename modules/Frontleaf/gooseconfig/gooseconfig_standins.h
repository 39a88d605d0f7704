// What the GOOSE configuration rules call of the maintenance and input boxes that are
// not built yet: the rebuild of their GOOSE data and the refill of the input lists. Each
// step is noted in the system log as left out (cmake/standin_register.txt names what
// it waits for).
#pragma once

#include <cstdint>

#include "win32.h"

void GooseBoxStepStandIn(HWND box, const char* step);


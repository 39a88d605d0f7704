// What the GOOSE boxes call of later work (cmake/standin_register.txt names what each
// waits for).
#pragma once

#include <cstdint>

#include "win32.h"

// The standard data of a logical node's class (its class dialog and the creation of the
// data it chose): the user is told that the feature is still to come (message 901);
// nothing is created and the result is not OK.
INT_PTR LNodeClassDataStandIn(HWND owner, uint8_t mode);

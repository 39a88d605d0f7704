// The host's records as the module's commands reach them: the base's state (its work
// area's attributes and point input), null without a host.
#pragma once

#include "win32.h"

struct BaseState;
BaseState* SingleLineBaseState();

// What the cable laying module calls of work that is not built yet: the comb defaults,
// the mounting places' list and table, the route pages of the analysis.
// Each says so.
#pragma once

#include <cstdint>

#include "win32.h"

// A command of a feature that this build of the module does not have: the module's
// message that it is not in this build, and the command ends.
void CableLayingCommandStandIn(int32_t command);
// The cable route pages step of the analysis, which this build does not have: the log
// says so and the run goes on.
void CableRoutePagesStandIn();


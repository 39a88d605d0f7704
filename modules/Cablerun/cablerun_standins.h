// What the cable laying module calls of work that is not built yet: the route pages of
// the analysis, which says so.
#pragma once

#include <cstdint>

#include "win32.h"

// The cable route pages step of the analysis, which this build does not have: the log
// says so and the run goes on.
void CableRoutePagesStandIn();


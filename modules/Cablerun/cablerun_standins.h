// What the cable laying module calls of work that is not built yet: the channel and comb
// attribute dialogs, the comb placing, the pick and delete of the channel elements, the
// mounting places with their list and tables, the comb and list steps of the analysis.
// Each says so.
#pragma once

#include <cstdint>

#include "win32.h"

// A command of a feature that this build of the module does not have: the module's
// message that it is not in this build, and the command ends.
void CableLayingCommandStandIn(int32_t command);
// The comb and list steps of the analysis, which this build does not have: the log says
// so and the run goes on.
void CombAndListStepsStandIn();


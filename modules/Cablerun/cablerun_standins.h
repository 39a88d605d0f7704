// What the cable laying module calls of work that is not built yet: the channel and comb
// drawing and their attribute dialogs, the pick and delete of the channel elements, the
// mounting places with their list and tables, the cable list, the cable way analysis,
// the parallel ways and the cable pieces, and the planning settings. Each says so.
#pragma once

#include <cstdint>

// A command of a feature that this build of the module does not have: the module's
// message 901, and the command ends.
void CableLayingCommandStandIn(int32_t command);
// The default start and end elevations of a new channel, which the planning settings
// kept once per project give: this build keeps no such settings yet, so their built-in
// defaults (0 and 0).
void DefaultChanelElevationsStandIn(double out[2]);
// The comb and list steps of the analysis, which this build does not have: the log says
// so and the run goes on.
void CombAndListStepsStandIn();

// What the cable laying module calls of work that is not built yet: the channel and comb
// drawing and their attribute dialogs, the pick and delete of the channel elements, the
// mounting places with their list and tables, the cable list, the cable way analysis,
// the parallel ways and the cable pieces, and the guard of the active layer. Each says
// so.
#pragma once

#include <cstdint>

// A command of a feature that this build of the module does not have: the module's
// message 901, and the command ends.
void CableLayingCommandStandIn(int32_t command);
// The guard of the graphic base's drawing commands while the active layer is one of the
// cable network's (2 or 3): this build has no layer choice to offer, so the command is
// refused with a beep (1); on any other layer 0, and the command goes on.
int32_t ActiveLayerGuardStandIn(void (*callback)(int32_t), int32_t command);

// What the station-bus module calls of work that is not built yet: the refresh of the
// communication data, the communication devices and the substation model with its SSD
// export. Each says so.
#pragma once

#include <cstdint>

// A command of a feature that this build of the module does not have: the module's
// message 899, and the command ends.
void StationBusCommandStandIn(int32_t command);

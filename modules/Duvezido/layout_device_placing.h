// The placement of a device's layout symbol on the current layout page: the symbol
// loaded into the paste buffer as one group, the rubber band, the symbol position
// dialog and the placement recorded in the device's entry of the layout table.
#pragma once

#include <cstdint>

// The OK and double-click action of the layout list window, for the selected row: 1 when
// the placement command was started, 0 when nothing was started.
int PlaceDeviceSymbol();
// The step after the placement point.
int32_t DevicePlaceStep();

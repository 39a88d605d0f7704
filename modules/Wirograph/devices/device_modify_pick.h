// Command 10106: a one-point pick on the page's raster that opens the device modify
// dialog for the device part in the picked cell, again until the user ends it.
#pragma once

#include <cstdint>

void DeviceModifyStart();
// The pick's step: a cell of a device part opens its device's dialog; any other cell
// beeps. The pick goes on until the dialog or the user ends it.
int32_t DeviceModifyPick(void);

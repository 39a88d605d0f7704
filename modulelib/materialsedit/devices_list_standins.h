// The loading and saving of the hand-made lists that later work builds (the place lists
// of the materials list unit, the facility's list files): while they are absent the
// editor opens on an empty list, noted in the system log, and OK tells the user that the
// list cannot be saved in this build.
#pragma once

#include "win32.h"

enum class DevicesListSource { kFacilityDevices, kOtherMaterials, kPlaceDevices, kPlaceTerminals };

void DevicesListSourceLoadStandIn(DevicesListSource source);
void DevicesListSourceSaveStandIn(HWND owner, DevicesListSource source);

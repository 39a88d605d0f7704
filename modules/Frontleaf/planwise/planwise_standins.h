// What the Planwise element dialogs call of work that is not built yet: the function
// type catalogue's choice, and the logical device boxes of a device.
#pragma once

#include <cstdint>

#include "planwise/element_dialogs.h"

// The catalogue choice (`mode` -1 to add, else the row to replace): the module's message
// 901, nothing chosen (0).
int32_t FunctionCatalogueStandIn(HWND owner, int32_t mode, FunctionChoice* choice);
// The sort of the working list: the module's message 901, nothing sorted (false).
bool FunctionSortStandIn(HWND owner);
// The logical devices of the device and the assignment of its logical nodes: the
// module's message 901.
void LogicalDeviceBoxesStandIn(HWND owner);

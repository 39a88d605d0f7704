// The refresh that every selection in the device tree of the maintenance box or of the
// input box runs: the current objects resolved from the item key and copied into the
// work areas, the descriptive texts, which commands are enabled and which list shows.
#pragma once

#include <cstdint>

#include "win32.h"

// What the maintenance box enables after a selection.
struct MaintenanceChoices {
  bool deviceKnown = false, logicalDeviceKnown = false, nodeKnown = false, controlBlockChosen = false,
       dataSetChosen = false, dataChosen = false;
};
// Resolves the key into the selection and the work areas, without a window.
MaintenanceChoices MaintenanceSelectionResolve(int32_t key);
// The whole refresh on the box (its texts, buttons and lists); the box may be null.
void MaintenanceSelectionRefresh(HWND box, int32_t key);
// The same for the input box.
void InputSelectionResolve(int32_t key);
void InputSelectionRefresh(HWND box, int32_t key);
// The deletable rule of a logical device: its device keeps another logical device, it
// is not "LD0" and it has no nodes but "LLN0" and "LPHD".
bool LogicalDeviceDeletable(int32_t logicalDeviceIndex);

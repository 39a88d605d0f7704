// What the GOOSE configuration rules call of the maintenance and input boxes that are
// not built yet: the rebuild of their GOOSE data and the refill of the input lists. Each
// step is noted in the system log as left out (cmake/standin_register.txt names what
// it waits for).
#pragma once

#include <cstdint>

#include "win32.h"

void GooseBoxStepStandIn(HWND box, const char* step);

// The IED library's application to a device's apparatus: nothing applied (1), noted in
// the system log, so that the device keeps its objects.
int32_t IedLibraryApplyToDeviceStandIn(HWND owner);
// The load of one device's objects into the tables and the refill of its subtree:
// nothing loaded, noted in the system log.
void IecDeviceLoadOneStandIn(HWND owner, int32_t deviceIndex);
void DeviceSubtreeFillStandIn(HWND tree, int32_t deviceIndex);

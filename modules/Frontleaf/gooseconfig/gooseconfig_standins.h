// What the GOOSE configuration calls of later work: each step is noted in the system
// log as left out (cmake/standin_register.txt names what it waits for).
#pragma once

#include <cstdint>

#include "win32.h"

// The IED library's application to a device's apparatus: nothing applied (1), noted in
// the system log, so that the device keeps its objects.
int32_t IedLibraryApplyToDeviceStandIn(HWND owner);
// The load of one device's objects into the tables and the refill of its subtree:
// nothing loaded, noted in the system log.
void IecDeviceLoadOneStandIn(HWND owner, int32_t deviceIndex);
void DeviceSubtreeFillStandIn(HWND tree, int32_t deviceIndex);

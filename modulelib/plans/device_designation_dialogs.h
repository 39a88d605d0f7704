// The designation dialogs of a device and the device list views.
#pragma once

#include "win32.h"

void EditDeviceDesignationBox(HWND dialog);

// The module's commands and services of later work: the commands tell that they are not
// in this build.
#pragma once

#include "win32.h"

// The settings dialog of the device list: message 9990.
void ListSettingsDialogStandIn(HWND owner, int list);

// The module's commands and services of later work: the commands tell that they are not
// in this build.
#pragma once

#include "win32.h"

// The device list (list kind 7) of a list run: the error log tells that it is not in
// this build.
void DrawnListStepStandIn(int kind);

// The settings dialog of the device list: message 9990.
void ListSettingsDialogStandIn(HWND owner, int list);

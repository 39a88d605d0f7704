// The inscription table dialog of a device.
#pragma once

#include "win32.h"

void ApparatTableBox(HWND dialog);

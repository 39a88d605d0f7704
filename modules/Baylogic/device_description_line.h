// The station bus's description line of the device data dialog after the description of
// a device without catalogue type changed: the description with the types of the
// device's groups in use, and its manufacturer with the logo buttons redrawn.
#pragma once

#include <string>

#include "stores/apparatus.h"
#include "win32.h"

// The description and, after "; ", the types of the groups in use, comma-separated.
std::string DeviceDescriptionLineText(const modulekit::ApparatusRecord& record);
void DeviceDescriptionLineShow(HWND dialog);
// The line installed for the device data dialogs while the module runs (false: removed).
void DeviceDescriptionLineInstall(bool install);

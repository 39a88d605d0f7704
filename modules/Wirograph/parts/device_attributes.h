// The device attributes file "TarvoWin32\UserSettings\DeviceAttributes.Ini": the
// history lists of the texts users type often into the device dialogs, one section per
// list ("BoxConnetNames", "Functions", "DeviceNames", "DeviceTypeNames",
// "DeviceAttributes-1" to "-3"), its entries under "Modul0", "Modul1", ... in order.
#pragma once

#include <cstdint>

#include "win32_base.h"

constexpr char kDeviceAttributesFile[] = "DeviceAttributes.Ini";

// Fills the combo box with the section's entries, each cut to `limit` characters; the
// number of entries. A file that is not text (a damaged or foreign file) is told once
// with the module's message and read as empty; it is left as it is.
int32_t DeviceAttributesLoad(HWND dialog, int32_t control, const char* section, int32_t limit);
// The combo's text (at most size - 1 characters) added to the section when it is not
// empty and not listed yet, or removed from it with the rest renumbered from "Modul0".
// A damaged file is not written.
void DeviceAttributesAdd(HWND dialog, int32_t control, const char* section, int32_t size);
void DeviceAttributesRemove(HWND dialog, int32_t control, const char* section, int32_t size);
// 1 when the file exists and holds bytes no ini file has (zero bytes, control
// characters other than tab, carriage return and line feed).
int32_t DeviceAttributesDamaged();
// Forgets that the damage was told (the module's start).
void DeviceAttributesReset();

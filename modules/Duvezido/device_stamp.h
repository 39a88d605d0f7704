// The device stamp (command 13704): the device data sheet of the current mounting place
// shaped in its settings dialog "KeszulekBelyegBox" (kept in the user settings,
// section "KeszulekBelyeg") and put onto the layout pages as the named group
// "ApparatStamp", which carries its settings, its part and its devices, so that a later
// run finds, compares and updates it where it lies.
#pragma once

#include <cstdint>

#include "device_sheet.h"
#include "win32.h"

// The user's settings read once a run of the module, and written where they changed.
void DeviceStampSettingsRead();
void DeviceStampSettingsSave();
// The sheets placed on the plan's pages (loaded into memory) read.
void DeviceStampScanSheets(HWND dialog);
INT_PTR CALLBACK DeviceStampSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The work drawing made the sheet's group and pasted into the current page.
void DeviceStampWrite(int32_t layer, double x, double y, double angle, int32_t draw);
// Command 13704.
void PlaceDeviceStamp();

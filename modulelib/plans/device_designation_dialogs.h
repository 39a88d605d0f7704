// The designation dialogs of a device and the device list views: the sign code and sign
// number entry boxes, the designation dialog "KeszulekTervBox" with the numbers of a
// code and their devices, and the device list view of the module dialogs.
#pragma once

#include <cstdint>

#include "win32.h"

// The entry boxes anchored at a control: the dialog result (1 OK, 0 Cancel). On OK with
// a new code or number the current device changes to it.
int EnterSignLetterBox(HWND dialog, int anchor);
int EnterSignNumberBox(HWND dialog, int anchor);
// Runs "KeszulekTervBox" on a copy of the current device record: 1 with the designation
// chosen in it, 0 when cancelled (the designation shown before comes back).
void EditDeviceDesignationBox(HWND dialog);
int EditDeviceDesignationRun(HWND dialog);
// List box 10402: the field's sign codes in stored order.
void FillSignLetterList(HWND dialog);
// The module's preset sign codes (a count and 4-byte code texts), which a module may
// give its own; list box 10401 shows them.
constexpr int kSignCodePresets = 64;
struct SignCodePresetList {
  int16_t count = 0;
  char codes[kSignCodePresets][4] = {};
};
SignCodePresetList& SignCodePresets();
// List box 10401: with `setUp` the presets made (a single "?" when there are none) with
// the current code first (the field's first code in place of "?"), shown; in every
// case the current code selected by its exact text.
void FillSignLetterCodeList(HWND dialog, int setUp);
// The devices of the current sign code as list rows: 0, or -1 when a row cannot be
// inserted.
int FillDeviceListView(HWND list);
void FillDesignationList(HWND dialog, HWND list);
// The device of the device list view's selected row becomes the current device and is
// shown (device -1 when no row is selected).
void SelectDeviceListRow(HWND dialog);

// The module-wide switches of the designation list: used and free numbers shown.
struct DesignationListSwitches {
  int showUsed = 1;
  int showFree = 1;
  int rowEntry[257] = {};  // list row -> sign number entry, -1 none; the rows behind the list
                           // carry 1000 + their number
};
DesignationListSwitches& DesignationList();

// The module dialog's device list view: the window last filled and its own row map, so
// that the designation dialog's list, opened over it, leaves its rows as they are.
struct DeviceListViewRows {
  HWND list = nullptr;
  int rowEntry[256] = {};  // list row -> sign number entry, -1 none
};
DeviceListViewRows& DeviceListView();

// The designation dialogs of a device and the device list views: the sign code and sign
// number entry boxes, the designation dialog "KeszulekTervBox" with the numbers of a
// code and their devices, and the device list view of the module dialogs.
#pragma once

#include <cstdint>

#include "win32.h"

namespace modulelib {

// The entry boxes anchored at a control: the dialog result (1 OK, 0 Cancel). On OK with
// a new code the code is taken with its number list and the next free number; on OK
// with a new number the device of that name in the place is taken, or an entry reserved
// for a new one. Either way the dialog's device list view is refilled and 1106 shows the
// designation with "Új készülék.." or "Meglévő készülék..". What the calling dialog
// loads for the device it now names stays its own.
int EnterSignLetterBox(HWND dialog, int anchor);
int EnterSignNumberBox(HWND dialog, int anchor);
// The code selected in list box 10402 taken as the entry box takes a new one: 1, or 0
// when no code is selected.
int SignLetterListChosen(HWND dialog);
// Runs "KeszulekTervBox" on a copy of the current device record: 1 with the designation
// chosen in it (1511 of the dialog shows it), 0 when cancelled (the designation shown
// before comes back). The second name is the one the single-line module calls.
int EditDeviceDesignationBox(HWND dialog);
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
// that the designation dialog's list, opened over it, leaves its rows as they are. A
// module whose dialog lists its devices in rows of its own names that list and its
// refill (`DeviceListViewUse`); the entry boxes refill the list of the dialog they were
// opened from, with the module's refill when it gave one, else with the shared rows.
typedef void (*DeviceListViewRefill)(HWND dialog);
struct DeviceListViewRows {
  HWND list = nullptr;
  DeviceListViewRefill refill = nullptr;
  int rowEntry[256] = {};  // list row -> sign number entry, -1 none
};
DeviceListViewRows& DeviceListView();
void DeviceListViewUse(HWND list, DeviceListViewRefill refill);
// The device list view of `dialog` filled again (nothing when the dialog has none).
void DeviceListViewRefresh(HWND dialog);
// 1106: prefix and device name, "  :  " and whether the device is new or stored.
void ShowDesignationHeader(HWND dialog);

}  // namespace modulelib

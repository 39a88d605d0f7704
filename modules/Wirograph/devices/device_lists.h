// The list controls that the device dialogs share: the devices of one designation
// letter with their cell texts, and a device's terminals and symbol parts, one row per
// item with the item's index as row data (their dialogs paint those rows themselves).
#pragma once

#include <cstdint>
#include <string>

#include "list_control.h"
#include "win32.h"

// The list records of the device dialogs (the section name in UserList.ini, columns,
// first title string, control, default widths).
enum DeviceListKind {
  kAparatList,
  kAparatSignList,
  kAppendTypes,
  kAppendBoxList,
  kBoxConnectList,
  kSymbolFunctionsList,
  kNoTypeSymbolList,
  kApparatMaterial,
  kDeviceListKinds
};
ListControlDesc& DeviceListRecord(DeviceListKind kind);
// The list texts of the device rows: the state word of states 1-4 (empty for any other),
// and the marks of a cable-able and a terminal-type device (module strings 20211 and
// 20212, loaded once over their defaults).
const char* DeviceListStateWord(int32_t state);
const char* DeviceListCabledText();
const char* DeviceListTerminalTypeText();

// What the device list keeps between fillings: the remembered row (-1 none), the letter
// list index of the selected device and each row's list index (-1 no row).
struct DeviceListState {
  int32_t rememberedRow = -1;
  int32_t selectedIndex = -1;
  int32_t rowIndex[256];
  DeviceListState() {
    for (int32_t& i : rowIndex) i = -1;
  }
};
DeviceListState& DeviceListMemory();

// The devices of the loaded letter list (stored ones and the one being created), each
// read into the device editing state for its texts. 0, or -1 when a row could not be
// inserted; nothing without a list.
int32_t FillCircuitDeviceListView(int32_t ignored, HWND list, ListControlDesc* record);
// The designation-letter device list ("AparatSignList"): which entries of the loaded
// letter list it shows besides the current one (the stored devices, the free numbers).
struct SignListSwitches {
  int32_t allDevices = 1;
  int32_t freeNumbers = 1;
};
SignListSwitches& SignListDevices();
// The numbers a designation letter has at most.
constexpr int32_t kSignListNumbers = 256;
// The rows of the designation-letter list in the letter list's order: a device row (its
// field and place, designation, maker or "---", type, name, nominal data, state and
// marks, each device read) for a stored device and for the current entry, a free row
// ("%-4i" after the prefix) for an entry without device; with the free numbers shown,
// rows for the numbers after the last entry up to 256 follow, carrying no entry. The row
// map of the device list follows; the current entry's row is selected (and scrolled to
// while the list is shown). The record being edited is kept over the fill.
void FillSignListDevices(HWND dialog, HWND list, ListControlDesc* record);
// The twelve cell texts of the row from the record in the device editing state.
void SetDeviceListRowTexts(HWND list, int32_t row, int32_t index, int32_t device);
// The field and the place (with its rail, 0 none) of mounting place `place` (1-based) of
// the open field as the device dialogs show them, each after its prefix ("****" for a
// place the field does not have).
std::string DeviceFieldSign(int32_t place);
std::string DevicePlaceSign(int32_t place, int32_t rail);
// One row per terminal of the edited device; `selectRow` is focused and selected.
void FillTerminalRowsList(HWND list, ListControlDesc* record, int32_t selectRow);
// The terminal list of a box dialog over the current apparatus: one row per terminal with
// its label, description, function text, box part ("(%2i): ") and page grid reference;
// with `focus` 0 or above the first terminal that no box part shows is focused and
// selected (only focused in a single-selection list), and the dialog's OK is enabled only
// while there is one.
void FillTerminalRows(HWND dialog, HWND list, ListControlDesc* record, int32_t focus);
// The box terminal list window beside a device dialog, when open, shows the terminals
// as they are now.
void BoxTerminalListWindowRefill();
// One row per symbol part of the edited device; with `usedOnly` a device without type
// lists only up to its last used symbol position.
void FillSymbolRowsList(int32_t ignored, HWND list, ListControlDesc* record, int32_t usedOnly);
// The same for a type change: a device without type up to its last used position, and
// at least as many rows as the new type has parts (`newTypeParts`).
void FillSymbolRowsListForTypeChange(int32_t ignored, HWND list, ListControlDesc* record, int32_t newTypeParts);

// What the two device list dialogs share: the current device loaded into the module's
// device editing state for a row, its edit controls shown, and the edit commands both
// views answer alike (name, state, the two flags, the option, nominal data, rail,
// inscription table, appended types, type change, data sheet, name history).
#pragma once

#include <cstdint>

#include "win32.h"

namespace circuit {

constexpr int kListNameCombo = 10409, kListStateCombo = 10410, kListCabled = 10406, kListTerminalType = 1108;
constexpr int kListOption = 1501, kListRail = 1503, kListNominal = 1106, kListInscription = 10504;
constexpr int kListTypeChange = 1640, kListAppend = 10305, kListSheet = 4103, kListLogo = 4104;
constexpr int kListHelp = 2082;

// Device `number` (0 or below: none) made the one being edited: 0 loaded, 1 none or it
// could not be read. The module library's current apparatus follows it.
int32_t ListDeviceLoad(int32_t number);
// The edit controls from the device being edited (emptied without one).
void ListDeviceShow(HWND dialog);
// The name typed in 10409 into the edit buffer.
void ListDeviceNameRead(HWND dialog);
// The module library's editing state names the device being edited, which its routines
// find as their current apparatus.
void ListDeviceToLibrary();

// The edit buffers compared with the device record and the changed values copied into
// it; a change marks the record (an inscription or material change also the symbols).
void ListDeviceApply();
// The marked changes of the device written (asked first with `ask` when the settings ask
// before a device is saved): 0 written or nothing to write, 1 the user declined, 2 a
// write error.
int32_t ListDeviceCommit(HWND dialog, int32_t ask);

// What an edit command did.
enum ListEditResult { kListEditNone, kListEditChanged, kListEditCancelDialog };
// The edit commands of both views; `place` is the device's mounting place for its rail,
// `typeChangeMode` 2 for the fitting view and 3 for the plan view. kListEditNone for an
// id that is not one of them or an edit that changed nothing.
ListEditResult ListDeviceCommand(HWND dialog, int id, int code, int32_t place, int32_t typeChangeMode);

}  // namespace circuit

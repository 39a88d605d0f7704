// The application list of the device inscription table ("TablaBeallitBox", button
// 10505 of its settings dialog): every device of the field, switched into or out of the
// table and its inscription edited; OK writes the changed devices into the field.
#pragma once

#include <cstdint>

#include "list_control.h"
#include "logicalnodes/table_kit.h"
#include "win32.h"

// 1 after OK (the changed devices written), 0 after Cancel (their edits taken back).
INT_PTR CALLBACK TableAppListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// OK enabled exactly while a device is changed.
void TableAppListOkUpdate(HWND dialog);
// The selected devices taken out of the table, or into it (a part never set up given
// its defaults first).
void TableAppListSwitchOff(HWND dialog);
void TableAppListSwitchOn(HWND dialog);
// A click in column 0 switches the focused device, elsewhere it opens its inscription.
void TableAppListItemClick(HWND dialog);
void TableAppListContextMenu(HWND dialog);
void TableAppListSelectAll(HWND list, ListControlDesc* record);
void TableAppListRowDraw(const DRAWITEMSTRUCT* item, ListControlDesc* record);
// A table dialog resized: kept at least at its first size, its place and size taken.
void TableDialogSized(HWND dialog, logicalnodes::TableDialogPlace& place);
// Its sizes to track: at most the screen's, at least its first size.
void TableDialogMinMax(HWND dialog, const logicalnodes::TableDialogPlace& place, MINMAXINFO* info);
// Whether a device's inscription part or its block differs from what was read.
bool InscriptionDeviceChanged(const struct InscriptionDeviceEntry& entry);

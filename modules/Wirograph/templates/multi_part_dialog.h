// The multi-part placing dialog "MultiDevicePartPlacingBox" of the new device dialog:
// which symbol parts of the device are placed next, in which order, and whether one at a
// time or together as a framed row with a mechanic line.
// Button 2102 of the new device dialog opens it.
#pragma once

#include <cstdint>

#include "list_control.h"
#include "win32.h"

// 2 place the selected parts together, 1 OK with PlaceMode 0 (one at a time), 0
// cancelled.
int32_t MultiDevicePartPlacingDlg(HWND owner);
INT_PTR CALLBACK MultiDevicePartPlacingDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The part indexes the part list shows for the PartSet: all parts, the base device's or
// the current append's.
void FillDeviceSymbolSetRows(HWND list);
// The used appends of the device into the append list, the row of `current` selected.
void FillDeviceAppendsRows(HWND dialog, int32_t current);
void PartSetModeShow(HWND dialog);
void MultiPartPlacingControlsUpdate(HWND dialog);
// A click on part `part` (SHIFT a run from the current part, CONTROL one more).
void DeviceSymbolSetClick(HWND dialog, int32_t part, bool shift, bool control);
void DeviceAppendsClick(HWND dialog, int32_t row);

// The rows of the part list for the PartSet.
int32_t DeviceSymbolSetRowParts(int32_t* parts, int32_t size);

// A row of the part list: the part's state and choice marks, its picture as it would be
// placed now, and one line per connection with its function text.
void DrawDeviceSymbolSetRow(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record, int32_t mode);

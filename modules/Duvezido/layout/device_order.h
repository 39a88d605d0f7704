// The order of the devices in the layout table of a mounting place: the device order
// dialog "VizazaveRendezKeszBox" with its moves by selection and by drag, and the
// alphabetical sort "RendezABCBox" by plan mark, type or one of the nominal data.
#pragma once

#include <cstdint>

#include "win32.h"

// Button 10215 of the layout list window: 1 when the order was changed and stored (the
// selected row then follows the moved device), else 0 with the table as it was.
int DeviceOrderDlg(HWND owner, int* row);
// The device of the selected row moved to `row` (0-based device index); false, with a
// beep, for a row outside the devices, and nothing for the selected row itself.
bool DeviceOrderMoveTo(int row);
// The list's selection callback: the selected device moved to the row selected; a
// cleared selection moves nothing.
bool DeviceOrderMoveToSelection(int row);
INT_PTR CALLBACK DeviceOrderDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DeviceOrderAbcDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The devices sorted by the key of button `key` (32101 plan mark, 32102 type, 32103-32105
// the first to third nominal data) ascending (32107) or descending; equal keys keep their
// order. True when the order changed.
bool DeviceOrderSortAbc(int key, int direction);
// The dialog's selection (device index) and whether the order changed since it opened.
int& DeviceOrderSelection();
bool& DeviceOrderChanged();

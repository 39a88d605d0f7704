// The dialog "lNodeToLogicalDeviceBox" that puts the device functions with a logical
// node into the apparatus's logical devices (the editor's working list, saved later with
// the apparatus), and the opener of the logical-device list "LogicalDevicesBox".
#pragma once

#include <cstdint>

#include "list_control.h"
#include "win32.h"

// The apparatus editor's function list as the dialog opens from it: the row it selects
// and the number of rows (no row, no assignment).
void LogicalNodeToDeviceFunctionRows(int32_t current, int32_t count);
// 1 after OK (the working list's logical devices changed as assigned), 0 after Cancel;
// `caption` is appended to the pick dialog's title.
int32_t OpenLogicalNodeToDeviceBox(HWND owner, const char* caption);
// The logical-device list of the apparatus, `caption` appended to its title.
INT_PTR OpenLogicalDevicesBox(HWND owner, const char* caption);

INT_PTR CALLBACK LogicalNodeToDeviceDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The rows of the entries with a logical-node class, the entry `select` selected.
void LogicalNodeToDeviceListFill(HWND list, ListControlDesc* record, int32_t select);
void LogicalNodeToDeviceDrawItem(const DRAWITEMSTRUCT* item);

// The colours of a row: whether it is the placeholder, selected or focused, whether its
// assignment names a device of the list, the assignment itself and the window colour.
struct LogicalNodeRowColours {
  COLORREF background;
  COLORREF text;
};
LogicalNodeRowColours LogicalNodeRowColoursOf(bool placeholder, bool selected, bool focused, bool assigned,
                                              int32_t assignment, bool locked, COLORREF window);

// The layout list window: the modeless tool window over the layout table of the current
// mounting place, for the devices the plan analysis collected (kind 1, command 13702) or
// the other devices the user adds from the catalogue (kind 2, command 13703). It shows
// the cabinet with its views and the devices with their placement, and starts every
// layout command on them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win32.h"

// Commands 13702 (kind 1) and 13703 (kind 2); a second opening beeps.
void OpenLayoutListWindow(int kind);
INT_PTR CALLBACK LayoutListDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// IDCANCEL of the window and the module's end: a changed table written back, the window
// gone and the placing commands enabled again.
void CloseLayoutListWindow();

void ShowDeviceState(HWND window, int row, int enable);
void RefreshDeviceRow();
void ShowCabinetData(HWND window);
void ViewButtonsState(HWND window, int enable);
void ClearCabinet();
// The device list refilled with `row` selected, the view list with the side views and the
// selected view (nothing while the window is closed).
void LayoutDeviceRowsRefill(int row);
void LayoutViewRowsRefill();
void RemoveCabinet();
// 1 when the user declined, else 0.
int RemoveDevicePlacement(HWND window, int deleteFlag);
void DropDeviceRow(int row);
void EditOtherDeviceSign(HWND window, int control);
void OtherDeviceFromCatalogue(int add);
void PlaceSelectedDevice(HWND window);
// A device appended as `row`: the list refilled while it holds few rows, else the row
// appended and selected.
void LayoutDeviceRowAdded(int row);
// The window's state that the tests and the other layout commands read.
struct LayoutListState {
  int kind = 1;
  int32_t deviceGraphicType = 250000, cabinetGraphicType = 240000, helpContext = 101;
  int selectedRow = 0, selectedView = 0;
  bool tableChanged = false;
  bool optionA = false, optionB = false, optionsChanged = false;
  bool editingSign = false;
};
LayoutListState& LayoutList();
// Options A and B from the project settings at opening, and back into them (the record
// marked changed) when they changed; the placements store them as they start.
void LayoutOptionsLoad();
void LayoutOptionsStore();

// The dialogs of the logical devices of the current physical device: the list with
// insert, modify and delete, the edit dialog of one logical device, the pick dialog,
// and the routines of the logical-node assignment dialog. They work on the working set
// of logical devices; saving it is ApparatusLogicalDevicesSave.
#pragma once

#include <cstdint>

#include "frame/list_ctrl.h"
#include "iec/ied_library.h"
#include "volmarkmain.h"
#include "win32.h"

namespace modulelib {

constexpr int kLogicalDeviceList = 1610;
constexpr int kLdInsert = 1614, kLdDelete = 1615, kLdModify = 1616;

struct LogicalDeviceDialogState {
  uint8_t mode = 0;            // 0 insert, 1 modify, 2 delete
  char name[32] = {};
  char description[128] = {};
  char displayName[128] = {};  // the device's, appended to the titles
  ListControlDesc list{};       // "LogicalDevice" in UserList.ini; selected row = index
  HWND listWindow = nullptr;
  ToolTipList tips{};
  // The node assignment dialog: per device-function entry the logical device chosen and
  // whether the entry is fixed; its node list.
  int32_t chosen[kFunctionEntries] = {};
  uint8_t fixed[kFunctionEntries] = {};
  ListControlDesc nodeList{};
  HWND nodeListWindow = nullptr;
};
LogicalDeviceDialogState& LogicalDeviceDialog();

void LogicalDeviceListFill(HWND list, ListControlDesc* record, int32_t selectIndex);
void LogicalDeviceListMenu(HWND dialog);
void LogicalDeviceListOnSelect(HWND dialog, intptr_t itemData);
void LogicalDeviceListOnDeleteKey(HWND dialog);
void LogicalDeviceListOnInsertKey(HWND dialog);
void LogicalDeviceListOnDoubleClick(HWND dialog);

INT_PTR CALLBACK LogicalDevicesBoxDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK LogicalDeviceEditDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK SelectLogicalDeviceDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

void NodeAssignMenu(HWND dialog);
void NodeAssignOnDoubleClick(HWND dialog);
void NodeAssignOnSelect(HWND dialog);
void NodeAssignButtonsUpdate(HWND dialog);
bool NodeAssignToSelectedDevice();

}  // namespace modulelib

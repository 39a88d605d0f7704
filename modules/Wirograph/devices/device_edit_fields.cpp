// The rail option pair and the part move button of the device dialogs.
#include "devices/device_edit_fields.h"

#include "devices/device_edit_state.h"
#include "plans/device_data_dialog.h"
#include "plans/device_edit.h"

namespace {

constexpr int kRailOption = 1501, kRailButton = 1503, kPartMove = 1627;

}  // namespace

void EnableOptionPair(HWND dialog, bool enable, uint8_t option) {
  EnableWindow(GetDlgItem(dialog, kRailOption), enable ? TRUE : FALSE);
  EnableWindow(GetDlgItem(dialog, kRailButton), enable ? TRUE : FALSE);
  CheckDlgButton(dialog, kRailOption, enable && (option & 1) ? BST_CHECKED : BST_UNCHECKED);
}

void EnablePartMoveButton(HWND dialog) {
  EnableWindow(GetDlgItem(dialog, kPartMove), circuit::DeviceEdit().partMoveAllowed ? TRUE : FALSE);
}

// The device dialogs of the module and those of the module library edit the same device
// state: the module's routines are the library's.
namespace circuit {

void LoadEditFields(HWND dialog) { ::LoadDeviceEditFields(dialog); }

void ShowDeviceEditFields(HWND dialog) { ::ShowDeviceEditFields(dialog); }

void ShowDeviceTypePanel(HWND dialog) { ::ShowTypeAndManufacturer(dialog); }

void LoadDeviceForSignList(HWND dialog, int32_t row) { ::ShowSelectedDevice(dialog, row); }

void CloseBoxTerminalListWindow() { ::CloseBoxTerminalListWindow(); }

int32_t CommitDeviceEdits(HWND dialog, int32_t ask) { return ::SaveCurrentDevice(dialog, ask); }

}  // namespace circuit

// The rail option pair and the part move button of the device dialogs.
#include "devices/device_edit_fields.h"

#include "devices/device_edit_state.h"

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

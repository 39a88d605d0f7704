// The rail option pair and the part move button of the device dialogs.
#include "devices/device_edit_fields.h"

#include <algorithm>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "devices/device_edit_state.h"
#include "frame/module_shell.h"
#include "plans/device_data_dialog.h"
#include "plans/device_edit.h"
#include "plans/device_signs.h"
#include "potentials/physical_device_update.h"
#include "stores/designations.h"
#include "stores/field_unit.h"

namespace {

constexpr int kRailOption = 1501, kRailButton = 1503, kPartMove = 1627;
constexpr int32_t kPhysicalDevicesOption = 0x400;
constexpr uint8_t kPhysicalRowBits = 0x30;
constexpr size_t kFullDesignationChars = 69;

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

int32_t CommitDeviceEdits(HWND dialog, int32_t ask) {
  if (::SaveCurrentDevice(dialog, ask) != 0) return 1;
  const ::DeviceEditState& d = ::DeviceEdit();
  if (d.device > 0) UpdatePhysicalDeviceRow(dialog, d.device, Apparatus().record);
  return 0;
}


std::string DeviceFullDesignation(const ApparatusRecord& r) {
  char text[128] = "";
  PlaceFullSignText(1, r.place, r.rail, text);
  AppendDevicePrefix(text);
  std::strncat(text, r.designation, std::min(strnlen(r.designation, sizeof r.designation), sizeof text - std::strlen(text) - 1));
  std::string full = text;
  if (full.size() > kFullDesignationChars) full.resize(kFullDesignationChars);
  return full;
}

bool PhysicalDeviceRowKept(int32_t hostOptions, const ApparatusRecord& r) {
  return (hostOptions & kPhysicalDevicesOption) != 0 && (r.placementBits & kPhysicalRowBits) != 0 &&
         r.deviceFunctionsMark != 0;
}

void UpdatePhysicalDeviceRow(HWND dialog, int32_t device, const ApparatusRecord& r) {
  const ApplDllVezMu* host = ModuleHost();
  if (!host || device <= 0 || !PhysicalDeviceRowKept(host->SystemOptionBits, r)) return;
  const std::string name(r.comment, strnlen(r.comment, sizeof r.comment));
  circuit::UpdatePhysicalDevice(dialog, FieldUnit().currentField, device, DeviceFullDesignation(r).c_str(), r.place,
                                r.rail, name.c_str());
}

}  // namespace circuit

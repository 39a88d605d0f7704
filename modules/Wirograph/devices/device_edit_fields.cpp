// The rail option pair and the part move button of the device dialogs.
#include "devices/device_edit_fields.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "appl_dll_vez_mu.h"
#include "devices/device_data.h"
#include "devices/device_edit_state.h"
#include "devices/device_lists.h"
#include "devices/device_store.h"
#include "devices/part_renumber.h"
#include "frame/module_shell.h"
#include "plans/device_data_dialog.h"
#include "plans/device_edit.h"
#include "plans/device_signs.h"
#include "potnumbering/physical_device_update.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/record_text.h"
#include "win32_user.h"

namespace {

constexpr int kRailOption = 1501, kRailButton = 1503, kPartMove = 1627;
constexpr int32_t kPhysicalDevicesOption = 0x400;
constexpr uint8_t kPhysicalRowBits = 0x30;
constexpr size_t kFullDesignationChars = 69;
constexpr int kNumberButton = 10404;
// The controls of a designation-letter dialog for a device not stored yet, and for a
// stored one.
constexpr int kNewDeviceControls[2] = {1633, 1621};
constexpr int kStoredDeviceControls[3] = {1617, 1614, 1622};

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

void SignListStoredControlsShow(HWND dialog, bool stored) {
  for (int id : {kNewDeviceControls[0], kNewDeviceControls[1]})
    if (HWND control = GetDlgItem(dialog, id)) ShowWindow(control, stored ? SW_HIDE : SW_SHOW);
  for (int id : {kStoredDeviceControls[0], kStoredDeviceControls[1], kStoredDeviceControls[2]})
    if (HWND control = GetDlgItem(dialog, id)) ShowWindow(control, stored ? SW_SHOW : SW_HIDE);
}

bool SignListRowSelected(HWND dialog, int32_t row) {
  DeviceListState& m = DeviceListMemory();
  const int32_t entry = row >= 0 && row < static_cast<int32_t>(std::size(m.rowIndex)) ? m.rowIndex[row] : -1;
  if (entry < 0 || entry >= std::clamp<int32_t>(LetterLists().numberCount, 0, kSignEntries)) {
    MessageBeep(MB_OK);
    return false;
  }
  ::DeviceEditState& d = ::DeviceEdit();
  m.rememberedRow = row;
  m.selectedIndex = d.entryIndex = entry;
  DeviceListRecord(kAparatSignList).currentRow = row;
  SelectCurrentDeviceEntry();
  const bool stored = d.device > 0;
  ApparatusRecord& r = Apparatus().record;
  if (stored) {
    LoadDeviceIntoEditState(dialog, 1, 0, 0, 0);
    DeviceRail() = DeviceRailFields{r.railPosition, r.railNumber, r.oppositeSide};
  } else {
    NewDeviceRecordSet();
  }
  ::ShowDeviceEditFields(dialog);
  // The number is what the designation has after its letter code.
  const size_t code = strnlen(d.signCode, 3);
  const bool lettered = std::strncmp(d.deviceName, d.signCode, code) == 0;
  RecordTextSet(d.numberText, d.deviceName + (lettered ? code : 0));
  SetDlgItemTextA(dialog, kNumberButton, d.numberText);
  SignListStoredControlsShow(dialog, stored);
  if (r.groupType[0] <= 0) {
    r.tableAStart = r.symbolCount;
    r.tableBStart = r.terminalCount;
  }
  return true;
}

void CloseBoxTerminalListWindow() { ::CloseBoxTerminalListWindow(); }

int32_t CommitDeviceEdits(HWND dialog, int32_t ask) {
  ::DeviceEditState& d = ::DeviceEdit();
  if (d.device <= 0 || d.entryIndex < 0) return 0;
  // Only a terminal-type device stands on a rail of its own; any other keeps the rail of
  // its mounting place, and an old position goes.
  ApparatusRecord& r = Apparatus().record;
  const DeviceRailFields& rail = DeviceRail();
  const bool terminal = d.optionB != 0;
  const int16_t position = terminal ? rail.position : static_cast<int16_t>(-1);
  const uint8_t number = terminal ? rail.number : static_cast<uint8_t>(r.rail & 0xFF);
  if (r.railPosition != position || r.railNumber != number || r.oppositeSide != rail.option) {
    r.railPosition = position;
    r.railNumber = number;
    r.oppositeSide = rail.option;
    d.recordChanged = 1;
  }
  // Parts a type change moved to other indices are drawn again under their new codes.
  if (circuit::DeviceEdit().partsRearranged) d.marksToRefresh = 1;
  if (::SaveCurrentDevice(dialog, ask, circuit::DeviceEdit().partsRearranged ? RenumberPlacedParts : nullptr) != 0)
    return 1;
  UpdatePhysicalDeviceRow(dialog, d.device, Apparatus().record);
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

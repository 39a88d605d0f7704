// The rail option pair and the part move button of the device dialogs.
#include "devices/device_edit_fields.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>

#include "appl_dll_vez_mu.h"
#include "devices/device_data.h"
#include "devices/device_edit_state.h"
#include "devices/device_lists.h"
#include "devices/device_store.h"
#include "devices/part_renumber.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "packed_field.h"
#include "plans/device_data_dialog.h"
#include "plans/device_edit.h"
#include "plans/device_placement.h"
#include "plans/linked_materials.h"
#include "plans/device_signs.h"
#include "potnumbering/physical_device_update.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/record_text.h"
#include "qualified_db.h"
#include "segbase.h"
#include "volmarkmain.h"
#include "win32_user.h"

namespace {

constexpr int kRailOption = 1501, kRailButton = 1503, kPartMove = 1627;
constexpr int32_t kPhysicalDevicesOption = 0x400;
constexpr uint8_t kPhysicalRowBits = 0x30;
constexpr size_t kFullDesignationChars = 69;
constexpr int kNumberButton = 10404, kNameEdit = 10409;
constexpr int32_t kStoreQuestion = 127;
constexpr int kTypeName = 1722, kLogoButton = 4104, kLogoKind = 5;
constexpr int kLogoUsers[2] = {4103, 4105};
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

void LoadEditFields(HWND dialog) {
  ::LoadDeviceEditFields(dialog);
  // The rail of the record; a record that names none stands on the module's place, or on
  // the default rail.
  const ApparatusRecord& r = Apparatus().record;
  DeviceRail() = DeviceRailFields{r.railPosition, r.railNumber >= 1 ? r.railNumber : DefaultRailNumber(::DeviceEdit().place),
                                  r.oppositeSide};
}

// The rail of the device being shown: a device not stored yet stands on the module's
// place with no position; a stored one where its record puts it, on the module's place
// (or the default rail) when its record names no rail.
void DeviceRailShown() {
  const ::DeviceEditState& d = ::DeviceEdit();
  const ApparatusRecord& r = Apparatus().record;
  DeviceRailFields& rail = DeviceRail();
  if (d.device < 1) {
    rail.position = -1;
    rail.number = static_cast<uint8_t>(d.place & 0xFF);
    return;
  }
  rail.position = r.railPosition;
  rail.option = r.oppositeSide;
  rail.number = r.railNumber >= 1 ? r.railNumber : DefaultRailNumber(d.place);
}

void ShowDeviceEditFields(HWND dialog) {
  ::ShowDeviceEditFields(dialog);
  const ::DeviceEditState& d = ::DeviceEdit();
  DeviceRailShown();
  EnableOptionPair(dialog, d.optionB != 0, DeviceRail().option);
  ApplyDefaultRail(DeviceRail(), d.optionB != 0, d.place);
  ShowDeviceTypePanel(dialog);
}

void ShowDeviceTypePanel(HWND dialog) {
  const ::DeviceEditState& d = ::DeviceEdit();
  SetDlgItemTextA(dialog, kTypeName, d.typeText);
  // The type list as the record now has it, its own type and its appended types'.
  ::ShowTypeAndManufacturer(dialog);
  ::ShowDeviceFieldsAndManufacturer(dialog);
  ManufacturerReference reference{};
  std::memcpy(&reference, d.manufacturer, std::min(sizeof reference, sizeof d.manufacturer));
  const bool logo = DrawManufacturerLogoButton(dialog, kLogoButton, reference, kLogoKind, 1) != 0;
  for (int id : kLogoUsers) EnableWindow(GetDlgItem(dialog, id), logo ? TRUE : FALSE);
}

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
  } else {
    NewDeviceRecordSet();
  }
  circuit::ShowDeviceEditFields(dialog);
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
  ApparatusStore& s = Apparatus();
  ApparatusRecord& r = s.record;
  if (dialog && GetDlgItem(dialog, kNameEdit)) GetDlgItemTextA(dialog, kNameEdit, d.naming, sizeof d.naming);
  bool changed = false;
  // A device that was not terminal-type and is not now has no place on a rail.
  if (ask && d.optionB == 0 && r.terminalDevice == 0 && r.railPosition != -1) {
    r.railPosition = -1;
    changed = true;
  }
  // The record is packed: its fields are reached through member pointers, by value.
  const auto take = [&changed, &r](auto field, auto value) {
    if (PackedGet(r, field) != value) {
      PackedSet(r, field, value);
      changed = true;
    }
  };
  take(&ApparatusRecord::terminalDevice, d.optionB);
  take(&ApparatusRecord::cablable, d.optionA);
  take(&ApparatusRecord::secondNumber, static_cast<int16_t>(d.construct));
  take(&ApparatusRecord::state, d.state);
  if (std::strncmp(r.comment, d.naming, sizeof r.comment) != 0) {
    std::memset(r.comment, 0, sizeof r.comment);
    std::memcpy(r.comment, d.naming, strnlen(d.naming, sizeof d.naming));
    changed = true;
  }
  // The construction name is stored by the dialogs that edit it; an edit copy that
  // differs only says the record is to be written, never what it holds.
  if (std::strncmp(r.nominal, d.nominal, sizeof r.nominal) != 0) changed = true;
  take(&ApparatusRecord::optionByte, d.appendedOption);
  const DeviceRailFields& rail = DeviceRail();
  take(&ApparatusRecord::oppositeSide, rail.option);
  // Only a terminal-type device stands on a rail of its own; any other keeps the rail of
  // its mounting place, and an old position goes.
  const bool terminal = d.optionB != 0;
  take(&ApparatusRecord::railPosition, terminal ? rail.position : static_cast<int16_t>(-1));
  take(&ApparatusRecord::railNumber, terminal ? rail.number : static_cast<uint8_t>(r.rail & 0xFF));
  uint8_t* bytes = reinterpret_cast<uint8_t*>(&r);
  if (std::memcmp(bytes + offsetof(ApparatusRecord, inscription), d.inscription, sizeof d.inscription) != 0) {
    std::memcpy(bytes + offsetof(ApparatusRecord, inscription), d.inscription, sizeof d.inscription);
    d.recordChanged = 1;
  }
  if (std::memcmp(bytes + kApparatusMaterialOffset, d.materials, sizeof d.materials) != 0) {
    std::memcpy(bytes + kApparatusMaterialOffset, d.materials, sizeof d.materials);
    changed = true;
  }
  const bool rearranged = circuit::DeviceEdit().partsRearranged;
  if (!changed && !d.recordChanged && !d.symbolsChanged && !d.terminalsChanged && !rearranged) return 0;
  if (ask && DeviceQuestionSwitches().askBeforeSave) {
    const std::string name(r.designation, strnlen(r.designation, sizeof r.designation));
    if (VolmarkBoxQuestion(dialog, ModuleResourceInstance(), kStoreQuestion, name.c_str(), 32, 4) != IDYES) return 1;
  }
  // Parts a type change moved to other indices are drawn again under their new codes.
  if (rearranged) {
    std::memset(d.symbolMarks, 0, sizeof d.symbolMarks);
    std::memset(d.terminalMarks, 0, sizeof d.terminalMarks);
    MarkDevicePlacedSymbols();
    MarkDeviceSymbolsOnPage(0);
    RenumberPlacedParts();
    RedrawMarkedDeviceSymbols();
    MarkDeviceSymbolsOnPage(1);
  }
  for (ApparatusSymbolRecord& row : s.symbols.symbol) row.symbolIndex = 0;
  ApparatusRecordWrite(FieldUnit().unit, d.device, 1, d.symbolsChanged, d.terminalsChanged);
  UpdatePhysicalDeviceRow(dialog, d.device, r);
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

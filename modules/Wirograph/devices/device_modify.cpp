// The device modify dialog's write-back into the device editing state and the field unit.
#include "devices/wirograph_device_modify.h"

#include <cstring>

#include "appl_dll_vez_mu.h"
#include "devices/device_edit_fields.h"
#include "devices/device_edit_state.h"
#include "frame/module_shell.h"
#include "devices/part_renumber.h"
#include "plans/device_placement.h"
#include "plans/device_signs.h"

using namespace modulekit;
using namespace modulelib;

namespace circuit {

namespace {

// Stores `value` into `field` when it differs; true when it did.
template <typename T>
bool StoreWhenDifferent(ApparatusRecord& record, T ApparatusRecord::*field, T value) {
  // The record is packed: the field is compared and stored by copy.
  T before;
  std::memcpy(&before, &(record.*field), sizeof before);
  if (before == value) return false;
  std::memcpy(&(record.*field), &value, sizeof value);
  return true;
}

bool StoreBytesWhenDifferent(void* field, const void* value, size_t size) {
  if (std::memcmp(field, value, size) == 0) return false;
  std::memcpy(field, value, size);
  return true;
}

// The picked part's display values: each one stored when it differs or when its force
// flag asks for it; a store marks the part's segment and the part itself.
struct PartStore {
  DeviceEditState& e;
  bool stored = false;
  void Byte(uint8_t& field, uint8_t value, bool force) {
    if (field == value && !force) return;
    field = value;
    stored = true;
  }
  void Label(uint8_t* block, bool force) {
    if (std::memcmp(block, &e.label, sizeof e.label) == 0 && !force) return;
    std::memcpy(block, &e.label, sizeof e.label);
    stored = true;
  }
};

void SymbolPartApply(DeviceEditState& e, ApparatusSymbolRecord& part) {
  PartStore s{e};
  uint8_t visibility = static_cast<uint8_t>(part.designationMark);
  s.Byte(visibility, e.visibility, false);
  part.designationMark = static_cast<int8_t>(visibility);
  s.Byte(part.labelBits, e.labelLayout[1], e.force[1] != 0);
  s.Label(part.nominalText, e.force[2] != 0);
  s.Byte(part.pageNumberMark, e.labelLayout[2], false);
  if (!s.stored) return;
  e.symbolsChanged = true;
  e.symbolMarks[e.part] = kPartChangedOnPage;
}

void BoxPartApply(DeviceEditState& e, TerminalPlacementRecord& part) {
  PartStore s{e};
  s.Byte(part.designationBits, e.visibility, false);
  s.Byte(part.labelBits, e.labelLayout[0], e.force[0] != 0);
  s.Byte(part.secondLabelBits, e.labelLayout[1], e.force[1] != 0);
  s.Label(part.nominalText, e.force[2] != 0);
  s.Byte(part.pageNumberBits, e.labelLayout[2], false);
  if (!s.stored) return;
  e.terminalsChanged = true;
  e.boxMarks[e.part] = kPartChangedOnPage;
}

// The designation the dialog gave the device goes into its record and the designation
// lists; the parts whose drawing changed (those the dialog marked, all placed ones after
// a change of the device's structure, those showing a new designation) are erased on the
// page, renumbered when a type change moved them to other indices, drawn and stored
// again. The module library's routines work on its current device, the one edited.
void PartsRefresh(DeviceEditState& e) {
  modulelib::DeviceEdit().device = e.number;
  ApparatusStore& store = Apparatus();
  const ApparatusRecord before = store.record;
  StoreDeviceDesignation();
  if (std::memcmp(before.letterCode, store.record.letterCode, sizeof before.letterCode) != 0 ||
      std::memcmp(before.designation, store.record.designation, sizeof before.designation) != 0)
    e.recordChanged = true;
  MarkDevicePlacedSymbols();
  MarkDeviceSymbolsOnPage(0);
  if (e.partsRearranged && RenumberPlacedParts() == 0)
    e.recordChanged = e.symbolsChanged = e.terminalsChanged = true;
  RedrawMarkedDeviceSymbols();
  MarkDeviceSymbolsOnPage(1);
}

}  // namespace

void DeviceModifyFieldsLoad() { EditFieldsLoad(DeviceEdit().device, modulelib::DeviceEdit().place); }

void DeviceModifyApply(uint8_t savedLayoutByte) {
  DeviceEditState& e = DeviceEdit();
  ApparatusRecord& r = e.device.record;
  bool changed = false;
  changed |= StoreWhenDifferent(r, &ApparatusRecord::secondNumber, static_cast<int16_t>(e.construct));
  changed |= savedLayoutByte != r.kept14268;
  // The nominal-data text is stored by the sub-dialogs; a difference only marks the record.
  changed |= std::strncmp(r.nominal, e.nominal, sizeof r.nominal) != 0;
  changed |= StoreWhenDifferent(r, &ApparatusRecord::cablable, e.optionA);
  changed |= StoreWhenDifferent(r, &ApparatusRecord::terminalDevice, e.optionB);
  changed |= StoreWhenDifferent(r, &ApparatusRecord::state, e.state);
  if (std::strncmp(r.comment, e.naming, sizeof r.comment) != 0) {
    std::memset(r.comment, 0, sizeof r.comment);
    std::memcpy(r.comment, e.naming, strnlen(e.naming, sizeof r.comment - 1));
    changed = true;
  }
  changed |= StoreWhenDifferent(r, &ApparatusRecord::optionByte, e.appendedOption);
  changed |= StoreWhenDifferent(r, &ApparatusRecord::oppositeSide, e.option);
  // Only a terminal-type device stands on a rail of its own; any other keeps the rail of
  // its mounting place.
  if (r.terminalDevice == 0) {
    e.railPosition = -1;
    e.railNumber = static_cast<uint8_t>(r.rail & 0xFF);
  }
  changed |= StoreWhenDifferent(r, &ApparatusRecord::railPosition, e.railPosition);
  changed |= StoreWhenDifferent(r, &ApparatusRecord::railNumber, e.railNumber);

  if (e.part >= 0 && e.part < kApparatusSymbols) {
    if (e.partKind > 0) BoxPartApply(e, e.device.terminals.placement[e.part]);
    else SymbolPartApply(e, e.device.symbols.symbol[e.part]);
  }

  if (e.typesChanged) changed = true;
  if (e.boxRecordsChanged) e.terminalsChanged = 1;
  if (e.symbolRecordsChanged) e.symbolsChanged = 1;
  if (e.boxRecordsChanged || e.symbolRecordsChanged) changed = true;
  changed |= StoreBytesWhenDifferent(r.inscription, e.inscription, sizeof r.inscription);
  static_assert(sizeof e.materials == 1212);
  changed |= StoreBytesWhenDifferent(&r.extraValue, e.materials, sizeof e.materials);
  if (changed) e.recordChanged = true;
}

int32_t DeviceModifyAccept(int32_t unit, uint8_t savedLayoutByte) {
  DeviceModifyApply(savedLayoutByte);
  DeviceEditState& e = DeviceEdit();
  PartsRefresh(e);
  // The placed marks only lived while the dialog was open; clearing them changes nothing
  // that the write-back would have to write by itself.
  for (ApparatusSymbolRecord& part : e.device.symbols.symbol) part.symbolIndex = 0;
  const bool recordChanged = e.recordChanged;
  if (DeviceEditWriteBack(unit) != 0) return 1;
  const ApplDllVezMu* host = ModuleHost();
  if (recordChanged) UpdatePhysicalDeviceRow(host ? host->MainWindowHandle : nullptr, e.number, e.device.record);
  return 0;
}

}  // namespace circuit

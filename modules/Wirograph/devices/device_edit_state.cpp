// The device editing state and the read and flagged write-back of its device element.
#include "devices/device_edit_state.h"

#include <cstring>

#include "plans/device_signs.h"
#include "segbase.h"

using namespace modulekit;
using namespace modulelib;

namespace circuit {

static_assert(sizeof(modulelib::DeviceEditState::symbolMarks) == kApparatusSymbols &&
              sizeof(modulelib::DeviceEditState::terminalMarks) == kApparatusSymbols);

DeviceEditState::DeviceEditState()
    : naming(modulelib::DeviceEdit().naming),
      typeText(modulelib::DeviceEdit().typeText),
      nominal(modulelib::DeviceEdit().nominal),
      typeNumber(modulelib::DeviceEdit().typeNumber),
      construct(modulelib::DeviceEdit().construct),
      state(modulelib::DeviceEdit().state),
      optionA(modulelib::DeviceEdit().optionA),
      optionB(modulelib::DeviceEdit().optionB),
      appendedOption(modulelib::DeviceEdit().appendedOption),
      recordChanged(modulelib::DeviceEdit().recordChanged),
      symbolsChanged(modulelib::DeviceEdit().symbolsChanged),
      terminalsChanged(modulelib::DeviceEdit().terminalsChanged),
      symbolMarks(modulelib::DeviceEdit().symbolMarks),
      boxMarks(modulelib::DeviceEdit().terminalMarks),
      inscription(modulelib::DeviceEdit().inscription),
      materials(modulelib::DeviceEdit().materials) {}

void DeviceEditState::FieldsReset() {
  static_cast<DeviceEditFields&>(*this) = DeviceEditFields{};
  std::memset(naming, 0, sizeof naming);
  std::memset(typeText, 0, sizeof typeText);
  std::memset(nominal, 0, sizeof nominal);
  typeNumber = construct = 0;
  state = optionA = optionB = appendedOption = 0;
  recordChanged = symbolsChanged = terminalsChanged = 0;
  std::memset(symbolMarks, 0, sizeof symbolMarks);
  std::memset(boxMarks, 0, sizeof boxMarks);
  std::memset(inscription, 0, sizeof inscription);
  std::memset(materials, 0, sizeof materials);
}

DeviceEditState& DeviceEdit() {
  static DeviceEditState state;
  return state;
}

int32_t DeviceEditLoad(int32_t unit, int32_t number) {
  DeviceEditState& e = DeviceEdit();
  if (number != kNewDevice && number <= 0) return 1;
  if (number == kNewDevice) {
    // The defaults only set the type text, the counts and the kind bits: a new device
    // must not inherit the name, state or designation of the device loaded before it.
    ApparatusRecord& r = e.device.record;
    std::memset(&r, 0, sizeof r);
    r.railPosition = -1;
    ApparatusRecordDefaults(1, 1, 1);
  } else if (ApparatusRecordRead(unit, number, 1, 1) < 0) {
    return 1;
  }
  e.FieldsReset();
  e.number = number;
  std::memcpy(e.inscription, e.device.record.inscription, sizeof e.inscription);
  return 0;
}

int32_t DeviceEditWriteBack(int32_t unit) {
  DeviceEditState& e = DeviceEdit();
  if (e.number <= 0) return 1;
  if (!e.recordChanged && !e.symbolsChanged && !e.terminalsChanged) return 0;
  const int result = ApparatusRecordWrite(unit, e.number, e.recordChanged ? 1 : 0, e.symbolsChanged ? 1 : 0,
                                          e.terminalsChanged ? 1 : 0);
  if (result < 0) return 1;
  e.recordChanged = e.symbolsChanged = e.terminalsChanged = 0;
  return 0;
}

int32_t DeviceElementCreate(int32_t unit, int32_t number) {
  if (number <= 0) return 1;
  return DataBaseSetSegmens(unit, 3, number, kDeviceElementSegments) == 0 ? 0 : 1;
}

void DeviceEditBackupTake(DeviceEditBackup& backup) {
  const ApparatusStore& d = DeviceEdit().device;
  std::memcpy(&backup.record, &d.record, sizeof backup.record);
  std::memcpy(&backup.symbols, &d.symbols, sizeof backup.symbols);
  std::memcpy(&backup.boxes, &d.terminals, sizeof backup.boxes);
}

void DeviceEditBackupRestore(const DeviceEditBackup& backup) {
  ApparatusStore& d = DeviceEdit().device;
  std::memcpy(&d.record, &backup.record, sizeof d.record);
  std::memcpy(&d.symbols, &backup.symbols, sizeof d.symbols);
  std::memcpy(&d.terminals, &backup.boxes, sizeof d.terminals);
}

}  // namespace circuit

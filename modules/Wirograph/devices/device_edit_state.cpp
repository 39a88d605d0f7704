// The device editing state and the read and flagged write-back of its device element.
#include "devices/device_edit_state.h"

#include <cstring>

#include "segbase.h"

namespace circuit {

DeviceEditState& DeviceEdit() {
  static DeviceEditState state;
  return state;
}

int32_t DeviceEditLoad(int32_t unit, int32_t number) {
  DeviceEditState& e = DeviceEdit();
  if (number != kNewDevice && number <= 0) return 1;
  ApparatusStore& store = Apparatus();
  if (number == kNewDevice) {
    ApparatusRecordDefaults(1, 1, 1);
  } else if (ApparatusRecordRead(unit, number, 1, 1) < 0) {
    return 1;
  }
  std::memcpy(&e.device.record, &store.record, sizeof store.record);
  std::memcpy(&e.device.symbols, &store.symbols, sizeof store.symbols);
  std::memcpy(&e.device.terminals, &store.terminals, sizeof store.terminals);
  static_cast<DeviceEditFields&>(e) = DeviceEditFields{};
  e.number = number;
  std::memcpy(e.inscription, e.device.record.inscription, sizeof e.inscription);
  return 0;
}

int32_t DeviceEditWriteBack(int32_t unit) {
  DeviceEditState& e = DeviceEdit();
  if (e.number <= 0) return 1;
  if (!e.recordChanged && !e.symbolSegmentChanged && !e.boxSegmentChanged) return 0;
  ApparatusStore& store = Apparatus();
  std::memcpy(&store.record, &e.device.record, sizeof store.record);
  std::memcpy(&store.symbols, &e.device.symbols, sizeof store.symbols);
  std::memcpy(&store.terminals, &e.device.terminals, sizeof store.terminals);
  const int result = ApparatusRecordWrite(unit, e.number, e.recordChanged, e.symbolSegmentChanged,
                                          e.boxSegmentChanged);
  if (result < 0) return 1;
  e.recordChanged = e.symbolSegmentChanged = e.boxSegmentChanged = false;
  return 0;
}

int32_t DeviceElementCreate(int32_t unit, int32_t number) {
  if (number <= 0) return 1;
  return DataBaseSetSegmens(unit, 3, number, kDeviceElementSegments) == 0 ? 0 : 1;
}

void DeviceEditToLibrary() {
  ApparatusStore& s = Apparatus();
  const ApparatusStore& d = DeviceEdit().device;
  std::memcpy(&s.record, &d.record, sizeof s.record);
  std::memcpy(&s.symbols, &d.symbols, sizeof s.symbols);
  std::memcpy(&s.terminals, &d.terminals, sizeof s.terminals);
}

void DeviceEditFromLibrary() {
  const ApparatusStore& s = Apparatus();
  ApparatusStore& d = DeviceEdit().device;
  std::memcpy(&d.record, &s.record, sizeof d.record);
  std::memcpy(&d.symbols, &s.symbols, sizeof d.symbols);
  std::memcpy(&d.terminals, &s.terminals, sizeof d.terminals);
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

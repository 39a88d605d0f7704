// Applying an opened IED library to a device.
#include "iedlib/library_apply.h"

#include <cstring>

#include "apparatus_function_table.h"
#include "apparatus_storage.h"
#include "appl_dll_vez_mu.h"
#include "frame/module_shell.h"
#include "frame/sql_access.h"
#include "functions/function_types.h"
#include "iec/device_tables.h"
#include "iec/library_objects.h"
#include "planwise/element_commands.h"
#include "planwise/element_graphics.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "window_redraw.h"

namespace {

constexpr char kCompoundTag[] = "Compound V8.50";
// The page loads of the routine: no screen output, no page tool.
constexpr int32_t kPageLoadBits = 0x10 | 0x2000;

// A page made current or registered while the routine runs loads without screen output.
template <class Step>
void WithPageLoadBits(Step step) {
  ApplDllVezMu* host = ModuleHost();
  if (host) host->SystemOptionBits |= kPageLoadBits;
  step();
  if (host) host->SystemOptionBits &= ~kPageLoadBits;
}

// The device's functions as stored: the working list holds the device table's first
// entries, as many as the record counts.
int32_t WorkingListFromDeviceTable() {
  PlanwiseFunctionState& s = PlanwiseFunctions();
  int32_t count = DeviceFunctionCount(s.record);
  if (count > kFunctionListLimit) count = kFunctionListLimit;
  s.list.count = count;
  for (int32_t i = 0; i < count; ++i) std::memcpy(&s.list.entries[i], &s.device.entries[i], sizeof(FunctionTypeEntry));
  return count;
}

void CurrentFieldNumberSet(int field) {
  FieldUnit().currentField = field;
  CurrentProjectSettings().currentField = static_cast<uint8_t>(field);
}

}  // namespace

bool FieldSwitchOpen(HWND owner, int field, FieldSwitch& kept) {
  FieldUnitState& unit = FieldUnit();
  kept.field = unit.currentField;
  kept.unit = unit.unit;
  kept.fieldOpen = unit.fieldOpen;
  kept.fieldWritable = unit.fieldWritable;
  CurrentFieldNumberSet(field);
  unit.unit = kOtherFieldUnit;
  unit.fieldOpen = 0;
  const bool opened = FieldDataFileOpen(owner, 1) == 0;
  if (opened) PageCountsLoad();
  // A file opened and then refused leaves the unit open: it is closed again.
  if (!opened && unit.fieldOpen) DataBaseUnitClose(kOtherFieldUnit);
  unit.unit = kept.unit;
  unit.fieldOpen = kept.fieldOpen;
  unit.fieldWritable = kept.fieldWritable;
  if (!opened) {
    CurrentFieldNumberSet(kept.field);
    return false;
  }
  kept.switched = true;
  return true;
}

void FieldSwitchUndo(const FieldSwitch& kept) {
  if (!kept.switched) return;
  PageCountsLoad();
  DataBaseUnitClose(kOtherFieldUnit);
  CurrentFieldNumberSet(kept.field);
}

int32_t IedLibraryApplyToDevice(HWND owner, int32_t devicePosition) {
  const IecDeviceTables& t = IecTables();
  if (devicePosition < 0 || static_cast<size_t>(devicePosition) >= t.devices.size()) return 1;
  const PhysicalDeviceRow row = t.devices[static_cast<size_t>(devicePosition)];
  const int32_t field = row.fieldId, apparatus = row.apparatusId;
  const bool inStartField = field == FieldUnit().currentField;
  FieldSwitch kept;
  int unit = FieldUnit().unit;
  if (!inStartField) {
    if (!FieldSwitchOpen(owner, field, kept)) return 1;
    unit = kOtherFieldUnit;
  }

  PlanwiseFunctionState& s = PlanwiseFunctions();
  PlanwiseElementDialog& dialog = PlanwiseDialog();
  dialog.device = apparatus;
  // A record that cannot be read would come back empty: written over the device, it
  // would lose it, so the device is refused before anything changes.
  if (ApparatusRecordRead(unit, apparatus, 0, 0) < 0 || Apparatus().number != apparatus) {
    FieldSwitchUndo(kept);
    return 1;
  }
  s.record = Apparatus().record;
  LoadApparatusCoverPositions(field, apparatus);
  ApparatusRecord& record = s.record;
  record.placementBits |= kCompoundDeviceBit;
  std::memset(record.compoundMark, 0, sizeof record.compoundMark);
  std::memcpy(record.compoundMark, kCompoundTag, sizeof kCompoundTag);

  LoadDeviceFunctionsOfDevice(0, field, apparatus);
  const int32_t loadedCount = WorkingListFromDeviceTable();
  if (SetLogicalDevices(owner, field, apparatus) != 0) {
    FieldSwitchUndo(kept);
    return 1;
  }

  // Without a template the designation stays the device's own.
  char name[sizeof record.comment] = {};
  std::memcpy(name, record.comment, sizeof name);
  name[sizeof name - 1] = 0;
  LibraryWorkingSetMerge(name, reinterpret_cast<uint8_t*>(&s.list));
  bool designationChanged = false, recordChanged = false;
  if (std::memcmp(name, record.comment, sizeof record.comment) != 0) {
    std::memset(record.comment, 0, sizeof record.comment);
    std::memcpy(record.comment, name, sizeof record.comment - 1);
    designationChanged = recordChanged = true;
  }

  FieldStateRecord& state = CurrentFieldState();
  const int32_t savedPage = state.pageNumber;
  state.pageNumber = -1;
  const DeviceFunctionTable before = s.device;
  PlanwiseElementPreset(name, record.typeText, row.name);
  DeviceTableFromList(0);
  if (DeviceFunctionCount(record) != loadedCount) recordChanged = true;

  int32_t marks[12] = {};
  bool currentPageRedraw = false;
  if (ChangedDeviceElementsFind(designationChanged, loadedCount, marks, before)) {
    bool onSavedPage = false;
    for (int32_t slot = 1; slot <= 12; ++slot)
      if (marks[slot - 1] && savedPage >= 1 && DeviceSlot(record, slot)->page == savedPage) onSavedPage = true;
    if (inStartField && (designationChanged || onSavedPage)) {
      currentPageRedraw = true;
      WithPageLoadBits([&] { PageNumberRegister(savedPage); });
    }
    if (DeviceElementsRefresh(marks)) recordChanged = true;
  }
  state.pageNumber = static_cast<int16_t>(savedPage);

  if (inStartField && (designationChanged || currentPageRedraw)) {
    WithPageLoadBits([&] { CurrentPageSet(savedPage); });
    WindowRedraw();
  }
  if (recordChanged) {
    Apparatus().record = record;
    ApparatusRecordWrite(unit, apparatus, 1, 0, 0);
  }

  SqlBegin(0);
  UpdateApparatusEntity(owner, field, apparatus, row.name, record.place, record.rail, record.comment);
  SaveApparatusCoverPositions(field, apparatus);
  DeviceTableFromList(0);
  if (SaveApparatusLogicalNodes(owner, field, apparatus) != 0) {
    LibraryGooseChangesWrite(owner);
    SaveDeviceFunctionsOfDevice(unit, field, apparatus);
  }
  SqlCommit(0);
  FieldSwitchUndo(kept);
  return 0;
}

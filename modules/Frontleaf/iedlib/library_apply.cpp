// Applying an opened IED library to a device.
#include "iedlib/library_apply.h"

#include <cstring>
#include <string>
#include <vector>

#include "logicalnodes/apparatus_function_table.h"
#include "logicalnodes/apparatus_storage.h"
#include "appl_dll_vez_mu.h"
#include "frame/module_shell.h"
#include "frame/sql_access.h"
#include "functions/function_types.h"
#include "iec/device_tables.h"
#include "iec/iec61850_entities.h"
#include "iec/library_objects.h"
#include "iedlib/library_tables.h"
#include "planwise/frontleaf_element_commands.h"
#include "planwise/element_graphics.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "window_redraw.h"

using namespace modulekit;
using namespace modulelib;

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
  logicalnodes::PlanwiseFunctionState& s = logicalnodes::PlanwiseFunctions();
  int32_t count = logicalnodes::DeviceFunctionCount(s.record);
  if (count > logicalnodes::kFunctionListLimit) count = logicalnodes::kFunctionListLimit;
  s.list.count = count;
  for (int32_t i = 0; i < count; ++i) std::memcpy(&s.list.entries[i], &s.device.entries[i], sizeof(logicalnodes::FunctionTypeEntry));
  return count;
}

template <size_t N>
std::string Text(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

// The stored logical device of the physical device that a template node belongs to:
// found by the name of its template logical device, since the template's own ids are
// provisional until the devices are stored; 0 when there is none.
int32_t StoredLogicalDeviceOf(const LogicalNodeRow& node) {
  const IedLibraryTables& t = ApparatusTemplate();
  const int32_t number = node.logicalDeviceNumber;
  if (number < 1 || static_cast<size_t>(number) > t.logicalDevices.size())
    return node.logicalDeviceId > 0 ? node.logicalDeviceId : 0;
  const std::string name = Text(t.logicalDevices[static_cast<size_t>(number - 1)].name);
  for (const LogicalDevice& device : LogicalDeviceWorkingSet())
    if (device.ID > 0 && device.NAME == name) return device.ID;
  return 0;
}

// The node save keeps only the nodes that a device function names; the library is the
// whole IED, so its other nodes (a breaker XCBR beside the protection functions) are
// stored as well, with their objects, in the logical device they belong to. LLN0 and
// LPHD come with every logical device, and a node of the same class and instance that
// the device already holds is not made twice. Cancel in an error box stores no more.
void TemplateNodesWithoutFunctionStore(HWND owner) {
  IedLibraryTables& t = ApparatusTemplate();
  if (!t.applied) return;
  for (size_t n = 0; n < t.nodes.size(); ++n) {
    LogicalNodeRow& node = t.nodes[n];
    if (node.spare & (kLibraryRowStored | kLibraryRowDeleted)) continue;
    const std::string nodeClass = Text(node.nodeClass);
    if (nodeClass == "LLN0" || nodeClass == "LPHD") continue;
    const int32_t device = StoredLogicalDeviceOf(node);
    if (device <= 0) continue;
    std::vector<LogicalNode> held;
    try {
      held = LogicalNode().Query("WHERE T0.LDID=?", {SqlValue::Of(device)});
    } catch (const std::string& error) {
      if (MessageBoxA(owner, error.c_str(), "Library Apparat SQL Cerate [002]", MB_OKCANCEL | MB_ICONERROR) == IDCANCEL)
        return;
      continue;
    }
    bool twin = false;
    for (const LogicalNode& stored : held) twin |= stored.LN_GRP_TYPE == nodeClass && stored.SEQ == node.seq;
    if (twin) continue;
    node.logicalDeviceId = device;
    if (LibraryLogicalNodeCreate(owner, static_cast<int32_t>(n))) return;
  }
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

  logicalnodes::PlanwiseFunctionState& s = logicalnodes::PlanwiseFunctions();
  PlanwiseElementDialog& dialog = PlanwiseDialog();
  dialog.device = apparatus;
  // A record that cannot be read would come back empty: written over the device, it
  // would lose it, so the device is refused before anything changes.
  if (ApparatusRecordRead(unit, apparatus, 0, 0) < 0 || Apparatus().number != apparatus) {
    FieldSwitchUndo(kept);
    return 1;
  }
  s.record = Apparatus().record;
  logicalnodes::LoadApparatusCoverPositions(field, apparatus);
  ApparatusRecord& record = s.record;
  record.placementBits |= logicalnodes::kCompoundDeviceBit;
  std::memset(record.compoundMark, 0, sizeof record.compoundMark);
  std::memcpy(record.compoundMark, kCompoundTag, sizeof kCompoundTag);

  LoadDeviceFunctionsOfDevice(0, field, apparatus);
  const int32_t loadedCount = WorkingListFromDeviceTable();
  if (logicalnodes::SetLogicalDevices(owner, field, apparatus) != 0) {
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
  const logicalnodes::DeviceFunctionTable before = s.device;
  PlanwiseElementPreset(name, record.typeText, row.name);
  DeviceTableFromList(0);
  if (logicalnodes::DeviceFunctionCount(record) != loadedCount) recordChanged = true;

  int32_t marks[12] = {};
  bool currentPageRedraw = false;
  if (ChangedDeviceElementsFind(designationChanged, loadedCount, marks, before)) {
    bool onSavedPage = false;
    for (int32_t slot = 1; slot <= 12; ++slot)
      if (marks[slot - 1] && savedPage >= 1 && logicalnodes::DeviceSlot(record, slot)->page == savedPage) onSavedPage = true;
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
  logicalnodes::UpdateApparatusEntity(owner, field, apparatus, row.name, record.place, record.rail, record.comment);
  logicalnodes::SaveApparatusCoverPositions(field, apparatus);
  DeviceTableFromList(0);
  if (logicalnodes::SaveApparatusLogicalNodes(owner, field, apparatus) != 0) {
    TemplateNodesWithoutFunctionStore(owner);
    LibraryGooseChangesWrite(owner);
    SaveDeviceFunctionsOfDevice(unit, field, apparatus);
  }
  SqlCommit(0);
  FieldSwitchUndo(kept);
  return 0;
}

// IED library save and replace of the current physical device.
#include "gooseconfig/ied_commands.h"

#include <cstring>
#include <memory>

#include "frame/frame_utils.h"
#include "functions/function_types.h"
#include "gooseconfig/goose_selection.h"
#include "gooseconfig/tree_items.h"
#include "iec/device_tables.h"
#include "iec/ied_library.h"
#include "iec/ied_library_files.h"
#include "iedlib/device_load_one.h"
#include "iedlib/ied_trees.h"
#include "iedlib/library_apply.h"

using namespace modulekit;
using namespace modulelib;

namespace {

// The functions of the current device record as a library function table: the count
// first, the entries after the head.
void FunctionTableFill(uint8_t* table) {
  logicalnodes::PlanwiseFunctionState& f = logicalnodes::PlanwiseFunctions();
  std::memset(table, 0, kFunctionTableSize);
  const int32_t count = std::min<int32_t>(logicalnodes::DeviceFunctionCount(f.record), kFunctionEntries);
  std::memcpy(table, &count, sizeof count);
  for (int32_t i = 0; i < count; ++i)
    std::memcpy(table + kFunctionTableHeader + static_cast<size_t>(i) * kFunctionEntrySize, &f.device.entries[i],
                kFunctionEntrySize);
}

}  // namespace

void IedLibrarySaveCommand(HWND box) {
  const GooseSelection& s = GooseSelected();
  const IecDeviceTables& t = IecTables();
  if (!RowValid(t.devices, s.deviceIndex)) {
    MessageBeep(MB_OK);
    return;
  }
  const PhysicalDeviceRow& device = t.devices[static_cast<size_t>(s.deviceIndex)];
  logicalnodes::PlanwiseFunctionState& f = logicalnodes::PlanwiseFunctions();
  f.record.placementBits |= logicalnodes::kCompoundDeviceBit;
  LoadDeviceFunctionsOfDevice(0, device.fieldId, device.apparatusId);
  HGLOBAL handle = nullptr;
  auto* table = static_cast<uint8_t*>(TarvoMemLock(&handle, kFunctionTableSize));
  if (!table) {
    MessageBeep(MB_ICONHAND);
    return;
  }
  FunctionTableFill(table);
  IedLibraryModel& library = BrowseIedLibrary();
  uint8_t* before = library.functionTable;
  library.functionTable = table;
  char name[sizeof device.description + 1] = {};
  std::memcpy(name, device.description, sizeof device.description);
  // The library file takes its functions from the working list: it holds the device's
  // for the save, and the element dialogs' own again afterwards.
  const auto kept = std::make_unique<logicalnodes::FunctionWorkingList>(f.list);
  FunctionListFromTable(f.list, f.device, logicalnodes::DeviceFunctionCount(f.record), false);
  IedLibrarySaveDialog(box, name, device.fieldId, device.apparatusId, 0);
  f.list = *kept;
  library.functionTable = before;
  TarvoMemFree(&handle);
}

void DeviceObjectsForget(int32_t deviceIndex, HWND tree) {
  IecDeviceTables& t = IecTables();
  IecTreeItemTable& items = IecTreeItems();
  if (!RowValid(t.devices, deviceIndex)) return;
  const PhysicalDeviceRow& device = t.devices[static_cast<size_t>(deviceIndex)];
  for (size_t l = 0; l < t.logicalDevices.size(); ++l) {
    LogicalDeviceRow& ld = t.logicalDevices[l];
    if (ld.deleted || ld.deviceFieldId != device.fieldId || ld.deviceApparatusId != device.apparatusId) continue;
    ld.deleted = 1;
    if (l < items.logicalDevices.size()) {
      TreeItemRemove(tree, items.logicalDevices[l]);
      items.logicalDevices[l] = nullptr;
    }
    for (size_t n = 0; n < t.nodes.size(); ++n) {
      LogicalNodeRow& node = t.nodes[n];
      if (node.deleted || node.logicalDeviceNumber != static_cast<int32_t>(l) + 1) continue;
      const int32_t nodeNumber = static_cast<int32_t>(n) + 1;
      for (GooseControlBlockRow& cb : t.controlBlocks)
        if (!cb.deleted && cb.logicalNodeNumber == nodeNumber) cb.deleted = 1;
      for (DataSetRow& ds : t.dataSets)
        if (!ds.deleted && ds.logicalNodeNumber == nodeNumber) ds.deleted = 1;
      for (size_t d = 0; d < t.data.size(); ++d) {
        DataRow& data = t.data[d];
        if (data.deleted || data.logicalNodeNumber != nodeNumber) continue;
        for (DataAttributeRow& a : t.attributes) {
          if (a.deleted || a.dataNumber != static_cast<int32_t>(d) + 1) continue;
          a.deleted = 1;
          for (InputRow& input : t.inputs)
            if (!input.deleted && input.dataAttributeId == a.id) input.deleted = 1;
        }
        data.deleted = 1;
      }
      node.deleted = 1;
    }
  }
}

void IedLibraryReplaceCommand(HWND box, HWND tree) {
  const GooseSelection& s = GooseSelected();
  if (!RowValid(IecTables().devices, s.deviceIndex)) {
    MessageBeep(MB_OK);
    return;
  }
  const int32_t deviceIndex = s.deviceIndex;
  if (IedLibraryOpenDialog(box) == 0) return;
  if (IedLibraryApplyToDevice(box, deviceIndex) != 0) return;
  DeviceObjectsForget(deviceIndex, tree);
  IecDeviceLoadOne(box, deviceIndex);
  DeviceSubtreeFill(tree, deviceIndex);
}

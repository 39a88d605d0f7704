// The objects of an apparatus from the applied IED library.
#include "iec/library_objects.h"

#include <cstring>
#include <string>

#include "frame/frame_utils.h"
#include "iec/dataset_assign.h"
#include "iec/ied_library.h"

namespace modulelib {

namespace {

constexpr size_t kNodeAssignHeader = 11;

LibraryNodeServices& NodeServices() {
  static LibraryNodeServices services;
  return services;
}

template <size_t N>
std::string Text(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

bool LeftOut(int32_t flags) { return (flags & kLibraryLeftOut) != 0; }

int Box(HWND owner, const std::string& text, const char* caption, UINT buttons) {
  return MessageBoxA(owner, text.c_str(), caption, buttons | MB_ICONERROR);
}

// The index of the first node record with this ID that is not left out, or -1.
int32_t NodeRecordById(const IedLibraryModel& lib, int32_t id) {
  for (size_t i = 0; i < lib.nodes.size(); ++i)
    if (lib.nodes[i].id == id && !LeftOut(lib.nodes[i].spare)) return static_cast<int32_t>(i);
  return -1;
}

// The library's function table entry that is the same function as `entry`, or -1.
int32_t SameFunctionIndex(const uint8_t* table, const DeviceFunctionEntry& entry, size_t header) {
  const int32_t count = FunctionTableCount(table);
  for (int32_t i = 0; i < count; ++i)
    if (SameFunction(FunctionEntryGet(table, i, header), entry)) return i;
  return -1;
}

}  // namespace

std::vector<LogicalDevice>& LogicalDeviceWorkingSet() {
  static std::vector<LogicalDevice> set;
  return set;
}

void LibraryNodeServicesInstall(const LibraryNodeServices& services) { NodeServices() = services; }

bool LibraryLogicalNodeCreate(HWND owner, int32_t nodeIndex) {
  if (NodeServices().create) return NodeServices().create(owner, nodeIndex);
  IedLibraryModel& lib = AppliedIedLibrary();
  if (nodeIndex < 0 || static_cast<size_t>(nodeIndex) >= lib.nodes.size()) return false;
  LogicalNodeRow& record = lib.nodes[static_cast<size_t>(nodeIndex)];
  int32_t id = -1;
  try {
    id = LibraryNodeInsert(record);
  } catch (const std::string& error) {
    return Box(owner, error, "Library Apparat SQL Cerate [002]", MB_OKCANCEL) == IDCANCEL;
  }
  record.id = id;
  record.spare |= kLibraryDone;
  return false;
}

int32_t LibraryNodeInsert(const LogicalNodeRow& row) {
  LogicalNode node;
  node.SetGroupType(Text(row.nodeClass));
  node.AssignName(Text(row.name));
  node.SEQ = row.seq;
  node.LDID = row.logicalDeviceId;
  node.DESCRIPTION = Text(row.description);
  node.Insert();
  return node.ID;
}

int32_t LibraryNodeContentApply(HWND owner, int32_t nodeIndex, int32_t storedNodeId) {
  if (NodeServices().contentApply) return NodeServices().contentApply(owner, nodeIndex, storedNodeId);
  return 0;
}

bool LibraryNodeHasContent(HWND, int32_t* applied, int32_t index, const uint8_t* table) {
  const IedLibraryModel& lib = AppliedIedLibrary();
  // The caller learns whether a library decides, also when none does.
  if (applied) *applied = lib.applied ? 1 : 0;
  if (!lib.applied) return false;
  const int32_t same = SameFunctionIndex(lib.functionTable, FunctionEntryGet(table, index), kFunctionTableHeader);
  if (same < 0) return false;
  const int32_t node = NodeRecordById(lib, FunctionEntryGet(lib.functionTable, same).logicalNodeId);
  if (node < 0) return false;
  const int32_t id = lib.nodes[static_cast<size_t>(node)].id;
  for (const LibraryGooseControlBlockRecord& b : lib.controlBlocks)
    if (b.logicalNodeId == id && !LeftOut(b.flags)) return true;
  for (const LibraryDataSetRecord& s : lib.dataSets)
    if (s.logicalNodeId == id && !LeftOut(s.flags)) return true;
  for (const DataRow& d : lib.data)
    if (d.logicalNodeId == id && !LeftOut(d.spare)) return true;
  return false;
}

int32_t CreateDefaultLogicalNodes(HWND owner, int32_t logicalDeviceId) {
  const char* names[2] = {"LLN0", "LPHD"};
  const char* captions[2] = {"Apparat SQL LD Cerate [001]", "Apparat SQL LD Cerate [002]"};
  LogicalNode node;
  for (int i = 0; i < 2; ++i) {
    node.Clear();
    node.SetGroupType(names[i]);
    node.AssignName(names[i]);
    node.SEQ = 0;
    node.LDID = logicalDeviceId;
    try {
      node.Insert();
    } catch (const std::string& error) {
      if (Box(owner, error, captions[i], MB_OKCANCEL) == IDCANCEL) return 1;
    }
  }
  return 0;
}

int32_t LibraryLogicalDevicesCreate(HWND owner, int32_t physicalDeviceId) {
  IedLibraryModel& lib = AppliedIedLibrary();
  if (!lib.applied) return 0;
  for (LogicalDeviceRow& record : lib.logicalDevices) {
    if (LeftOut(record.spare)) continue;
    LogicalDevice device;
    device.AssignName(Text(record.name));
    device.DESCRIPTION = Text(record.description);
    device.PHDID = physicalDeviceId;
    try {
      device.Insert();
    } catch (const std::string& error) {
      return Box(owner, error, "Library Apparat SQL Cerate [001]", MB_OKCANCEL) == IDCANCEL ? 1 : 0;
    }
    for (size_t n = 0; n < lib.nodes.size(); ++n) {
      LogicalNodeRow& node = lib.nodes[n];
      if (LeftOut(node.spare) || node.logicalDeviceId != record.id) continue;
      node.logicalDeviceId = device.ID;
      if (Text(node.nodeClass) != "LLN0") continue;
      LogicalNode lphd;
      lphd.SetGroupType("LPHD");
      lphd.AssignName("LPHD");
      lphd.LDID = device.ID;
      try {
        lphd.Insert();
      } catch (const std::string& error) {
        return Box(owner, error, "Library Apparat SQL Cerate [001]", MB_OKCANCEL) == IDCANCEL ? 1 : 0;
      }
      if (LibraryLogicalNodeCreate(owner, static_cast<int32_t>(n))) return 1;
    }
    record.id = device.ID;
    record.spare |= kLibraryDone;
  }
  return 1;
}

void LibraryWorkingSetMerge(char* libraryName, uint8_t* functionTable) {
  IedLibraryModel& lib = AppliedIedLibrary();
  if (!lib.applied) return;
  if (libraryName) std::memcpy(libraryName, lib.name, sizeof lib.name);
  if (!lib.functionTable || !functionTable) return;
  std::vector<LogicalDevice>& set = LogicalDeviceWorkingSet();
  const int32_t count = FunctionTableCount(lib.functionTable);
  for (const LogicalDeviceRow& record : lib.logicalDevices) {
    if (LeftOut(record.spare)) continue;
    const std::string name = Text(record.name);
    LogicalDevice* found = nullptr;
    for (LogicalDevice& device : set)
      if (device.NAME == name) {
        found = &device;
        break;
      }
    if (!found) {
      set.push_back(LogicalDevice(record.id, name, Text(record.description), name, 1, 0));
      continue;
    }
    found->DESCRIPTION = Text(record.description);
    found->OLDID = record.id;
    if (found->ID < 0) {
      found->ID = record.id;
      continue;
    }
    for (LogicalNodeRow& node : lib.nodes)
      if (!LeftOut(node.spare) && node.logicalDeviceId == record.id) node.logicalDeviceId = found->ID;
    for (int32_t i = 0; i < count; ++i) {
      DeviceFunctionEntry entry = FunctionEntryGet(lib.functionTable, i);
      if (entry.logicalDeviceId != record.id) continue;
      entry.logicalDeviceId = found->ID;
      FunctionEntryPut(lib.functionTable, i, entry);
    }
  }
  const int32_t callerCount = FunctionTableCount(functionTable);
  for (int32_t i = 0; i < count; ++i) {
    DeviceFunctionEntry entry = FunctionEntryGet(lib.functionTable, i);
    const int32_t keptNode = entry.logicalNodeId;
    for (int32_t j = 0; j < callerCount; ++j) {
      const DeviceFunctionEntry caller = FunctionEntryGet(functionTable, j);
      if (!SameFunction(caller, entry)) continue;
      if (caller.logicalDeviceId > 0) entry.logicalDeviceId = caller.logicalDeviceId;
      if (caller.functionId > 0) entry.functionId = caller.functionId;
      if (caller.logicalNodeId > 0) entry.logicalNodeId = caller.logicalNodeId;
      break;
    }
    DeviceFunctionEntry merged = entry;
    std::memcpy(merged.positions, FunctionEntryGet(functionTable, i).positions, sizeof merged.positions);
    FunctionEntryPut(functionTable, i, merged);
    entry.logicalNodeId = keptNode;
    FunctionEntryPut(lib.functionTable, i, entry);
  }
  std::memcpy(functionTable, &count, sizeof count);
}

void LibraryFunctionTableCopy(char* libraryName, uint8_t* functionTable) {
  const IedLibraryModel& lib = AppliedIedLibrary();
  if (!lib.applied) return;
  if (libraryName) std::memcpy(libraryName, lib.name, sizeof lib.name);
  if (!lib.functionTable || !functionTable) return;
  const int32_t count = FunctionTableCount(lib.functionTable);
  std::memcpy(functionTable, lib.functionTable, kFunctionTableHeader + count * kFunctionEntrySize);
  std::memcpy(functionTable, &count, sizeof count);
}

void LibraryGooseChangesWrite(HWND owner) {
  const IedLibraryModel& lib = AppliedIedLibrary();
  if (!lib.applied) return;
  for (const LibraryGooseControlBlockRecord& record : lib.controlBlocks) {
    if (!(record.flags & kLibraryChanged) || record.dataSetId <= 0) continue;
    try {
      GooseControlBlock block;
      block.Select("ID=?", {SqlValue::Of(record.id)});
      if (block.ID <= 0) continue;
      block.DSID = record.dataSetId;
      block.Update();
    } catch (const std::string& error) {
      Box(owner, error, "Library Apparat SQL Cerate [001]", MB_OK);
    }
  }
  for (const LibraryDataSetRecord& record : lib.dataSets) {
    if (!(record.flags & kLibraryChanged)) continue;
    std::vector<DataSetAssign> stored;
    try {
      stored = DataSetAssign().Query("WHERE T0.DATASETID=?", {SqlValue::Of(record.id)});
    } catch (const std::string& error) {
      // Without the stored members nothing can be matched: the data set stays as it is.
      Box(owner, error, "Library Apparat SQL Cerate [002]", MB_OK);
      continue;
    }
    for (DataSetAssign& assign : stored) assign.OLDID = -1;
    for (int slot = 0; slot < kLibraryMembers; ++slot) {
      if (record.members[slot] <= 0) continue;
      try {
        DataAttribute attribute;
        attribute.Select("ID=?", {SqlValue::Of(record.members[slot])});
        if (attribute.ID <= 0) continue;
        bool kept = false;
        for (DataSetAssign& assign : stored)
          if (assign.DATAATTRIBID == attribute.ID && assign.DATAID == attribute.DATAID) {
            assign.OLDID = assign.ID;
            kept = true;
            break;
          }
        if (kept) continue;
        DataSetAssign wanted;
        wanted.DATAATTRIBID = attribute.ID;
        wanted.DATASETID = record.id;
        wanted.DATAID = attribute.DATAID;
        wanted.Insert();
      } catch (const std::string& error) {
        if (Box(owner, error, "Library Apparat SQL Cerate [002]", MB_OKCANCEL) == IDCANCEL) return;
      }
    }
    for (DataSetAssign& assign : stored) {
      if (assign.OLDID == assign.ID || assign.ID <= 0) continue;
      try {
        assign.Delete();
      } catch (const std::string&) {
        // Reported by the entity; the other members still go.
      }
      assign.ID = -1;
    }
  }
}

int32_t LibraryFunctionNodeCreate(HWND owner, int32_t entryIndex, uint8_t* functionTable) {
  IedLibraryModel& lib = AppliedIedLibrary();
  if (!lib.applied || !functionTable || entryIndex < 0 || entryIndex >= kFunctionEntries) return 0;
  DeviceFunctionEntry entry = FunctionEntryGet(functionTable, entryIndex, kNodeAssignHeader);
  const int32_t node = NodeRecordById(lib, entry.logicalNodeId);
  if (node < 0 || LibraryLogicalNodeCreate(owner, node)) return 0;
  const LogicalNodeRow& record = lib.nodes[static_cast<size_t>(node)];
  entry.logicalNodeId = record.id;
  entry.logicalDeviceId = record.logicalDeviceId;
  entry.nodeSeq = static_cast<uint8_t>(record.seq & 0xFF);
  FunctionEntryPut(functionTable, entryIndex, entry, kNodeAssignHeader);
  return 1;
}

void LibraryRelinkToApparatus(HWND owner, uint8_t* functionTable) {
  IedLibraryModel& lib = AppliedIedLibrary();
  if (!lib.applied) return;
  if (lib.functionTable && functionTable) {
    const int32_t count = FunctionTableCount(lib.functionTable);
    for (int32_t i = 0; i < count; ++i) {
      DeviceFunctionEntry entry = FunctionEntryGet(lib.functionTable, i);
      const int32_t same = SameFunctionIndex(functionTable, entry, kFunctionTableHeader);
      if (same < 0) continue;
      const DeviceFunctionEntry caller = FunctionEntryGet(functionTable, same);
      const int32_t node = NodeRecordById(lib, entry.logicalNodeId);
      if (caller.logicalDeviceId > 0) {
        entry.logicalDeviceId = caller.logicalDeviceId;
        if (node >= 0) lib.nodes[static_cast<size_t>(node)].logicalDeviceId = caller.logicalDeviceId;
      }
      if (caller.functionId > 0) entry.functionId = caller.functionId;
      if (caller.logicalNodeId > 0 && node >= 0) {
        if (LibraryNodeContentApply(owner, node, caller.logicalNodeId) != 0) {
          FunctionEntryPut(lib.functionTable, i, entry);
          return;
        }
        entry.logicalNodeId = caller.logicalNodeId;
        lib.nodes[static_cast<size_t>(node)].id = caller.logicalNodeId;
        lib.nodes[static_cast<size_t>(node)].spare |= kLibraryDone;
      }
      FunctionEntryPut(lib.functionTable, i, entry);
    }
  }
  const std::vector<LogicalDevice>& set = LogicalDeviceWorkingSet();
  for (size_t k = 0; k < lib.logicalDevices.size(); ++k) {
    LogicalDeviceRow& record = lib.logicalDevices[k];
    if (LeftOut(record.spare)) continue;
    int32_t node = -1;
    for (size_t n = 0; n < lib.nodes.size() && node < 0; ++n)
      if (!LeftOut(lib.nodes[n].spare) && Text(lib.nodes[n].nodeClass) == "LLN0" &&
          lib.nodes[n].logicalDeviceNumber == static_cast<int32_t>(k + 1))
        node = static_cast<int32_t>(n);
    const LogicalDevice* device = nullptr;
    for (const LogicalDevice& d : set)
      if (d.OLDID == record.id) {
        device = &d;
        break;
      }
    if (node < 0 || !device) continue;
    LogicalNodeRow& nodeRecord = lib.nodes[static_cast<size_t>(node)];
    nodeRecord.logicalDeviceId = device->ID;
    LogicalNode lln0;
    try {
      lln0.SelectLln0(device->ID);
    } catch (const std::string&) {
      continue;
    }
    if (lln0.ID <= 0) continue;
    if (LibraryNodeContentApply(owner, node, lln0.ID) != 0) return;
    nodeRecord.id = lln0.ID;
    nodeRecord.spare |= kLibraryDone;
    record.id = device->ID;
    record.spare |= kLibraryDone;
  }
}

void ApparatusLogicalDevicesSave(HWND owner, int32_t physicalDeviceId) {
  std::vector<LogicalDevice>& set = LogicalDeviceWorkingSet();
  uint8_t* table = CurrentDeviceFunctionTable();
  const int32_t count = FunctionTableCount(table);
  if (set.size() == 1 && set[0].ID > 0)
    for (int32_t i = 0; i < count; ++i) {
      DeviceFunctionEntry entry = FunctionEntryGet(table, i);
      entry.logicalDeviceId = set[0].ID;
      FunctionEntryPut(table, i, entry);
    }
  std::vector<LogicalDevice> stored;
  try {
    stored = LogicalDevice().QueryByPhysicalDevice(physicalDeviceId);
  } catch (const std::string&) {
    stored.clear();
  }
  for (size_t index = 0; index < set.size(); ++index) {
    LogicalDevice& device = set[index];
    const LogicalDevice* same = nullptr;
    for (const LogicalDevice& s : stored)
      if (device.ID > 0 && s.ID == device.ID) same = &s;
    if (same) {
      device.PHDID = physicalDeviceId;
      if (same->PHDID == device.PHDID && same->NAME == device.NAME && same->DESCRIPTION == device.DESCRIPTION)
        continue;
      try {
        device.Update();
      } catch (const std::string& error) {
        if (Box(owner, error, "Apparat SQL Cerate [002]", MB_OKCANCEL) == IDCANCEL) break;
      }
      continue;
    }
    // The functions given this device while it was not stored name it by the temporary
    // ID it carried (-100, ... from the logical devices box, the library's own number
    // from a library), so that ID, not its place in the set, finds them again.
    const int32_t temporaryId = device.ID;
    device.ID = -1;
    device.PHDID = physicalDeviceId;
    try {
      device.Insert();
    } catch (const std::string& error) {
      if (Box(owner, error, "Apparat SQL Cerate [002]", MB_OKCANCEL) == IDCANCEL) break;
      continue;
    }
    device.OLDID = -static_cast<int32_t>(index + 1);
    if (CreateDefaultLogicalNodes(owner, device.ID)) break;
    for (int32_t i = 0; i < count; ++i) {
      DeviceFunctionEntry entry = FunctionEntryGet(table, i);
      if (temporaryId >= 0 || entry.logicalDeviceId != temporaryId) continue;
      entry.logicalDeviceId = device.ID;
      FunctionEntryPut(table, i, entry);
    }
  }
  for (LogicalDevice& old : stored) {
    bool kept = false;
    for (const LogicalDevice& device : set) kept |= device.ID == old.ID;
    if (kept) continue;
    try {
      LogicalNode lln0;
      lln0.SelectLln0(old.ID);
      if (lln0.ID > 0) lln0.Delete();
      LogicalNode lphd;
      lphd.SelectLphd(old.ID);
      if (lphd.ID > 0) lphd.Delete();
      old.Delete();
    } catch (const std::string& error) {
      if (Box(owner, error, "Apparat SQL Delete LD [002]", MB_OKCANCEL) == IDCANCEL) return;
    }
  }
}

bool FunctionNodeHasContent(HWND owner, int32_t entryIndex) {
  const uint8_t* table = CurrentDeviceFunctionTable();
  if (!table || entryIndex < 0 || entryIndex >= kFunctionEntries) return false;
  const DeviceFunctionEntry entry = FunctionEntryGet(table, entryIndex);
  if (entry.logicalNodeId == 0) return false;
  if (AppliedIedLibrary().applied) {
    int32_t applied = 0;
    return LibraryNodeHasContent(owner, &applied, entryIndex, table);
  }
  try {
    if (!GooseControlBlock().QueryByLogicalNode(entry.logicalNodeId).empty()) return true;
  } catch (const std::string& error) {
    Box(owner, error, "Apparat SQL Query GCB [001]", MB_OK);
    return true;
  }
  try {
    if (!DataSet().QueryByLogicalNode(entry.logicalNodeId).empty()) return true;
  } catch (const std::string& error) {
    Box(owner, error, "Apparat SQL Query Data [002]", MB_OK);
  }
  try {
    if (!Data().QueryByLogicalNode(entry.logicalNodeId).empty()) return true;
  } catch (const std::string& error) {
    Box(owner, error, "Apparat SQL Query DataAttrib [003]", MB_OK);
  }
  return false;
}

}  // namespace modulelib

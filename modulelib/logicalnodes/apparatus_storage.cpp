// The physical device, the default logical device and the logical nodes of an IEC 61850
// apparatus, kept in line with its device-function table.
#include "logicalnodes/apparatus_storage.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "logicalnodes/apparatus_functions.h"
#include "cp1250.h"
#include "frame/module_log.h"
#include "frame/module_shell.h"
#include "iec/iec61850_entities.h"
#include "iec/library_objects.h"
#include "stores/record_text.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace logicalnodes {

namespace {

constexpr int32_t kDefaultDeviceText = 5022;
constexpr int32_t kDefaultDeviceTextBuffer = 128;
constexpr int32_t kCoverPageCompound = 32, kStationBusCompound = 16;
constexpr int32_t kStopIcon = 16;

ApparatusStorageBuild& Build() {
  static ApparatusStorageBuild build = ApparatusStorageBuild::kCoverPage;
  return build;
}

bool StationBus() { return Build() == ApparatusStorageBuild::kStationBus; }

// The compound a missing physical device is made with, and the one an update keeps.
int32_t CompoundOfNewDevice() { return StationBus() ? kStationBusCompound : kCoverPageCompound; }

void ErrorBox(HWND owner, const std::string& text, const char* caption) {
  MessageBoxA(owner, text.c_str(), caption, MB_OK | MB_ICONERROR);
}

int32_t FunctionCount() {
  PlanwiseFunctionState& s = PlanwiseFunctions();
  const int32_t count = DeviceFunctionCount(s.record);
  return count < kFunctionListLimit ? count : kFunctionListLimit;
}

FunctionTypeEntry& Entry(int32_t index) { return PlanwiseFunctions().device.entries[index]; }

bool HasClass(const FunctionTypeEntry& entry) { return entry.IEClNode[0] != 0; }

// "LD0" of the physical device with the module's description of a default logical
// device; throws the entity model's error text.
LogicalDevice DefaultLogicalDeviceInsert(int32_t physicalDeviceId) {
  LogicalDevice device;
  device.Clear();
  device.PHDID = physicalDeviceId;
  device.AssignName("LD0");
  device.DESCRIPTION = ModuleString(kDefaultDeviceText, "", kDefaultDeviceTextBuffer);
  device.Insert();
  return device;
}

// The logical device of an entry: its own, or "LD0" when it has none (written back).
int32_t EntryLogicalDevice(FunctionTypeEntry& entry, int32_t defaultDeviceId) {
  if (entry.LDID == 0) entry.LDID = defaultDeviceId;
  return entry.LDID;
}

// The instance number of a generated name: the decimal number after the four class
// letters and "_"; 0 for a shorter name.
int32_t NameNumber(const FunctionTypeEntry& entry) {
  const std::string name = RecordTextOf(entry.lNodeName);
  return name.size() > 5 ? std::atoi(name.c_str() + 5) : 0;
}

// The name of entry i: its own, or the class with the first number that no other entry
// of the class carries; `madeSeq` is the number when the name was made, else 0.
std::string EntryNodeName(int32_t i, int32_t count, std::map<std::string, int32_t>& classCounts,
                          int32_t& madeSeq) {
  FunctionTypeEntry& entry = Entry(i);
  madeSeq = 0;
  if (entry.lNodeName[0] != 0) return RecordTextOf(entry.lNodeName);
  const std::string nodeClass = RecordTextOf(entry.IEClNode);
  auto found = classCounts.find(nodeClass);
  if (found == classCounts.end()) {
    classCounts[nodeClass] = 1;
  } else {
    int32_t n = 1;
    for (bool taken = true; taken && n <= count + 1;) {
      taken = false;
      for (int32_t k = 0; k < count && !taken; ++k)
        taken = k != i && RecordTextOf(Entry(k).IEClNode) == nodeClass && NameNumber(Entry(k)) == n;
      if (taken) ++n;
    }
    found->second = n;
  }
  madeSeq = classCounts[nodeClass];
  RecordTextSet(entry.lNodeName, (nodeClass + "_" + std::to_string(madeSeq)).c_str());
  return RecordTextOf(entry.lNodeName);
}

// The nodes that the table names but that belong to no logical device of this physical
// device: noted in the shell's system log and brought in line with their entries.
void ForeignNodesUpdate(HWND owner, int32_t count, const std::vector<LogicalNode>& working,
                        int32_t defaultDeviceId) {
  for (int32_t i = 0; i < count; ++i) {
    FunctionTypeEntry& entry = Entry(i);
    if (!HasClass(entry) || entry.LNID <= 0) continue;
    bool listed = false;
    for (const LogicalNode& node : working) listed |= node.ID == entry.LNID;
    if (listed) continue;
    const std::string nodeClass = RecordTextOf(entry.IEClNode);
    char text[256];
    std::snprintf(text, sizeof text,
                  "'AnsiType.Ansi' listán már nyilvántartott 'ln' nincs az 'lnList'-án! [lNodeId=%i] (%s)"_cp.c_str(),
                  entry.LNID, nodeClass.c_str());
    ModuleSystemLog("Apparat SQL lNODE Save [010]", text);
    LogicalNode node;
    try {
      node.LoadById(entry.LNID);
    } catch (const std::string&) {
      continue;
    }
    if (node.ID <= 0) continue;
    bool changed = false;
    const std::string description = RecordTextOf(entry.Text);
    if (node.DESCRIPTION != description) node.SetDescription(description), changed = true;
    if (node.LN_GRP_TYPE != nodeClass) node.SetGroupType(nodeClass), changed = true;
    const int32_t device = EntryLogicalDevice(entry, defaultDeviceId);
    if (node.LDID != device) node.LDID = device, changed = true;
    if (!changed) continue;
    try {
      node.Update();
    } catch (const std::string& error) {
      ErrorBox(owner, error, "Apparat SQL lNODE Save [010]");
    }
  }
}

// Names every entry with a class, inserts its new node, takes in the IED library's node
// it names, or changes its stored node.
void EntryNodesSave(HWND owner, int32_t count, std::vector<LogicalNode>& working,
                    std::map<std::string, int32_t>& classCounts, int32_t defaultDeviceId) {
  uint8_t* table = reinterpret_cast<uint8_t*>(&PlanwiseFunctions().device);
  for (int32_t i = 0; i < count; ++i) {
    if (!HasClass(Entry(i))) continue;
    int32_t madeSeq = 0;
    const std::string name = EntryNodeName(i, count, classCounts, madeSeq);
    FunctionTypeEntry& entry = Entry(i);
    const std::string nodeClass = RecordTextOf(entry.IEClNode), description = RecordTextOf(entry.Text);
    const int32_t device = EntryLogicalDevice(entry, defaultDeviceId);
    if (entry.LNID == 0) {
      working.emplace_back(-1, name, description, madeSeq, "", 1, device, nodeClass);
      LogicalNode stored = working.back();
      try {
        stored.Insert();
      } catch (const std::string& error) {
        ErrorBox(owner, error, "Apparat SQL lNODE Save [012]");
        return;
      }
      entry.LNID = stored.ID;
      continue;
    }
    if (entry.LNID < 0 && !StationBus()) {
      if (LibraryFunctionNodeCreate(owner, i, table) == 0) continue;
      const FunctionTypeEntry& resolved = Entry(i);
      working.emplace_back(resolved.LNID, name, description, resolved.nodeInstance, "", 1, resolved.LDID, nodeClass);
      continue;
    }
    LogicalNode* node = nullptr;
    for (LogicalNode& n : working)
      if (n.ID == entry.LNID) {
        node = &n;
        break;
      }
    if (!node) continue;
    bool changed = false;
    if (node->NAME != name) node->AssignName(name), changed = true;
    if (node->DESCRIPTION != description) node->SetDescription(description), changed = true;
    if (node->LN_GRP_TYPE != nodeClass) node->SetGroupType(nodeClass), changed = true;
    if (node->LDID != device) node->LDID = device, changed = true;
    if (!changed) continue;
    try {
      node->Update();
    } catch (const std::string& error) {
      ErrorBox(owner, error, "Apparat SQL lNODE Save [013]");
    }
  }
}

// Deletes the stored nodes no entry names any more; LLN0, LPHD and the nodes of this run
// stay.
void UnusedNodesDelete(HWND owner, int32_t count, std::vector<LogicalNode>& working) {
  for (LogicalNode& node : working) {
    if (node.LN_GRP_TYPE == "LLN0" || node.LN_GRP_TYPE == "LPHD" || node.ID == -1) continue;
    bool named = false;
    for (int32_t i = 0; i < count && !named; ++i) named = Entry(i).LNID == node.ID;
    if (named) continue;
    try {
      node.Delete();
    } catch (const std::string& error) {
      ErrorBox(owner, error, "Apparat SQL lNODE Save [014]");
      return;
    }
  }
}

// The apparatus without any logical-node function: its logical devices and nodes go.
int32_t LogicalObjectsDelete(HWND owner, int32_t physicalDeviceId, std::vector<LogicalNode>& working) {
  std::vector<LogicalDevice>& devices = LogicalDeviceWorkingSet();
  try {
    devices = LogicalDevice().QueryByPhysicalDevice(physicalDeviceId);
  } catch (const std::string&) {
    return 1;
  }
  for (LogicalDevice& device : devices) {
    if (device.ID <= 0) continue;
    try {
      device.Delete();
    } catch (const std::string& error) {
      ErrorBox(owner, error, "Apparat SQL lNODE Save [004]");
      return 0;
    }
  }
  for (LogicalNode& node : working) {
    if (node.ID <= 0) continue;
    try {
      node.Delete();
    } catch (const std::string& error) {
      ErrorBox(owner, error, "Apparat SQL lNODE Save [005]");
      return 0;
    }
  }
  return 1;
}

}  // namespace

bool HasLogicalNodeFunctions() {
  const int32_t count = FunctionCount();
  for (int32_t i = 0; i < count; ++i)
    if (HasClass(Entry(i))) return true;
  return false;
}

void ApparatusStorageBuildSet(ApparatusStorageBuild build) { Build() = build; }

void CreateApparatusEntities(HWND owner, int32_t field, int32_t apparatus, const char* name,
                             int32_t fittingPlaceId, int32_t fittingPanelId, const char* description,
                             int32_t compound) {
  PhysicalDevice device;
  device.SetName(name ? name : "");
  device.SetDescription(description ? description : "");
  device.FIELDID = field;
  device.APPARATID = apparatus;
  device.FITTINGPLACEID = fittingPlaceId;
  device.FITTINGPANELID = fittingPanelId;
  device.COMPOUND = compound;
  try {
    device.Insert();
  } catch (const std::string& error) {
    ErrorBox(owner, error, "Apparat SQL Cerate [001]");
    return;
  }
  if ((compound & kIecApparatusMask) == 0 || !HasLogicalNodeFunctions() ||
      (!StationBus() && LibraryLogicalDevicesCreate(owner, device.ID) != 0))
    return;
  LogicalDevice ld0;
  try {
    ld0 = DefaultLogicalDeviceInsert(device.ID);
  } catch (const std::string& error) {
    ErrorBox(owner, error, "Apparat SQL Cerate [002]");
    return;
  }
  CreateDefaultLogicalNodes(owner, ld0.ID);
}

void UpdateApparatusEntity(HWND owner, int32_t field, int32_t apparatus, const char* name,
                           int32_t fittingPlaceId, int32_t fittingPanelId, const char* description) {
  PhysicalDevice device;
  try {
    device.LoadByFieldApparat(field, apparatus);
  } catch (const std::string&) {
    return;
  }
  if (device.ID <= 0) {
    CreateApparatusEntities(owner, field, apparatus, name, fittingPlaceId, fittingPanelId, description,
                            CompoundOfNewDevice());
    return;
  }
  if (!HasLogicalNodeFunctions()) return;
  PlanwiseFunctionState& s = PlanwiseFunctions();
  if (!StationBus()) {
    ApparatusLogicalDevicesSave(owner, device.ID);
    LibraryRelinkToApparatus(owner, reinterpret_cast<uint8_t*>(&s.list));
  }
  bool changed = false;
  const std::string newName = name ? name : "", newDescription = description ? description : "";
  if (device.NAME != newName) device.SetName(newName), changed = true;
  if (device.DESCRIPTION != newDescription) device.SetDescription(newDescription), changed = true;
  if (device.FITTINGPLACEID != fittingPlaceId) device.FITTINGPLACEID = fittingPlaceId, changed = true;
  if (device.FITTINGPANELID != fittingPanelId) device.FITTINGPANELID = fittingPanelId, changed = true;
  if (device.COMPOUND != CompoundOfNewDevice()) {
    device.COMPOUND = s.record.placementBits;
    changed = true;
  }
  if (!changed) return;
  try {
    device.Update();
  } catch (const std::string& error) {
    ErrorBox(owner, error, "Apparat SQL Update [001]");
  }
}

void DeleteApparatusEntities(HWND owner, int32_t field, int32_t apparatus) {
  PhysicalDevice device;
  try {
    device.LoadByFieldApparat(field, apparatus);
  } catch (const std::string& error) {
    ErrorBox(owner, error, "Physical Apparat SQL Delete [001]");
    return;
  }
  if (device.ID <= 0) return;
  std::vector<LogicalNode> nodes;
  try {
    nodes = LogicalNode().QueryOfDevice(device.ID);
  } catch (const std::string& error) {
    ErrorBox(owner, error, "Physical Apparat SQL Delete [002]");
    return;
  }
  for (LogicalNode& node : nodes) {
    if (node.ID <= 0) continue;
    try {
      node.Delete();
    } catch (const std::string& error) {
      ErrorBox(owner, error, "Physical Apparat SQL Delete [003]");
      return;
    }
  }
  try {
    device.Delete();
  } catch (const std::string& error) {
    ErrorBox(owner, error, "Physical Apparat SQL Delete [004]");
  }
}

int32_t SaveApparatusLogicalNodes(HWND owner, int32_t field, int32_t apparatus) {
  PhysicalDevice device;
  try {
    device.LoadByFieldApparat(field, apparatus);
  } catch (const std::string& error) {
    ErrorBox(owner, error, "Apparat SQL lNODE Save [001]");
    return 0;
  }
  if (device.ID <= 0) {
    VolmarkBoxQuestion(owner, ModuleResourceInstance(), 0,
                       "Physical apparat ID not found!\nApparat SQL lNODE Save [002]", kStopIcon, 0);
    return 0;
  }
  std::vector<LogicalNode> working;
  try {
    working = LogicalNode().QueryOfDevice(device.ID);
  } catch (const std::string& error) {
    ErrorBox(owner, error, "Apparat SQL lNODE Save [003]");
    return 0;
  }
  if (!HasLogicalNodeFunctions()) return LogicalObjectsDelete(owner, device.ID, working);

  LogicalDevice ld0;
  try {
    ld0.SelectLd0(device.ID);
  } catch (const std::string& error) {
    ErrorBox(owner, error, "Apparat SQL lNODE Save [006]");
    return 0;
  }
  if (ld0.ID <= 0) {
    try {
      ld0 = DefaultLogicalDeviceInsert(device.ID);
    } catch (const std::string& error) {
      ErrorBox(owner, error, "Apparat SQL lNODE Save [007]");
      return 0;
    }
    if (CreateDefaultLogicalNodes(owner, ld0.ID) == 1) return 0;
  }

  std::map<std::string, int32_t> classCounts;
  for (const LogicalNode& node : working) {
    auto found = classCounts.find(node.LN_GRP_TYPE);
    if (found == classCounts.end())
      classCounts[node.LN_GRP_TYPE] = 1;
    else
      ++found->second;
  }
  const int32_t count = FunctionCount();
  ForeignNodesUpdate(owner, count, working, ld0.ID);
  EntryNodesSave(owner, count, working, classCounts, ld0.ID);
  UnusedNodesDelete(owner, count, working);
  return 1;
}

int32_t SetLogicalDevices(HWND owner, int32_t field, int32_t apparatus) {
  ClearLogicalDeviceList();
  if (apparatus <= 0) return 0;
  PhysicalDevice device;
  try {
    device.LoadByFieldApparat(field, apparatus);
  } catch (const std::string& error) {
    return MessageBoxA(owner, error.c_str(), "Set Logical Devices [001]", MB_OKCANCEL | MB_ICONERROR) == IDCANCEL;
  }
  if (device.ID <= 0) return 0;
  try {
    LogicalDeviceWorkingSet() = LogicalDevice().QueryByPhysicalDevice(device.ID);
  } catch (const std::string& error) {
    return MessageBoxA(owner, error.c_str(), "Set Logical Devices [002]", MB_OKCANCEL | MB_ICONERROR) == IDCANCEL;
  }
  return 0;
}

void ClearLogicalDeviceList() { LogicalDeviceWorkingSet().clear(); }

}  // namespace logicalnodes

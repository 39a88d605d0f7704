// The collection of a device's IEC 61850 objects into the library tables.
#include "iedlib/library_collect.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cp1250.h"
#include "functions/function_types.h"
#include "iec/dataset_assign.h"
#include "iec/device_tables.h"
#include "iec/fixed_text_copy.h"
#include "iec/iec61850_entities.h"
#include "iec/library_objects.h"
#include "iedlib/library_tables.h"
#include "moduleentry/module_entry.h"
#include "packed_field.h"

using namespace modulekit;
using namespace modulelib;

namespace {

// The description of the logical device a device without any gets in its library.
constexpr int32_t kDefaultLogicalDeviceText = 5022;

// How a guarded database step ended.
enum class Step { kDone, kSkipped, kCancelled };

// Runs one database step; its error is shown under "Library Save [tag]" with OK (go on
// without the step's rows) and Cancel (end the collection).
template <class Run>
Step Guarded(HWND owner, int tag, Run run) {
  try {
    run();
    return Step::kDone;
  } catch (const std::string& error) {
    char caption[32];
    std::snprintf(caption, sizeof caption, "Library Save [%03i]", tag);
    const int answer = MessageBoxA(owner, error.c_str(), caption, MB_OKCANCEL | MB_ICONERROR);
    return answer == IDCANCEL ? Step::kCancelled : Step::kSkipped;
  }
}

template <size_t N>
std::string Text(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

int32_t Count(size_t n) { return static_cast<int32_t>(n); }

// The first 32 members of a data set as data attribute ids; a failed query leaves them 0.
Step MembersRead(HWND owner, int tag, int32_t dataSetId, int32_t* members) {
  std::vector<DataSetAssign> assigns;
  const Step step = Guarded(owner, tag, [&] { assigns = QueryDataSetAssignsOfDataSet(dataSetId); });
  for (size_t i = 0; i < assigns.size() && i < static_cast<size_t>(kLibraryMembers); ++i)
    PackedStore<int32_t>(members + i, assigns[i].DATAATTRIBID);  // the slots lie in a packed row
  return step;
}

template <class Entity, class Query>
Step Ordered(HWND owner, int tag, std::vector<Entity>& out, Query query) {
  return Guarded(owner, tag, [&] {
    Entity proto;
    proto.SetOrderBy("NAME");
    out = query(proto);
  });
}

// The temporary ids of the rows the collection makes up, each table counting its own.
struct TemporaryIds {
  int32_t logicalDevice = -1, logicalNode = -1;
};

LogicalNodeRow NodeRow(const char* nodeClass, const std::string& name, int32_t id, int32_t ldId) {
  LogicalNodeRow row{};
  row.id = id;
  FixedTextCopy(row.nodeClass, nodeClass);
  FixedTextCopy(row.name, name);
  row.logicalDeviceId = ldId;
  row.logicalDeviceNumber = Count(IedLibrary().logicalDevices.size());
  return row;
}

LogicalDeviceRow DeviceRow(const std::string& name, const std::string& description, int32_t id) {
  LogicalDeviceRow row{};
  row.id = id;
  FixedTextCopy(row.name, name);
  FixedTextCopy(row.description, description);
  return row;
}

// The device functions of the working list that belong to a logical device: its own
// (by id), and those without one on the first logical device. A function without a
// logical-node class names no node and is left out.
std::vector<const logicalnodes::FunctionTypeEntry*> FunctionsOf(int32_t ldId, bool first) {
  const logicalnodes::FunctionWorkingList& list = logicalnodes::PlanwiseFunctions().list;
  std::vector<const logicalnodes::FunctionTypeEntry*> entries;
  for (int32_t i = 0; i < list.count && i < logicalnodes::kFunctionListLimit; ++i) {
    const logicalnodes::FunctionTypeEntry& e = list.entries[i];
    if (!e.IEClNode[0]) continue;
    if (e.LDID == ldId || (e.LDID == 0 && first)) entries.push_back(&e);
  }
  return entries;
}

// The instance of a function's node: one more than the functions of its class before it.
int32_t FunctionInstance(const logicalnodes::FunctionTypeEntry& entry) {
  const logicalnodes::FunctionWorkingList& list = logicalnodes::PlanwiseFunctions().list;
  const std::string nodeClass = Text(entry.IEClNode);
  int32_t earlier = 0;
  for (int32_t i = 0; i < list.count && i < logicalnodes::kFunctionListLimit && &list.entries[i] != &entry; ++i)
    if (Text(list.entries[i].IEClNode) == nodeClass) ++earlier;
  return earlier + 1;
}

// Appends the logical node row of a device function.
void FunctionNodeAppend(const logicalnodes::FunctionTypeEntry& entry, int32_t ldRowId) {
  LogicalNodeRow row = NodeRow(entry.IEClNode, Text(entry.lNodeName), entry.LNID, ldRowId);
  FixedTextCopy(row.description, Text(entry.Text));
  row.seq = FunctionInstance(entry);
  IedLibrary().nodes.push_back(row);
}

// The position of the first template logical node row with this id, or -1.
int32_t TemplateNodeById(int32_t id) {
  const IedLibraryTables& t = ApparatusTemplate();
  for (size_t i = 0; i < t.nodes.size(); ++i)
    if (t.nodes[i].id == id) return static_cast<int32_t>(i);
  return -1;
}

void TemplateNodeCopyById(int32_t id) {
  const int32_t node = TemplateNodeById(id);
  if (node >= 0) IedLibraryCopyTemplateNode(node);
}

// The children of a device function's node from the template: by the function's node,
// or, for a stored function, by the nodes of every template function of the same row.
void TemplateFunctionChildren(const logicalnodes::FunctionTypeEntry& entry) {
  if (entry.rowId < 1) {
    TemplateNodeCopyById(entry.LNID);
    return;
  }
  const IedLibraryTables& t = ApparatusTemplate();
  const int32_t count = FunctionTableCount(t.functionTable);
  for (int32_t i = 0; i < count; ++i) {
    const DeviceFunctionEntry f = FunctionEntryGet(t.functionTable, i);
    if (f.functionId == entry.rowId) TemplateNodeCopyById(f.logicalNodeId);
  }
}

bool CollectFromTemplate() {
  IedLibraryTables& lib = IedLibrary();
  const IedLibraryTables& t = ApparatusTemplate();
  std::memcpy(lib.name, t.name, sizeof lib.name);
  lib.name[sizeof lib.name - 1] = 0;
  TemporaryIds temporary;
  const std::vector<LogicalDevice>& devices = LogicalDeviceWorkingSet();
  for (size_t d = 0; d < devices.size(); ++d) {
    const LogicalDevice& ld = devices[d];
    lib.logicalDevices.push_back(DeviceRow(ld.NAME, ld.DESCRIPTION, ld.ID));
    int32_t lln0 = -1;
    for (size_t n = 0; n < t.nodes.size() && lln0 < 0; ++n)
      if (Text(t.nodes[n].nodeClass) == "LLN0" && t.nodes[n].logicalDeviceId == ld.ID) lln0 = static_cast<int32_t>(n);
    lib.nodes.push_back(NodeRow("LLN0", "LLN0", lln0 >= 0 ? t.nodes[static_cast<size_t>(lln0)].id : temporary.logicalNode--,
                                ld.ID));
    if (lln0 >= 0) IedLibraryCopyTemplateNode(lln0);
    for (const logicalnodes::FunctionTypeEntry* entry : FunctionsOf(ld.ID, d == 0)) {
      FunctionNodeAppend(*entry, ld.ID);
      TemplateFunctionChildren(*entry);
    }
  }
  return false;
}

std::string DefaultLogicalDeviceText() {
  char text[128] = {};
  if (!ModuleResourceInstance() ||
      LoadStringA(ModuleResourceInstance(), kDefaultLogicalDeviceText, text, sizeof text) <= 0)
    std::snprintf(text, sizeof text, "%s", "Alapértelmezett logikai eszköz"_cp.c_str());
  return text;
}

bool CollectFromEditedDevice(HWND owner) {
  IedLibraryTables& lib = IedLibrary();
  const std::vector<LogicalDevice>& devices = LogicalDeviceWorkingSet();
  if (devices.empty()) {
    lib.logicalDevices.push_back(DeviceRow("LD0", DefaultLogicalDeviceText(), 0));
    return false;
  }
  TemporaryIds temporary;
  for (size_t d = 0; d < devices.size(); ++d) {
    const LogicalDevice& ld = devices[d];
    const int32_t ldRowId = temporary.logicalDevice--;
    lib.logicalDevices.push_back(DeviceRow(ld.NAME, ld.DESCRIPTION, ldRowId));
    LogicalNode stored;
    if (ld.ID >= 1 && Guarded(owner, 3, [&] { stored.SelectLln0(ld.ID); }) == Step::kCancelled) return true;
    const bool found = ld.ID >= 1 && stored.ID >= 1;
    lib.nodes.push_back(NodeRow("LLN0", "LLN0", found ? stored.ID : temporary.logicalNode--, ldRowId));
    if (found && IedLibraryCollectLogicalNode(owner, stored.ID) != 0) return true;
    for (const logicalnodes::FunctionTypeEntry* entry : FunctionsOf(ld.ID, d == 0)) {
      FunctionNodeAppend(*entry, ldRowId);
      if (entry->LNID >= 1 && IedLibraryCollectLogicalNode(owner, entry->LNID) != 0) return true;
    }
  }
  return false;
}

bool CollectFromDatabase(HWND owner, int32_t field, int32_t apparatus) {
  if (field < 1 || apparatus < 1) return false;
  IedLibraryTables& lib = IedLibrary();
  PhysicalDevice device;
  const Step found = Guarded(owner, 1, [&] { device.LoadByFieldApparat(field, apparatus); });
  if (found == Step::kCancelled) return true;
  if (found != Step::kDone || device.ID < 1) return false;
  std::vector<LogicalDevice> devices;
  const Step listed = Ordered(owner, 2, devices, [&](LogicalDevice& p) { return p.QueryByPhysicalDevice(device.ID); });
  if (listed == Step::kCancelled) return true;
  for (const LogicalDevice& ld : devices) {
    LogicalDeviceRow row = DeviceRow(ld.NAME, ld.DESCRIPTION, ld.ID);
    row.deviceFieldId = field;
    row.deviceApparatusId = apparatus;
    row.deviceId = device.ID;
    lib.logicalDevices.push_back(row);
    std::vector<LogicalNode> nodes;
    const Step step = Ordered(owner, 3, nodes, [&](LogicalNode& p) { return p.QueryByLogicalDevice(ld.ID); });
    if (step == Step::kCancelled) return true;
    for (const LogicalNode& node : nodes) {
      LogicalNodeRow n = NodeRow(node.LN_GRP_TYPE.c_str(), node.NAME, node.ID, node.LDID);
      FixedTextCopy(n.description, node.DESCRIPTION);
      n.seq = node.SEQ;
      lib.nodes.push_back(n);
      if (IedLibraryCollectLogicalNode(owner, node.ID) != 0) return true;
    }
  }
  return false;
}

template <class Row, class Entity>
Row NodeChildRow(const Entity& entity) {
  Row row{};
  row.id = entity.ID;
  FixedTextCopy(row.name, entity.NAME);
  FixedTextCopy(row.description, entity.DESCRIPTION);
  row.logicalNodeId = entity.LNID;
  row.logicalNodeNumber = Count(IedLibrary().nodes.size());
  return row;
}

}  // namespace

int32_t IedLibraryCollectLogicalNode(HWND owner, int32_t logicalNodeId) {
  IedLibraryTables& lib = IedLibrary();
  std::vector<GooseControlBlock> blocks;
  if (Ordered(owner, 4, blocks, [&](GooseControlBlock& p) { return p.QueryByLogicalNode(logicalNodeId); }) ==
      Step::kCancelled)
    return 1;
  for (const GooseControlBlock& block : blocks) {
    LibraryGooseControlBlockRecord row = NodeChildRow<LibraryGooseControlBlockRecord>(block);
    row.dataSetId = block.DSID;
    if (block.DSID > 0 && MembersRead(owner, 5, block.DSID, row.members) == Step::kCancelled) return 1;
    lib.controlBlocks.push_back(row);
  }
  std::vector<DataSet> sets;
  if (Ordered(owner, 6, sets, [&](DataSet& p) { return p.QueryByLogicalNode(logicalNodeId); }) == Step::kCancelled)
    return 1;
  for (const DataSet& set : sets) {
    LibraryDataSetRecord row = NodeChildRow<LibraryDataSetRecord>(set);
    if (MembersRead(owner, 7, set.ID, row.members) == Step::kCancelled) return 1;
    lib.dataSets.push_back(row);
  }
  std::vector<Data> data;
  if (Ordered(owner, 8, data, [&](Data& p) { return p.QueryByLogicalNode(logicalNodeId); }) == Step::kCancelled)
    return 1;
  for (const Data& item : data) {
    lib.data.push_back(NodeChildRow<DataRow>(item));
    const int32_t dataNumber = Count(lib.data.size());
    std::vector<DataAttribute> attributes;
    const Step step = Ordered(owner, 9, attributes, [&](DataAttribute& p) {
      return p.Query("WHERE T0.DATAID=?", {SqlValue::Of(item.ID)});
    });
    if (step == Step::kCancelled) return 1;
    for (const DataAttribute& attribute : attributes) lib.attributes.push_back(DataAttributeRowOf(attribute, dataNumber));
  }
  return 0;
}

void IedLibraryCopyTemplateNode(int32_t templateNode) {
  const IedLibraryTables& t = ApparatusTemplate();
  IedLibraryTables& lib = IedLibrary();
  if (templateNode < 0 || static_cast<size_t>(templateNode) >= t.nodes.size()) return;
  const int32_t id = t.nodes[static_cast<size_t>(templateNode)].id;
  const int32_t nodeNumber = Count(lib.nodes.size());
  for (LibraryGooseControlBlockRecord block : t.controlBlocks) {
    if (block.logicalNodeId != id) continue;
    block.logicalNodeNumber = nodeNumber;
    lib.controlBlocks.push_back(block);
  }
  for (LibraryDataSetRecord set : t.dataSets) {
    if (set.logicalNodeId != id) continue;
    set.logicalNodeNumber = nodeNumber;
    lib.dataSets.push_back(set);
  }
  for (DataRow data : t.data) {
    if (data.logicalNodeId != id) continue;
    data.logicalNodeNumber = nodeNumber;
    lib.data.push_back(data);
    const int32_t dataNumber = Count(lib.data.size());
    for (DataAttributeRow attribute : t.attributes) {
      if (attribute.dataId != data.id) continue;
      attribute.dataNumber = dataNumber;
      lib.attributes.push_back(attribute);
    }
  }
}

bool IedLibraryCollect(HWND owner, int32_t field, int32_t apparatus, int32_t fromTemplate) {
  IedLibraryTablesClear(IedLibrary());
  if (fromTemplate == 0) return CollectFromDatabase(owner, field, apparatus);
  const bool cancelled = ApparatusTemplate().applied ? CollectFromTemplate() : CollectFromEditedDevice(owner);
  IedLibraryReferencesPrune();
  return cancelled;
}

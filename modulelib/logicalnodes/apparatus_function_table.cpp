// The device-function table of the current apparatus in PLANWISE_DEVICE_FUNCTION and
// PLANWISE_DF_POS.
#include "logicalnodes/apparatus_function_table.h"

#include <string>
#include <vector>

#include "logicalnodes/apparatus_functions.h"
#include "iec/device_functions.h"
#include "iec/iec61850_entities.h"
#include "stores/record_text.h"

using namespace modulekit;
using namespace modulelib;

namespace logicalnodes {

namespace {

constexpr const char kDevicePositionType[] = "PHD";

// The physical device of the apparatus, ID -1 when there is none; throws the entity
// model's error text.
PhysicalDevice DeviceOf(int32_t field, int32_t apparatus) {
  PhysicalDevice device;
  device.LoadByFieldApparat(field, apparatus);
  return device;
}

void EntryFromRow(FunctionTypeEntry& entry, const DeviceFunction& row, int32_t physicalDeviceId) {
  RecordTextSet(entry.Text, row.DESCRIPTION.c_str());
  RecordTextSet(entry.ANSICode, row.ANSICODE.c_str());
  RecordTextSet(entry.ANSIText, row.ANSIDESC.c_str());
  entry.rowId = row.ID;
  if (row.LNID > 0) {
    entry.LNID = row.LNID;
    LogicalNode node;
    node.LoadById(row.LNID);
    if (node.ID > 0) {
      RecordTextSet(entry.IEClNode, node.LN_GRP_TYPE.c_str());
      RecordTextSet(entry.lNodeName, node.NAME.c_str());
      entry.LDID = node.LDID;
    }
  }
  Position positions;
  positions.SetOrderBy("SEQ");
  const std::vector<Position> shown = positions.QueryOfDeviceFunction(row.ID, physicalDeviceId);
  for (size_t k = 0; k < shown.size() && k < kDeviceSlotCount; ++k) entry.slots[k] = shown[k].SEQ + 1;
}

// The function row of entry j brought in line with it, or a new one.
void FunctionRowSave(FunctionTypeEntry& entry, int32_t j, std::vector<DeviceFunction>& rows,
                     int32_t physicalDeviceId) {
  const std::string description = RecordTextOf(entry.Text), code = RecordTextOf(entry.ANSICode),
                    codeText = RecordTextOf(entry.ANSIText);
  for (DeviceFunction& row : rows) {
    if (row.ID != entry.rowId) continue;
    bool changed = false;
    if (row.DESCRIPTION != description) row.SetDescription(description), changed = true;
    if (row.LNID != entry.LNID) row.LNID = entry.LNID, changed = true;
    if (row.ANSICODE != code) row.SetAnsiCode(code), changed = true;
    if (row.ANSIDESC != codeText) row.SetAnsiDesc(codeText), changed = true;
    if (row.SEQ != j) row.SEQ = j, changed = true;
    if (changed) row.Update();
    return;
  }
  DeviceFunction created;
  created.SetDescription(description);
  created.LNID = entry.LNID;
  created.SEQ = j;
  created.SetAnsiCode(code);
  created.SetAnsiDesc(codeText);
  created.PHDID = physicalDeviceId;
  created.Insert();
  entry.rowId = created.ID;
}

bool Referenced(const FunctionTypeEntry& entry, int32_t reference) {
  for (int32_t k = 0; k < kDeviceSlotCount; ++k)
    if (entry.slots[k] != 0 && entry.slots[k] == reference) return true;
  return false;
}

// The links of the function to the cover positions it is shown at: missing ones
// inserted, those of positions it no longer shows deleted.
void FunctionLinksSave(const FunctionTypeEntry& entry, int32_t physicalDeviceId) {
  DeviceFunction function;
  function.SelectById(entry.rowId);
  // A row gone meanwhile has no links to keep.
  if (function.ID <= 0) return;
  for (int32_t k = 0; k < kDeviceSlotCount; ++k) {
    if (entry.slots[k] == 0) continue;
    Position position;
    position.SelectByElementSeq(kDevicePositionType, physicalDeviceId, entry.slots[k] - 1);
    // A reference whose cover position has no row links nothing.
    if (position.ID <= 0) continue;
    DeviceFunctionPosition link;
    link.SelectByPair(position.ID, function.ID);
    if (link.ID > 0) continue;
    link.Clear();
    link.POSID = position.ID;
    link.DFID = function.ID;
    link.Insert();
  }
  for (DeviceFunctionPosition& link : DeviceFunctionPosition().QueryOfFunction(function.ID)) {
    Position position;
    position.SelectById(link.POSID);
    if (position.ID > 0 && Referenced(entry, position.SEQ + 1)) continue;
    link.Delete();
  }
}

}  // namespace

int32_t LoadApparatusFunctionTable(int32_t field, int32_t apparatus) {
  if (apparatus <= 0) return 0;
  PlanwiseFunctionState& s = PlanwiseFunctions();
  if ((s.record.placementBits & kIecApparatusMask) == 0) return 1;
  try {
    const PhysicalDevice device = DeviceOf(field, apparatus);
    if (device.ID <= 0) return 0;
    DeviceFunction query;
    query.SetOrderBy("SEQ");
    const std::vector<DeviceFunction> rows = query.QueryOfDevice(device.ID);
    const size_t count = rows.size() < kFunctionListLimit ? rows.size() : kFunctionListLimit;
    DeviceFunctionCount(s.record) = static_cast<uint8_t>(count);
    for (const DeviceFunction& row : rows) {
      // A row whose SEQ lies outside the table has no entry to land in.
      if (row.SEQ < 0 || row.SEQ >= kFunctionListLimit) continue;
      EntryFromRow(s.device.entries[row.SEQ], row, device.ID);
    }
  } catch (const std::string&) {
    return 0;
  }
  return 1;
}

int32_t SaveApparatusFunctionTable(int32_t field, int32_t apparatus) {
  if (apparatus <= 0) return 0;
  PlanwiseFunctionState& s = PlanwiseFunctions();
  try {
    const PhysicalDevice device = DeviceOf(field, apparatus);
    if (device.ID <= 0) return 0;
    std::vector<DeviceFunction> rows = DeviceFunction().QueryOfDevice(device.ID);
    const int32_t count = DeviceFunctionCount(s.record) < kFunctionListLimit ? DeviceFunctionCount(s.record)
                                                                             : kFunctionListLimit;
    for (int32_t j = 0; j < count; ++j) {
      FunctionTypeEntry& entry = s.device.entries[j];
      FunctionRowSave(entry, j, rows, device.ID);
      if (entry.rowId > 0) FunctionLinksSave(entry, device.ID);
    }
    for (DeviceFunction& row : rows) {
      bool kept = false;
      for (int32_t j = 0; j < count && !kept; ++j) kept = s.device.entries[j].rowId == row.ID;
      if (kept) continue;
      for (DeviceFunctionPosition& link : DeviceFunctionPosition().QueryOfFunction(row.ID)) link.Delete();
      row.Delete();
    }
  } catch (const std::string&) {
    return 0;
  }
  return 1;
}

}  // namespace logicalnodes

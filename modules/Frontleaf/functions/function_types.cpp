// The device function tables and their conversions.
#include "functions/function_types.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "logicalnodes/apparatus_function_table.h"
#include "db_elem_group.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"
#include "stores/letter_lists.h"
#include "win32.h"

using namespace modulekit;

namespace {

constexpr int32_t kNewDevice = -1000;
constexpr size_t kEntryCopyBytes = 210;  // 208 bytes and the int16 at 208

}  // namespace

void FunctionListFromTable(logicalnodes::FunctionWorkingList& list, const logicalnodes::DeviceFunctionTable& table, int32_t count,
                           bool hidden) {
  FunctionListReset(list);
  for (int32_t i = 0; i < count && i < logicalnodes::kFunctionListLimit; ++i) {
    FunctionEntryCopy(list.entries[i], table.entries[i]);
    if (hidden) {
      list.entries[i].hidden = 1;
      list.entries[i].hiddenBefore = 1;
    }
  }
  list.count = count < logicalnodes::kFunctionListLimit ? (count > 0 ? count : 0) : logicalnodes::kFunctionListLimit;
}

void FunctionListReset(logicalnodes::FunctionWorkingList& list) {
  std::memset(&list, 0, sizeof list);
  list.capacity = logicalnodes::kFunctionListCapacity;
}

bool FunctionListAdd(logicalnodes::FunctionWorkingList& list, const logicalnodes::FunctionTypeEntry& entry) {
  if (list.count < 0 || list.count >= logicalnodes::kFunctionListLimit) return false;
  FunctionEntryCopy(list.entries[list.count++], entry);
  return true;
}

bool SameFunctionType(const logicalnodes::FunctionTypeEntry& a, const logicalnodes::FunctionTypeEntry& b) {
  return std::strncmp(a.ANSICode, b.ANSICode, sizeof a.ANSICode) == 0 &&
         std::strncmp(a.ANSIText, b.ANSIText, sizeof a.ANSIText) == 0;
}

void FunctionEntryCopy(logicalnodes::FunctionTypeEntry& to, const logicalnodes::FunctionTypeEntry& from) {
  std::memcpy(&to, &from, kEntryCopyBytes);
}

int LoadDeviceFunctionsOfDevice(int, int field, int device) {
  logicalnodes::PlanwiseFunctionState& s = logicalnodes::PlanwiseFunctions();
  std::memset(&s.device, 0, sizeof s.device);
  logicalnodes::DeviceFunctionCount(s.record) = 0;
  if (device <= 0) return -1;
  logicalnodes::LoadApparatusFunctionTable(field, device);
  return 0;
}

int SaveDeviceFunctionsOfDevice(int, int field, int device) {
  if (device <= 0) return -1;
  logicalnodes::SaveApparatusFunctionTable(field, device);
  return 0;
}

void DeviceTableFromList(int32_t slot) {
  logicalnodes::PlanwiseFunctionState& s = logicalnodes::PlanwiseFunctions();
  std::memset(&s.device, 0, sizeof s.device);
  const int32_t count = s.list.count < logicalnodes::kFunctionListLimit ? s.list.count : logicalnodes::kFunctionListLimit;
  for (int32_t i = 0; i < count; ++i) {
    const logicalnodes::FunctionTypeEntry& from = s.list.entries[i];
    logicalnodes::FunctionTypeEntry& to = s.device.entries[i];
    std::memcpy(to.ANSICode, from.ANSICode, sizeof to.ANSICode);
    std::memcpy(to.ANSIText, from.ANSIText, sizeof to.ANSIText);
    std::memcpy(to.Text, from.Text, sizeof to.Text);
    std::memcpy(to.IEClNode, from.IEClNode, sizeof to.IEClNode);
    to.LDID = from.LDID;
    to.LNID = from.LNID;
    std::memcpy(to.lNodeName, from.lNodeName, sizeof to.lNodeName);
    to.rowId = from.rowId;
    std::memcpy(to.slots, from.slots, sizeof to.slots);
    if (from.hidden) {
      for (int k = 0; k < 12; ++k)
        if (to.slots[k] == slot) to.slots[k] = 0;
      continue;
    }
    bool listed = false;
    for (int k = 0; k < 12; ++k) listed = listed || to.slots[k] == slot;
    if (listed) continue;
    for (int k = 0; k < 12; ++k)
      if (to.slots[k] < 1) {
        to.slots[k] = slot;
        break;
      }
  }
  logicalnodes::DeviceFunctionCount(s.record) = static_cast<uint8_t>(count > 0 ? count : 0);
}

void FunctionListFromDevice(FunctionListMode mode, int32_t device, bool modifying) {
  logicalnodes::PlanwiseFunctionState& s = logicalnodes::PlanwiseFunctions();
  logicalnodes::FunctionWorkingList& list = s.list;
  if (mode == FunctionListMode::kDevice) {
    if (device >= 1 && !modifying) {
      LoadDeviceFunctionsOfDevice(FieldUnit().unit, CurrentProjectSettings().currentField, device);
      FunctionListFromTable(list, s.device, logicalnodes::DeviceFunctionCount(s.record), false);
    } else if (device == kNewDevice && !modifying) {
      for (int32_t i = 0; i < list.count && i < logicalnodes::kFunctionListLimit; ++i)
        std::memset(list.entries[i].slots, 0, sizeof list.entries[i].slots);
    }
    const int32_t kept = list.count < logicalnodes::kFunctionListLimit ? (list.count > 0 ? list.count : 0) : logicalnodes::kFunctionListLimit;
    const std::vector<logicalnodes::FunctionTypeEntry> remembered(list.entries, list.entries + kept);
    FunctionListFromTable(list, s.device, logicalnodes::DeviceFunctionCount(s.record), true);
    const int32_t own = list.count;
    for (const logicalnodes::FunctionTypeEntry& r : remembered) {
      logicalnodes::FunctionTypeEntry* same = nullptr;
      for (int32_t i = 0; i < own && !same; ++i)
        if (SameFunctionType(list.entries[i], r)) same = &list.entries[i];
      if (same) {
        same->hidden = r.hidden;
        same->hiddenBefore = r.hiddenBefore;
        continue;
      }
      if (!FunctionListAdd(list, r)) {
        MessageBeep(0);
        break;
      }
    }
    return;
  }
  int32_t kept = 0;
  for (int32_t i = 0; i < list.count && i < logicalnodes::kFunctionListLimit; ++i) {
    if (list.entries[i].hidden) continue;
    if (kept != i) FunctionEntryCopy(list.entries[kept], list.entries[i]);
    ++kept;
  }
  for (int32_t i = kept; i < list.count && i < logicalnodes::kFunctionListLimit; ++i) std::memset(&list.entries[i], 0, sizeof list.entries[i]);
  list.count = kept;
}

int FunctionTypeDiffers(const logicalnodes::FunctionTypeEntry& a, const logicalnodes::FunctionTypeEntry& b) {
  const bool same = std::strncmp(a.ANSICode, b.ANSICode, sizeof a.ANSICode) == 0 &&
                    std::strncmp(a.ANSIText, b.ANSIText, sizeof a.ANSIText) == 0 &&
                    std::strncmp(a.Text, b.Text, sizeof a.Text) == 0 &&
                    std::strncmp(a.IEClNode, b.IEClNode, sizeof a.IEClNode) == 0;
  return same ? 0 : 1;
}

// The module's copy of the current apparatus's function tables and the slots of its
// device record.
#include "logicalnodes/apparatus_functions.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "db_elem_group.h"
#include "iec/ied_library.h"
#include "stores/designations.h"
#include "stores/letter_lists.h"

using namespace modulekit;
using namespace modulelib;

namespace logicalnodes {

namespace {

bool Tagged(const char* tag) { return std::strncmp(tag, kPlanwiseTag, sizeof kPlanwiseTag) == 0; }

}  // namespace

PlanwiseFunctionState& PlanwiseFunctions() {
  static PlanwiseFunctionState state;
  // The entity model's library and logical-device work reads the working list through
  // this pointer (its 8-byte head is the list's count and capacity).
  static const bool bound = (CurrentDeviceFunctionTable() = reinterpret_cast<uint8_t*>(&state.list), true);
  (void)bound;
  return state;
}

DeviceElementSlot* DeviceSlot(ApparatusRecord& record, int32_t slot) {
  if (slot < 1 || slot > kDeviceSlotCount) return nullptr;
  return reinterpret_cast<DeviceElementSlot*>(record.placedPart + (slot - 1) * sizeof(DeviceElementSlot));
}

uint8_t& DeviceFunctionCount(ApparatusRecord& record) { return record.deviceFunctionsMark; }

int LoadPlanwiseFunctionTypes() {
  PlanwiseFunctionState& s = PlanwiseFunctions();
  std::memset(&s.data, 0, sizeof s.data);
  std::memset(&s.device, 0, sizeof s.device);
  if (JellOlvAdat_Nev(kPlanwiseDataName, reinterpret_cast<uint8_t*>(&s.data), sizeof s.data) <= 0 ||
      !Tagged(s.data.tag)) {
    std::memset(&s.data, 0, sizeof s.data);
    return 0;
  }
  const int32_t count = s.data.typeCount;
  // A count the table cannot hold is a block that is not there.
  if (count < 0 || count > kFunctionListLimit) {
    std::memset(&s.data, 0, sizeof s.data);
    return 0;
  }
  const int32_t length = static_cast<int32_t>(sizeof s.device.tag + sizeof(FunctionTypeEntry) * count);
  if (JellOlvAdat_Nev(kPlanwiseTypesName, reinterpret_cast<uint8_t*>(&s.device), length) > 0 &&
      Tagged(s.device.tag))
    return 1;
  std::memset(&s.data, 0, sizeof s.data);
  std::memset(&s.device, 0, sizeof s.device);
  return 0;
}

int BuildDeviceFullDesignation(char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  std::memset(buffer, 0, static_cast<size_t>(size));
  ApparatusRecord& record = PlanwiseFunctions().record;
  const int placeIndex = record.place > 0 ? record.place - 1 : 0;
  std::string text;
  FieldSignAppend(text, placeIndex, 1);
  PlaceSignAppend(text, placeIndex, record.rail, 1);
  char prefix[4] = "";
  AppendDevicePrefix(prefix);
  text += prefix;
  text.append(record.designation, strnlen(record.designation, sizeof record.designation));
  std::snprintf(buffer, static_cast<size_t>(size), "%s", text.c_str());
  return static_cast<int>(std::strlen(buffer)) + 1;
}

}  // namespace logicalnodes

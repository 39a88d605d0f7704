// The device functions of the current apparatus as every module that stores IEC 61850
// apparatus keeps them: the function-type entry of all its lists, the element dialogs'
// working list, the device's function table, the "PlanwiseData" item of an element and
// the cover positions of the device record. Each module that links the library keeps its
// own copy of this state.
#pragma once

#include <cstddef>
#include <cstdint>

#include "stores/apparatus.h"

namespace logicalnodes {

#pragma pack(push, 1)

// One device-function type.
struct [[gnu::packed]] FunctionTypeEntry {
  char ANSICode[7];
  char ANSIText[13];
  char Text[73];
  char IEClNode[5];
  int32_t slots[12];   // element slots 1..12 the function is shown on, from the front; 0 free
  int32_t LDID;
  int32_t LNID;        // 0 none
  char lNodeName[32];
  int32_t rowId;       // the SQL row (0 not stored)
  uint8_t hidden;      // 1: not shown on the element being edited
  uint8_t hiddenBefore;
  uint8_t nodeInstance;  // the instance number an IED library gives its logical node
  uint8_t reserved[17];
};
static_assert(sizeof(FunctionTypeEntry) == 210);
static_assert(offsetof(FunctionTypeEntry, ANSIText) == 7);
static_assert(offsetof(FunctionTypeEntry, Text) == 20);
static_assert(offsetof(FunctionTypeEntry, IEClNode) == 93);
static_assert(offsetof(FunctionTypeEntry, slots) == 98);
static_assert(offsetof(FunctionTypeEntry, LDID) == 146);
static_assert(offsetof(FunctionTypeEntry, LNID) == 150);
static_assert(offsetof(FunctionTypeEntry, lNodeName) == 154);
static_assert(offsetof(FunctionTypeEntry, rowId) == 186);
static_assert(offsetof(FunctionTypeEntry, hidden) == 190);
static_assert(offsetof(FunctionTypeEntry, hiddenBefore) == 191);
static_assert(offsetof(FunctionTypeEntry, nodeInstance) == 192);

constexpr int32_t kFunctionListCapacity = 129;
constexpr int32_t kFunctionListLimit = 128;

// The element dialogs' working list: a count, the capacity (129) and the entries; at most
// 128 are used.
struct [[gnu::packed]] FunctionWorkingList {
  int32_t count;
  int32_t capacity;
  FunctionTypeEntry entries[kFunctionListCapacity];
};
static_assert(sizeof(FunctionWorkingList) == 27098);

// The current device's functions, and the memory image of the "PlanwiseTypes" block.
struct [[gnu::packed]] DeviceFunctionTable {
  char tag[11];   // "ANSI-V8.50"
  FunctionTypeEntry entries[kFunctionListLimit];
};
static_assert(sizeof(DeviceFunctionTable) == 26891);

// The "PlanwiseData" item of a Planwise element group.
struct [[gnu::packed]] PlanwiseDataBlock {
  char tag[11];             // "ANSI-V8.50"
  int32_t typeCount;        // entries of "PlanwiseTypes"
  int32_t slot;             // 1..12 of a device element, 0 a free one
  char designation[31];
  uint8_t twoRows;          // the function cells may wrap into two rows
  int32_t layoutFlags;      // bit 0: mirrored, the designation below the row
  uint8_t zero[32];
};
static_assert(sizeof(PlanwiseDataBlock) == 87);
static_assert(offsetof(PlanwiseDataBlock, typeCount) == 11);
static_assert(offsetof(PlanwiseDataBlock, slot) == 15);
static_assert(offsetof(PlanwiseDataBlock, designation) == 19);
static_assert(offsetof(PlanwiseDataBlock, twoRows) == 50);
static_assert(offsetof(PlanwiseDataBlock, layoutFlags) == 51);

// One cover position of the device record (slots 1..12 at 13803 + 28 s): where one of
// the device's elements stands on the cover pages of its field.
struct [[gnu::packed]] DeviceElementSlot {
  int32_t page;   // 0 the slot is free
  double x;
  double y;
  double direction;
};
static_assert(sizeof(DeviceElementSlot) == 28);
static_assert(offsetof(DeviceElementSlot, direction) == 20);
constexpr int32_t kDeviceSlotCount = 12;

#pragma pack(pop)

constexpr const char kPlanwiseTag[] = "ANSI-V8.50";
constexpr const char kPlanwiseDataName[] = "PlanwiseData";
constexpr const char kPlanwiseTypesName[] = "PlanwiseTypes";
// The device record's flag of a compound device (an IEC 61850 apparatus of the cover
// page, with Planwise elements) and of a communication device of the station-bus module;
// a device with either is an IEC 61850 apparatus.
constexpr uint8_t kCompoundDeviceBit = 0x20;
constexpr uint8_t kIecDeviceBit = 0x10;
constexpr uint8_t kIecApparatusMask = kCompoundDeviceBit | kIecDeviceBit;

// The module's function tables: the "PlanwiseData" image, the device table and the
// working list, and the device record they belong to.
struct PlanwiseFunctionState {
  PlanwiseDataBlock data{};
  DeviceFunctionTable device{};
  FunctionWorkingList list{};
  modulekit::ApparatusRecord record{};
};
PlanwiseFunctionState& PlanwiseFunctions();

// Slot s (1..12) of a device record; null for another number.
DeviceElementSlot* DeviceSlot(modulekit::ApparatusRecord& record, int32_t slot);
// The device record's count of functions.
uint8_t& DeviceFunctionCount(modulekit::ApparatusRecord& record);
// The full designation of the functions' device record (`PlanwiseFunctions().record`):
// field sign, place sign, device prefix and name, cut to `size` with its terminator; the
// length of the text plus 1.
int BuildDeviceFullDesignation(char* buffer, int size);

// Reads "PlanwiseData" and "PlanwiseTypes" of the current group into the state: 1 when
// both carry the version tag, else 0 with both images cleared. A count outside 0..128 is
// refused as a block that is not there.
int LoadPlanwiseFunctionTypes();

}  // namespace logicalnodes

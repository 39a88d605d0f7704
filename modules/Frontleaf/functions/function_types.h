// The device functions of the cover page: the function-type entry shared by every list
// (catalogue, the element dialogs' working list, the device's table, the element's
// stored blocks), the two named data blocks of a Planwise element, and the operations
// that load, save and convert these tables. Callable without a window.
#pragma once

#include <cstddef>
#include <cstdint>

#include "stores/apparatus.h"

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
  uint8_t reserved[18];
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

// One element slot of the device record (slots 1..12 at 13803 + 28 s).
struct [[gnu::packed]] DeviceElementSlot {
  int32_t page;   // 0 the slot is free
  double x;
  double y;
  uint8_t reserved[8];
};
static_assert(sizeof(DeviceElementSlot) == 28);

#pragma pack(pop)

constexpr const char kPlanwiseTag[] = "ANSI-V8.50";
constexpr const char kPlanwiseDataName[] = "PlanwiseData";
constexpr const char kPlanwiseTypesName[] = "PlanwiseTypes";
// The device record's flag of a compound device (one with Planwise elements).
constexpr uint8_t kCompoundDeviceBit = 0x20;
constexpr uint8_t kIecDeviceBit = 0x10;

// The module's function tables: the "PlanwiseData" image, the device table and the
// working list, and the device record they belong to.
struct PlanwiseFunctionState {
  PlanwiseDataBlock data{};
  DeviceFunctionTable device{};
  FunctionWorkingList list{};
  ApparatusRecord record{};
};
PlanwiseFunctionState& PlanwiseFunctions();

// Slot s (1..12) of a device record; null for another number.
DeviceElementSlot* DeviceSlot(ApparatusRecord& record, int32_t slot);
// The device record's count of functions.
uint8_t& DeviceFunctionCount(ApparatusRecord& record);

// Empties the working list (count 0, capacity 129).
void FunctionListReset(FunctionWorkingList& list);
// Appends an entry; false (and nothing added) when the list holds 128.
bool FunctionListAdd(FunctionWorkingList& list, const FunctionTypeEntry& entry);
// Two entries are the same function type when their codes and ANSI texts are equal.
bool SameFunctionType(const FunctionTypeEntry& a, const FunctionTypeEntry& b);
// Copies 208 bytes and the int16 at 208, as every list does.
void FunctionEntryCopy(FunctionTypeEntry& to, const FunctionTypeEntry& from);

// Reads "PlanwiseData" and "PlanwiseTypes" of the current group into the state: 1 when
// both carry the version tag, else 0 with both images cleared. A count outside 0..128 is
// refused as a block that is not there.
int LoadPlanwiseFunctionTypes();
// The device's functions from the project database: -1 for a device number below 1.
int LoadDeviceFunctionsOfDevice(int unit, int field, int device);
int SaveDeviceFunctionsOfDevice(int unit, int field, int device);
// The device table from the working list, for an element of `slot` (0 a free one).
void DeviceTableFromList(int32_t slot);
// The working list after a change of the dialog's device or mode.
enum class FunctionListMode { kFree, kDevice };
void FunctionListFromDevice(FunctionListMode mode, int32_t device, bool modifying);
// 1 when code, ANSI text, description or logical-node class differ.
int FunctionTypeDiffers(const FunctionTypeEntry& a, const FunctionTypeEntry& b);
// The device's full designation: field sign, place sign, device prefix and name; the
// length of the name plus 1.
int BuildDeviceFullDesignation(char* buffer, int size);

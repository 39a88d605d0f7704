// The device functions of the cover page: the operations that load, save and convert
// the function tables of the logical-node library (`apparatus_functions.h`: the entry
// shared by every list, the working list, the device's table and the two named data
// blocks of a Planwise element). Callable without a window.
#pragma once

#include <cstddef>
#include <cstdint>

#include "logicalnodes/apparatus_functions.h"
#include "stores/apparatus.h"

// Empties the working list (count 0, capacity 129).
void FunctionListReset(logicalnodes::FunctionWorkingList& list);
// The list holds the table's first `count` entries (at most 128); `hidden` marks each
// hidden from the element being edited.
void FunctionListFromTable(logicalnodes::FunctionWorkingList& list, const logicalnodes::DeviceFunctionTable& table, int32_t count,
                           bool hidden);
// Appends an entry; false (and nothing added) when the list holds 128.
bool FunctionListAdd(logicalnodes::FunctionWorkingList& list, const logicalnodes::FunctionTypeEntry& entry);
// Two entries are the same function type when their codes and ANSI texts are equal.
bool SameFunctionType(const logicalnodes::FunctionTypeEntry& a, const logicalnodes::FunctionTypeEntry& b);
// Copies 208 bytes and the int16 at 208, as every list does.
void FunctionEntryCopy(logicalnodes::FunctionTypeEntry& to, const logicalnodes::FunctionTypeEntry& from);

// The device's functions from the project database: -1 for a device number below 1.
int LoadDeviceFunctionsOfDevice(int unit, int field, int device);
int SaveDeviceFunctionsOfDevice(int unit, int field, int device);
// The device table from the working list, for an element of `slot` (0 a free one).
void DeviceTableFromList(int32_t slot);
// The working list after a change of the dialog's device or mode.
enum class FunctionListMode { kFree, kDevice };
void FunctionListFromDevice(FunctionListMode mode, int32_t device, bool modifying);
// 1 when code, ANSI text, description or logical-node class differ.
int FunctionTypeDiffers(const logicalnodes::FunctionTypeEntry& a, const logicalnodes::FunctionTypeEntry& b);

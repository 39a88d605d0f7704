// The IEC 61850 objects of a physical device taken from the applied IED library: the
// rows of a new device, the library mapped onto a stored device, the working set of
// the device's logical devices and its saving, and the GOOSE settings of the library
// written back. None of these throws: SQL failures are shown in message boxes.
#pragma once

#include <cstdint>
#include <vector>

#include "iec/device_tables.h"
#include "iec/iec61850_entities.h"
#include "win32.h"

namespace modulelib {

// The logical devices of the current physical device as the dialogs edit them (at
// most 16, in display order). An ID below 0 marks one not stored yet.
constexpr size_t kWorkingSetMaximum = 16;
std::vector<LogicalDevice>& LogicalDeviceWorkingSet();

// The node work of the cover page module on library records, which it installs.
// Without it a library node is created as its row alone and the content of a stored
// node is left as it is.
struct LibraryNodeServices {
  // Creates the node of record `index` with its content; true to stop.
  bool (*create)(HWND owner, int32_t nodeIndex) = nullptr;
  // Fills the stored node from record `index`; non-zero to stop.
  int32_t (*contentApply)(HWND owner, int32_t nodeIndex, int32_t storedNodeId) = nullptr;
};
void LibraryNodeServicesInstall(const LibraryNodeServices& services);
bool LibraryLogicalNodeCreate(HWND owner, int32_t nodeIndex);
// Inserts the logical node of a library row (class, name, instance, logical device,
// description) and gives its new id; the entity model's error text is thrown.
int32_t LibraryNodeInsert(const LogicalNodeRow& row);
int32_t LibraryNodeContentApply(HWND owner, int32_t nodeIndex, int32_t storedNodeId);
// Whether the library has a control block, data set or data of the logical node of the
// library function that equals entry `index` of `table`; the flag becomes 1 when a
// library is applied, else 0.
bool LibraryNodeHasContent(HWND owner, int32_t* applied, int32_t index, const uint8_t* table);
// Inserts the LLN0 and LPHD nodes of a logical device; 1 when the user chose Cancel
// after an SQL error (the caller then stops), else 0.
int32_t CreateDefaultLogicalNodes(HWND owner, int32_t logicalDeviceId);

// 1 when the library's logical devices were created (or the user cancelled), 0 when no
// library is applied or the user chose OK after an error (the caller then creates LD0).
int32_t LibraryLogicalDevicesCreate(HWND owner, int32_t physicalDeviceId);
void LibraryWorkingSetMerge(char* libraryName, uint8_t* functionTable);
void LibraryFunctionTableCopy(char* libraryName, uint8_t* functionTable);
void LibraryGooseChangesWrite(HWND owner);
// `functionTable` has the 11-byte header of the node assignment.
int32_t LibraryFunctionNodeCreate(HWND owner, int32_t entryIndex, uint8_t* functionTable);
void LibraryRelinkToApparatus(HWND owner, uint8_t* functionTable);
void ApparatusLogicalDevicesSave(HWND owner, int32_t physicalDeviceId);
bool FunctionNodeHasContent(HWND owner, int32_t entryIndex);

}  // namespace modulelib

// IED libraries in memory: the library the user is browsing and the applied library
// that new physical devices and their device functions take their IEC 61850 objects
// from, the list fillers of the library dialog and the GOOSE list command.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "frame/list_ctrl.h"
#include "iec/device_tables.h"
#include "win32.h"

namespace modulelib {

constexpr int32_t kLibraryLeftOut = 0x100;
constexpr int32_t kLibraryDone = 0x01;
constexpr int32_t kLibraryChanged = 0x01;
constexpr int kLibraryMembers = 32;

#pragma pack(push, 1)
// What a library file names a member by: the logical node's class and instance, the
// data's and the attribute's names (a control block's data set name in doName).
struct [[gnu::packed]] LibraryMemberReference {
  char lnClass[5];
  int32_t lnInst;
  char doName[32];
  char daName[32];
};
struct [[gnu::packed]] LibraryGooseControlBlockRecord {
  int32_t id;
  char name[32];
  char description[128];
  int32_t logicalNodeId, dataSetId;
  int32_t members[kLibraryMembers];  // data attribute IDs, 0 = empty
  LibraryMemberReference reference;  // of the data set, as read from a file
  int32_t flags;                     // bit 0 changed, 0x100 left out
  int32_t logicalNodeNumber;         // 1-based position of the owning node row
  int32_t treeItem;
  uint8_t deleted;
};
struct [[gnu::packed]] LibraryDataSetRecord {
  int32_t id;
  char name[32];
  char description[128];
  int32_t logicalNodeId;
  int32_t members[kLibraryMembers];
  LibraryMemberReference references[kLibraryMembers];
  int32_t flags;
  int32_t logicalNodeNumber;
  int32_t treeItem;
  uint8_t deleted;
};
#pragma pack(pop)
static_assert(sizeof(LibraryMemberReference) == 73);
static_assert(sizeof(LibraryGooseControlBlockRecord) == 386);
static_assert(offsetof(LibraryGooseControlBlockRecord, dataSetId) == 168);
static_assert(offsetof(LibraryGooseControlBlockRecord, flags) == 373);
static_assert(offsetof(LibraryGooseControlBlockRecord, logicalNodeNumber) == 377);
static_assert(sizeof(LibraryDataSetRecord) == 2645);
static_assert(offsetof(LibraryDataSetRecord, members) == 168);
static_assert(offsetof(LibraryDataSetRecord, flags) == 2632);
static_assert(offsetof(LibraryDataSetRecord, logicalNodeNumber) == 2636);

// The device-function table: an 8-byte header whose first int32 is the entry count,
// then up to 128 entries of 210 bytes.
constexpr int kFunctionEntries = 128;
constexpr size_t kFunctionEntrySize = 210;
constexpr size_t kFunctionTableHeader = 8;
constexpr size_t kFunctionTableSize = kFunctionTableHeader + kFunctionEntries * kFunctionEntrySize;
static_assert(kFunctionTableSize == 26888);

// One entry of a device-function table; two entries are the same function when their
// ANSI codes and ANSI short texts are equal.
#pragma pack(push, 1)
struct [[gnu::packed]] DeviceFunctionEntry {
  char ansiCode[7];
  char ansiShort[13];
  char description[73];
  char nodeName[5];          // empty: the function has no logical node
  int32_t positions[12];
  int32_t logicalDeviceId;
  int32_t logicalNodeId;
  char nodeText[32];
  int32_t functionId;        // PLANWISE_DEVICE_FUNCTION.ID
  uint8_t kept[2];
  uint8_t nodeSeq;
  uint8_t rest[17];
};
#pragma pack(pop)
static_assert(sizeof(DeviceFunctionEntry) == kFunctionEntrySize);
static_assert(offsetof(DeviceFunctionEntry, positions) == 98);
static_assert(offsetof(DeviceFunctionEntry, logicalDeviceId) == 146);
static_assert(offsetof(DeviceFunctionEntry, nodeText) == 154);
static_assert(offsetof(DeviceFunctionEntry, functionId) == 186);
static_assert(offsetof(DeviceFunctionEntry, nodeSeq) == 192);
// Entry `index` of a table whose entries follow a header of `header` bytes (8 for the
// module's tables), read or written unaligned through a copy.
DeviceFunctionEntry FunctionEntryGet(const uint8_t* table, int32_t index, size_t header = kFunctionTableHeader);
void FunctionEntryPut(uint8_t* table, int32_t index, const DeviceFunctionEntry& entry,
                      size_t header = kFunctionTableHeader);
bool SameFunction(const DeviceFunctionEntry& a, const DeviceFunctionEntry& b);
// The device-function table of the current device (8-byte header), kept by the cover
// page module; null while there is none.
uint8_t*& CurrentDeviceFunctionTable();

// The library rows use the device tables' layouts; the int32 those leave spare is the
// flags word of a logical device or node record (0x100 left out, 1 done).
struct IedLibraryModel {
  int32_t applied = 0;  // the applied library only
  char name[31] = {};
  std::vector<LogicalDeviceRow> logicalDevices;
  std::vector<LogicalNodeRow> nodes;
  std::vector<LibraryGooseControlBlockRecord> controlBlocks;
  std::vector<LibraryDataSetRecord> dataSets;
  std::vector<DataRow> data;
  std::vector<DataAttributeRow> attributes;
  HGLOBAL functionTableHandle = nullptr;
  uint8_t* functionTable = nullptr;
};
IedLibraryModel& BrowseIedLibrary();
IedLibraryModel& AppliedIedLibrary();
// The entry count of a function table, limited to the entries it can hold.
int32_t FunctionTableCount(const uint8_t* table);
// Empties the six tables of a library (the name and the function table stay).
void IedLibraryTablesEmpty(IedLibraryModel& library);

// The list fillers of the library dialog; indexes are 0-based positions in the browse
// library's arrays, negative for none. Missing records show "???".
void LibraryDataAttributeListFill(HWND list, ListControlDesc* record, int32_t logicalDeviceIndex,
                                  int32_t logicalNodeIndex, int32_t dataIndex);
void LibraryDataSetMemberListFill(HWND list, ListControlDesc* record, int32_t logicalDeviceIndex,
                                  int32_t dataSetIndex);
void LibraryGooseMemberListFill(HWND list, ListControlDesc* record, int32_t logicalDeviceIndex,
                                int32_t controlBlockIndex);

// Makes the browse library the applied library (a copy that later browsing leaves
// alone); forgets the applied library.
void IedLibraryApply();
void AppliedIedLibraryClear();

// The GOOSE list dialog's start state and procedure; the cover page module installs
// the procedure.
struct GooseListStart {
  uint8_t standAlone = 0;
  int32_t changeBits = 0;
  uint8_t booleanEditor = 0;
  uint8_t booleanParameter = 0;
};
GooseListStart& GooseListState();
void GooseListDialogInstall(DLGPROC procedure);
// The module command: opens "IEC_61850_Goose_List_Box" stand-alone. Without the
// dialog's procedure it refuses with a beep.
void GooseListCommand(HWND owner);

}  // namespace modulelib

// The browse and applied IED libraries, the library dialog's list fillers and the
// GOOSE list command.
#include "iec/ied_library.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "command_sequencer.h"
#include "frame/frame_utils.h"
#include "iec/iec_command_ids.h"
#include "moduleentry/module_entry.h"
#include "packed_field.h"
#include "toolbar_state.h"
#include "win32_commctrl.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int32_t kGooseListCommandId = IDM_IEC_GOOSE_LIST;
constexpr const char* kMissing = "???";

template <size_t N>
std::string Text(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

template <class Row>
const Row* At(const std::vector<Row>& rows, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < rows.size() ? &rows[static_cast<size_t>(index)] : nullptr;
}

template <class Row>
const Row* ById(const std::vector<Row>& rows, int32_t id) {
  for (const Row& row : rows)
    if (row.id == id) return &row;
  return nullptr;
}

// One row of the three lists: the logical device given, the chain found.
struct MemberRow {
  const LogicalNodeRow* node;
  const DataRow* data;
  const DataAttributeRow* attribute;
};

void RowInsert(HWND list, ListControlDesc* record, const LogicalDeviceRow* ld, const MemberRow& row) {
  const int32_t index = record->rowCount;
  LVITEMA item{};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = index;
  item.pszText = const_cast<char*>("");
  item.lParam = index;
  ListView_InsertItem(list, &item);
  const std::string columns[6] = {
      ld ? Text(ld->name) : kMissing,
      row.node ? Text(row.node->nodeClass) : kMissing,
      row.node ? std::to_string(row.node->seq) : kMissing,
      row.data ? Text(row.data->name) : kMissing,
      row.data ? Text(row.data->description) : kMissing,
      row.attribute ? Text(row.attribute->name) : kMissing,
  };
  for (int c = 0; c < 6; ++c) ListView_SetItemText(list, index, c, const_cast<char*>(columns[c].c_str()));
  ++record->rowCount;
}

void ListStart(HWND list, ListControlDesc* record) {
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  record->rowCount = 0;
  record->currentRow = 0;
}

// The rows of a data set's or control block's member slots.
void MembersFill(HWND list, ListControlDesc* record, const LogicalDeviceRow* ld, const int32_t* members) {
  const IedLibraryModel& lib = BrowseIedLibrary();
  for (int slot = 0; slot < kLibraryMembers; ++slot) {
    const int32_t member = PackedLoad(members + slot);  // the slots lie in a packed row
    if (member == 0) continue;
    MemberRow row{nullptr, nullptr, ById(lib.attributes, member)};
    if (row.attribute) row.data = ById(lib.data, row.attribute->dataId);
    if (row.data) row.node = ById(lib.nodes, row.data->logicalNodeId);
    RowInsert(list, record, ld, row);
  }
}

DLGPROC& GooseListProcedure() {
  static DLGPROC procedure = nullptr;
  return procedure;
}

}  // namespace

IedLibraryModel& BrowseIedLibrary() {
  static IedLibraryModel library;
  return library;
}

IedLibraryModel& AppliedIedLibrary() {
  static IedLibraryModel library;
  return library;
}

int32_t FunctionTableCount(const uint8_t* table) {
  if (!table) return 0;
  int32_t count = 0;
  std::memcpy(&count, table, sizeof count);
  return std::clamp(count, 0, kFunctionEntries);
}

DeviceFunctionEntry FunctionEntryGet(const uint8_t* table, int32_t index, size_t header) {
  DeviceFunctionEntry entry{};
  if (table && index >= 0 && index < kFunctionEntries)
    std::memcpy(&entry, table + header + static_cast<size_t>(index) * kFunctionEntrySize, sizeof entry);
  return entry;
}

void FunctionEntryPut(uint8_t* table, int32_t index, const DeviceFunctionEntry& entry, size_t header) {
  if (table && index >= 0 && index < kFunctionEntries)
    std::memcpy(table + header + static_cast<size_t>(index) * kFunctionEntrySize, &entry, sizeof entry);
}

bool SameFunction(const DeviceFunctionEntry& a, const DeviceFunctionEntry& b) {
  return strncmp(a.ansiCode, b.ansiCode, sizeof a.ansiCode) == 0 &&
         strncmp(a.ansiShort, b.ansiShort, sizeof a.ansiShort) == 0;
}

uint8_t*& CurrentDeviceFunctionTable() {
  static uint8_t* table = nullptr;
  return table;
}

void IedLibraryTablesEmpty(IedLibraryModel& library) {
  library.logicalDevices.clear();
  library.nodes.clear();
  library.controlBlocks.clear();
  library.dataSets.clear();
  library.data.clear();
  library.attributes.clear();
}

void LibraryDataAttributeListFill(HWND list, ListControlDesc* record, int32_t logicalDeviceIndex,
                                  int32_t logicalNodeIndex, int32_t dataIndex) {
  if (!list || !record) return;
  ListStart(list, record);
  const IedLibraryModel& lib = BrowseIedLibrary();
  if (const DataRow* data = At(lib.data, dataIndex)) {
    const LogicalDeviceRow* ld = At(lib.logicalDevices, logicalDeviceIndex);
    const LogicalNodeRow* node = At(lib.nodes, logicalNodeIndex);
    for (const DataAttributeRow& attribute : lib.attributes)
      if (attribute.dataId == data->id) RowInsert(list, record, ld, {node, data, &attribute});
  }
  ListCtrlSelectionShow(list, record);
}

void LibraryDataSetMemberListFill(HWND list, ListControlDesc* record, int32_t logicalDeviceIndex,
                                  int32_t dataSetIndex) {
  if (!list || !record) return;
  ListStart(list, record);
  const IedLibraryModel& lib = BrowseIedLibrary();
  if (const LibraryDataSetRecord* set = At(lib.dataSets, dataSetIndex))
    MembersFill(list, record, At(lib.logicalDevices, logicalDeviceIndex), set->members);
  ListCtrlSelectionShow(list, record);
}

void LibraryGooseMemberListFill(HWND list, ListControlDesc* record, int32_t logicalDeviceIndex,
                                int32_t controlBlockIndex) {
  if (!list || !record) return;
  ListStart(list, record);
  const IedLibraryModel& lib = BrowseIedLibrary();
  if (const LibraryGooseControlBlockRecord* block = At(lib.controlBlocks, controlBlockIndex))
    MembersFill(list, record, At(lib.logicalDevices, logicalDeviceIndex), block->members);
  ListCtrlSelectionShow(list, record);
}

void AppliedIedLibraryClear() {
  IedLibraryModel& applied = AppliedIedLibrary();
  IedLibraryTablesEmpty(applied);
  TarvoMemFree(&applied.functionTableHandle);
  applied.functionTable = nullptr;
  std::memset(applied.name, 0, sizeof applied.name);
  applied.applied = 0;
}

void IedLibraryApply() {
  AppliedIedLibraryClear();
  const IedLibraryModel& browse = BrowseIedLibrary();
  IedLibraryModel& applied = AppliedIedLibrary();
  applied.logicalDevices = browse.logicalDevices;
  applied.nodes = browse.nodes;
  applied.controlBlocks = browse.controlBlocks;
  applied.dataSets = browse.dataSets;
  applied.data = browse.data;
  applied.attributes = browse.attributes;
  if (browse.functionTable) {
    const size_t bytes = FunctionTableCount(browse.functionTable) * kFunctionEntrySize + kFunctionTableHeader;
    void* block = TarvoMemLock(&applied.functionTableHandle, bytes);
    if (block) {
      std::memcpy(block, browse.functionTable, bytes);
      // The count travels with the entries it was limited to.
      const int32_t count = FunctionTableCount(browse.functionTable);
      std::memcpy(block, &count, sizeof count);
      applied.functionTable = static_cast<uint8_t*>(block);
    }
  }
  std::memcpy(applied.name, browse.name, sizeof applied.name);
  applied.applied = 1;
}

GooseListStart& GooseListState() {
  static GooseListStart state;
  return state;
}

void GooseListDialogInstall(DLGPROC procedure) { GooseListProcedure() = procedure; }

void GooseListCommand(HWND owner) {
  ProcessClear();
  PressedToolBar(kGooseListCommandId);
  GooseListStart& state = GooseListState();
  state.standAlone = 1;
  state.changeBits = 0;
  state.booleanEditor = 0;
  state.booleanParameter = 0;
  if (GooseListProcedure()) {
    HINSTANCE resources = ModuleResourceInstance() ? ModuleResourceInstance() : ModuleInstance();
    DialogBoxParamA(resources, "IEC_61850_Goose_List_Box", owner, GooseListProcedure(), 0);
  } else {
    MessageBeep(MB_ICONHAND);
  }
  EnabledToolBarAll();
}

}  // namespace modulelib

// The core list of the cable core window, one row per core of the cable record buffer
// with its connection on the page, and the lookup of a field connection cable in the
// current field's field connection cable file, whose cores it loads into the buffer.
#include <cstdio>
#include <cstring>

#include "attributes/wirograph_attribute_lists.h"
#include "attributes/raster_elements.h"
#include "fieldcables/field_connect_file.h"
#include "frame/frame_utils.h"
#include "frame/list_ctrl.h"
#include "list_control.h"
#include "stores/cable_file.h"
#include "stores/page_lists.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"

using namespace modulekit;

namespace {

constexpr int32_t kCoreNameOptions = 0x3004;
constexpr int32_t kCoreCountAtOld = 148;
constexpr int32_t kCoreCountAtV100 = 207;
constexpr uint8_t kCoreLoaded = 2;

bool CoresCarryNames() { return (CurrentProjectSettings().optionBits & kCoreNameOptions) != 0; }

bool ReadExactly(HANDLE file, void* buffer, DWORD bytes) {
  DWORD done = 0;
  return ReadFile(file, buffer, bytes, &done, nullptr) && done == bytes;
}

// Steps 3-8 of the lookup after the header: the index of `entrySize` byte entries, the
// entry of the key and its core records. The record's core table changes only when the
// cable was found whole.
int32_t CoresAfterHeader(HANDLE file, int32_t entrySize, int32_t coreCountAt, int32_t firstField,
                         int32_t secondField, int32_t cableIndex) {
  int32_t count = 0;
  if (!ReadExactly(file, &count, sizeof count) || count <= 0) return 0;
  // A count the file cannot hold is a damaged file, not a request for memory.
  const DWORD size = GetFileSize(file, nullptr);
  const int64_t room = size == INVALID_FILE_SIZE ? 0 : static_cast<int64_t>(size) - kFieldConnectHeaderSize;
  if (static_cast<int64_t>(count) * entrySize > room) return 0;
  HGLOBAL handle = nullptr;
  auto* index = static_cast<uint8_t*>(TarvoMemLock(&handle, static_cast<size_t>(count) * entrySize));
  if (!index) return 0;
  int32_t found = 0;
  if (ReadExactly(file, index, static_cast<DWORD>(count) * entrySize)) {
    for (int32_t i = 0; i < count; ++i) {
      const uint8_t* entry = index + static_cast<size_t>(i) * entrySize;
      int16_t cable = 0;
      std::memcpy(&cable, entry + 6, sizeof cable);
      if (entry[4] != firstField || entry[5] != secondField || cable != cableIndex) continue;
      int32_t offset = 0;
      std::memcpy(&offset, entry, sizeof offset);
      const int32_t cores = entry[coreCountAt];
      CableSearchCore records[kCableCoresMaximum];
      // A core count beyond the core table belongs to no cable this system writes.
      if (cores > kCableCoresMaximum) break;
      if (offset < 0 || SetFilePointer(file, offset, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) break;
      if (!ReadExactly(file, records, static_cast<DWORD>(cores) * sizeof(CableSearchCore))) break;
      CableRecord& record = Cables().record;
      record.coreCount = static_cast<uint8_t>(cores);
      std::memset(record.core, 0, sizeof record.core);
      for (int32_t j = 0; j < cores; ++j) {
        CableCore& core = record.core[j];
        std::memcpy(core.designation, records[j].CoreName, sizeof core.designation);
        if (records[j].ArrivalPage <= 0) continue;
        core.inUse = kCoreLoaded;
        core.page = records[j].ArrivalPage;
        core.column = records[j].ArrivalColumn;
        core.row = records[j].ArrivalRow;
        core.confirmed = records[j].Connected;
      }
      found = 1;
      break;
    }
  }
  TarvoMemFree(&handle);
  return found;
}

}  // namespace

int32_t FieldConnectCableCoresRead_V840(HANDLE file, int32_t firstField, int32_t secondField, int32_t cableIndex) {
  return CoresAfterHeader(file, kFieldConnectEntrySizeV840, kCoreCountAtOld, firstField, secondField,
                          cableIndex);
}

int32_t FieldConnectCableCoresRead_V900(HANDLE file, int32_t firstField, int32_t secondField, int32_t cableIndex) {
  return CoresAfterHeader(file, kFieldConnectEntrySizeV900, kCoreCountAtOld, firstField, secondField,
                          cableIndex);
}

int32_t FieldConnectCableCoresRead(int32_t firstField, int32_t secondField, int32_t cableIndex) {
  const std::string path = circuit::FieldConnectCablesPath();
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  char header[kFieldConnectIdSize];
  int32_t found = 0;
  if (ReadExactly(file, header, sizeof header)) {
    if (!std::memcmp(header, kFieldConnectIdV840, sizeof header))
      found = FieldConnectCableCoresRead_V840(file, firstField, secondField, cableIndex);
    else if (!std::memcmp(header, kFieldConnectIdV900, sizeof header))
      found = FieldConnectCableCoresRead_V900(file, firstField, secondField, cableIndex);
    else if (!std::memcmp(header, kFieldConnectIdV100, sizeof header))
      found = CoresAfterHeader(file, kFieldConnectEntrySize, kCoreCountAtV100, firstField, secondField,
                               cableIndex);
  }
  CloseHandle(file);
  return found;
}

void FillCableCoreList(HWND list, ListControlDesc* record) {
  if (!list || !record) return;
  AttributeListClear(list, record);
  const CableRecord& cable = Cables().record;
  const int32_t entries = cable.coreCount > kCableCoresMaximum ? kCableCoresMaximum : cable.coreCount;
  const int32_t firstSpare = entries - cable.spareCores;
  const bool names = CoresCarryNames();
  const int32_t current = ToolCableShown().CurrentCoreNumber;
  for (int32_t n = 1; n <= entries; ++n) {
    const CableCore& core = cable.core[n - 1];
    const bool selected = n == current;
    int32_t flags = selected ? kRowGrey : 0;
    if (selected) record->currentRow = n - 1;
    const int8_t state = static_cast<int8_t>(core.inUse), flag = static_cast<int8_t>(core.confirmed);
    if (state > 0 && flag > 0) flags |= kRowValueRed;
    std::string texts[6];
    int32_t column = 0;
    char text[64] = "";
    std::snprintf(text, sizeof text, "%i.", n);
    texts[column++] = text;
    if (names) texts[column++] = std::string(core.designation, strnlen(core.designation, sizeof core.designation));
    std::string mark = state > 0 ? (flag > 0 ? "P" : "f") : "";
    if (n - 1 >= firstSpare) mark += "-" + ElectricalText(472);
    texts[column++] = mark;
    if (state > 0) {
      std::snprintf(text, sizeof text, "%i", core.page + PageList().firstPage);
      texts[column++] = text;
      char columnText[16] = "", rowText[16] = "";
      RasterPositionText(core.column, core.row, sizeof columnText, columnText, rowText);
      texts[column++] = columnText;
      texts[column++] = rowText;
    }
    AttributeRowAddColumns(list, record, texts, column, flags, selected);
  }
  ListCtrlSelectionShow(list, record);
}

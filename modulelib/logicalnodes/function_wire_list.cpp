// The function wire list of a field: its block in the field data file, the display order
// kept gap-free over the slots, the edits of the list dialogs and the template files.
#include "logicalnodes/function_wire_list.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <vector>

#include "frame/file_beside.h"
#include "frame/module_root.h"
#include "frame/segment_readers.h"
#include "segbase.h"
#include "stores/field_unit.h"
#include "text_table_sort.h"
#include "win32_file.h"
#include "win32_ini.h"

using namespace modulekit;

namespace logicalnodes {

namespace {

constexpr char kTemplateSection[] = "OperateWireUserList";
constexpr char kUserIni[] = "TarvoWin32\\UserSettings\\User.ini";

void FreeSlot(FunctionWireRecord& r) {
  std::memset(&r, 0, sizeof r);
  std::memset(r.name, '?', sizeof r.name - 1);
}

void NameSet(FunctionWireRecord& r, const char* name) {
  std::memset(r.name, 0, sizeof r.name);
  std::snprintf(r.name, sizeof r.name, "%s", name ? name : "");
}

int32_t HighestPosition(const FunctionWireList& list) {
  int32_t highest = 0;
  for (int32_t s = 0; s < kFunctionWireSlots; ++s) highest = std::max<int32_t>(highest, list.slots[s].position);
  return highest;
}

std::string UserIniPath() { return std::string(ModuleInstallRoot()) + kUserIni; }

bool ReadWhole(HANDLE file, void* data, DWORD size) {
  DWORD got = 0;
  return ReadFile(file, data, size, &got, nullptr) && got == size;
}

}  // namespace

FunctionWireState& FunctionWires() {
  static FunctionWireState state;
  return state;
}

size_t FunctionWireStoredLength(const FunctionWireList& list) {
  const size_t slots = std::min<size_t>(list.slotCount, kFunctionWireRoomSlots);
  return offsetof(FunctionWireList, slots) + slots * sizeof(FunctionWireRecord);
}

void FunctionWireListRead(int32_t unit) {
  FunctionWireState& s = FunctionWires();
  std::memset(&s.list, 0, sizeof s.list);
  FunctionWireList stored{};
  int32_t length = 0;
  const int result = DataBaseSegmensRead(unit, kFunctionWireLevel, kFunctionWireElement, kFunctionWireSegment,
                                         &stored, sizeof stored, &length);
  if (result == 0 && length >= static_cast<int32_t>(offsetof(FunctionWireList, slots)) &&
      std::memcmp(stored.version, kFunctionWireVersion, sizeof kFunctionWireVersion) == 0) {
    // The count never reaches past the slots the segment holds.
    const int32_t held = (length - static_cast<int32_t>(offsetof(FunctionWireList, slots))) /
                         static_cast<int32_t>(sizeof(FunctionWireRecord));
    stored.slotCount = static_cast<uint16_t>(std::min({static_cast<int32_t>(stored.slotCount), held,
                                                       kFunctionWireSlots}));
    std::memcpy(&s.list, &stored, FunctionWireStoredLength(stored));
    for (int32_t i = 0; i < s.list.slotCount; ++i) {
      FunctionWireRecord& r = s.list.slots[i];
      r.name[sizeof r.name - 1] = 0;
      if (r.position > s.list.slotCount) r.position = 0;
    }
  }
  std::memcpy(s.list.version, kFunctionWireVersion, sizeof kFunctionWireVersion);
  s.currentSlot = 0;
  s.elsewherePage = 0;
  std::memset(s.usedHere, 0, sizeof s.usedHere);
  std::memset(s.usedElsewhere, 0, sizeof s.usedElsewhere);
  FunctionWireIndexBuild();
}

int32_t FunctionWireListSave(int32_t unit, int32_t level, int32_t element, int32_t segment) {
  FunctionWireList& list = FunctionWires().list;
  std::memset(list.version, 0, sizeof list.version);
  std::memcpy(list.version, kFunctionWireVersion, sizeof kFunctionWireVersion);
  // A segment count that cannot be raised wrote nothing: the project is as it was.
  const int32_t room = SegmentsAtLeast(unit, level, element, segment);
  if (room != 0) return room;
  const int32_t result =
      DataBaseSegmensWrite(unit, level, element, segment, &list, static_cast<int>(FunctionWireStoredLength(list)));
  // Only a list that reached the file changes the project.
  if (result == 0) FieldUnit().projectChanged = 1;
  return result;
}

bool FunctionWireUsed(const FunctionWireList& list, int32_t slot) {
  return slot >= 0 && slot < list.slotCount && slot < kFunctionWireSlots && list.slots[slot].position != 0;
}

int32_t FunctionWireNamed(const FunctionWireList& list, const char* name, int32_t except) {
  for (int32_t s = 0; s < list.slotCount && s < kFunctionWireSlots; ++s)
    if (s != except && FunctionWireUsed(list, s) &&
        std::strncmp(list.slots[s].name, name, kFunctionWireNameSize) == 0)
      return s;
  return -1;
}

std::string FunctionWireName(const FunctionWireList& list, int32_t slot) {
  if (slot < 0 || slot >= kFunctionWireRoomSlots) return {};
  const char* name = list.slots[slot].name;
  return std::string(name, strnlen(name, kFunctionWireNameSize));
}

int32_t FunctionWireIndexBuild() {
  FunctionWireState& s = FunctionWires();
  const int32_t count = std::min<int32_t>(s.list.slotCount, kFunctionWireSlots);
  std::fill(std::begin(s.index), std::end(s.index), -1);
  for (int32_t slot = 0; slot < count; ++slot) {
    const int32_t p = s.list.slots[slot].position;
    if (p != 0 && p <= count) s.index[p - 1] = slot;
  }
  s.rows = 0;
  for (int32_t row = 0; row < count; ++row) s.rows += s.index[row] != -1;
  for (int32_t row = 0; row < count; ++row)
    if (s.index[row] == s.currentSlot) return row;
  s.currentSlot = 0;
  return s.rows;
}

int32_t FunctionWireAppend(const char* name, const LineAttrib& line) {
  FunctionWireState& s = FunctionWires();
  for (int32_t slot = 0; slot < kFunctionWireSlots; ++slot) {
    FunctionWireRecord& r = s.list.slots[slot];
    if (r.position != 0) continue;
    const int32_t position = HighestPosition(s.list) + 1;
    std::memset(&r, 0, sizeof r);
    NameSet(r, name);
    r.line = line;
    if (s.list.slotCount < slot + 1) s.list.slotCount = static_cast<uint16_t>(slot + 1);
    r.position = static_cast<uint8_t>(position);
    s.currentSlot = slot;
    FunctionWireIndexBuild();
    return slot;
  }
  return -1;
}

void FunctionWireStore(int32_t slot, const char* name, const LineAttrib& line) {
  if (slot < 0 || slot >= kFunctionWireSlots) return;
  FunctionWireRecord& r = FunctionWires().list.slots[slot];
  NameSet(r, name);
  r.line = line;
}

void FunctionWireRemove(int32_t slot) {
  FunctionWireState& s = FunctionWires();
  if (!FunctionWireUsed(s.list, slot)) return;
  const int32_t removed = s.list.slots[slot].position;
  FreeSlot(s.list.slots[slot]);
  int32_t highestSlot = -1, highest = 0;
  s.currentSlot = -1;
  for (int32_t i = 0; i < s.list.slotCount && i < kFunctionWireSlots; ++i) {
    uint8_t& p = s.list.slots[i].position;
    if (p != 0 && p >= removed) --p;
    if (p == removed) s.currentSlot = i;
    if (p > highest) {
      highest = p;
      highestSlot = i;
    }
  }
  if (s.currentSlot < 0) s.currentSlot = std::max(0, highestSlot);
  FunctionWireIndexBuild();
}

void FunctionWirePositionsFromIndex(const int32_t* index, int32_t rows) {
  FunctionWireList& list = FunctionWires().list;
  for (int32_t row = 0; row < rows && row < kFunctionWireSlots; ++row)
    if (index[row] >= 0 && index[row] < kFunctionWireSlots) list.slots[index[row]].position = static_cast<uint8_t>(row + 1);
}

int32_t FunctionWireMoveToRow(int32_t target, int32_t* index, int32_t rows) {
  const int32_t slot = FunctionWires().currentSlot;
  int32_t from = -1;
  for (int32_t row = 0; row < rows; ++row)
    if (index[row] == slot) from = row;
  if (target == from || target < 0 || from < 0 || target >= rows || from >= rows) return 1;
  if (from < target) std::rotate(index + from, index + from + 1, index + target + 1);
  else std::rotate(index + target, index + from, index + from + 1);
  FunctionWirePositionsFromIndex(index, rows);
  return 0;
}

bool FunctionWireSortByName(int32_t* index, int32_t rows, bool descending) {
  if (rows < 2) return false;
  const FunctionWireList& list = FunctionWires().list;
  std::vector<int32_t> order(static_cast<size_t>(rows));
  std::iota(order.begin(), order.end(), 0);
  auto key = [&](int32_t row) {
    const int32_t slot = index[row];
    return reinterpret_cast<const uint8_t*>(slot >= 0 && slot < kFunctionWireRoomSlots ? list.slots[slot].name : "");
  };
  auto outOfOrder = [&](int32_t a, int32_t b) {
    // 1: a before b, -1: after, 2: equal.
    const int32_t c = NaturalTextCompare(key(a), key(b), kFunctionWireNameSize);
    return descending ? c == 1 : c == -1;
  };
  // A cocktail sort swaps only neighbours out of order, so equal names keep their order.
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (int32_t i = 0; i + 1 < rows; ++i)
      if (outOfOrder(order[i], order[i + 1])) std::swap(order[i], order[i + 1]), swapped = true;
    if (!swapped) break;
    swapped = false;
    for (int32_t i = rows - 1; i > 0; --i)
      if (outOfOrder(order[i - 1], order[i])) std::swap(order[i - 1], order[i]), swapped = true;
  }
  bool identity = true;
  for (int32_t i = 0; i < rows; ++i) identity = identity && order[i] == i;
  if (identity) return false;
  std::vector<int32_t> sorted(static_cast<size_t>(rows));
  for (int32_t i = 0; i < rows; ++i) sorted[i] = index[order[i]];
  std::copy(sorted.begin(), sorted.end(), index);
  FunctionWirePositionsFromIndex(index, rows);
  return true;
}

OperateListResult FunctionWireTemplateLoad(const char* path) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return OperateListResult::kCannotOpen;
  std::vector<FunctionWireRecord> records;
  char stamp[kOperateListStampSize] = {};
  const bool stamped = ReadWhole(file, stamp, sizeof stamp) &&
                       std::memcmp(stamp, kOperateListStamp, sizeof stamp) == 0;
  FunctionWireRecord r{};
  while (stamped && ReadWhole(file, &r, sizeof r)) {
    r.name[sizeof r.name - 1] = 0;
    records.push_back(r);
  }
  CloseHandle(file);
  if (!stamped) return OperateListResult::kNoStamp;
  FunctionWireState& s = FunctionWires();
  // The kinds the list already has take the template's line and reserved bytes.
  for (const FunctionWireRecord& t : records) {
    const int32_t slot = FunctionWireNamed(s.list, t.name);
    if (slot < 0) continue;
    const uint8_t position = s.list.slots[slot].position;
    s.list.slots[slot] = t;
    s.list.slots[slot].position = position;
  }
  const int32_t rowsBefore = s.rows;
  int32_t appended = 0;
  OperateListResult result = OperateListResult::kDone;
  for (const FunctionWireRecord& t : records) {
    if (FunctionWireNamed(s.list, t.name) >= 0) continue;
    int32_t slot = 0;
    while (slot < kFunctionWireSlots && s.list.slots[slot].position != 0) ++slot;
    if (slot == kFunctionWireSlots) {
      result = OperateListResult::kFull;
      break;
    }
    s.list.slots[slot] = t;
    s.list.slots[slot].position = static_cast<uint8_t>(rowsBefore + ++appended);
    if (s.list.slotCount < slot + 1) s.list.slotCount = static_cast<uint16_t>(slot + 1);
  }
  FunctionWireIndexBuild();
  return result;
}

bool FunctionWireTemplateSave(const char* path) {
  const FunctionWireState& s = FunctionWires();
  std::string bytes(kOperateListStamp, kOperateListStampSize);
  for (int32_t row = 0; row < s.rows; ++row) {
    const int32_t slot = s.index[row];
    if (slot < 0 || slot >= kFunctionWireSlots) continue;
    bytes.append(reinterpret_cast<const char*>(&s.list.slots[slot]), sizeof(FunctionWireRecord));
  }
  FileBeside file(path);
  return file.Open() && file.Write(bytes) && file.Commit();
}

void FunctionWireTemplateSettingsRead() {
  FunctionWireState& s = FunctionWires();
  if (s.templateSettingsRead) return;
  s.templateSettingsRead = true;
  const std::string ini = UserIniPath();
  GetPrivateProfileStringA(kTemplateSection, "WireName", "OperateList.Ols", s.templateName, sizeof s.templateName,
                           ini.c_str());
  GetPrivateProfileStringA(kTemplateSection, "WirePath", "", s.templateFolder, sizeof s.templateFolder, ini.c_str());
  if (!s.templateFolder[0])
    std::snprintf(s.templateFolder, sizeof s.templateFolder, "%s", (std::string(ModuleInstallRoot()) + "TarvoWin32\\Template\\").c_str());
}

void FunctionWireTemplateSettingsWrite() {
  const FunctionWireState& s = FunctionWires();
  const std::string ini = UserIniPath();
  WritePrivateProfileStringA(kTemplateSection, "WireName", s.templateName, ini.c_str());
  WritePrivateProfileStringA(kTemplateSection, "WirePath", s.templateFolder, ini.c_str());
}

bool FunctionWireLinesChanged(const FunctionWireList& before, const FunctionWireList& after,
                              bool changed[kFunctionWireSlots]) {
  bool any = false;
  for (int32_t slot = 0; slot < kFunctionWireSlots; ++slot) {
    changed[slot] = slot < before.slotCount &&
                    std::memcmp(&before.slots[slot].line, &after.slots[slot].line, sizeof(LineAttrib)) != 0;
    any = any || changed[slot];
  }
  return any;
}

}  // namespace logicalnodes

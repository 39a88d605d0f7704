// The page cables of the append and their transfer into the target cable files.
#include "append/append_cables.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "append/append_cells.h"
#include "append/append_state.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"

namespace {

// Bytes of the cable index entry that the transfer writes, counted from the entry.
constexpr size_t kEntryUserBreak = 18, kEntryBreakNumber = 20, kEntryUserNumber = 24;
// Bytes of a core: status, end flag, page, column and row.
constexpr size_t kCoreEndFlag = 1, kCorePage = 2, kCoreColumn = 8, kCoreRow = 11;
constexpr uint8_t kCoreAppended = 2;
constexpr size_t kCoreNameAt = 32, kCoreNameSize = 16;

void EntryPut(CableIndexEntry& e, size_t at, const void* value, size_t size) {
  std::memcpy(reinterpret_cast<uint8_t*>(&e) + at, value, size);
}
int16_t EntryInt16(const CableIndexEntry& e, size_t at) {
  int16_t v = 0;
  std::memcpy(&v, reinterpret_cast<const uint8_t*>(&e) + at, 2);
  return v;
}

// Opens the cable file of a field; false when it cannot be read.
bool CableFileOpen(int32_t field) {
  char folder[kFieldPathSize];
  DataDirectoryGet(2, field, folder);
  std::string path = folder;
  if (!path.empty() && path.back() == '\\') path.pop_back();
  Cables().folder = path;
  return CableFileRead(field) != -1;
}

int32_t LoadedWriteBack() {
  AppendCableState& s = AppendCables();
  int32_t failed = 0;
  if (s.openField && s.loadedNumber > 0) failed |= CableRecordWrite(s.loadedNumber - 1, 2) != 2;
  s.loadedNumber = -1;
  return failed;
}

int32_t TransferClose() {
  AppendCableState& s = AppendCables();
  int32_t failed = LoadedWriteBack();
  if (s.openField && s.indexChanged) failed |= CableFileCreate() != 2;
  s.openField = 0;
  s.indexChanged = false;
  return failed;
}

}  // namespace

AppendCableState& AppendCables() {
  static AppendCableState state;
  return state;
}

void PageCablesClear() {
  AppendCableState& s = AppendCables();
  s.pageCables.clear();
  s.built = false;
}

void PageCableCollect(int32_t column, int32_t row) {
  const AppendCell cell = AppendCellAt(column, row);
  const int32_t number = AppendCellCableNumber(cell);
  int32_t field = AppendCellCableField(cell);
  if (field == 0) field = PageAppend().sourceField;
  if (number < 1 || number > kAppendCableNumbers || field < 1 || field > 254) return;
  AppendCableState& s = AppendCables();
  for (const AppendPageCable& c : s.pageCables)
    if (c.field == field && c.number == number) return;
  if (!CableFileOpen(field) || CableRecordRead(number - 1, 2) != 2) return;
  AppendPageCable cable;
  cable.field = field;
  cable.number = number;
  cable.index = Cables().index[number - 1];
  cable.record = Cables().record;
  cable.fixed = (cell.Word(4) & 1) != 0;
  cable.breakNumber = EntryInt16(cable.index, kEntryBreakNumber);
  cable.breakMark = EntryInt16(cable.index, kEntryUserBreak) != 0;
  s.pageCables.push_back(cable);
}

void CableWorkListBuild(const uint8_t* targetPlaceFields) {
  AppendCableState& s = AppendCables();
  const PageAppendState& a = PageAppend();
  const int32_t target = FieldUnit().currentField;
  // The numbers each field's cable file already holds, and those given to page cables.
  std::set<int32_t> taken[255];
  std::set<int32_t> read;
  auto takenOf = [&](int32_t field) -> std::set<int32_t>& {
    if (read.insert(field).second && CableFileOpen(field))
      for (int32_t n = 0; n < kAppendCableNumbers; ++n)
        if (Cables().index[n].offset > 0) taken[field].insert(n + 1);
    return taken[field];
  };
  for (AppendPageCable& c : s.pageCables) {
    int32_t field = target;
    if (c.requestedField) field = c.requestedField;
    else if (a.sourceField != target && c.field == a.sourceField) field = target;
    else if (targetPlaceFields && targetPlaceFields[c.field - 1] == 2) field = c.field;
    const bool same = field == c.field && !a.otherProject;
    int32_t wanted = c.requestedNumber && !a.options.clearCableFixed ? c.requestedNumber : c.number;
    std::set<int32_t>& numbers = takenOf(field);
    int32_t number = wanted;
    // The cable stays itself in its own field; elsewhere a taken number gives way to
    // the smallest free one.
    if (!same && numbers.count(number)) {
      number = 1;
      while (numbers.count(number)) ++number;
    }
    if (!same) numbers.insert(number);
    c.targetField = field;
    c.targetNumber = number;
    c.targetBreak = c.breakNumber;
    c.flags = kCableFlagUsed;
    if (number > kAppendCableNumbers) c.flags |= kCableFlagNoNumber;
    if (c.requestedNumber && number != c.requestedNumber) c.flags |= kCableFlagNumberChanged;
    if (number != c.number && c.record.markChar == '*') {
      // The last three characters of the name follow the new number.
      char digits[8];
      std::snprintf(digits, sizeof digits, "%03i", number % 1000);
      char* name = reinterpret_cast<char*>(&c.record) + 131;
      for (int i = 0; i < 5; ++i)
        if (!name[i]) name[i] = ' ';
      std::memcpy(name + 2, digits, 3);
      c.flags |= kCableFlagRenumbered;
    }
  }
  s.built = true;
}

int32_t TransferCableCore(int32_t oldField, int32_t oldNumber, int32_t column, int32_t row, int32_t endFlag,
                          int32_t core, int32_t pageIndex, int32_t* newField, int32_t* newNumber,
                          int32_t* newBreak, int32_t* userNumber, int32_t* breakFlag) {
  AppendCableState& s = AppendCables();
  for (int32_t* out : {newField, newNumber, newBreak, userNumber, breakFlag})
    if (out) *out = 0;
  if (oldField == -1 || oldNumber == -1) return TransferClose();
  if (core <= 0) return 0;
  const AppendPageCable* found = nullptr;
  for (const AppendPageCable& c : s.pageCables)
    if (c.field == oldField && c.number == oldNumber && (c.flags & kCableFlagUsed)) found = &c;
  if (!found || found->targetNumber > kAppendCableNumbers) return 0;
  *newField = found->targetField;
  *newNumber = found->targetNumber;
  *newBreak = found->targetBreak;
  int32_t failed = 0;
  if (s.openField != found->targetField) {
    failed |= TransferClose();
    if (!CableFileOpen(found->targetField) && Cables().currentFile != found->targetField) return 1;
    s.openField = found->targetField;
  }
  if (s.loadedNumber != found->targetNumber) {
    failed |= LoadedWriteBack();
    if (CableRecordRead(found->targetNumber - 1, 2) != 2) {
      // A new cable of the target: the page cable's record with only its core names.
      CableRecord record = found->record;
      for (CableCore& k : record.core) {
        char name[kCoreNameSize];
        std::memcpy(name, reinterpret_cast<uint8_t*>(&k) + kCoreNameAt, kCoreNameSize);
        std::memset(&k, 0, sizeof k);
        std::memcpy(reinterpret_cast<uint8_t*>(&k) + kCoreNameAt, name, kCoreNameSize);
      }
      Cables().record = record;
      CableIndexEntry entry = found->index;
      entry.offset = 0;
      const int16_t breakNumber = static_cast<int16_t>(found->targetBreak);
      EntryPut(entry, kEntryBreakNumber, &breakNumber, 2);
      Cables().index[found->targetNumber - 1] = entry;
      s.indexChanged = true;
    }
    s.loadedNumber = found->targetNumber;
  }
  const CableIndexEntry& entry = Cables().index[found->targetNumber - 1];
  if (userNumber) *userNumber = reinterpret_cast<const uint8_t*>(&entry)[kEntryUserNumber];
  if (breakFlag) *breakFlag = EntryInt16(entry, kEntryUserBreak);
  // A cell may name core 127, which no record holds.
  if (core > kCableCoresMaximum) return failed;
  uint8_t* k = reinterpret_cast<uint8_t*>(&Cables().record.core[core - 1]);
  k[0] = kCoreAppended;
  k[kCoreEndFlag] = static_cast<uint8_t>(endFlag);
  const int16_t page = static_cast<int16_t>(pageIndex + 1);
  std::memcpy(k + kCorePage, &page, 2);
  k[kCoreColumn] = static_cast<uint8_t>(column);
  k[kCoreRow] = static_cast<uint8_t>(row);
  return failed;
}

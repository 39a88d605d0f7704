// The page cables of the append and their transfer into the target cable files.
#include "append/append_cables.h"
#include "packed_field.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <utility>
#include <string>

#include "append/append_cells.h"
#include "append/append_places.h"
#include "append/append_state.h"
#include "append/append_target_rows.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_records.h"

using namespace modulekit;

namespace {

// Bytes of the cable index entry that the transfer writes, counted from the entry.
constexpr size_t kEntryUserBreak = 18, kEntryBreakNumber = 20, kEntryUserNumber = 24;
// Bytes of a core: status, end flag, page, column and row.
constexpr size_t kCoreEndFlag = 1, kCorePage = 2, kCoreColumn = 8, kCoreRow = 11;
constexpr uint8_t kCoreAppended = 2;
constexpr size_t kCoreNameAt = 32, kCoreNameSize = 16;
constexpr size_t kCableNameAt = 131;
constexpr int kCableNamePrefix = 5;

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
  CableFieldFolderSet(field);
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

void AppendCableTransferDrop() {
  AppendCableState& s = AppendCables();
  s.openField = 0;
  s.loadedNumber = -1;
  s.indexChanged = false;
  // The cable file in memory holds what was dropped: it is read again when next used.
  Cables().currentFile = 0;
}

AppendCableState& AppendCables() {
  static AppendCableState state;
  return state;
}

void AppendCablesFree() {
  AppendCables().pageCables.clear();
  AppendCableWorkListFree();
}

void AppendCableWorkListFree() { AppendCables().built = false; }

constexpr size_t kPageCablesStep = 1024;

void PageCablesAlloc() {
  AppendCablesFree();
  AppendCables().pageCables.reserve(kPageCablesStep);
}

void PageCablesShrink() { AppendCables().pageCables.shrink_to_fit(); }

void CableWorkListAlloc() {
  AppendCableWorkListFree();
  for (AppendPageCable& c : AppendCables().pageCables) {
    c.targetField = c.targetNumber = c.targetBreak = 0;
    c.flags = 0;
  }
}

void AppendSourceCablesFree() {
  AppendCableState& s = AppendCables();
  s.fieldNumbers.clear();
  s.fieldCables.clear();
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
  std::vector<AppendPageCable>& cables = s.pageCables;
  if (cables.capacity() - cables.size() < 2) cables.reserve(cables.capacity() + kPageCablesStep);
  s.pageCables.push_back(cable);
}

std::set<int32_t>& CableFieldNumbers(int32_t field) {
  AppendCableState& s = AppendCables();
  auto [at, fresh] = s.fieldNumbers.try_emplace(field);
  if (fresh && CableFileOpen(field))
    for (int32_t n = 0; n < kAppendCableNumbers; ++n)
      if (Cables().index[n].offset > 0) {
        at->second.insert(n + 1);
        s.fieldCables[field].push_back({n + 1, Cables().index[n]});
      }
  return at->second;
}

int32_t CableWorkListInsertPos(int32_t number, int32_t field) {
  const std::set<int32_t>& numbers = CableFieldNumbers(field);
  if (!numbers.count(number)) return number;
  int32_t free = 1;
  while (numbers.count(free)) ++free;
  return free;
}

bool CableEndsSame(const CableIndexEntry& a, const CableIndexEntry& b) {
  const bool straight = a.place1 == b.place1 && a.rail1 == b.rail1 && a.place2 == b.place2 && a.rail2 == b.rail2;
  const bool crossed = a.place1 == b.place2 && a.rail1 == b.rail2 && a.place2 == b.place1 && a.rail2 == b.rail1;
  return straight || crossed;
}

namespace {

// An end onto the place it has in the target (the place the source place becomes, or
// the new place made for it); on a place without a kind the end has no rail. The place
// and rail are fields of a packed record: their bytes are copied.
void EndToTarget(int16_t* place, int16_t* rail) {
  const int32_t target = PlaceTargetLookup(PackedLoad(place));
  if (target <= 0) return;
  PackedStore(place, static_cast<int16_t>(target));
  const TargetPlaceList& list = AppendTargetPlaces();
  const std::vector<PlaceRecord>& places = list.count ? list.records : Places().records;
  if (target <= static_cast<int32_t>(places.size()) && places[target - 1].kind == 0) PackedStore(rail, 0);
}

// Page cable a comes before page cable b in the work list: by field, then number.
bool ListedBefore(const AppendPageCable& a, int32_t ka, const AppendPageCable& b, int32_t kb) {
  if (a.targetField != b.targetField) return a.targetField < b.targetField;
  if (a.targetNumber != b.targetNumber) return a.targetNumber < b.targetNumber;
  return ka < kb;
}

}  // namespace

int32_t CableBreakNumberFind(int32_t row, int32_t mode) {
  const AppendCableState& s = AppendCables();
  const AppendPageCable& r = s.pageCables[row];
  if (r.targetBreak > 61) return r.targetBreak;
  bool taken[64] = {};
  auto takenBy = [&](int32_t breakNumber) {
    if (breakNumber >= 1 && breakNumber <= 62) taken[breakNumber] = true;
  };
  // The cables of the field that the pages do not bring.
  auto it = s.fieldCables.find(r.targetField);
  if (it != s.fieldCables.end())
    for (const auto& [number, entry] : it->second) {
      bool brought = false;
      for (const AppendPageCable& c : s.pageCables) brought |= c.sameCable && c.field == r.targetField && c.number == number;
      if (!brought && CableEndsSame(entry, r.targetIndex)) takenBy(EntryInt16(entry, kEntryBreakNumber));
    }
  for (int32_t k = 0; k < static_cast<int32_t>(s.pageCables.size()); ++k) {
    const AppendPageCable& c = s.pageCables[k];
    if (k == row || !(c.flags & kCableFlagUsed) || c.targetField != r.targetField ||
        !CableEndsSame(c.targetIndex, r.targetIndex))
      continue;
    const bool fixedRequest = (c.flags & kCableFlagBreakRequested) && c.breakMark;
    const bool counted = fixedRequest || (mode == 1 && c.breakMark) || (mode == 0 && ListedBefore(c, k, r, row));
    if (counted) takenBy(c.targetBreak);
  }
  if (mode != 0 && r.breakMark) {
    if (r.targetBreak == 0) return 63;
    if (!taken[r.targetBreak]) return r.targetBreak;
  }
  for (int32_t b = 1; b <= 61; ++b)
    if (!taken[b]) return b;
  return 62;
}

void CableTargetAssign(int32_t k, const uint8_t* targetPlaceFields) {
  AppendCableState& s = AppendCables();
  const PageAppendState& a = PageAppend();
  AppendPageCable& c = s.pageCables[k];
  const int32_t target = FieldUnit().currentField;
  int32_t field = target;
  if (c.requestedField) field = c.requestedField;
  else if (a.sourceField != target && c.field == a.sourceField) field = target;
  else if (targetPlaceFields && targetPlaceFields[c.field - 1] == 2) field = c.field;
  const bool itself = field == c.field && !a.otherProject;
  const bool requested = c.requestedNumber && !a.options.clearCableFixed;
  const int32_t wanted = requested ? c.requestedNumber : c.number;
  // A cable that stays in its own field keeps its number there. Any other number, also
  // one asked for in the cable's own field, gives way to the smallest free one when a
  // cable of the field holds it; a cable that leaves its number frees it.
  int32_t number = wanted;
  if (!itself || wanted != c.number) {
    std::set<int32_t>& numbers = CableFieldNumbers(field);
    if (itself) numbers.erase(c.number);
    number = CableWorkListInsertPos(wanted, field);
    numbers.insert(number);
  }
  c.targetField = field;
  c.targetNumber = number;
  c.targetBreak = c.breakNumber;
  c.flags = kCableFlagUsed;
  // A break the user gave stands as a fixed letter, unless breaks are cleared.
  if (c.requestedBreak && !a.options.clearCableBreak) {
    c.targetBreak = c.requestedBreak;
    c.breakMark = 1;
    c.flags |= kCableFlagBreakRequested;
  }
  if (c.requestedField) c.flags |= kCableFlagFieldRequested;
  if (number > kAppendCableNumbers) c.flags |= kCableFlagNoNumber;
  if (requested) {
    c.fixed = 1;
    c.flags |= kCableFlagNumberRequested;
    if (number != c.requestedNumber) c.flags |= kCableFlagNumberChanged;
  }
  c.sameCable = itself && number == c.number;
}

void SourceCablesCollect(const uint8_t* targetPlaceFields) {
  AppendSourceCablesFree();
  if (!targetPlaceFields) return;
  for (int32_t field = 1; field <= 254; ++field)
    if (targetPlaceFields[field - 1] == 2) CableFieldNumbers(field);
}

int32_t CableShownNumberInField(int32_t field, int32_t number) {
  const int32_t first = field >= 1 && field < kFieldSlots ? ProjectFieldNames().indent[field - 1] : 1;
  return (first >= 1 ? first : 1) + number - 1;
}

void CableWorkListBuild(const uint8_t* targetPlaceFields) {
  AppendCableState& s = AppendCables();
  const PageAppendOptions& o = PageAppend().options;
  SourceCablesCollect(targetPlaceFields);
  CableWorkListAlloc();
  // Numbers the user asked for are given out first, then those of fixed cables, so that
  // neither gives way to a plain cable met earlier; cleared fixings leave the list order.
  const int32_t cables = static_cast<int32_t>(s.pageCables.size());
  const auto rank = [&](const AppendPageCable& c) {
    if (o.clearCableFixed) return 0;
    return c.requestedNumber ? 0 : (c.fixed ? 1 : 2);
  };
  for (int32_t pass = 0; pass < 3; ++pass)
    for (int32_t k = 0; k < cables; ++k)
      if (rank(s.pageCables[k]) == pass) CableTargetAssign(k, targetPlaceFields);
  for (int32_t k = 0; k < cables; ++k) {
    AppendPageCable& c = s.pageCables[k];
    if (o.clearCableFixed) c.fixed = 0;
    if (o.clearCableBreak && c.breakMark) {
      c.flags |= kCableFlagBreakCleared;
      c.breakMark = 0;
    }
    if (c.targetNumber != c.number && c.record.markChar == '*') {
      // The three characters after the name's prefix follow the number the user sees in
      // the target field, which counts from that field's first cable number.
      char shown[16];
      std::snprintf(shown, sizeof shown, "%4i", CableShownNumberInField(c.targetField, c.targetNumber));
      const size_t length = std::strlen(shown);
      char* name = reinterpret_cast<char*>(&c.record) + kCableNameAt;
      for (int i = 0; i < kCableNamePrefix; ++i)
        if (!name[i]) name[i] = ' ';
      for (int i = 0; i < 3; ++i) name[kCableNamePrefix + i] = shown[length - 3 + i] == ' ' ? '0' : shown[length - 3 + i];
      c.flags |= kCableFlagRenumbered;
    }
    // The ends on the places they have in the target.
    c.targetIndex = c.index;
    EndToTarget(&c.targetIndex.place1, &c.targetIndex.rail1);
    EndToTarget(&c.targetIndex.place2, &c.targetIndex.rail2);
  }
  // Break numbers, row by row in the list's order: a fixed break keeps its number when
  // its ends leave it free, the others take the first one free. A cable that stays the
  // very same cable keeps its break unless one was asked for: the pages it is already
  // on name that break.
  std::vector<int32_t> order(cables);
  for (int32_t k = 0; k < cables; ++k) order[k] = k;
  std::sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
    return ListedBefore(s.pageCables[a], a, s.pageCables[b], b);
  });
  for (int32_t k : order) {
    AppendPageCable& c = s.pageCables[k];
    if (c.sameCable && !(c.flags & kCableFlagBreakRequested)) continue;
    const int32_t found = CableBreakNumberFind(k, c.breakMark ? 1 : 0);
    if ((c.flags & kCableFlagBreakRequested) && found != c.requestedBreak) c.flags |= kCableFlagBreakChanged;
    c.targetBreak = found;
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
      CableIndexEntry entry = found->targetIndex;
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
  // A mark without a core only names its cable; a cell may name core 127, which no
  // record holds.
  if (core <= 0 || core > kCableCoresMaximum) return failed;
  uint8_t* k = reinterpret_cast<uint8_t*>(&Cables().record.core[core - 1]);
  k[0] = kCoreAppended;
  k[kCoreEndFlag] = static_cast<uint8_t>(endFlag);
  const int16_t page = static_cast<int16_t>(pageIndex + 1);
  std::memcpy(k + kCorePage, &page, 2);
  k[kCoreColumn] = static_cast<uint8_t>(column);
  k[kCoreRow] = static_cast<uint8_t>(row);
  return failed;
}

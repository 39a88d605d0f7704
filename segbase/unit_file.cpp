// Unit file storage rules: the header and its checks, slot tables, reading and
// writing the current element, laying out a new file, and closing a unit.
//
// Everything read from the file is checked before it steers a later write: a
// header whose tables lie outside the file, a slot or record pointing into the
// header or a table, or a count below zero is refused with its code, so that a
// damaged file is never made worse by writing through its own bad pointers.
#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "segbase_state.h"

namespace segbase {

namespace {

int32_t SaturatedSum(int64_t a, int64_t b) {
  const int64_t sum = a + b;
  if (sum > INT32_MAX) return INT32_MAX;
  if (sum < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(sum);
}

bool LevelHasTable(const UnitState& u, int level) {
  return u.tableOffset[level] != 0 && u.storedLevelSize[level] > 0;
}

bool OverlapsTable(const UnitState& u, int64_t offset, int64_t length) {
  if (offset >= u.tablesEnd || u.tablesBegin >= offset + length) return false;
  for (int level = 0; level < kLevels; ++level) {
    if (!LevelHasTable(u, level)) continue;
    const int64_t begin = u.tableOffset[level];
    const int64_t end = begin + 4 * static_cast<int64_t>(u.storedLevelSize[level]);
    if (offset < end && begin < offset + length) return true;
  }
  return false;
}

// A header is usable when every level size is in range and every table of a level
// with slots lies after the header and inside the file.
bool HeaderTablesSound(const DataBaseUnitHeader& h, int64_t fileEnd) {
  for (int level = 0; level < kLevels; ++level) {
    const int size = h.levelSize[level];
    if (size < 0 || size > kMaxLevelSize) return false;
    if (size == 0) continue;
    const int64_t offset = h.tableOffset[level];
    if (offset < kHeaderSize || offset + 4 * static_cast<int64_t>(size) > fileEnd) return false;
  }
  return true;
}

// The element last read or written on a unit open for writing, as it lies in the
// file. No one else writes such a file, and every write of ours that touches its
// slot or its record forgets it, so the next operation on the same element (the
// segments of an element written one after the other) takes it from here instead
// of reading slot and record again.
struct CachedElement {
  const UnitState* unit = nullptr;  // null: nothing cached
  int level = 0;
  int element = 0;
  int64_t slotPlace = 0;
  int32_t offset = 0;  // of the record, never 0
  int64_t extent = 0;  // record and segment table
  CurrentElementImage image;
};
CachedElement cached;

int64_t SlotPlace(const UnitState& u, int level, int element) {
  return u.tableOffset[level] + 4 * static_cast<int64_t>(element - 1);
}

bool Overlap(int64_t a, int64_t aLength, int64_t b, int64_t bLength) {
  return a < b + bLength && b < a + aLength;
}

// Keeps g.current as it now lies in the file: the record and its counted entries.
void RememberCurrent(const UnitState& u, int level, int element) {
  if (!u.writable || g.currentOffset == 0) return;
  const int count = g.current.record.segmentCount;
  if (count < 0 || count > kMaxSegments) return;
  cached.unit = &u;
  cached.level = level;
  cached.element = element;
  cached.slotPlace = SlotPlace(u, level, element);
  cached.offset = g.currentOffset;
  cached.extent = kRecordSize + 8 * static_cast<int64_t>(count);
  std::memcpy(&cached.image, &g.current, static_cast<size_t>(cached.extent));
}

// Fills g.current from the cache when it holds this element, with the checks a read
// makes of the slot and the record, and its entries beyond the count zero as a read
// leaves them. They are zero already beyond the count g.current had (every path that
// fills it keeps them so), so only those between the two counts are cleared.
bool TakeCurrent(const UnitState& u, int level, int element) {
  if (cached.unit != &u || cached.level != level || cached.element != element ||
      cached.slotPlace != SlotPlace(u, level, element) || OverlapsTable(u, cached.offset, cached.extent))
    return false;
  const int count = cached.image.record.segmentCount;
  const int before = std::clamp<int>(g.current.record.segmentCount, 0, kMaxSegments);
  std::memcpy(&g.current, &cached.image, static_cast<size_t>(cached.extent));
  if (before > count) std::memset(g.current.segments + count, 0, sizeof(SegmentEntry) * (before - count));
  g.currentOffset = cached.offset;
  return true;
}

// The stored slot of an element from the kept table of its level, which is read whole
// the first time; false when the unit keeps no tables or the table cannot be read.
bool KeptSlot(UnitState& u, int level, int element, int32_t* recordOffset) {
  if (!u.writable || !LevelHasTable(u, level) || element < 1 || element > u.storedLevelSize[level])
    return false;
  std::vector<int32_t>& table = u.slots[level];
  if (table.empty()) {
    std::vector<int32_t> stored(static_cast<size_t>(u.storedLevelSize[level]));
    if (!ReadAt(u, u.tableOffset[level], stored.data(), static_cast<uint32_t>(4 * stored.size())))
      return false;
    table = std::move(stored);
  }
  *recordOffset = table[element - 1];
  return true;
}

// The record of the current element, and the bytes that lie right behind it when
// `length` is above 0, written at `place` in one transfer.
int PutRecord(int unit, int level, int element, int64_t place, const void* data, int32_t length) {
  UnitState& u = g.units[unit];
  static uint8_t joined[sizeof(CurrentElementImage) + kJoinedDataLimit];
  const int64_t size = kRecordSize + 8 * static_cast<int64_t>(g.current.record.segmentCount);
  if (!g.copyMode) g.current.record.changed = Now();
  const void* out = &g.current;
  int64_t total = size;
  if (length > 0) {
    std::memcpy(joined, &g.current, static_cast<size_t>(size));
    std::memcpy(joined + size, data, static_cast<size_t>(length));
    out = joined;
    total += length;
  }
  if (place < 0 || !WriteAt(u, place, out, static_cast<uint32_t>(total))) {
    DetailElement(unit, level, element);
    return -23;
  }
  u.changed = true;
  return 0;
}

}  // namespace

void ForgetCachedElement(UnitState& u) {
  if (cached.unit == &u) cached.unit = nullptr;
  for (std::vector<int32_t>& table : u.slots) std::vector<int32_t>().swap(table);
}

void NoteUnitWrite(const UnitState& u, int64_t offset, int64_t length) {
  if (cached.unit != &u) return;
  if (Overlap(offset, length, cached.slotPlace, 4) || Overlap(offset, length, cached.offset, cached.extent))
    cached.unit = nullptr;
}

void NoteUnitWritten(UnitState& u, int64_t offset, const void* data, int64_t length, bool complete) {
  if (offset >= u.tablesEnd || u.tablesBegin >= offset + length) return;
  for (int level = 0; level < kLevels; ++level) {
    std::vector<int32_t>& table = u.slots[level];
    if (table.empty()) continue;
    const int64_t begin = u.tableOffset[level];
    const int64_t from = std::max(offset, begin);
    const int64_t to = std::min(offset + length, begin + 4 * static_cast<int64_t>(table.size()));
    if (from >= to) continue;
    // After a failed write the table's bytes in the file are not known any more.
    if (!complete) {
      table.clear();
      continue;
    }
    std::memcpy(reinterpret_cast<uint8_t*>(table.data()) + (from - begin),
                static_cast<const uint8_t*>(data) + (from - offset), static_cast<size_t>(to - from));
  }
}

bool PlaceIsData(int unit, int64_t offset, int64_t length, int64_t fileEnd) {
  return offset >= kHeaderSize && length >= 0 && offset + length <= fileEnd &&
         !OverlapsTable(g.units[unit], offset, length);
}

int ReadUnitHeader(int unit) {
  UnitState& u = g.units[unit];
  DataBaseUnitHeader h;
  std::memset(&h, 0, sizeof h);
  const int64_t read = ReadUpTo(u, 0, &h, sizeof h);
  const size_t got = read > 0 ? static_cast<size_t>(read) : 0;
  if (got < sizeof h.signature || std::memcmp(h.signature, kUnitSignature, sizeof h.signature)) {
    Detail("%s, (%2i)", u.name, unit);
    return -15;
  }
  if (got < sizeof h) {
    Detail("%s", u.name);
    return -13;
  }
  if (std::memcmp(h.subSign, kSubSignMarker, sizeof h.subSign) == 0) {
    std::memcpy(h.tableOffset, h.subTableOffset, sizeof h.tableOffset);
    std::memset(h.subTableOffset, 0, sizeof h.subTableOffset);
    u.writable = false;
  }
  if (!HeaderTablesSound(h, FileEnd(u))) {
    Detail("%s", u.name);
    return -13;
  }
  g.header = h;
  return 0;
}

int WriteUnitHeader(int unit) {
  UnitState& u = g.units[unit];
  if (!u.writable) return 0;
  if (!WriteAt(u, 0, &g.header, sizeof g.header)) {
    Detail("%s", u.name);
    return -7;
  }
  return 0;
}

void TakeUnitLevels(int unit) {
  UnitState& u = g.units[unit];
  for (std::vector<int32_t>& table : u.slots) table.clear();
  u.tablesBegin = u.tablesEnd = 0;
  for (int level = 0; level < kLevels; ++level) {
    const int size = g.header.levelSize[level];
    u.levelSize[level] = size;
    u.storedLevelSize[level] = size;
    u.tableOffset[level] = size > 0 ? g.header.tableOffset[level] : 0;
    if (!LevelHasTable(u, level)) continue;
    const int64_t begin = u.tableOffset[level];
    const int64_t end = begin + 4 * static_cast<int64_t>(size);
    if (u.tablesEnd == 0 || begin < u.tablesBegin) u.tablesBegin = begin;
    if (end > u.tablesEnd) u.tablesEnd = end;
  }
}

int ReadElementSlot(int unit, int level, int element, int32_t* recordOffset) {
  UnitState& u = g.units[unit];
  if (!KeptSlot(u, level, element, recordOffset)) {
    uint8_t slot[4];
    if (!ReadAt(u, SlotPlace(u, level, element), slot, sizeof slot)) {
      DetailElement(unit, level, element);
      return -19;
    }
    std::memcpy(recordOffset, slot, sizeof slot);
  }
  if (*recordOffset < 0 ||
      (*recordOffset > 0 && (*recordOffset < kHeaderSize || OverlapsTable(u, *recordOffset, kRecordSize)))) {
    DetailElement(unit, level, element);
    return -21;
  }
  return 0;
}

int ReadElementRecord(int unit, int level, int element) {
  UnitState& u = g.units[unit];
  // Slots beyond the stored table (a size raised in memory before a compression)
  // do not exist yet: following them would read and write foreign bytes.
  if (!LevelHasTable(u, level) || element > u.storedLevelSize[level]) {
    DetailElement(unit, level, element);
    return -18;
  }
  if (TakeCurrent(u, level, element)) return 0;
  int32_t offset = 0;
  if (const int r = ReadElementSlot(unit, level, element, &offset)) return r;

  g.currentOffset = 0;
  if (offset == 0) {
    // No record yet: an empty one, created now. Of the entries only those the element
    // held before may be set (beyond its count they are zero, as every path leaves
    // them).
    const int before = std::clamp<int>(g.current.record.segmentCount, 0, kMaxSegments);
    std::memset(&g.current.record, 0, sizeof g.current.record);
    std::memset(g.current.segments, 0, sizeof(SegmentEntry) * before);
    g.current.record.created = Now();
    return 0;
  }

  // The record and as much of its segment table as the file holds, in one read;
  // entries beyond the record's count are cleared.
  const int64_t got = ReadUpTo(u, offset, &g.current, sizeof g.current);
  if (got < kRecordSize) {
    std::memset(&g.current, 0, sizeof g.current);
    DetailElement(unit, level, element);
    return -22;
  }
  int count = g.current.record.segmentCount;
  if (count > kMaxSegments) count = kMaxSegments;
  const int64_t extent = kRecordSize + 8 * static_cast<int64_t>(count);
  if (count < 0 || got < extent || OverlapsTable(u, offset, extent)) {
    std::memset(&g.current, 0, sizeof g.current);
    DetailElement(unit, level, element);
    return -22;
  }
  std::memset(g.current.segments + count, 0, sizeof(SegmentEntry) * (kMaxSegments - count));
  g.current.record.segmentCount = static_cast<int16_t>(count);
  g.currentOffset = offset;
  RememberCurrent(u, level, element);
  return 0;
}

int WriteElementSlot(int unit, int level, int element, int32_t recordOffset) {
  UnitState& u = g.units[unit];
  if (!LevelHasTable(u, level)) return 0;
  if (element < 1 || element > u.storedLevelSize[level]) {
    DetailElement(unit, level, element);
    return -18;
  }
  uint8_t slot[4];
  std::memcpy(slot, &recordOffset, sizeof slot);
  const int64_t place = SlotPlace(u, level, element);
  if (!WriteAt(u, place, slot, sizeof slot)) {
    DetailElement(unit, level, element);
    return -20;
  }
  return 0;
}

int WriteElementRecord(int unit, int level, int element) {
  UnitState& u = g.units[unit];
  if (!u.writable) return 0;
  const bool isNew = g.currentOffset == 0;
  const int64_t size = kRecordSize + 8 * static_cast<int64_t>(g.current.record.segmentCount);
  const int64_t place = isNew ? AppendPlace(u, size) : g.currentOffset;
  if (const int r = PutRecord(unit, level, element, place, nullptr, 0)) return r;
  if (isNew) {
    g.currentOffset = static_cast<int32_t>(place);
    if (const int r = WriteElementSlot(unit, level, element, g.currentOffset)) return r;
  }
  RememberCurrent(u, level, element);
  return 0;
}

int WriteRecordAndData(int unit, int level, int element, const void* data, int32_t length) {
  if (!g.units[unit].writable) return 0;
  if (g.currentOffset == 0 || length < 0 || length > kJoinedDataLimit || (length > 0 && !data)) {
    DetailElement(unit, level, element);
    return -23;
  }
  if (const int r = PutRecord(unit, level, element, g.currentOffset, data, length)) return r;
  RememberCurrent(g.units[unit], level, element);
  return 0;
}

int LayOutNewUnit(int unit, const int16_t* sizes) {
  UnitState& u = g.units[unit];
  static const uint8_t kZeroTable[4 * kMaxLevelSize] = {};
  std::memset(&g.header, 0, sizeof g.header);
  std::memcpy(g.header.signature, kUnitSignature, sizeof g.header.signature);
  g.header.created = Now();
  if (const int r = WriteUnitHeader(unit)) return r;
  for (int level = 0; level < kLevels; ++level) {
    if (sizes[level] <= 0) continue;
    const int64_t place = AppendPlace(u, 4 * static_cast<int64_t>(sizes[level]));
    if (place < 0 || !WriteAt(u, place, kZeroTable, 4u * sizes[level])) {
      Detail("%s", u.name);
      return -8;
    }
    g.header.tableOffset[level] = static_cast<int32_t>(place);
    g.header.levelSize[level] = sizes[level];
  }
  if (const int r = WriteUnitHeader(unit)) return r;
  TakeUnitLevels(unit);
  return 0;
}

void ReleaseUnit(int unit) {
  UnitState& u = g.units[unit];
  if (!u.file) return;
  if (u.changed) {
    int r = ReadUnitHeader(unit);
    if (r == 0) {
      g.header.lastClose = Now();
      g.header.lostBytes = SaturatedSum(g.header.lostBytes, u.lostBytes);
      r = WriteUnitHeader(unit);
    }
    if (r) ReportDataBaseError(r);
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    SetFileTime(u.file, nullptr, nullptr, &now);
  }
  CloseHandle(u.file);
  ForgetCachedElement(u);
  u = UnitState{};
}

}  // namespace segbase

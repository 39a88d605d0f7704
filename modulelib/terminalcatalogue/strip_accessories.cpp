// The stored form of a strip's accessory record: the head, then for each terminal row
// with slots in use its key, its slot mask and the slots in use; the older forms of the
// first maker's catalogue are read as well.
#include <algorithm>
#include <cstring>
#include <vector>

#include "cp1250.h"
#include "terminal_catalogue.h"
#include "win32.h"

namespace {

constexpr int32_t kOldHead = 58, kOldSlot = 85;

// The first row whose key is `key`, or -1 (keys above the row count match none).
int32_t RowOfKey(const StripRowKeys& rows, int32_t key) {
  if (key < 1 || key > rows.count) return -1;
  for (int32_t r = 0; r < rows.count && r < kStripRowsMost; ++r)
    if (rows.keys[r] == key) return r;
  return -1;
}

int16_t Word(const uint8_t* at) {
  int16_t value = 0;
  std::memcpy(&value, at, sizeof value);
  return value;
}

// Entries of the forms with a key and a mask word (the current one and V2.0).
void EntriesRead(const uint8_t* stored, int32_t length, int32_t at, int32_t slotBytes, StripAccessoryRecord* record,
                 const StripRowKeys& rows) {
  while (at + 4 <= length) {
    const int16_t key = Word(stored + at), mask = Word(stored + at + 2);
    if (key == 0) return;
    at += 4;
    const int32_t row = RowOfKey(rows, key);
    for (int32_t slot = 0; slot < kAccessorySlots && at < length; ++slot) {
      if (!(mask & (1 << (slot + 1)))) continue;
      const int32_t take = std::min(slotBytes, length - at);
      if (row >= 0) std::memcpy(&record->rows[row][slot], stored + at, static_cast<size_t>(take));
      at += slotBytes;
    }
  }
}

// Entries of V1.0: one word, the key in its low 10 bits, slots 0 to 4 in bits 11 to 15.
void OldestEntriesRead(const uint8_t* stored, int32_t length, StripAccessoryRecord* record, const StripRowKeys& rows) {
  int32_t at = kOldHead;
  while (at + 2 <= length) {
    const uint16_t word = static_cast<uint16_t>(Word(stored + at));
    const int32_t key = word & 0x3FF;
    if (key == 0) return;
    at += 2;
    const int32_t row = RowOfKey(rows, key);
    for (int32_t slot = 0; slot < 5 && at < length; ++slot) {
      if (!(word & (1 << (slot + 11)))) continue;
      const int32_t take = std::min(kOldSlot, length - at);
      if (row >= 0) std::memcpy(&record->rows[row][slot], stored + at, static_cast<size_t>(take));
      at += kOldSlot;
    }
  }
}

}  // namespace

int32_t StripAccessoryUnpack(const uint8_t* stored, int32_t length, StripAccessoryRecord* record,
                             const StripRowKeys& rows) {
  std::memset(record, 0, sizeof *record);
  std::memcpy(record->head.version, kStripAccessoryVersion, sizeof kStripAccessoryVersion);
  if (!stored || length <= 16) return 1;
  const bool current = std::memcmp(stored, kStripAccessoryVersion, 16) == 0;
  const bool first = std::memcmp(stored, "Weidmüller V1.0"_cp, 16) == 0;
  const bool second = std::memcmp(stored, "Weidmüller V2.0"_cp, 16) == 0;
  if (!current && !first && !second) {
    MessageBeep(0);
    return 2;
  }
  const int32_t head = current ? static_cast<int32_t>(sizeof(StripAccessoryHead)) : kOldHead;
  if (length < head) return 1;
  std::memcpy(&record->head, stored, static_cast<size_t>(head));
  if (current) EntriesRead(stored, length, head, sizeof(AccessoryPart), record, rows);
  else if (second) EntriesRead(stored, length, head, kOldSlot, record, rows);
  else OldestEntriesRead(stored, length, record, rows);
  return 0;
}

std::vector<uint8_t> StripAccessoryPack(StripAccessoryRecord* record, const StripRowKeys& rows) {
  record->head.rowCount = rows.count;
  std::memset(record->head.version, 0, sizeof record->head.version);
  std::memcpy(record->head.version, kStripAccessoryVersion, sizeof kStripAccessoryVersion);
  const auto* head = reinterpret_cast<const uint8_t*>(&record->head);
  std::vector<uint8_t> bytes(head, head + sizeof record->head);
  for (int32_t r = 0; r < rows.count && r < kStripRowsMost; ++r) {
    const int16_t key = rows.keys[r];
    if (!rows.terminal[r] || key < 1 || key > rows.count) continue;
    int16_t mask = 0;
    for (int32_t slot = 0; slot < kAccessorySlots; ++slot)
      if (record->rows[r][slot].bits & 0x01) mask = static_cast<int16_t>(mask | (1 << (slot + 1)));
    if (mask == 0) continue;
    const auto* words = reinterpret_cast<const uint8_t*>(&key);
    bytes.insert(bytes.end(), words, words + 2);
    words = reinterpret_cast<const uint8_t*>(&mask);
    bytes.insert(bytes.end(), words, words + 2);
    for (int32_t slot = 0; slot < kAccessorySlots; ++slot) {
      if (!(mask & (1 << (slot + 1)))) continue;
      const auto* part = reinterpret_cast<const uint8_t*>(&record->rows[r][slot]);
      bytes.insert(bytes.end(), part, part + sizeof(AccessoryPart));
    }
  }
  bytes.push_back(0);
  bytes.push_back(0);
  return bytes;
}

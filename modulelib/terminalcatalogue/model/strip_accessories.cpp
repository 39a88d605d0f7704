// The stored form of a strip's accessory record: the head, then for each terminal row
// with slots in use its key, its slot mask and the slots in use; the older forms of the
// first maker's catalogue are read as well.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>
#include <vector>

#include "cp1250.h"
#include "docfiles/unit_helpers.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "terminal_v910_exports.h"
#include "win32.h"

using namespace modulekit;

namespace terminalcatalogue {

namespace {

constexpr int32_t kOldHead = 58, kOldSlot = 85;
// The unit the records are kept in: the field's connection place unit, beside the
// strips' row lists (the field database's own level 2 holds the letter groups).
int32_t AccessoryUnit() { return connectionplace::kConnectionPlaceUnit; }
constexpr int32_t kPlaceLevel = 2;
constexpr int32_t kStoredMost = 2 * 1024 * 1024;
constexpr int32_t kMakers = 8;
constexpr int32_t kSegmentsMost = 64;
// The maker file names the older catalogues' references are converted by.
constexpr const char* kMakerFileNames[] = {"", "Weidmuller", "WAGO", "Phoenix_Contact"};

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

// The maker most terminal rows carry, a tie going to the higher number.
int32_t MajorityMaker(const StripRowKeys& rows) {
  int32_t counts[kMakers] = {};
  for (int32_t r = 0; r < rows.count && r < kStripRowsMost; ++r)
    if (rows.terminal[r] && rows.makers[r] < kMakers) ++counts[rows.makers[r]];
  int32_t winner = 0;
  for (int32_t m = 1; m < kMakers; ++m)
    if (counts[m] >= counts[winner]) winner = m;
  return counts[winner] > 0 ? winner : 0;
}

int32_t MakerOfCatalogue(const ManufacturerReference& catalogue) {
  for (int32_t m = 1; m < static_cast<int32_t>(std::size(kMakerFileNames)); ++m)
    if (std::strncmp(catalogue.Name, kMakerFileNames[m], QUALIFIED_NAME_SIZE) == 0) return m;
  return 0;
}

// One reference in the maker's current catalogue, with that catalogue into `maker`; the
// reference cleared when the older numbers are not found.
void ReferenceConvert(ItemRef& ref, int32_t makerNumber, char* maker) {
  int16_t group = ref.group, type = ref.type, item = ref.item;
  ManufacturerReference found{};
  std::memcpy(&found, maker, sizeof found);
  if (GetAccessoryManufacturerFrom_V910(&group, &type, &item, static_cast<uint8_t>(makerNumber), &found) == 1) {
    ref.group = group;
    ref.type = type;
    ref.item = item;
    std::memcpy(maker, &found, sizeof found);
    return;
  }
  std::memset(&ref, 0, sizeof ref);
}

int32_t SegmentCount(int32_t element, int32_t* count) {
  *count = 0;
  // A unit that may only be read is used without the records' level: it holds none, and
  // the database would report every element asked for.
  int elements = 0;
  if (GetHiearcElems(AccessoryUnit(), kPlaceLevel, &elements) != 0 || element > elements) return -1;
  int lengths[kSegmentsMost] = {};
  int n = 0;
  const int32_t result = DataBaseGetSegmens(AccessoryUnit(), kPlaceLevel, element, &n, lengths, kSegmentsMost);
  *count = n;
  return result;
}

}  // namespace

void StripAccessoryMakerConvert(StripAccessoryRecord* record, const StripRowKeys& rows, int32_t slots) {
  if (!rows.makers || !rows.catalogues) return;
  const int32_t winner = MajorityMaker(rows);
  if (winner >= 1) ReferenceConvert(record->head.railItem, winner, record->head.railMaker);
  for (int32_t r = 0; r < rows.count && r < kStripRowsMost; ++r) {
    if (!rows.terminal[r] || rows.keys[r] < 1 || rows.keys[r] > rows.count || rows.catalogues[r].Name[0] == 0)
      continue;
    const int32_t maker = MakerOfCatalogue(rows.catalogues[r]);
    if (maker == 0) continue;
    for (int32_t slot = 0; slot < slots && slot < kAccessorySlots; ++slot) {
      AccessoryPart& part = record->rows[r][slot];
      for (ItemRef& ref : part.refs)
        if (ref.item >= 1) ReferenceConvert(ref, maker, part.maker);
    }
  }
}

int32_t StripAccessoryRead(int32_t place, int32_t strip, StripAccessoryRecord* record, const StripRowKeys& rows) {
  std::memset(record, 0, sizeof *record);
  std::memcpy(record->head.version, kStripAccessoryVersion, sizeof kStripAccessoryVersion);
  // The place's strips are segments of its data element in the field database, whose
  // number the place's record keeps; it is not the place's index in the list.
  const int32_t element = place >= 1 ? PlaceElementOf(place) : 0;
  int32_t count = 0;
  if (element < 1 || strip < 1 || SegmentCount(element, &count) < 0 || count < strip) return 1;
  std::vector<uint8_t> stored;
  try {
    stored.resize(kStoredMost);
  } catch (const std::bad_alloc&) {
    return 1;
  }
  int read = 0;
  if (DataBaseSegmensRead(AccessoryUnit(), kPlaceLevel, element, strip, stored.data(), kStoredMost, &read) < 0) return 1;
  if (read <= 16) return 1;
  const bool first = std::memcmp(stored.data(), "Weidmüller V1.0"_cp, 16) == 0;
  const bool second = std::memcmp(stored.data(), "Weidmüller V2.0"_cp, 16) == 0;
  if (StripAccessoryUnpack(stored.data(), read, record, rows) != 0) return 1;
  if (first || second) StripAccessoryMakerConvert(record, rows, first ? 5 : 7);
  return 0;
}

bool StripAccessoriesWritable() { return IsDataBaseWrite(AccessoryUnit()) == 1; }

std::string StripAccessoryFile() {
  char path[kFieldPathSize] = {};
  FieldFilePathMake("ConectPlace", ".Inf", path);
  return path;
}

int32_t StripAccessoryWrite(int32_t place, int32_t strip, StripAccessoryRecord* record, const StripRowKeys& rows) {
  const int32_t element = place >= 1 ? PlaceElementOf(place) : 0;
  if (element < 1 || strip < 1 || !StripAccessoriesWritable()) return 1;
  std::vector<uint8_t> bytes;
  try {
    bytes = StripAccessoryPack(record, rows);
  } catch (const std::bad_alloc&) {
    return 1;
  }
  int32_t count = 0;
  if (SegmentCount(element, &count) < 0) return 1;
  if (count < strip && DataBaseSetSegmens(AccessoryUnit(), kPlaceLevel, element, strip) < 0) return 1;
  return DataBaseSegmensWrite(AccessoryUnit(), kPlaceLevel, element, strip, bytes.data(), static_cast<int>(bytes.size())) < 0
             ? 1
             : 0;
}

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

}  // namespace terminalcatalogue

// The catalogue record writers of the merge.
#include "merge/catalogue_writers.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "frame/segment_readers.h"
#include "segbase.h"
#include "symbols/symbol_load.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kCodeListMost = 256;
constexpr int kCodeEntryBytes = 6;
constexpr int kCableCoreEntryBytes = 32;
constexpr int kCableCoreEntriesAt = 184;

int SegmentWrite(int unit, int level, int element, int segment, const void* data, int length) {
  if (element < 1) return -1;
  const int grown = SegmentsAtLeast(unit, level, element, segment);
  if (grown < 0) return grown;
  return DataBaseSegmensWrite(unit, level, element, segment, data, length);
}

int Reopened(int unit, int result, int reopen) {
  if (result < 0 || !reopen) return result;
  return DataBaseUnitCloseOpen(unit);
}

int SymbolListWrite(int unit, int element, int segment, const DeviceTypeSymbolList& list, int reopen) {
  if (element < 1) return -1;
  const int count = std::clamp<int>(list.count, 0, 248);
  std::vector<uint8_t> bytes(10 + static_cast<size_t>(count) * sizeof(DeviceTypeSymbolEntry), 0);
  const int16_t stored = static_cast<int16_t>(count);
  std::memcpy(bytes.data(), &stored, 2);
  const int16_t value = list.value;
  std::memcpy(bytes.data() + 2, &value, 2);
  std::memcpy(bytes.data() + 4, "V9.00", 6);
  std::memcpy(bytes.data() + 10, list.entry, static_cast<size_t>(count) * sizeof(DeviceTypeSymbolEntry));
  return Reopened(unit, SegmentWrite(unit, 3, element, segment, bytes.data(), static_cast<int>(bytes.size())), reopen);
}

}  // namespace

int DeviceTerminalRecordsWrite(int unit, int element, const uint8_t* entries, int count, int reopen) {
  if (element < 1) return -1;
  count = std::clamp(count, 0, 510);
  std::vector<uint8_t> bytes(8 + static_cast<size_t>(count) * kTypeTerminalEntry, 0);
  const int16_t stored = static_cast<int16_t>(count);
  std::memcpy(bytes.data(), &stored, 2);
  std::memcpy(bytes.data() + 2, "V10.0", 6);
  for (int i = 0; i < count; ++i) {
    uint8_t* entry = bytes.data() + 8 + static_cast<size_t>(i) * kTypeTerminalEntry;
    std::memcpy(entry, entries + static_cast<size_t>(i) * kTypeTerminalEntry, kTypeTerminalEntry);
    entry[8] = 0;
    entry[81] = 0;
  }
  return Reopened(unit, SegmentWrite(unit, 3, element, 3, bytes.data(), static_cast<int>(bytes.size())), reopen);
}

int DeviceCircuitSymbolListWrite(int unit, int element, const DeviceTypeSymbolList& list, int reopen) {
  return SymbolListWrite(unit, element, 4, list, reopen);
}

int DeviceSingleLineListWrite(int unit, int element, const DeviceTypeSymbolList& list, int reopen) {
  return SymbolListWrite(unit, element, 5, list, reopen);
}

int ElementWordWrite(int unit, int level, int element, int segment, int16_t value) {
  return SegmentWrite(unit, level, element, segment, &value, 2);
}

int TypeWordWrite(int unit, int element, int16_t value) { return ElementWordWrite(unit, 3, element, 8, value); }

int CableTypeRecordLength(const CableTypeRecord& record) {
  static const uint8_t empty[kCableCoreEntryBytes] = {};
  int used = 0;
  for (int i = 0; i < 126; ++i)
    if (std::memcmp(record.core[i], empty, kCableCoreEntryBytes) != 0) used = i + 1;
  return kCableCoreEntriesAt + used * kCableCoreEntryBytes;
}

int CableTypeRecordWrite(int unit, int element, const CableTypeRecord& record) {
  CableTypeRecord stored = record;
  std::memcpy(stored.version, "V10.0", 6);
  return SegmentWrite(unit, 2, element, 1, &stored, CableTypeRecordLength(stored));
}

int TypeAttributesWrite(int unit, int element, const char texts[3][21]) {
  uint8_t bytes[kTypeAttributesBytes] = {};
  std::memcpy(bytes, "Attribute_V10.0", 16);
  std::memcpy(bytes + 16, texts, 63);
  return SegmentWrite(unit, 2, element, 3, bytes, kTypeAttributesBytes);
}

int TypeCodeWrite(int unit, int element, const char* code4) {
  char code[4] = {};
  std::memcpy(code, code4, 3);
  return SegmentWrite(unit, 2, element, 4, code, 4);
}

int ApparatTypeDataWrite(int unit, int element, const uint8_t* record316) {
  return SegmentWrite(unit, 2, element, 3, record316, kApparatTypeDataBytes);
}

int SymbolDrawDataWrite(int unit, int level, int element, int segment, const uint8_t* record4210) {
  return SegmentWrite(unit, level, element, segment, record4210, kSymbolDrawDataBytes);
}

int CircuitSymbolMarkWrite(int unit, int level, int element, const uint8_t* record50) {
  int16_t count = 0;
  std::memcpy(&count, record50, 2);
  count = static_cast<int16_t>(std::clamp<int>(count, 0, (kCircuitSymbolMarkBytes - 2) / 4));
  uint8_t bytes[kCircuitSymbolMarkBytes] = {};
  std::memcpy(bytes, &count, 2);
  std::memcpy(bytes + 2, record50 + 2, static_cast<size_t>(count) * 4);
  return SegmentWrite(unit, level, element, 2, bytes, 2 + count * 4);
}

int LevelOneCharacteristicWrite(int unit, int element, int16_t value) {
  if (element < 1) return -1;
  if (value <= 0) return 0;
  return DataBaseJellemzoWrite(unit, 1, element, &value, 1);
}

int CodeListSet(int unit, int element, const char* code4) {
  if (element < 1) return -1;
  int16_t count = 0;
  int length = 0;
  if (SegmentsAtLeast(unit, 0, 1, 3) < 0) return -1;
  if (DataBaseSegmensRead(unit, 0, 1, 2, &count, 2, &length) < 0 || length != 2 || count < 0 || count > 2048) count = 0;
  std::vector<uint8_t> list(static_cast<size_t>(std::max<int>(count, kCodeListMost) + 1) * kCodeEntryBytes, 0);
  if (count > 0 && (DataBaseSegmensRead(unit, 0, 1, 3, list.data(), static_cast<int>(list.size()), &length) < 0 ||
                    length != count * kCodeEntryBytes))
    count = 0;
  int at = -1;
  for (int i = 0; i < count && at < 0; ++i) {
    int16_t listed = 0;
    std::memcpy(&listed, list.data() + static_cast<size_t>(i) * kCodeEntryBytes, 2);
    if (listed == element) at = i;
  }
  if (at < 0) {
    if (count >= kCodeListMost) return 0;
    at = count++;
    const int16_t number = static_cast<int16_t>(element);
    std::memcpy(list.data() + static_cast<size_t>(at) * kCodeEntryBytes, &number, 2);
  }
  std::memset(list.data() + static_cast<size_t>(at) * kCodeEntryBytes + 2, 0, 4);
  std::memcpy(list.data() + static_cast<size_t>(at) * kCodeEntryBytes + 2, code4, strnlen(code4, 4));
  const int result = DataBaseSegmensWrite(unit, 0, 1, 2, &count, 2);
  if (result < 0) return result;
  return DataBaseSegmensWrite(unit, 0, 1, 3, list.data(), count * kCodeEntryBytes);
}

int SymbolIndexWrite(int unit, int set, const SymbolIndexEntry* entries, int count, int reopen) {
  const int element = set == 1 ? 2 : 1;
  if (count < 0) return -1;
  const int16_t stored = static_cast<int16_t>(count);
  int result = SegmentsAtLeast(unit, 0, element, 1);
  if (result >= 0) result = DataBaseJellemzoWrite(unit, 0, element, &stored, 1);
  if (result >= 0) result = DataBaseSegmensWrite(unit, 0, element, 1, entries, count * kSymbolIndexEntryBytes);
  return Reopened(unit, result, reopen);
}

int SymbolIndexReadAll(int unit, int set, SymbolIndexEntry* entries, int most) {
  const int element = set == 1 ? 2 : 1;
  int16_t stored = 0;
  if (DataBaseJellemzoRead(unit, 0, element, &stored, 1) < 0 || stored <= 0) return 0;
  const int count = std::min<int>(stored, most);
  std::vector<SymbolIndexEntry> read(static_cast<size_t>(stored) + 1);
  int length = 0;
  const int size = static_cast<int>(read.size() * sizeof(SymbolIndexEntry));
  if (DataBaseSegmensRead(unit, 0, element, 1, read.data(), size, &length) < 0 ||
      length != stored * kSymbolIndexEntryBytes)
    return 0;
  for (int i = 0; i < count; ++i) {
    entries[i] = read[static_cast<size_t>(i)];
    entries[i].name[35] = '\0';
  }
  return count;
}

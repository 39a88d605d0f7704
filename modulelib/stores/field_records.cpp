// Bus wires, terminal types, wire types and the number map of a field: defaults,
// upgrades of the older layouts, and the Segbase readers and writers.
#include "stores/field_records.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "frame/module_shell.h"
#include "frame/segment_readers.h"
#include "le_bytes.h"
#include "segbase.h"
#include "stores/field_unit.h"
#include "stores/record_text.h"

namespace modulekit {

namespace {

// Reads a whole segment of the field unit into `buffer`; the length read, or -1.
int ReadSegment(int element, int segment, void* buffer, int size) {
  int length = 0;
  if (DataBaseSegmensRead(FieldUnit().unit, 0, element, segment, buffer, size, &length) != 0)
    return -1;
  return length;
}

// The order-number table of a set of items (groups or bus wires) and the walk that
// repairs duplicate numbers and closes one gap: table[k] is the item numbered k.
// Numbers above the table's size have no entry. Returns the walk's bound n.
int OrderTableRebuild(uint8_t* order, int items, int16_t* table,
                      const std::function<void()>& renumbered) {
  for (int k = 0; k <= items; ++k) table[k] = -1;
  for (int i = 0; i < items; ++i)
    if (order[i] > 0 && order[i] <= items) table[order[i]] = static_cast<int16_t>(i);
  int n = 0;
  for (int k = 1; k <= items; ++k) n += table[k] != -1;
  for (int i = 1; i <= n && i <= items; ++i) {
    if (table[i] != -1) {
      const int o = order[i - 1];
      if (o > 0 && o <= items && table[o] != i - 1 && n + 1 <= items) {
        order[i - 1] = static_cast<uint8_t>(n + 1);
        table[n + 1] = static_cast<int16_t>(i - 1);
        ++n;
        renumbered();
      }
      continue;
    }
    for (int g = 0; g < items; ++g)
      if (order[g] > i && order[g] <= items) {
        --order[g];
        table[order[g]] = static_cast<int16_t>(g);
        renumbered();
      }
    --n;
  }
  return n;
}

}  // namespace

FieldRecordStore& FieldRecords() {
  static FieldRecordStore store;
  return store;
}

// ---- Bus wires

void BusWireDefaults(BusWireRecord& record) {
  std::memset(&record, 0, sizeof record);
  RecordTextSet(record.version, "V10.0");
  for (int i = 0; i < kBusWires; ++i) std::snprintf(record.name[i], 11, "? -%i.", i + 1);
}

void BusWireConvertOld(BusWireRecord& record, const uint8_t* old, size_t length) {
  BusWireDefaults(record);
  if (length < 5760) return;
  for (int i = 0; i < 128; ++i) {
    record.order[i] = old[i];
    RecordTextCopyChars(record.name[i], 11, old + 128 + 11 * i, 10);
    RecordTextCopyChars(record.text[i], 33, old + 1536 + 33 * i, 32);
  }
}

void BusWireUpgrade(BusWireRecord& record, const uint8_t* data, size_t length) {
  BusWireDefaults(record);
  if ((RecordVersionIs(data, length, "V10.0") || RecordVersionIs(data, length, "V8.00")) &&
      length >= sizeof record) {
    std::memcpy(&record, data, sizeof record);
    RecordTextSet(record.version, "V10.0");
    for (auto& t : record.groupName) RecordTextTerminate(t);
    for (auto& t : record.name) RecordTextTerminate(t);
    for (auto& t : record.text) RecordTextTerminate(t);
    return;
  }
  BusWireConvertOld(record, data, length);
}

int BusWireDataRead() {
  FieldRecordStore& s = FieldRecords();
  std::vector<uint8_t> buffer(sizeof(BusWireRecord));
  const int length = ReadSegment(3, 1, buffer.data(), static_cast<int>(buffer.size()));
  BusWireUpgrade(s.busWires, buffer.data(), length < 0 ? 0 : static_cast<size_t>(length));
  return length < 0 ? -1 : 0;
}

int BusWireDataWrite() {
  const int result = DataBaseSegmensWrite(FieldUnit().unit, 0, 3, 1, &FieldRecords().busWires,
                                          sizeof(BusWireRecord));
  FieldUnitWritten();
  return result;
}

int BusWireGroupOrderRebuild() {
  FieldRecordStore& s = FieldRecords();
  BusWireRecord& r = s.busWires;
  const int groups = OrderTableRebuild(r.groupOrder, kBusWireGroups, s.groupTable, [] {});
  for (int16_t& e : s.busWireDisplay) e = -1;
  s.listedBusWires = 0;
  if (groups <= 0) {
    s.listedBusWires = OrderTableRebuild(r.order, kBusWires, s.busWireDisplay,
                                         [&s] { s.busWiresChanged = 1; });
    return s.listedBusWires;
  }
  int filled = 0;
  // Lists the bus wires of one group after the `base` entries already listed; a
  // position beyond the display table is left out rather than written past it.
  auto list = [&](int group, int base) {
    for (int w = 0; w < kBusWires; ++w) {
      const int d = r.order[w];
      if (d <= 0 || r.group[w] != group || base + d > kBusWires) continue;
      if (s.busWireDisplay[base + d] == -1) ++filled;
      s.busWireDisplay[base + d] = static_cast<int16_t>(w);
    }
  };
  const int filter = s.currentBusWireGroup;
  if (filter >= 1 && filter <= kBusWireGroups) {
    list(filter, 0);
  } else if (filter > kBusWireGroups) {
    list(0, 0);
  } else {
    for (int p = 1; p <= groups && p <= kBusWireGroups; ++p)
      if (s.groupTable[p] >= 0) list(s.groupTable[p] + 1, filled);
    list(0, filled);
  }
  s.listedBusWires = filled;
  return filled;
}

// ---- Terminal types

void TerminalTypesDefaults(TerminalTypesRecord& record) {
  std::memset(&record, 0, sizeof record);
  RecordTextSet(record.version, "V10.0");
  for (int i = 0; i < 5; ++i) {
    record.typeNumber[i] = static_cast<uint8_t>(i + 1);
    record.secondNumber[i] = static_cast<uint8_t>(i + 2);
  }
  for (int i = 0; i < kTerminalTypes; ++i) record.catalogueId1[i] = record.catalogueId2[i] = -1;
}

void TerminalTypesUpgrade(TerminalTypesRecord& record, const uint8_t* data, size_t length) {
  TerminalTypesDefaults(record);
  if ((RecordVersionIs(data, length, "V10.0") || RecordVersionIs(data, length, "V9.10")) &&
      length >= sizeof record) {
    std::memcpy(&record, data, sizeof record);
    for (int i = 0; i < kTerminalTypes; ++i) {
      RecordTextTerminate(record.name[i]);
      RecordTextTerminate(record.article[i]);
      RecordTextTerminate(record.manufacturer[i]);
    }
    return;
  }
  struct OldLayout {
    size_t size;
    int entries;
    size_t numbers, second, names, articles, articleChars, id1, id2, block1, block2;
    long values12, values9;
  };
  static constexpr OldLayout kV900 = {4176, 30, 6, 36, 66, 696, 10, 1026, 1146, 1266, 2346, 3426, 3786};
  static constexpr OldLayout kV840 = {3426, 16, 6, 36, 66, 696, 20, 1026, 1146, 1266, 2346, -1, -1};
  static constexpr OldLayout kOther = {1824, 16, 0, 16, 32, 368, 20, 544, 608, 672, 1248, -1, -1};
  const OldLayout& l = RecordVersionIs(data, length, "V9.00")   ? kV900
                       : RecordVersionIs(data, length, "V8.40") ? kV840
                                                                : kOther;
  if (length < l.size) return;  // too short for its layout: the defaults stay
  for (int i = 0; i < l.entries; ++i) {
    record.typeNumber[i] = data[l.numbers + i];
    record.secondNumber[i] = data[l.second + i];
    RecordTextCopyChars(record.name[i], 21, data + l.names + 21 * i, 20);
    // Article codes of 11-byte steps may run on to 20 characters; never past the image.
    const size_t at = l.articles + 11 * i;
    const size_t room = length - at;
    RecordTextCopyChars(record.article[i], 21, data + at, l.articleChars < room ? l.articleChars : room);
    record.catalogueId1[i] = le::I32(data + l.id1 + 4 * i);
    record.catalogueId2[i] = le::I32(data + l.id2 + 4 * i);
    std::memcpy(record.block1[i], data + l.block1 + 36 * i, 36);
    std::memcpy(record.block2[i], data + l.block2 + 36 * i, 36);
    if (l.values12 >= 0) std::memcpy(record.values12[i], data + l.values12 + 12 * i, 12);
    if (l.values9 >= 0) std::memcpy(record.values9[i], data + l.values9 + 9 * i, 9);
  }
}

void TerminalTypesExtensionClear(TerminalTypesRecord& record) {
  std::memset(record.values12, 0, sizeof record.values12);
  std::memset(record.values9, 0, sizeof record.values9);
  std::memset(record.further, 0, sizeof record.further);
  RecordTextSet(record.version, "V10.0");
}

int TerminalTypesRead() {
  FieldRecordStore& s = FieldRecords();
  std::vector<uint8_t> buffer(sizeof(TerminalTypesRecord));
  const int length = ReadSegment(3, 2, buffer.data(), static_cast<int>(buffer.size()));
  if (length <= 0) {
    TerminalTypesDefaults(s.terminalTypes);
    return length < 0 ? -1 : 0;
  }
  const bool current = RecordVersionIs(buffer.data(), static_cast<size_t>(length), "V10.0");
  TerminalTypesUpgrade(s.terminalTypes, buffer.data(), static_cast<size_t>(length));
  if (current) RecordTextSet(s.terminalTypes.version, "V10.0");
  else TerminalTypesUpgrade();
  return 0;
}

int TerminalTypesUpgrade() {
  TerminalTypesRecord& t = FieldRecords().terminalTypes;
  // The makers' references and what follows them were not kept before this version.
  static_assert(sizeof t.manufacturer + sizeof t.further == 1110);
  std::memset(t.manufacturer, 0, sizeof t.manufacturer);
  std::memset(t.further, 0, sizeof t.further);
  constexpr int kOldSlots = 16;
  int found = 0;
  for (int i = 0; i < kOldSlots; ++i) {
    int32_t type = t.catalogueId1[i], code = t.catalogueId2[i];
    if (type <= 0 || code <= 0) continue;
    char name[sizeof t.name[i]] = {}, article[sizeof t.article[i]] = {};
    std::memcpy(name, t.name[i], sizeof name - 1);
    std::memcpy(article, t.article[i], sizeof article - 1);
    uint8_t maker[sizeof t.manufacturer[i]] = {};
    // Not found, the lookup gives back zeros and "unknown" texts: the slot keeps its own.
    if (ShellServiceCall(&ShellServices::terminalManufacturerFromV910, "GetTerminalManufacturerFrom_V910", &type,
                         &code, name, article, maker, 1) != 1)
      continue;
    // The maker's ten-character codes end in the zeros the old tables left off.
    constexpr size_t kMakerNameSize = 24;
    if (std::strncmp(reinterpret_cast<const char*>(maker), "Weidmuller", kMakerNameSize) == 0 &&
        strnlen(article, sizeof article) < 10)
      std::strncat(article, "0000", sizeof article - 1 - strnlen(article, sizeof article));
    t.catalogueId1[i] = type;
    t.catalogueId2[i] = code;
    RecordTextSet(t.name[i], name);
    RecordTextSet(t.article[i], article);
    std::memcpy(t.manufacturer[i], maker, sizeof maker);
    ++found;
  }
  RecordTextSet(t.version, "V10.0");
  const FieldUnitState& field = FieldUnit();
  if (found > 0 && field.fieldOpen && field.fieldWritable) TerminalTypesWrite();
  return found;
}

int TerminalTypesWrite() {
  const int result = DataBaseSegmensWrite(FieldUnit().unit, 0, 3, 2,
                                          &FieldRecords().terminalTypes,
                                          sizeof(TerminalTypesRecord));
  FieldUnitWritten();
  return result;
}

// ---- Wire types

void WireTypeDefaultSet(WireTypeEntry& e, int position, const uint8_t* lineAttribute12) {
  std::memset(&e, 0, sizeof e);
  e.number = static_cast<uint8_t>(position + 1);
  RecordTextSet(e.name, "Cu 1.5mm2");
  RecordTextSet(e.crossText, "1.5");
  if (lineAttribute12) std::memcpy(e.lineAttribute, lineAttribute12, sizeof e.lineAttribute);
  e.values[1] = 7;
  e.valueA = 3.5;
  e.valueB = 3.5;
  const int32_t values2[7] = {7, 0, 0, 0, 4, 1, 256};
  std::memcpy(e.values2, values2, sizeof values2);
  e.crossSection = 1.5;
  e.size = 5.0;
}

void WireTypesDefault(WireTypeList& list, const uint8_t* lineAttribute12) {
  std::memset(&list, 0, sizeof list);
  RecordTextSet(list.version, "V100");
  WireTypeDefaultSet(list.entry[0], 0, lineAttribute12);
  list.entry[0].flag = 1;
  list.count = 1;
}

void WireTypesUpgrade(WireTypeList& list, const uint8_t* data, size_t length,
                      const uint8_t* lineAttribute12) {
  if (length < 7) {
    WireTypesDefault(list, lineAttribute12);
    return;
  }
  std::memset(&list, 0, sizeof list);
  std::memcpy(&list, data, length < sizeof list ? length : sizeof list);
  // The count never reaches past the entries the image holds.
  const int held = static_cast<int>((length - 7) / sizeof(WireTypeEntry));
  int count = list.count < 0 ? 0 : list.count;
  if (count > held) count = held;
  if (count > kWireTypesMaximum) count = kWireTypesMaximum;
  if (std::memcmp(list.version, "V100", 5) != 0 && count > 24) count = 24;
  list.count = static_cast<int16_t>(count);
  for (int i = 0; i < count; ++i) {
    RecordTextTerminate(list.entry[i].name);
    // The mark text has nine bytes; the tenth is the mark kind, not its terminator.
    list.entry[i].crossText[8] = 0;
  }
}

size_t WireTypesStoredLength(const WireTypeList& list) {
  return 7 + sizeof(WireTypeEntry) * (list.count < 1 ? 0 : list.count);
}

void WireTypesRead() {
  FieldRecordStore& s = FieldRecords();
  std::vector<uint8_t> buffer(sizeof(WireTypeList));
  const int length = ReadSegment(3, 3, buffer.data(), static_cast<int>(buffer.size()));
  if (length <= 0) {
    WireTypesDefault(s.wireTypes, s.wireLineAttribute);
    s.currentWireType = 0;
  } else {
    WireTypesUpgrade(s.wireTypes, buffer.data(), static_cast<size_t>(length),
                     s.wireLineAttribute);
  }
  s.wireTypesChanged = 0;
}

int WireTypesWrite() {
  FieldRecordStore& s = FieldRecords();
  if (!s.wireTypesChanged) return 0;
  if (s.wireTypes.count < 0) s.wireTypes.count = 0;
  int result = SegmentsAtLeast(FieldUnit().unit, 0, 3, 3);
  if (result != 0) return result;
  RecordTextSet(s.wireTypes.version, "V100");
  result = DataBaseSegmensWrite(FieldUnit().unit, 0, 3, 3, &s.wireTypes,
                                static_cast<int>(WireTypesStoredLength(s.wireTypes)));
  // A write that failed leaves the types changed, so the next store tries them again.
  if (result != 0) return result;
  s.wireTypesChanged = 0;
  FieldUnit().projectChanged = 1;
  return 0;
}

int WireTypesIndexBuild() {
  FieldRecordStore& s = FieldRecords();
  for (int16_t& e : s.wireTypeTable) e = -1;
  const int count = s.wireTypes.count;
  for (int i = 0; i < count && i < kWireTypesMaximum; ++i) {
    const int number = s.wireTypes.entry[i].number;
    if (number >= 1 && number <= count && number <= 128)
      s.wireTypeTable[number] = static_cast<int16_t>(i);
  }
  int used = 0;
  for (int n = 1; n <= count && n <= 128; ++n) used += s.wireTypeTable[n] != -1;
  for (int j = 0; j < used; ++j)
    if (s.wireTypeTable[j + 1] == s.currentWireType) return j;
  s.currentWireType = 0;
  return used;
}

// ---- Number map

void NumberMapReset(NumberMapRecord& map) {
  std::memset(&map, 0, sizeof map);
  RecordTextSet(map.version, "V8.00");
}

void NumberMapUpgrade(NumberMapRecord& map, const uint8_t* data, size_t length) {
  NumberMapReset(map);
  if (length >= sizeof map && RecordVersionIs(data, length, "V8.00"))
    std::memcpy(&map, data, sizeof map);
}

int NumberBitTest(const NumberMapRecord& map, int bit) {
  if (bit < 0 || bit >= 4096) return 0;
  return (map.bits[bit / 8] >> (bit % 8)) & 1;
}

void NumberBitSet(NumberMapRecord& map, int bit) {
  if (bit < 0 || bit >= 4096) return;
  map.bits[bit / 8] = static_cast<uint8_t>(map.bits[bit / 8] | (1 << (bit % 8)));
  if (&map == &FieldRecords().numberMap) FieldRecords().numberMapChanged = 1;
}

int FreeNumberAllocate(NumberMapRecord& map) {
  for (int bit = 0; bit < 4096; ++bit)
    if (!NumberBitTest(map, bit)) {
      NumberBitSet(map, bit);
      return bit + 1;
    }
  return 0;
}

void NumberMapRead() {
  FieldRecordStore& s = FieldRecords();
  NumberMapRecord buffer;
  const int length = ReadSegment(11, 1, &buffer, sizeof buffer);
  NumberMapUpgrade(s.numberMap, reinterpret_cast<const uint8_t*>(&buffer),
                   length < 0 ? 0 : static_cast<size_t>(length));
  s.numberMapChanged = 0;
}

int NumberMapWrite() {
  FieldRecordStore& s = FieldRecords();
  if (!s.numberMapChanged) return 0;
  int result = SegmentsAtLeast(FieldUnit().unit, 0, 11, 1);
  if (result == 0)
    result = DataBaseSegmensWrite(FieldUnit().unit, 0, 11, 1, &s.numberMap, sizeof s.numberMap);
  s.numberMapChanged = 0;
  return result;
}

}  // namespace modulekit

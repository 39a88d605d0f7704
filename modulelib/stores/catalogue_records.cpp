// Typed records of the catalogue databases.
#include "stores/catalogue_records.h"

#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

#include "frame/name_lists.h"
#include "frame/segment_readers.h"
#include "le_bytes.h"
#include "segbase.h"
#include "stores/record_text.h"

namespace modulekit {

namespace {

constexpr char kAttributeVersion[] = "Attribute_V10.0";
constexpr char kCostVersion[] = "CostData_V10.0";

// Reads a segment whole into a buffer of `size`; the length read or -1.
int Read(int unit, int level, int element, int segment, void* buffer, int size) {
  int length = 0;
  return DataBaseSegmensRead(unit, level, element, segment, buffer, size, &length) < 0 ? -1 : length;
}

}  // namespace

CatalogueRecordStore& CatalogueRecords() {
  // Owned by the library, so that a module's unload frees it.
  static const std::unique_ptr<CatalogueRecordStore> store = std::make_unique<CatalogueRecordStore>();
  return *store;
}

void DeviceTypeSymbolListUpgrade(DeviceTypeSymbolList& list, const uint8_t* data, size_t length,
                                 DeviceTypeListForm form) {
  std::memset(&list, 0, sizeof list);
  if (length < 4) return;
  int16_t count = le::I16(data);
  if (count < 0) count = 0;
  if (count > 248) count = 248;
  const int16_t value = le::I16(data + 2);
  if (RecordVersionIs(data + 4, length - 4, "V9.00")) {
    std::memcpy(&list, data, length < sizeof list ? length : sizeof list);
    list.count = count;
    for (int i = 0; i < count; ++i) {
      RecordTextTerminate(list.entry[i].name);
      for (auto& t : list.entry[i].terminal) RecordTextTerminate(t);
    }
    return;
  }
  // `names`: how many terminal names the old entry has room for.
  struct Old { size_t first, size, countAt, textAt, step, chars; int names; };
  const bool codes = form == DeviceTypeListForm::kCodes;
  const Old o = RecordVersionIs(data + 4, length - 4, "V8.50")   ? Old{10, 248, 212, 0, 11, 8, 16}
                : RecordVersionIs(data + 4, length - 4, "V8.00") ? Old{10, 160, 124, codes ? 0u : 128u, 11, 8, 8}
                                                                  : Old{4, 96, 92, 0, 7, 4, codes ? 0 : 8};
  list.value = value;
  for (int i = 0; i < count; ++i) {
    const size_t at = o.first + o.size * i;
    if (at + o.size > length) break;
    const uint8_t* e = data + at;
    DeviceTypeSymbolEntry& n = list.entry[i];
    n.terminalCount = le::I16(e + o.countAt);
    n.value = le::I16(e + o.countAt + 2);
    RecordTextCopyChars(n.name, 36, e, 35);
    const int terminals = n.terminalCount < 0 ? 0 : n.terminalCount > o.names ? o.names : n.terminalCount;
    for (int t = 0; t < terminals; ++t) RecordTextCopyChars(n.terminal[t], 11, e + 36 + o.step * t, o.chars);
    if (o.textAt) RecordTextCopyChars(n.text, 31, e + o.textAt, 30);
    list.count = static_cast<int16_t>(i + 1);
  }
  RecordTextSet(list.version, "V9.00");
}

namespace {

// A list segment of a level-3 element, upgraded; a failed read leaves it empty.
void TypeListRead(DeviceTypeSymbolList& list, int unit, int element, int segment, DeviceTypeListForm form) {
  list.count = 0;
  if (element < 1) return;
  std::vector<uint8_t> buffer(sizeof list);
  const int length = Read(unit, 3, element, segment, buffer.data(), static_cast<int>(buffer.size()));
  DeviceTypeSymbolListUpgrade(list, buffer.data(), length < 0 ? 0 : static_cast<size_t>(length), form);
}

}  // namespace

void DeviceTypeList248Read(int unit, int type) {
  TypeListRead(CatalogueRecords().symbols, unit, type, 4, DeviceTypeListForm::kSymbols);
}

void SegmentRecordReadUpgrade(int unit, int element) {
  TypeListRead(CatalogueRecords().typeList, unit, element, 5, DeviceTypeListForm::kCodes);
}

uint8_t* DeviceTypeTerminalList() {
  static const std::unique_ptr<uint8_t[]> buffer = std::make_unique<uint8_t[]>(DEVICE_TYPE_LIST_SIZE);
  return buffer.get();
}

void DeviceTypeListRead(int unit, int type) {
  uint8_t* list = DeviceTypeTerminalList();
  list[0] = list[1] = 0;
  if (type < 1) return;
  std::vector<uint8_t> buffer(DEVICE_TYPE_LIST_SIZE);
  const int length = Read(unit, 3, type, 3, buffer.data(), DEVICE_TYPE_LIST_SIZE);
  if (length < 8) return;
  std::memcpy(list, buffer.data(), DEVICE_TYPE_LIST_SIZE);
  int16_t count = le::I16(list);
  count = count < 0 ? 0 : count > DEVICE_TYPE_LIST_MOST ? DEVICE_TYPE_LIST_MOST : count;
  list[0] = static_cast<uint8_t>(count);
  list[1] = static_cast<uint8_t>(count >> 8);
  const char* version = reinterpret_cast<const char*>(list + 2);
  if (std::strncmp(version, "V10.0", 6) == 0) return;
  if (std::strncmp(version, "V9.00", 6) == 0) {
    DeviceTypeListUpgradeV900(list);
  } else if (std::strncmp(version, "V8.00", 6) == 0) {
    DeviceTypeListUpgradeV800(list);
  } else {
    DeviceTypeListUpgradeOld(list);
  }
}

int RecordWordRead(int unit, int element) {
  int16_t word = 0;
  return Read(unit, 3, element, 8, &word, 2) == 2 ? word : 0;
}

namespace {

// The symbol word of segment 6 of an element, or -1 when it cannot be read whole.
int SymbolWordRead(int unit, int level, int element) {
  int16_t word = 0;
  return Read(unit, level, element, 6, &word, 2) == 2 ? word : -1;
}

bool QualifiedRange(int symbol) { return symbol >= 5001 && symbol <= 7048; }
bool OwnRange(int symbol) { return symbol >= 1 && symbol <= 2048; }

}  // namespace

void ElementSymbolNumberRead(int unit, int type, int nominal, int16_t* symbol) {
  *symbol = -1;
  if (type < 1) return;
  if (nominal > 0) {
    const int word = SymbolWordRead(unit, 4, nominal);
    if (word == 10000 || QualifiedRange(word)) {
      *symbol = static_cast<int16_t>(word);
      return;
    }
    if (OwnRange(word)) {
      *symbol = static_cast<int16_t>(word + 5000);
      return;
    }
  }
  const int word = SymbolWordRead(unit, 3, type);
  if (word == 5000 || OwnRange(word)) *symbol = static_cast<int16_t>(word);
}

int16_t ElementSymbolNumberLevel4(int unit, int nominal) {
  if (nominal < 1) return -1;
  const int word = SymbolWordRead(unit, 4, nominal);
  if (word == 10000 || QualifiedRange(word)) return static_cast<int16_t>(word);
  if (OwnRange(word)) return static_cast<int16_t>(word + 10000);
  return -1;
}

void CableTypeRecordDefaults(CableTypeRecord& r) {
  std::memset(&r, 0, sizeof r);
  RecordTextSet(r.version, "V10.0");
  for (auto& t : r.text) t[0] = '?';
  r.coreCount = 48;
  r.value62 = 10.0;
}

void CableTypeRecordConvert51(CableTypeRecord& r, const uint8_t* d) {
  for (int i = 0; i < 3; ++i) RecordTextCopyChars(r.text[i], 15, d + 15 * i, 15);
  r.coreCount = le::I16(d + 45);
  r.value53 = static_cast<double>(le::F32(d + 47));
}

void CableTypeRecordConvert4132(CableTypeRecord& r, const uint8_t* d, size_t n) {
  CableTypeRecordConvert51(r, d);
  r.byte61 = d[51];
  r.value62 = le::F64(d + 52);
  r.value70 = le::F64(d + 60);
  r.value78 = le::F64(d + 68);
  for (int c = 0; c < 126; ++c) {
    const size_t at = 100 + 32 * static_cast<size_t>(c);
    if (at + 32 > n) break;
    std::memcpy(r.core[c][0], d + at, 16);
    std::memcpy(r.core[c][1], d + at + 16, 16);
  }
}

void CableTypeRecordUpgrade(CableTypeRecord& r, const uint8_t* d, size_t n) {
  CableTypeRecordDefaults(r);
  if (RecordVersionIs(d, n, "V10.0")) {
    std::memcpy(&r, d, n < sizeof r ? n : sizeof r);
    return;
  }
  if (n == 51) CableTypeRecordConvert51(r, d);
  // Other lengths below 100 belong to no layout: the defaults stay.
  if (n >= 100) CableTypeRecordConvert4132(r, d, n);
}

int CableTypeRecordRead(int unit, int type) {
  CableTypeRecord& r = CatalogueRecords().cableType;
  CableTypeRecordDefaults(r);
  if (type < 1) return -1;
  std::vector<uint8_t> buffer(sizeof r);
  int length = 0;
  const int result = DataBaseSegmensRead(unit, 2, type, 1, buffer.data(),
                                         static_cast<int>(buffer.size()), &length);
  if (result < 0) return result;
  CableTypeRecordUpgrade(r, buffer.data(), static_cast<size_t>(length));
  return result;
}

void AttributeRecordClear() {
  for (auto& t : CatalogueRecords().attributes) RecordTextSet(t, "?");
}

void AttributeRecordConvertOld(const uint8_t* old33) {
  auto& texts = CatalogueRecords().attributes;
  for (int i = 0; i < 3; ++i) RecordTextCopyChars(texts[i], 21, old33 + 11 * i, 10);
}

int AttributeRecordRead(int unit, int element) {
  AttributeRecordClear();
  if (element < 1) return -1;
  uint8_t buffer[79] = {};
  int length = 0;
  const int result = DataBaseSegmensRead(unit, 2, element, 3, buffer, sizeof buffer, &length);
  auto& texts = CatalogueRecords().attributes;
  if (length == 79 && std::memcmp(buffer, kAttributeVersion, sizeof kAttributeVersion) == 0) {
    for (int i = 0; i < 3; ++i) RecordTextCopyChars(texts[i], 21, buffer + 16 + 21 * i, 20);
  } else if (length == 33) {
    AttributeRecordConvertOld(buffer);
  }
  return result;
}

int MaterialPropertiesWrite(int unit, int element, const uint8_t* properties264) {
  uint8_t record[270] = {'V', '1', '0', '.', '0', 0};
  std::memcpy(record + 6, properties264, 264);
  const int result = SegmentsAtLeast(unit, 3, element, 4);
  return result != 0 ? result : DataBaseSegmensWrite(unit, 3, element, 4, record, sizeof record);
}

namespace {
char g_costUnit[sizeof CostDataRecord{}.unit] = "db....";
}  // namespace

void CostDataUnitDefaultSet(const char* unit) {
  if (unit && unit[0]) RecordTextCopyChars(g_costUnit, sizeof g_costUnit, unit, sizeof g_costUnit - 1);
}

void CostDataDefaults(CostDataRecord& r) {
  std::memset(&r, 0, sizeof r);
  RecordTextSet(r.version, kCostVersion);
  RecordTextSet(r.unit, g_costUnit);
  r.flag = 1;
}

void CostDataUpgrade(CostDataRecord& r, const uint8_t* d, size_t n) {
  CostDataDefaults(r);
  if (RecordVersionIs(d, n, kCostVersion)) {
    std::memcpy(&r, d, n < sizeof r ? n : sizeof r);
    RecordTextTerminate(r.text);
    RecordTextTerminate(r.unit);
    return;
  }
  if (n < 1465) return;
  RecordTextCopyChars(r.text, sizeof r.text, d, 755);
  std::memcpy(r.values, d + 756, 16);
  RecordTextCopyChars(r.unit, sizeof r.unit, d + 772, 10);
  RecordTextCopyChars(r.text33, sizeof r.text33, d + 783, 32);
  r.flag = d[816];
  for (int i = 0; i < 12; ++i) {
    const double v = le::F64(d + 817 + 8 * i);
    if (!(v > 0)) break;
    r.rowValue[i] = v;
    RecordTextCopyChars(r.rowCode[i], 15, d + 913 + 15 * i, 14);
    RecordTextCopyChars(r.rowText[i], 41, d + 1093 + 21 * i, 20);
    r.rowNumber[i] = le::I32(d + 1345 + 4 * i);
  }
  r.value = le::F64(d + 1393);
}

int CostDataRead(int unit, int level, int element, int segment) {
  CostDataRecord& r = CatalogueRecords().cost;
  CostDataDefaults(r);
  if (unit < 1 || unit > 127 || element < 1) return -1;
  std::vector<uint8_t> buffer(sizeof r);
  int length = 0;
  const int result = DataBaseSegmensRead(unit, level, element, segment, buffer.data(),
                                         static_cast<int>(buffer.size()), &length);
  if (result < 0) return result;
  CostDataUpgrade(r, buffer.data(), static_cast<size_t>(length));
  return result;
}

int CostDataWrite(int unit, int level, int element, int segment) {
  if (element < 1) return -1;
  CostDataRecord& r = CatalogueRecords().cost;
  RecordTextSet(r.version, kCostVersion);
  return DataBaseSegmensWrite(unit, level, element, segment, &r, sizeof r);
}

int RxTxKindOfText(int flags, const char* portName, char* out3) {
  const char* name = portName ? portName : "";
  for (const char* rx : {"RX", "rx", "Rx", "rX"})
    if (std::strstr(name, rx)) {
      std::strcpy(out3, "Rx");
      return 1;
    }
  for (const char* tx : {"TX", "tx", "Tx", "tX"})
    if (std::strstr(name, tx)) {
      std::strcpy(out3, "Tx");
      return 2;
    }
  if (flags == 1) {
    std::strcpy(out3, "Rx");
    return 1;
  }
  if (flags == 2) {
    std::strcpy(out3, "Tx");
    return 2;
  }
  std::strcpy(out3, "??");
  return 0;
}

}  // namespace modulekit

#include "strip_lists.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "segbase.h"
#include "stores/catalogues.h"
#include "stores/field_database.h"
#include "unit_helpers.h"

namespace {

constexpr char kIdentification[] = "Conection place for TarvoCAD VOLMARK V8.4";
constexpr char kOlderIdentification[] = "Conection place for TarvoCAD VOLMARK V6.0";
constexpr int kIdentificationRead = 42;
constexpr int kV800Row = 136, kV800Rows = 1278, kOldestRow = 94, kOldestRows = 641;

template <class T>
T At(const uint8_t* bytes, size_t offset) {
  T value;
  std::memcpy(&value, bytes + offset, sizeof value);
  return value;
}

void Text(char* to, size_t size, const uint8_t* from, size_t length) {
  std::memset(to, 0, size);
  std::memcpy(to, from, std::min(size - 1, length));
  to[size - 1] = 0;
}

void FromV800(const uint8_t* r, TerminalStripRow& row) {
  Text(row.designation, sizeof row.designation, r, 14);
  Text(row.typeText, sizeof row.typeText, r + 14, 21);
  Text(row.article, sizeof row.article, r + 35, 13);
  std::memcpy(&row.entryByte2, r + 48, 8);
  row.wireFlagsA = At<int16_t>(r, 56);
  row.wireFlagsB = At<int16_t>(r, 58);
  std::memcpy(row.iconColumns, r + 60, 5);
  row.busWire = At<int16_t>(r, 65);
  row.width = At<double>(r, 67);
  row.height = At<double>(r, 75);
  row.position = At<double>(r, 83);
  row.number = At<int16_t>(r, 91);
  row.kind = static_cast<char>(r[93]);
  row.flags = r[94];
  row.catalogueId = At<int16_t>(r, 95);
  row.accessoryId = At<int16_t>(r, 97);
  row.rowNumber = At<int16_t>(r, 99);
  row.makerValue = At<int16_t>(r, 101);
  row.olderByte = r[103];
  row.makerIndex = r[104];
}

void FromOldest(const uint8_t* r, TerminalStripRow& row) {
  Text(row.designation, 11, r, 10);
  Text(row.typeText, 21, r + 10, 20);
  Text(row.article, 13, r + 31, 12);
  std::memcpy(&row.entryByte2, r + 44, 4);
  row.busWire = At<int16_t>(r, 48);
  row.width = At<double>(r, 50);
  row.height = At<double>(r, 58);
  row.position = At<double>(r, 66);
  row.number = At<int16_t>(r, 74);
  // Lists without kind bytes keep the row's kind in the entry's byte 2.
  row.kind = static_cast<char>(row.entryByte2);
}

}  // namespace

int ReadConnectionPlaceFile(int unit) {
  char path[MAX_PATH] = "";
  FieldFilePathMake("ConectPlace", ".Inf", path);
  if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) {
    const int16_t levels[5] = {1, 255, 0, 0, 0};
    if (DataBaseUnitNewOpen(unit, path, levels) < 0) return -1;
    if (DataBaseNameWrite(unit, 0, 1, kIdentification) != 0) {
      DataBaseUnitCloseQuiet(unit);
      return -1;
    }
    return 0;
  }
  if (DataBaseUnitOpen(unit, path, 0) < 0) return -1;
  char name[kIdentificationRead + 1] = {};
  if (DataBaseNameRead(unit, 0, 1, name, kIdentificationRead) != 0 ||
      (std::strcmp(name, kIdentification) != 0 && std::strcmp(name, kOlderIdentification) != 0)) {
    DataBaseUnitCloseQuiet(unit);
    return -1;
  }
  return 0;
}

void TerminalStripListRead(int unit, int place, int rail, TerminalStripList& list) {
  std::memset(&list, 0, sizeof list);
  const int element = PlaceElementOf(place);
  if (element < 1 || rail < 1) return;
  std::vector<uint8_t> bytes(sizeof list);
  const int read = SegmentRead(unit, 1, element, rail, bytes.data(), static_cast<int>(bytes.size()));
  if (read < 4) return;
  const uint8_t* b = bytes.data();
  if (std::strncmp(reinterpret_cast<const char*>(b), "V10.0", 6) == 0) {
    std::memcpy(&list, b, static_cast<size_t>(read));
    list.count = std::clamp<int32_t>(list.count, 0, std::min(kStripRowsMaximum, (read - 10) / 190));
    return;
  }
  const bool v800 = std::strncmp(reinterpret_cast<const char*>(b), "V8.00", 6) == 0;
  const int from = v800 ? 10 : 4, size = v800 ? kV800Row : kOldestRow;
  const int rows = std::clamp<int32_t>(At<int32_t>(b, v800 ? 6 : 0), 0,
                                       std::min(v800 ? kV800Rows : kOldestRows, (read - from) / size));
  std::memcpy(list.version, "V10.0", 6);
  list.count = rows;
  for (int i = 0; i < rows; ++i) {
    const uint8_t* r = b + from + static_cast<size_t>(i) * size;
    if (v800) FromV800(r, list.rows[i]);
    else FromOldest(r, list.rows[i]);
  }
}

// The conversion of the V9.10 terminal accessory settings.
#include "base/terminal_accessories.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "cp1250.h"
#include "frame/ell.h"
#include "frame/module_log.h"
#include "frame/module_shell.h"
#include "frame/segment_readers.h"
#include "base/manager_state.h"
#include "qualified_db.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "terminal_v910_exports.h"
#include "volmarkmain.h"
#include "win32_file.h"

using namespace modulekit;

namespace {

constexpr int kProjectTerminalUnit = 12;
constexpr char kStateIdentification[] = "TerminalDataState for TarvoCAD VOLMARK V9.3";
constexpr const char* kMakers[] = {"Weidmuller", "WAGO", "Phoenix_Contact"};
constexpr int kMakerElement[] = {2, 16, 30};
constexpr int kTripleBytes = 6;
constexpr int kTerminalSegmentBytes = kTerminalAccessoryTriples * kTripleBytes;  // 72
constexpr int kMakerRecordBytes = 9;

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The state file of a maker open in a free unit: the unit, or -1 when it cannot be made
// or holds another identification (then it is deleted).
int StateFileOpen(const std::string& path) {
  const int unit = GetFirstFreeUnit();
  if (unit < 17 || unit > 127) return -1;
  if (!Exists(path)) {
    const int16_t levels[5] = {32, 8, 4096, 8192, 0};
    if (DataBaseUnitNewOpen(unit, path.c_str(), levels) != 0) return -1;
    if (DataBaseSetSegmens(unit, 0, 1, 1) != 0 || DataBaseNameWrite(unit, 0, 1, kStateIdentification) != 0 ||
        DataBaseSetSegmens(unit, 0, 2, 2) != 0) {
      DataBaseUnitClose(unit);
      DeleteFileA(path.c_str());
      return -1;
    }
    return unit;
  }
  if (DataBaseUnitOpen(unit, path.c_str(), 1) != 0) return -1;
  char identification[65] = {};
  if (DataBaseNameRead(unit, 0, 1, identification, 64) != 0 || std::strcmp(identification, kStateIdentification) != 0) {
    DataBaseUnitClose(unit);
    DeleteFileA(path.c_str());
    return -1;
  }
  return unit;
}

bool Segment5Write(int unit, int level, int element, const uint8_t* data, int length) {
  return SegmentsAtLeast(unit, level, element, 5) == 0 &&
         DataBaseSegmensWrite(unit, level, element, 5, data, length) == 0;
}

// A segment of the project's terminal database of exactly `expected` bytes.
bool ExactSegment(int level, int element, int segment, uint8_t* buffer, int expected) {
  int count = 0;
  std::vector<int> lengths(8);
  if (element < 1 || DataBaseGetSegmens(kProjectTerminalUnit, level, element, &count, lengths.data(), 8) != 0 ||
      count < segment || lengths[static_cast<size_t>(segment - 1)] != expected)
    return false;
  int length = 0;
  return DataBaseSegmensRead(kProjectTerminalUnit, level, element, segment, buffer, expected, &length) == 0 &&
         length == expected;
}

AccessoryLookup MakerLookup(int number) {
  return [number](int16_t& group, int16_t& type, int16_t& item, uint8_t* reference33) {
    ManufacturerReference reference{};
    if (GetAccessoryManufacturerFrom_V910(&group, &type, &item, static_cast<uint8_t>(number), &reference) != 1)
      return false;
    std::memcpy(reference33, &reference, sizeof reference);
    return true;
  };
}

}  // namespace

int AccessoryTriplesConvert(const uint8_t* triples, int count, const AccessoryLookup& lookup, uint8_t* records) {
  int converted = 0;
  for (int i = 0; i < count; ++i) {
    uint8_t* record = records + static_cast<size_t>(i) * kAccessoryRecordBytes;
    std::memset(record, 0, kAccessoryRecordBytes);
    int16_t numbers[3];
    std::memcpy(numbers, triples + static_cast<size_t>(i) * kTripleBytes, kTripleBytes);
    if (numbers[0] <= 0 || numbers[1] <= 0 || numbers[2] <= 0) continue;
    uint8_t reference[33] = {};
    if (!lookup(numbers[0], numbers[1], numbers[2], reference)) continue;
    std::memcpy(record, numbers, kTripleBytes);
    std::memcpy(record + kTripleBytes, reference, sizeof reference);
    ++converted;
  }
  return converted;
}

std::string TerminalStateFilePath(const char* maker) {
  return std::string(FieldProject().projectFolder) + FieldProject().projectName + ".All\\" + maker + "-Terminal.Term";
}

int TerminalAccessoriesConvertMaker(const char* maker, int number) {
  const std::string path = TerminalStateFilePath(maker);
  const AccessoryLookup lookup = MakerLookup(number);
  int unit = -1;
  int32_t type = -1, code = -1, newType = 0, newCode = 0;
  while (GetTerminalFromProject(&type, &code, &newType, &newCode, static_cast<uint8_t>(number)) == 1) {
    uint8_t triples[kTerminalSegmentBytes];
    if (!ExactSegment(3, code, 5, triples, kTerminalSegmentBytes)) continue;
    uint8_t records[kTerminalAccessoryTriples * kAccessoryRecordBytes];
    if (AccessoryTriplesConvert(triples, kTerminalAccessoryTriples, lookup, records) == 0) continue;
    if (unit < 0 && (unit = StateFileOpen(path)) < 0) return 0;
    Segment5Write(unit, 3, newCode > 0 ? newCode : code, records, sizeof records);
  }
  uint8_t record[kMakerRecordBytes] = {};
  if (!ExactSegment(0, kMakerElement[number - 1], 2, record, kMakerRecordBytes)) {
    if (unit >= 0) DataBaseUnitClose(unit);
    return 0;
  }
  for (int slot = 0; slot < 2; ++slot) {
    int16_t element = 0;
    std::memcpy(&element, record + 4 + 2 * slot, 2);
    uint8_t triples[2 * kTripleBytes];
    if (element <= 0 || !ExactSegment(2, element, 5, triples, sizeof triples)) continue;
    uint8_t records[2 * kAccessoryRecordBytes];
    if (AccessoryTriplesConvert(triples, 2, lookup, records) == 0) continue;
    if (unit < 0 && (unit = StateFileOpen(path)) < 0) return 0;
    Segment5Write(unit, 2, element, records, sizeof records);
    int16_t converted = 0;
    for (int i = 0; i < 2 && converted == 0; ++i)
      std::memcpy(&converted, records + static_cast<size_t>(i) * kAccessoryRecordBytes + 2, 2);
    std::memcpy(record + 4 + 2 * slot, &converted, 2);
  }
  if (unit < 0 && (unit = StateFileOpen(path)) < 0) return 0;
  std::memset(record, 0, 4);
  if (SegmentsAtLeast(unit, 0, 2, 2) == 0) DataBaseSegmensWrite(unit, 0, 2, 2, record, kMakerRecordBytes);
  DataBaseUnitClose(unit);
  return 0;
}

int ConvertTerminalAccessories() {
  const Ell* ell = ModuleEll();
  if (ell && ell->SingleLineProjectKind >= 1) return 0;
  const std::string path =
      std::string(FieldProject().projectFolder) + FieldProject().projectName + ".All\\Sorkapoc.Msf";
  DataBaseSetNoError(10);
  if (!Exists(path) || DataBaseUnitOpen(kProjectTerminalUnit, path.c_str(), 1) != 0) {
    char second[160];
    std::snprintf(second, sizeof second, "Sorkapocs tartozék beállítások konvertáláshoz. Létesítmény=%s"_cp.c_str(),
                  FieldProject().projectName);
    ModuleSystemLog("Sorkapocs adatbázis megnyitás: [L001]"_cp.c_str(), second);
    return 0;
  }
  const int makers = GetTerminalManufacturerNumber(kProjectTerminalUnit, nullptr);
  for (int number = 1; number <= makers && number <= 3; ++number)
    TerminalAccessoriesConvertMaker(kMakers[number - 1], number);
  DataBaseUnitClose(kProjectTerminalUnit);
  GetTerminalManufacturerFrom_V910_Close();
  return 0;
}

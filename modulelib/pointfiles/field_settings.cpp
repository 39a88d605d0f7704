// Field settings record: layered load, older layouts and the place-level write.
#include "pointfiles/field_settings.h"

#include <cstring>

#include "segbase.h"
#include "docfiles/unit_helpers.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "volmarkmain.h"
#include "win32.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kProjectDataUnit = 0;
constexpr int kV900Size = 1312;
constexpr int kV800Size = 640;
constexpr int kOldestSize = 319;

// Where the arrays of an older layout lie: nine head arrays (four bytes, int32, three
// int16, bytes), then the two single tail bytes and six tail arrays.
struct OldLayout {
  int pages;
  int value7;
  int head[9];
  int tailSource;
  int tail[6];
};

void CopyBytes(uint8_t* to, const uint8_t* from, int count) { std::memcpy(to, from, static_cast<size_t>(count)); }

void FromOld(FieldSettingsRecord& record, const uint8_t* old, const OldLayout& layout) {
  const int n = layout.pages;
  for (int a = 0; a < 4; ++a) CopyBytes(record.wireDefault[a], old + layout.head[a], n);
  for (int i = 0; i < n; ++i) std::memcpy(&record.pageValue32[i], old + layout.head[4] + 4 * i, 4);
  for (int a = 0; a < 3; ++a)
    for (int i = 0; i < n; ++i) std::memcpy(&record.pageValue16[a][i], old + layout.head[5 + a] + 2 * i, 2);
  CopyBytes(record.pageValue8, old + layout.head[8], n);
  record.value7 = old[layout.value7];
  record.tailSource = old[layout.tailSource];
  record.tailValue = old[layout.tailSource + 1];
  for (int a = 0; a < 6; ++a) CopyBytes(record.tail[a], old + layout.tail[a], n);
}

constexpr OldLayout kV800 = {30, 7, {8, 38, 68, 98, 128, 248, 308, 368, 428}, 458, {460, 490, 520, 550, 580, 610}};
constexpr OldLayout kOldest = {15, 1, {2, 17, 32, 47, 62, 122, 152, 182, 212}, 227, {229, 244, 259, 274, 289, 304}};
constexpr OldLayout kV900 = {62, 7, {8, 70, 132, 194, 256, 504, 628, 752, 876}, 938,
                             {940, 1002, 1064, 1126, 1188, 1250}};

uint8_t* Bytes(FieldSettingsRecord& record) { return reinterpret_cast<uint8_t*>(&record); }

// Before the project layer existed the record lay in a state file beside the project.
void MigrateStateFile(FieldSettingsRecord& record) {
  if (!SegmentsEnsure(kProjectDataUnit, 1, 2, 2)) return;
  char path[kFieldPathSize];
  ProjectFilePathMake(FieldProject().projectName, ".Srk", path);
  LoadDataState(path, &record, kFieldSettingsSize);
  const bool head = DataBaseSegmensWrite(kProjectDataUnit, 1, 2, 1, &record, kFieldSettingsHead) == 0;
  const bool tail = DataBaseSegmensWrite(kProjectDataUnit, 1, 2, 2, &record.tailSource, kFieldSettingsTail) == 0;
  if (head && tail) DeleteFileA(path);
}

}  // namespace

FieldSettingsRecord& CurrentFieldSettings() {
  static FieldSettingsRecord record = [] {
    FieldSettingsRecord r;
    FieldSettingsDefaults(r);
    return r;
  }();
  return record;
}

void FieldSettingsDefaults(FieldSettingsRecord& record) {
  std::memset(&record, 0, sizeof record);
  record.changed = 255;
  std::memcpy(record.version, "V10.0", 6);
  record.value7 = 255;
  const uint8_t wire[4] = {32, 1, 52, 0};
  for (int a = 0; a < 4; ++a) std::memset(record.wireDefault[a], wire[a], kSettingsPages);
  const int16_t values16[3] = {64, 60, 5};
  for (int a = 0; a < 3; ++a)
    for (size_t i = 0; i < std::size(record.pageValue16[a]); ++i) record.pageValue16[a][i] = values16[a];
  std::memset(record.pageValue8, 2, kSettingsPages);
  record.tailValue = 255;
  const uint8_t tail[6] = {1, 0, 1, 1, 1, 1};
  for (int a = 0; a < 6; ++a) std::memset(record.tail[a], tail[a], kSettingsPages);
}

void ConvertFieldSettingsV900(FieldSettingsRecord& record, int bytesRead) {
  uint8_t old[kV900Size];
  std::memcpy(old, &record, sizeof old);
  if (bytesRead == kV900Size) {
    FieldSettingsDefaults(record);
    FromOld(record, old, kV900);
    return;
  }
  // A record of another length already holds the current tail at its place.
  uint8_t tail[kFieldSettingsTail];
  std::memcpy(tail, &record.tailSource, sizeof tail);
  FieldSettingsDefaults(record);
  std::memcpy(&record.tailSource, tail, sizeof tail);
  std::memcpy(Bytes(record) + 8, old + 8, 938 - 8);
}

void ConvertFieldSettingsV800(FieldSettingsRecord& record) {
  uint8_t old[kV800Size];
  std::memcpy(old, &record, sizeof old);
  FieldSettingsDefaults(record);
  FromOld(record, old, kV800);
}

void ConvertFieldSettingsOldest(FieldSettingsRecord& record) {
  uint8_t old[kOldestSize];
  std::memcpy(old, &record, sizeof old);
  FieldSettingsDefaults(record);
  FromOld(record, old, kOldest);
  for (int i = 0; i < kOldest.pages; ++i) {
    record.wireDefault[0][i] |= 0x40;
    record.wireDefault[2][i] |= 0x30;
    record.wireDefault[3][i] |= 0x10;
  }
}

void LoadFieldSettingsRecord(int place) {
  FieldSettingsRecord& record = CurrentFieldSettings();
  FieldSettingsDefaults(record);

  if (SegmentRead(kProjectDataUnit, 1, 2, 1, &record, kFieldSettingsHead) > 0) {
    if (std::memcmp(record.version, "V9.00", 6) == 0) std::memcpy(record.version, "V10.0", 6);
    if (SegmentRead(kProjectDataUnit, 1, 2, 2, &record.tailSource, kFieldSettingsTail) == kFieldSettingsTail)
      record.tailSource = 0;
  } else {
    MigrateStateFile(record);
  }

  const int field = FieldUnit().unit;
  if (SegmentRead(field, 0, 12, 2, &record.tailSource, kFieldSettingsTail) == kFieldSettingsTail) {
    record.tailSource = 1;
  } else if (SegmentCountOf(field, 0, 12) == 0) {
    DataBaseSetSegmens(field, 0, 12, 2);
  }

  int placeRead = 0;
  const int element = PlaceElementOf(place);
  if (element >= 1) placeRead = SegmentRead(field, 1, element, 1, &record, kFieldSettingsSize);
  if (placeRead == kFieldSettingsSize) record.tailSource = 2;

  if (std::memcmp(record.version, "V10.0", 6) == 0) {
  } else if (std::memcmp(record.version, "V9.00", 6) == 0) {
    ConvertFieldSettingsV900(record, placeRead);
  } else if (std::memcmp(record.version, "V8.00", 6) == 0) {
    ConvertFieldSettingsV800(record);
  } else {
    ConvertFieldSettingsOldest(record);
  }
  record.changed = 255;
}

int WriteFieldSettingsRecord(int place) {
  FieldSettingsRecord& record = CurrentFieldSettings();
  if (record.changed == 255) return 0;
  const int element = PlaceElementOf(place);
  const int unit = FieldUnit().unit;
  // The database takes a write on a unit open for reading only without a word: that
  // counts as a failed write here.
  if (element < 1 || IsDataBaseWrite(unit) != 1 || !SegmentsEnsure(unit, 1, element, 1)) return -1;
  // A tail shared with the field or project layer stays shared.
  const int length = record.tailSource > 1 ? kFieldSettingsSize : kFieldSettingsHead;
  return DataBaseSegmensWrite(unit, 1, element, 1, &record, length);
}

}  // namespace modulelib

// The settings record of a mounting place: per-page drawing defaults of the place's plan
// pages (among them the bytes of a new wire slot), assembled from the project, field and
// place layers, with the conversions of the older layouts.
#pragma once

#include <cstddef>
#include <cstdint>

namespace modulelib {

constexpr int kSettingsPages = 62;
constexpr int kFieldSettingsSize = 3358;
constexpr int kFieldSettingsHead = 2984;
constexpr int kFieldSettingsTail = 374;

#pragma pack(push, 1)
struct [[gnu::packed]] FieldSettingsRecord {
  uint8_t changed;                          // 255 unchanged
  char version[6];                          // "V10.0"
  uint8_t value7;
  uint8_t wireDefault[4][kSettingsPages];   // bytes 0-3 of a new wire slot, per page
  int32_t pageValue32[kSettingsPages];
  int16_t pageValue16[3][kSettingsPages];
  uint8_t pageValue8[kSettingsPages];
  uint8_t added[2046];
  uint8_t tailSource;                       // 0 project, 1 field, 2 the place's own record
  uint8_t tailValue;
  uint8_t tail[6][kSettingsPages];
};
static_assert(sizeof(FieldSettingsRecord) == kFieldSettingsSize);
static_assert(offsetof(FieldSettingsRecord, version) == 1);
static_assert(offsetof(FieldSettingsRecord, value7) == 7);
static_assert(offsetof(FieldSettingsRecord, wireDefault) == 8);
static_assert(offsetof(FieldSettingsRecord, pageValue32) == 256);
static_assert(offsetof(FieldSettingsRecord, pageValue16) == 504);
static_assert(offsetof(FieldSettingsRecord, pageValue8) == 876);
static_assert(offsetof(FieldSettingsRecord, added) == 938);
static_assert(offsetof(FieldSettingsRecord, tailSource) == kFieldSettingsHead);
static_assert(offsetof(FieldSettingsRecord, tailValue) == 2985);
static_assert(offsetof(FieldSettingsRecord, tail) == 2986);
#pragma pack(pop)

// The module-wide record.
FieldSettingsRecord& CurrentFieldSettings();

void FieldSettingsDefaults(FieldSettingsRecord& record);
// Place: 1-based index into the current field's places. The project data file (unit 0)
// and the field data file must be open.
void LoadFieldSettingsRecord(int place);
// Writes the module-wide record at the place unless unchanged; the Segbase result (0
// also when nothing had to be written), -1 for a place without its element or a field
// database open for reading only.
int WriteFieldSettingsRecord(int place);

void ConvertFieldSettingsV900(FieldSettingsRecord& record, int bytesRead);
void ConvertFieldSettingsV800(FieldSettingsRecord& record);
void ConvertFieldSettingsOldest(FieldSettingsRecord& record);

}  // namespace modulelib

// Devices to mounting places: the device table of every mounting place of the field in
// the placed-apparatus unit, rebuilt from the field's devices with their catalogue
// references, texts, rail, placement code and layout symbol sizes.
#pragma once

#include <cstdint>

constexpr int kMessageDeviceUnreadable = 639;
constexpr int kMessagePartElsewhere = 640;
constexpr int kMessagePlaceTableFull = 641;
constexpr int kMessageDuplicateDesignation = 651;
constexpr int kMessageManufacturerMissing = 814;
constexpr int kMessageSymbolDatabaseMissing = 817;
// The host option bit under which a duplicate designation also needs the same rail.
constexpr int32_t kDuplicateNeedsRailBit = 0x10000;

// The defaults a device placed in mode 1 takes when its record gives none.
struct DevicePlacementDefaults {
  int32_t code = 0;
  int32_t rail = 0;
};
DevicePlacementDefaults& PlacementDefaults();

// The phase: unit 15 opened or upgraded, the tables rebuilt, the unit compressed.
int32_t CollectDevicesToPlaces(int32_t page, int32_t argument);
void BuildPlaceAparatTables();
// One device into the place table in memory: 1 when the table is full, else 0. The
// device's record is the current apparatus record; `place` the place being built.
int PlaceAparatEntryUpdate(int32_t apparatus, int16_t typeElement, int16_t secondElement, int mode,
                           int16_t rail, const char* name, const char* typeText, const char* dataText,
                           const char* orderCode, uint8_t byte40, uint8_t byte37, const uint8_t* manufacturer33);

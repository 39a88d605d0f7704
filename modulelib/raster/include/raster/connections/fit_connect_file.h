// The screw connection point file "FitConnect.Inf" of a field: the plan analysis writes
// one record per screw connection point of every analysed page, page by page, after the
// 43-byte identification; the screw point search reads it back. The older files
// ("V7.20") have a second text of 5 bytes (28-byte entries, 119-byte records).
#pragma once

#include <cstddef>
#include <cstdint>

namespace raster {

#pragma pack(push, 1)
// One connection of a screw connection point, from one wire trace.
struct [[gnu::packed]] FitConnectEntry {
  uint8_t kind;        // 255 free; 1 cable, 2 device point, 3 terminal, 4 and 8 bus wire, 6, 7, 9 connectors
  uint8_t fourth;      // a cable's field, a terminal's place
  int16_t first;       // a bus wire's number
  int16_t second;      // a cable's index within its field, a terminal's number
  char name[17];       // a device's designation, a field connection's target
  char point[9];       // a device's point name; a cable's core in its second byte; a terminal's label
};
static_assert(sizeof(FitConnectEntry) == 32);
static_assert(offsetof(FitConnectEntry, first) == 2);
static_assert(offsetof(FitConnectEntry, second) == 4);
static_assert(offsetof(FitConnectEntry, name) == 6);
static_assert(offsetof(FitConnectEntry, point) == 23);

// A screw connection point of a page.
struct [[gnu::packed]] FitConnectRecord {
  uint8_t place;       // 1-based
  uint8_t rail;
  uint8_t potential;   // potential index + 1; 0 none
  int16_t page;
  uint8_t column;
  uint8_t row;
  FitConnectEntry entry[4];
};
static_assert(sizeof(FitConnectRecord) == 135);
static_assert(offsetof(FitConnectRecord, page) == 3);
static_assert(offsetof(FitConnectRecord, column) == 5);
static_assert(offsetof(FitConnectRecord, row) == 6);
static_assert(offsetof(FitConnectRecord, entry) == 7);
#pragma pack(pop)

}  // namespace raster

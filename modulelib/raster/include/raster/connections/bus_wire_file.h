// The bus wire file "BusWire.Inf" of a field: the plan analysis writes, for every bus
// wire segment of every analysed page, one or more pairs of a segment record and a
// connection record after the 51-byte identification; the bus wire search reads them
// back. The older files lack the segment's second row (11-byte segment records).
#pragma once

#include <cstddef>
#include <cstdint>

namespace raster {

// The mark of a segment's first pair; every further pair is marked 2 (0-3 in older files).
constexpr uint8_t kBusWireFirstPair = 255;

#pragma pack(push, 1)
struct [[gnu::packed]] BusWireRun {
  int16_t page;
  int16_t place;       // mounting place number - 1
  int16_t potential;   // the bus wire's potential index, 0-254
  uint8_t rail;
  uint8_t firstColumn;   // horizontal: the start column; vertical: the column
  uint8_t secondColumn;  // horizontal: the column after the last cell; vertical: the column
  uint8_t firstRow;      // horizontal: the row; vertical: the start row
  uint8_t secondRow;     // horizontal: the row; vertical: the row after the last cell
  uint8_t pairMark;      // kBusWireFirstPair, else 2
};
static_assert(sizeof(BusWireRun) == 12);
static_assert(offsetof(BusWireRun, rail) == 6);
static_assert(offsetof(BusWireRun, pairMark) == 11);

// What the segment reaches (all zero in the one pair of a segment without connections).
struct [[gnu::packed]] BusWireRunConnection {
  int16_t cable;       // the reached terminal's cable reference (kind 1), up to 1022
  int16_t farPlace;    // the reached terminal's mounting place (kinds 1 and 2), 0 none
  uint8_t kind;        // 1 terminal with cable, 2 terminal of another place or rail, 3 page or field connection
  uint8_t core;        // the reached terminal's core number (kind 1)
  uint8_t letter;      // the first point-text byte of the reached terminal (kind 1)
  uint8_t farRail;     // the reached terminal's rail (kinds 1 and 2)
  uint8_t field;       // the reached terminal's reference field (kind 1)
};
static_assert(sizeof(BusWireRunConnection) == 9);
static_assert(offsetof(BusWireRunConnection, kind) == 4);
static_assert(offsetof(BusWireRunConnection, field) == 8);
#pragma pack(pop)

}  // namespace raster

// The work files that the plan analysis writes into the current field's folder for the
// place and bus wire searches: each is read whole, and a record that does not fit the
// field's data (pages, places, rails, cells) is left out.
#pragma once

#include <cstdint>
#include <vector>

#include "win32.h"

constexpr int32_t kSearchRecordsMaximum = 4048;

#pragma pack(push, 1)
// The mounting-place occupation of a page ("Place.Inf").
struct PlaceOccupation {
  int16_t page;
  int16_t place;       // 0-based
  int16_t rail;
  int16_t cells;
  int16_t ownPlace;    // non-zero: the place of the page's cell 0,0
};
static_assert(sizeof(PlaceOccupation) == 10);

// A piece of a bus wire run ("BusWire.Inf"); the older files lack the second row.
struct BusWireRun {
  int16_t page;
  int16_t place;       // 0-based
  int16_t busWire;     // 0-254
  uint8_t rail;
  uint8_t firstColumn, secondColumn;
  uint8_t firstRow, secondRow;
  int8_t marker;       // negative for the first piece of a run, else 0-3
};
static_assert(sizeof(BusWireRun) == 12);

struct BusWireRunConnection {
  int16_t cable;       // index, up to 1022
  int16_t farPlace;    // 1-based, 0 none
  uint8_t kind;        // 1 cable, 2 wire to another place, 3 field connection, 0 none
  uint8_t core;
  uint8_t letter;
  uint8_t farRail;
  uint8_t field;
};
static_assert(sizeof(BusWireRunConnection) == 9);
#pragma pack(pop)

// What the last reading kept, the rows the search shows and its selected row.
struct SearchWorkRecords {
  std::vector<PlaceOccupation> places;
  std::vector<BusWireRun> runs;
  std::vector<BusWireRunConnection> connections;
  std::vector<int16_t> rows;
  int32_t shown = 0;
  int32_t selected = -1;
};
SearchWorkRecords& SearchRecords();

// 0 read (no records when the file is of no known kind), 1 the file is missing (told).
int32_t ReadPlaceFile();
int32_t ReadBusWiresPlacingFile();

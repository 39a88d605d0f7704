// The work files that the plan analysis writes into the current field's folder for the
// screw point, place and bus wire searches: each is read whole, and a record that does not fit the
// field's data (pages, places, rails, cells) is left out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "win32.h"

constexpr int32_t kSearchRecordsMaximum = 4048;

#pragma pack(push, 1)
// The mounting-place occupation of a page ("Place.Inf").
struct [[gnu::packed]] PlaceOccupation {
  int16_t page;
  int16_t place;       // 0-based
  int16_t rail;
  int16_t cells;
  int16_t ownPlace;    // non-zero: the place of the page's cell 0,0
};
static_assert(sizeof(PlaceOccupation) == 10);

// A piece of a bus wire run ("BusWire.Inf"); the older files lack the second row.
struct [[gnu::packed]] BusWireRun {
  int16_t page;
  int16_t place;       // 0-based
  int16_t busWire;     // 0-254
  uint8_t rail;
  uint8_t firstColumn, secondColumn;
  uint8_t firstRow, secondRow;
  int8_t marker;       // negative for the first piece of a run, else 0-3
};
static_assert(sizeof(BusWireRun) == 12);

struct [[gnu::packed]] BusWireRunConnection {
  int16_t cable;       // index, up to 1022
  int16_t farPlace;    // 1-based, 0 none
  uint8_t kind;        // 1 cable, 2 wire to another place, 3 field connection, 0 none
  uint8_t core;
  uint8_t letter;
  uint8_t farRail;
  uint8_t field;
};
static_assert(sizeof(BusWireRunConnection) == 9);

// One connection of a screw connection point as the analysis writes it ("FitConnect.Inf");
// the older files have a second text of 5 bytes (28-byte entries).
struct [[gnu::packed]] FitConnectEntry {
  int8_t kind;         // -1 empty; 1 cable, 2 device point, 3 terminal, 4 and 8 bus wire, 6, 7, 9 connectors
  uint8_t fourth;      // a cable's field, a terminal's place
  int16_t first;       // a bus wire's number
  int16_t second;      // a cable's index within its field, a terminal's number
  char name[17];       // a device's designation, a field connection's target
  char point[9];       // a device's point name; a cable's core in its second byte; a terminal's label
};
static_assert(sizeof(FitConnectEntry) == 32);
static_assert(offsetof(FitConnectEntry, second) == 4 && offsetof(FitConnectEntry, name) == 6 &&
              offsetof(FitConnectEntry, point) == 23);

struct [[gnu::packed]] FitConnectRecord {
  uint8_t place;       // 1-based
  uint8_t rail;
  uint8_t busWire;     // bus wire number plus one, 0 none
  int16_t page;
  uint8_t column, row;
  FitConnectEntry entry[4];
};
static_assert(sizeof(FitConnectRecord) == 135);
static_assert(offsetof(FitConnectRecord, page) == 3 && offsetof(FitConnectRecord, entry) == 7);
#pragma pack(pop)

constexpr size_t kFitConnectTextSize = 34;
// A screw connection point as the search lists it: its cell and its connections as texts.
struct ScrewConnectionPoint {
  int16_t page;
  int16_t place;       // 1-based
  int16_t busWire;     // number plus one, 0 none
  uint8_t rail, column, row;
  char text[4][kFitConnectTextSize];
};

// What the last reading kept, the rows the search shows and its selected row.
struct SearchWorkRecords {
  std::vector<PlaceOccupation> places;
  std::vector<BusWireRun> runs;
  std::vector<BusWireRunConnection> connections;
  std::vector<ScrewConnectionPoint> points;
  std::vector<int16_t> rows;
  int32_t shown = 0;
  int32_t selected = -1;
};
SearchWorkRecords& SearchRecords();

// 0 read (no records when the file is of no known kind), 1 the file is missing (told).
int32_t ReadFitConnectFile();
int32_t ReadPlaceFile();
int32_t ReadBusWiresPlacingFile();

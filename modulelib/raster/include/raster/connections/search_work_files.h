// The work files that the plan analysis writes into the current field's folder for the
// screw point, place and bus wire searches: each is read whole, and a record that does not fit the
// field's data (pages, places, rails, cells) is left out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "raster/connections/bus_wire_file.h"
#include "raster/connections/fit_connect_file.h"
#include "raster/connections/fitting_place_file.h"
#include "win32.h"

namespace raster {

constexpr int32_t kSearchRecordsMaximum = 4048;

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

}  // namespace raster

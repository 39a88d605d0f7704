// The cells of a page counted per mounting place and rail.
#include "fitting_places.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cp1250.h"
#include "frame/file_beside.h"
#include "frame/worker.h"
#include "logical/logical_page.h"
#include "plans/error_log.h"
#include "stores/designations.h"
#include "stores/places.h"
#include "volmarkmain.h"
#include "work_files.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kRails = 63;
constexpr int32_t kPlacesCounted = 255;

// The cell's place (1 for a place 0 or past the count) and rail (0-62).
void CellPlaceRail(int32_t column, int32_t row, int32_t* place, int32_t* rail) {
  *place = logical::LogicalCellPlaceNumber(column, row, nullptr, rail);
  if (*rail < 0 || *rail >= kRails) *rail = 0;
}

// The first cell of the page, row by row, that belongs to the place and rail.
bool FirstCellOf(int32_t place, int32_t rail, int32_t* column, int32_t* row) {
  for (int32_t r = 0; r < logical::kLogicalRows; ++r)
    for (int32_t c = 0; c < logical::kLogicalColumns; ++c) {
      int32_t p = 0, k = 0;
      CellPlaceRail(c, r, &p, &k);
      if (p == place && k == rail) {
        *column = c;
        *row = r;
        return true;
      }
    }
  return false;
}

// The message at the cell and the line naming the place and rail.
void RailFinding(int32_t message, int32_t page, int32_t place, int32_t rail) {
  int32_t column = 0, row = 0;
  if (!FirstCellOf(place, rail, &column, &row)) return;
  ErrorListAddMessage(message, page, column, row);
  char caption[64] = "";
  ElSysString(157, caption, sizeof caption);
  if (!caption[0]) std::snprintf(caption, sizeof caption, "%s", cp1250::FromUtf8("Szerelésihely:......").c_str());
  char sign[64] = "";
  PlaceSignText(1, place, rail, sign);
  HibaNaplo(kErrorContinuation, (std::string(caption) + " " + sign).c_str());
}

}  // namespace

int32_t CollectFittingPlaces(int32_t page, int32_t) {
  ProgressInfoText(cp1250::FromUtf8("Szerelésihelyek kigyüjtése........").c_str());
  const PlaceStore& places = Places();
  const int32_t count = std::min<int32_t>(places.count, kPlacesCounted);
  std::vector<int16_t> counters(static_cast<size_t>(count + 1) * kRails, 0);
  auto counter = [&](int32_t place, int32_t rail) -> int16_t& {
    if (place < 1 || place > count) place = 1;
    return counters[static_cast<size_t>(place) * kRails + static_cast<size_t>(rail)];
  };
  for (int32_t row = 0; row < logical::kLogicalRows; ++row)
    for (int32_t column = 0; column < logical::kLogicalColumns; ++column) {
      int32_t place = 0, rail = 0;
      CellPlaceRail(column, row, &place, &rail);
      ++counter(place, rail);
    }
  {
    int32_t place = 0, rail = 0;
    CellPlaceRail(0, 0, &place, &rail);
    counter(place, rail) = static_cast<int16_t>(-counter(place, rail));
  }

  std::vector<raster::PlaceOccupation> records;
  for (int32_t i = 1; i <= count; ++i) {
    const PlaceRecord& p = places.records[static_cast<size_t>(i - 1)];
    if (p.order <= 0) continue;
    for (int32_t rail = 0; rail < kRails; ++rail) {
      const int16_t cells = counter(i, rail);
      if (cells == 0) continue;
      records.push_back(raster::PlaceOccupation{static_cast<int16_t>(page), static_cast<int16_t>(i - 1),
                                        static_cast<int16_t>(rail), static_cast<int16_t>(std::abs(cells)),
                                        static_cast<int16_t>(cells < 0 ? 1 : 0)});
    }
    if (p.kind != 0 && counter(i, 0) != 0) RailFinding(kMessageRailZeroOfDividedPlace, page, i, 0);
    if (p.kind == 0)
      for (int32_t rail = 1; rail < kRails; ++rail)
        if (counter(i, rail) != 0) RailFinding(kMessageRailOfUndividedPlace, page, i, rail);
  }
  // The page's counts join the file whole: a kill or a full disk leaves the pages before.
  if (!FileBesideAppendTold(Worker().progressDialog, EquipmentFieldFile("Place", ".Inf"), records.data(),
                            records.size() * sizeof(raster::PlaceOccupation))) {
    WorkerKeepRunningSet(0);
    return 0;
  }
  PageProgressAdvance(1);
  return 0;
}

// The mounting-place occupation file "Place.Inf" of a field: the plan analysis writes a
// record for every place and rail of every analysed page, page by page, after the
// 51-byte identification; the place search reads it back.
#pragma once

#include <cstddef>
#include <cstdint>

namespace raster {

#pragma pack(push, 1)
struct [[gnu::packed]] PlaceOccupation {
  int16_t page;
  int16_t place;       // mounting place number - 1
  int16_t rail;        // 0-62
  int16_t cells;       // the page's cells that belong to this place and rail
  int16_t ownPlace;    // 1 when the page's first cell (column 0, row 0) belongs to this place and rail
};
static_assert(sizeof(PlaceOccupation) == 10);
static_assert(offsetof(PlaceOccupation, rail) == 4);
static_assert(offsetof(PlaceOccupation, ownPlace) == 8);
#pragma pack(pop)

}  // namespace raster

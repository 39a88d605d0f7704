// The target column of the block's mounting place list: for each mounting place that
// came with a block, the place of the current field it goes to, chosen by the user or
// found by its name, or the new place it will make.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "stores/places.h"
#include "win32.h"

namespace circuit {

struct BlockPlaceAssignment {
  std::vector<PlaceRecord> places;  // the block's own places
  std::vector<uint8_t> chosen;      // the field place (1-based) the user chose, 0 none
  std::vector<uint8_t> match;       // the field place found for it, 0 none (a new place)
  int32_t targetColumnWidth = 0;    // of the list's target column
};
BlockPlaceAssignment& BlockPlaces();

// The text of block place `index`'s target; empty when it matches a field place whole.
void BlockPlaceTargetText(int32_t index, char* out, size_t size);
// The target text drawn into the column that follows the item rectangle, shortened
// until it fits.
void BlockPlaceTargetDraw(HDC dc, const RECT& item, int32_t index);

}  // namespace circuit

// Segbase helpers of the shared documentation pieces.
#include "docfiles/unit_helpers.h"

#include <algorithm>

#include "segbase.h"
#include "stores/places.h"

namespace modulekit {

int PlaceElementOf(int place) {
  const PlaceStore& places = Places();
  if (place < 1 || place > places.count || static_cast<size_t>(place) > places.records.size()) return 0;
  return places.records[static_cast<size_t>(place - 1)].valueA;
}

int SegmentCountOf(int unit, int level, int element) {
  int count = 0;
  int lengths[1];
  if (DataBaseGetSegmens(unit, level, element, &count, lengths, 1) != 0) return -1;
  return count < 0 ? 0 : count;
}

bool SegmentsEnsure(int unit, int level, int element, int count) {
  if (SegmentCountOf(unit, level, element) >= count) return true;
  return DataBaseSetSegmens(unit, level, element, count) == 0;
}

int SegmentRead(int unit, int level, int element, int segment, void* to, int length) {
  int read = 0;
  if (DataBaseSegmensRead(unit, level, element, segment, to, length, &read) != 0) return 0;
  return std::clamp(read, 0, length);
}

}  // namespace modulekit

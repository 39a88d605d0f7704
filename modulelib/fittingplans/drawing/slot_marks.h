// The same-place slot marks of a place's strip terminals: the slots that lead to a
// device of the same place, collected once before the strips are drawn, each marked once
// at its terminal while the terminal is drawn.
#pragma once

#include <cstdint>
#include <vector>

namespace fittingplans {

// One collected slot: its terminal (position from 1, level 0-3), the slot's three values
// (at slot offsets 6, 4 and 8), whether it was reached through the first pair of
// connection positions, and whether its mark is drawn.
struct PlaceSlotMarkPoint {
  int32_t place = 0, rail = 0, position = 0, level = 0;
  int32_t value = 0, page = 0, detail = 0;
  uint8_t firstPair = 0;
  uint8_t drawn = 0;
};

const std::vector<PlaceSlotMarkPoint>& PlaceSlotMarks();
void PlaceSlotMarksClear();
// The slots of the current place's 62 strips (the connection-point and connection-wire
// files opened for it and closed again); a failed open of the points goes to the error
// list.
void PlaceSlotMarksCollect();
// The mark of the first collected slot equal in all seven numbers that is not drawn yet,
// at (x, y) on layer 3; nothing when there is none.
void PlaceSlotMarkDraw(int32_t place, int32_t rail, int32_t position, int32_t level, int32_t value, int32_t page,
                       int32_t detail, double x, double y);

}  // namespace fittingplans

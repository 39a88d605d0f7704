// The selection orders of the 248 symbol parts.
#include "devices/part_selection.h"

#include <algorithm>

namespace {

constexpr int32_t kParts = 248;

int32_t g_order[kParts] = {};

bool Inside(int32_t slot) { return slot >= 0 && slot < kParts; }

int32_t LargestOrder() { return *std::max_element(g_order, g_order + kParts); }

}  // namespace

void PartSelectionClear() { std::fill(g_order, g_order + kParts, 0); }

int32_t PartSelectionRank(int32_t slot) {
  if (!Inside(slot) || g_order[slot] <= 0) return 0;
  int32_t rank = 0;
  for (int32_t order : g_order)
    if (order > 0 && order <= g_order[slot]) ++rank;
  return rank;
}

int32_t PartSelectionMax() {
  return static_cast<int32_t>(std::count_if(g_order, g_order + kParts, [](int32_t order) { return order > 0; }));
}

int32_t PartSelectionRowOfRank(int32_t rank) {
  for (int32_t slot = 0; slot < kParts; ++slot)
    if (rank > 0 && PartSelectionRank(slot) == rank) return slot;
  return -1;
}

void PartSelectionUpdate(bool shift, bool control, int32_t slot, int32_t selectedSlot, int32_t slotCount,
                         PartSelectable selectable) {
  if (!Inside(slot) || slot >= slotCount) return;
  if (shift && Inside(selectedSlot) && selectedSlot < slotCount) {
    int32_t next = LargestOrder();
    const int32_t step = slot >= selectedSlot ? 1 : -1;
    for (int32_t s = selectedSlot;; s += step) {
      if (selectable(s)) g_order[s] = ++next;
      if (s == slot) break;
    }
    return;
  }
  if (control) {
    if (selectable(slot)) g_order[slot] = LargestOrder() + 1;
    return;
  }
  PartSelectionClear();
  g_order[slot] = 1;
}

void PartSelectionDrop(int32_t slot) {
  if (Inside(slot)) g_order[slot] = 0;
}

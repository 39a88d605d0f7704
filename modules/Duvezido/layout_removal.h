// The removal of a placed layout symbol from its page before it is placed again or when
// its placement is deleted, and the group data that names the item of a placed group.
#pragma once

#include <cstdint>

// The item a placed layout group names: the device number (0 for the cabinet) and, for
// the cabinet, its view number (1 the front view).
#pragma pack(push, 1)
struct [[gnu::packed]] LayoutGroupItem {
  int32_t item;
  uint8_t view;
};
#pragma pack(pop)
static_assert(sizeof(LayoutGroupItem) == 5);
constexpr char kLayoutGroupItemName[] = "LayoutItem_V10.0";

// What the last removal left for the next placement: the removed instance's point and
// angle (0 when none was found).
struct LayoutRemoval {
  double x = 0, y = 0, angle = 0;
};
LayoutRemoval& LastLayoutRemoval();

// Removes the placed instance of table entry `item` (0 the cabinet's front view, i the
// i-th device entry after it): every group of `graphicType` on the entry's page that
// names `groupItem`, visiting that page when it is not the current one. The entry's
// placement is cleared (and a device's symbol forgotten unless it keeps its own), the
// table marked changed. 1 when the instance lay on the current page, else 0.
int RemovePlacedLayoutItem(int item, int32_t graphicType, int32_t groupItem);

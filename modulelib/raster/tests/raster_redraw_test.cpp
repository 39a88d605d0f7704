// The side a potential's junction marker turns to, from the links of the fifth plane
// around its cell.
#include "raster/wires/raster_draw.h"

#include <gtest/gtest.h>

#include "logical/logical_page.h"

namespace {

constexpr int32_t kRight = 0x2, kDown = 0x10000;

TEST(JunctionMarkerAngle, TheLinkOfTheCellOrItsLeftNeighbourTurnsTheMarker) {
  ASSERT_TRUE(logical::LogicalPageAllocate());
  struct Case {
    int32_t left, own, angle;
    const char* what;
  } const cases[] = {
      {0, 0, 0, "no link: open above"},
      {kRight, 0, 180, "linked from the left"},
      {0, kRight, 270, "linked to the right"},
      {0, kDown, 90, "linked downwards"},
      {kRight, kRight | kDown, 180, "the left link first"},
      {kDown, kDown, 90, "the left cell's downward link is not this cell's"},
  };
  for (const Case& c : cases) {
    logical::ClearLogicalPage();
    *logical::LogicalWordRef(5, 9, 20) = c.left;
    *logical::LogicalWordRef(5, 10, 20) = c.own;
    EXPECT_EQ(raster::JunctionMarkerAngle(10, 20), c.angle) << c.what;
  }
  // At the page's left edge there is no neighbour to link from.
  logical::ClearLogicalPage();
  *logical::LogicalWordRef(5, 79, 19) = kRight;  // the cell before (0, 20) in cell order
  EXPECT_EQ(raster::JunctionMarkerAngle(0, 20), 0);
  logical::LogicalPageFree();
}

}  // namespace

// A device's catalogue id segment on a drive of its own: its version text counts with
// its terminator, and bad arguments are refused.
#include <gtest/gtest.h>

#include <cstring>
#include <tuple>

#include "../../../segbase/tests/segbase_fixture.h"
#include "devices/type_change_match.h"

namespace {

class CatalogueIdSegment : public SegbaseTest {};

TEST_F(CatalogueIdSegment, ACatalogueIdSegmentCountsOnlyWithItsExactVersion) {
  const int16_t sizes[5] = {12, 255, 255, 255, 0};
  ASSERT_EQ(DataBaseUnitNewOpen(3, Path("Mezo.Dat").c_str(), sizes), 0);
  ASSERT_EQ(DataBaseSetSegmens(3, 1, 2, 4), 0);
  ASSERT_EQ(DataBaseSetSegmens(3, 1, 3, 4), 0);
  uint8_t segment[28] = {};
  std::memcpy(segment, "V10.0", 6);
  const int32_t ids[2] = {17, 4711};
  std::memcpy(segment + 6, ids, sizeof ids);
  ASSERT_EQ(DataBaseSegmensWrite(3, 1, 2, 4, segment, sizeof segment), 0);
  segment[5] = 'x';
  ASSERT_EQ(DataBaseSegmensWrite(3, 1, 3, 4, segment, sizeof segment), 0);

  int32_t out[2] = {-1, -1};
  EXPECT_EQ(ReadCatalogueIdSegment(3, 1, 2, out), 0);
  EXPECT_EQ(out[0], 17);
  EXPECT_EQ(out[1], 4711);
  EXPECT_EQ(ReadCatalogueIdSegment(3, 1, 3, out), 0);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], 0);
  for (auto [unit, level, element] : {std::tuple{0, 1, 2}, {3, 3, 2}, {3, 1, 0}})
    EXPECT_EQ(ReadCatalogueIdSegment(unit, level, element, out), 1);
  DataBaseUnitClose(3);
}

}  // namespace

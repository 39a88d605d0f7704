// The multi-part row of a device's selected parts: the order of the parts for each
// rotation, where each stands with the gap between their frames, and the fit check of
// the whole row, which only beeps.
#include "devices/multi_part_placing.h"

#include <gtest/gtest.h>

#include "devices/part_selection.h"
#include "../../../modulelib/raster/tests/raster_fixture.h"
#include "stores/designations.h"
#include "stores/symbol_data_record.h"
#include "templates/multi_part_settings.h"

using namespace modulekit;

namespace {

bool AnySlot(int32_t) { return true; }

// Slots 4, 1 and 7 selected in that order (ranks 1, 2, 3).
void SelectThree() {
  PartSelectionClear();
  PartSelectionUpdate(false, false, 4, -1, 10, AnySlot);
  PartSelectionUpdate(false, true, 1, 4, 10, AnySlot);
  PartSelectionUpdate(false, true, 7, 1, 10, AnySlot);
}

TEST(MultiPartRow, PartsAreTakenByRankForwardsOrBackwardsByRotation) {
  SelectThree();
  EXPECT_EQ(MultiPartRowSlots(0), (std::vector<int32_t>{4, 1, 7}));
  EXPECT_EQ(MultiPartRowSlots(3), (std::vector<int32_t>{4, 1, 7}));
  EXPECT_EQ(MultiPartRowSlots(1), (std::vector<int32_t>{7, 1, 4}));
  EXPECT_EQ(MultiPartRowSlots(2), (std::vector<int32_t>{7, 1, 4}));
  PartSelectionClear();
  EXPECT_TRUE(MultiPartRowSlots(0).empty());
}

TEST(MultiPartRow, EachFrameStartsTheGapBeyondTheEndOfThePreviousOne) {
  // Two frames of different extents around their reference points.
  const std::vector<MultiPartFrame> frames = {{2, -5, -10, 15, 10}, {9, -10, -5, 5, 20}};
  struct Case {
    int32_t rotation;
    double x2, y2;  // the second part's reference point, the first at (100, 100)
  } const cases[] = {
      {0, 100 + 15 + 10 + 10, 100},  // the first ends at 115, the second's frame starts at 125
      {1, 100, 100 + 10 + 10 + 5},   // the first ends at 110, the second's starts at 120
      {2, 100 - 5 - 10 - 5, 100},    // the first ends at 95, the second's right edge at 85
      {3, 100, 100 - 10 - 10 - 20},  // the first ends at 90, the second's top at 80
  };
  for (const Case& c : cases) {
    const std::vector<MultiPartPlace> row = MultiPartRowLayout(c.rotation, 100, 100, 2, frames);
    ASSERT_EQ(row.size(), 2u) << c.rotation;
    EXPECT_EQ(row[0].slot, 2);
    EXPECT_DOUBLE_EQ(row[0].x, 100);
    EXPECT_DOUBLE_EQ(row[0].y, 100);
    EXPECT_EQ(row[1].slot, 9);
    EXPECT_DOUBLE_EQ(row[1].x, c.x2) << c.rotation;
    EXPECT_DOUBLE_EQ(row[1].y, c.y2) << c.rotation;
  }
}

TEST(MultiPartRow, TurnedLeftTheLastRankStandsAtThePointAndTheFirstToItsLeft) {
  PartSelectionClear();
  PartSelectionUpdate(false, false, 3, -1, 10, AnySlot);
  PartSelectionUpdate(false, true, 5, 3, 10, AnySlot);
  std::vector<MultiPartFrame> frames;
  for (const int32_t slot : MultiPartRowSlots(2)) frames.push_back({slot, -10, -10, 10, 10});
  const std::vector<MultiPartPlace> row = MultiPartRowLayout(2, 200, 100, 3, frames);
  ASSERT_EQ(row.size(), 2u);
  EXPECT_EQ(row[0].slot, 5);
  EXPECT_DOUBLE_EQ(row[0].x, 200);
  EXPECT_EQ(row[1].slot, 3);
  // The first part's right edge 3 x 5 units left of the second's left edge at 190.
  EXPECT_DOUBLE_EQ(row[1].x + 10, 190 - 15);
}

SymbolDataRecord Square(float half) {
  SymbolDataRecord record{};
  for (int r = 0; r < 4; ++r) {
    record.x1[r] = -half;
    record.y1[r] = -half;
    record.x2[r] = half;
    record.y2[r] = half;
  }
  return record;
}

class MultiPartFit : public RasterPageTest {
 protected:
  void SetUp() override {
    RasterPageTest::SetUp();
    PartSelectionClear();
    PartSelectionUpdate(false, false, 0, -1, 10, AnySlot);
    PartSelectionUpdate(false, true, 1, 0, 10, AnySlot);
    MultiPartRowClear();
    MultiPartRowAdd(0, Square(10));
    MultiPartRowAdd(1, Square(10));
    // The gap of the row: one grid step.
    MultiDevicePartSettingsRead();
    MultiDeviceParts().Raster = 1;
  }
  void TearDown() override {
    MultiDevicePartSettingsReset();
    MultiPartRowClear();
    PartSelectionClear();
    RasterPageTest::TearDown();
  }
};

TEST_F(MultiPartFit, EveryPartOfTheRowIsCheckedAndAMisfitOnlyBeeps) {
  // The gap is one grid step: the second part stands 25 units right of the first.
  ModuleMessagesOn() = 1;
  EXPECT_EQ(MultiPartsFit(0, 100, 100, nullptr), 0) << "room for both";
  EXPECT_EQ(MultiPartsFit(0, 370, 100, nullptr), 1) << "the second part runs off the page";
  EXPECT_EQ(MultiPartsFit(2, 30, 100, nullptr), 1) << "turned left, the second part runs off the left edge";
  Element(25, 29, 7, 1);  // a cell under the second part, (125, 100)
  EXPECT_EQ(MultiPartsFit(0, 100, 100, nullptr), 1) << "an occupied cell under the second part";
  EXPECT_EQ(ModuleMessagesOn(), 1) << "the messages are on again after the check";
  PartSelectionClear();
  EXPECT_EQ(MultiPartsFit(0, 100, 100, nullptr), 0) << "no part selected";
}

}  // namespace

// The columns and slots of the communication plan page: a first column at x 10, each
// new column 130 to the right, rows 20 apart from y 20 on page 1 (-2.5 elsewhere), a
// column's x taken from the boxes already drawn there, and a letter outside the columns
// never placed.
#include "../refresh/plan_layout.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "baydevices/refresh_devices.h"
#include "frame/worker.h"
#include "stores/project_data.h"
#include "stores/project_records.h"

using namespace modulekit;

namespace {

struct Placed {
  int16_t apparatus;
  double x, y;
};
std::vector<Placed>& PlacedOnes() {
  static std::vector<Placed> placed;
  return placed;
}
void Record(const baydevices::CommunicationDeviceEntry& entry) { PlacedOnes().push_back({entry.apparatus, entry.x, entry.y}); }

class PlanLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    WorkerKeepRunningSet(1);
    std::memset(&ProjectFieldNames(), 0, sizeof(FieldNameTable));
    std::strcpy(ProjectFieldNames().designation[0], "E01");
    std::strcpy(ProjectFieldNames().designation[1], "H01");
    std::strcpy(ProjectFieldNames().designation[2], "E02");
    std::strcpy(ProjectFieldNames().designation[3], "A01");
    baydevices::RefreshDeviceListClear();
    PlacedOnes().clear();
  }
  void TearDown() override { baydevices::RefreshDeviceListClear(); }
  // A device of the field (1-based) of its place, drawn already at (x, y) when given.
  static void Add(int16_t apparatus, int field, bool positioned = false, double x = 0, double y = 0) {
    auto entry = std::make_unique<baydevices::CommunicationDeviceEntry>();
    std::memset(entry.get(), 0, sizeof(baydevices::CommunicationDeviceEntry));
    entry->field = 1;
    entry->apparatus = apparatus;
    entry->place.field = static_cast<uint8_t>(field);
    entry->positioned = positioned ? 1 : 0;
    entry->x = x;
    entry->y = y;
    baydevices::RefreshDeviceAppend(*entry);
  }
};

TEST(CommunicationSlots, ColumnsAndRowsStepFromTheirStarts) {
  const struct {
    double x, y;
    int32_t page;
    double nextX, nextY;
  } cases[] = {
      {baydevices::kSlotUnset, baydevices::kSlotUnset, 1, 10, 20},     // the first slot of the page
      {baydevices::kSlotUnset, baydevices::kSlotUnset, 2, 10, -2.5},   // on a following page
      {10, 20, 1, 10, 40},                     // the next row
      {10, baydevices::kSlotUnset, 1, 140, 20},            // a new column
      {140, baydevices::kSlotUnset, 3, 270, -2.5},
  };
  for (const auto& c : cases) {
    double x = c.x, y = c.y;
    baydevices::NextCommunicationSlot(&x, &y, c.page);
    EXPECT_DOUBLE_EQ(x, c.nextX) << c.x << " " << c.y << " page " << c.page;
    EXPECT_DOUBLE_EQ(y, c.nextY) << c.x << " " << c.y << " page " << c.page;
  }
}

TEST_F(PlanLayout, NewDevicesGoBelowTheDrawnOnesOfTheirColumn) {
  Add(1, 1, true, 200, 20);    // E, drawn
  Add(2, 2);                   // H, new
  Add(3, 3);                   // E, new: into the drawn E column, below the drawn box
  Add(4, 4);                   // A: not a column letter
  Add(5, 1, true, 200, 40);    // E, drawn
  EXPECT_DOUBLE_EQ(baydevices::CommunicationColumnX('E'), 200);
  EXPECT_DOUBLE_EQ(baydevices::CommunicationColumnX('H'), baydevices::kSlotUnset);
  baydevices::CommunicationPlanLayout(1, Record);
  const std::vector<Placed>& placed = PlacedOnes();
  ASSERT_EQ(placed.size(), 4u) << "the A device is never drawn";
  // Column E first: the drawn ones keep their places, the new one takes the first free
  // row of x 200.
  EXPECT_EQ(placed[0].apparatus, 1);
  EXPECT_DOUBLE_EQ(placed[0].y, 20);
  EXPECT_EQ(placed[1].apparatus, 3);
  EXPECT_DOUBLE_EQ(placed[1].x, 200);
  EXPECT_DOUBLE_EQ(placed[1].y, 60);
  EXPECT_EQ(placed[2].apparatus, 5);
  EXPECT_DOUBLE_EQ(placed[2].y, 40);
  // Column H starts a new column 130 to the right of the last slot.
  EXPECT_EQ(placed[3].apparatus, 2);
  EXPECT_DOUBLE_EQ(placed[3].x, 330);
  EXPECT_DOUBLE_EQ(placed[3].y, 20);
}

TEST_F(PlanLayout, AColumnsXIsTheOneMostOfItsBoxesShare) {
  Add(1, 1, true, 10, 20);
  Add(2, 1, true, 140.2, 20);
  Add(3, 1, true, 139.9, 40);
  // The run of two boxes within half a unit gives the first of the run.
  EXPECT_DOUBLE_EQ(baydevices::CommunicationColumnX('E'), 140.2);
}

TEST_F(PlanLayout, AStoppedRunPlacesNothing) {
  Add(1, 1);
  WorkerKeepRunningSet(0);
  baydevices::CommunicationPlanLayout(1, Record);
  EXPECT_TRUE(PlacedOnes().empty());
  WorkerKeepRunningSet(1);
}

}  // namespace

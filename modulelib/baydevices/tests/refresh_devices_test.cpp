// The refresh's device list: entries in the order they were appended, the position
// given to the entry read last, and the overlap of a new box with the boxes placed.
#include "baydevices/refresh_devices.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<baydevices::CommunicationDeviceEntry> Entry(int16_t apparatus) {
  auto entry = std::make_unique<baydevices::CommunicationDeviceEntry>();
  *entry = baydevices::CommunicationDeviceEntry{};
  entry->field = 1;
  entry->apparatus = apparatus;
  return entry;
}

class RefreshDevicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    baydevices::RefreshDeviceListClear();
    for (int16_t a : {4, 9, 2}) baydevices::RefreshDeviceAppend(*Entry(a));
  }
  void TearDown() override { baydevices::RefreshDeviceListClear(); }
  std::unique_ptr<baydevices::CommunicationDeviceEntry> read_ = Entry(0);
};

TEST_F(RefreshDevicesTest, EntriesComeBackInOrderAndThePositionGoesToTheOneReadLast) {
  baydevices::RefreshDeviceRewind();
  EXPECT_EQ(baydevices::RefreshDeviceSetPosition(1, 5, 5), 0) << "nothing read yet";
  ASSERT_EQ(baydevices::RefreshDeviceNext(read_.get()), 1);
  EXPECT_EQ(read_->apparatus, 4);
  ASSERT_EQ(baydevices::RefreshDeviceNext(read_.get()), 1);
  EXPECT_EQ(baydevices::RefreshDeviceSetPosition(1, 100, 50), 1);
  ASSERT_EQ(baydevices::RefreshDeviceNext(read_.get()), 1);
  EXPECT_EQ(read_->apparatus, 2);
  EXPECT_EQ(baydevices::RefreshDeviceNext(read_.get()), 0);
  baydevices::RefreshDeviceRewind();
  baydevices::RefreshDeviceNext(read_.get());
  baydevices::RefreshDeviceNext(read_.get());
  EXPECT_EQ(read_->apparatus, 9);
  EXPECT_EQ(read_->positioned, 1);
  EXPECT_DOUBLE_EQ(read_->x, 100);
  EXPECT_DOUBLE_EQ(read_->y, 50);
  EXPECT_EQ(baydevices::RefreshDeviceCount(), 3);
  baydevices::RefreshDeviceListClear();
  EXPECT_EQ(baydevices::RefreshDeviceNext(read_.get()), 0);
}

TEST_F(RefreshDevicesTest, ABoxOverlapsWhenOneOfItsCornersLiesInAPlacedBox) {
  baydevices::RefreshDeviceRewind();
  baydevices::RefreshDeviceNext(read_.get());
  baydevices::RefreshDeviceSetPosition(1, 100, 50);   // the box (100, 50)-(160, 65)
  const struct {
    double x, y;
    int32_t overlaps;
  } cases[] = {
      {100, 50, 1},   // the same place
      {160, 65, 1},   // its first corner on the far corner: borders count
      {130, 40, 1},   // the upper corners inside
      {41, 36, 1},    // only the far corner (101, 51) inside
      {161, 50, 0},   // just right of it
      {100, 66, 0},   // just above it
      {39, 34, 0},    // the far corner (99, 49) just outside
  };
  for (const auto& c : cases) EXPECT_EQ(baydevices::RefreshBoxOverlaps(c.x, c.y, 60, 15), c.overlaps) << c.x << "," << c.y;
  // An entry without the positioned flag is no obstacle.
  baydevices::RefreshDeviceNext(read_.get());
  baydevices::RefreshDeviceSetPosition(0, 300, 300);
  EXPECT_EQ(baydevices::RefreshBoxOverlaps(300, 300, 60, 15), 0);
}

}  // namespace

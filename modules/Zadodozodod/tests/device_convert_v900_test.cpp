// The move of a device's terminal-group data to the V9.00 segments.
#include "device_convert_v900.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fields.h"
#include "project_drive.h"
#include "segbase.h"
#include "stores/apparatus.h"

namespace {

class DeviceConvertTest : public ProjectDriveTest {
 protected:
  void SetUp() override {
    ProjectDriveTest::SetUp();
    CurrentFieldSet(4);
    CurrentFieldHeader() = FieldHeaderRecord{};
    CurrentFieldHeader().state = 2;
    ASSERT_EQ(FieldDataFileCreate(nullptr), 0);
  }
  // A device of the old layout: record, two terminal groups in use (the second without
  // data) and `segments` segments.
  void OldDevice(int device, int segments) {
    ApparatusRecordDefaults(1, 1, 1);
    Apparatus().terminals.placement[0].state = 1;
    Apparatus().terminals.placement[1].state = 2;
    ASSERT_EQ(ApparatusRecordWrite(kFieldUnit, device, 1, 1, 1), 0);
    ASSERT_EQ(DataBaseSetSegmens(kFieldUnit, 3, device, segments), 0);
    Put(device, 52, "group zero");
    if (segments == 100) Put(device, 100, "extra");
  }
  void Put(int device, int segment, const std::string& text) {
    ASSERT_GE(DataBaseSegmensWrite(kFieldUnit, 3, device, segment, text.data(), static_cast<int>(text.size())), 0);
  }
  std::string Get(int device, int segment) {
    std::vector<char> data(1000);
    int length = 0;
    if (DataBaseSegmensRead(kFieldUnit, 3, device, segment, data.data(), 1000, &length) < 0) return "?";
    return std::string(data.data(), static_cast<size_t>(length));
  }
  int Segments(int device) {
    int count = 0;
    std::vector<int> lengths(512);
    DataBaseGetSegmens(kFieldUnit, 3, device, &count, lengths.data(), 512);
    return count;
  }
};

TEST_F(DeviceConvertTest, GroupDataAndTheExtraRecordMoveAndASecondRunChangesNothing) {
  OldDevice(7, 100);
  OldDevice(8, 60);
  ASSERT_EQ(ConvertDeviceSegmentsV900(nullptr), 0);
  EXPECT_EQ(Segments(7), 500);
  EXPECT_EQ(Segments(8), 499);
  for (int device : {7, 8}) {
    EXPECT_EQ(Get(device, 252), "group zero");
    EXPECT_EQ(Get(device, 52), "");
    EXPECT_EQ(Get(device, 253), "");   // in use, but nothing to move
  }
  EXPECT_EQ(Get(7, 500), "extra");
  EXPECT_EQ(Get(7, 100), "");

  ASSERT_EQ(ConvertDeviceSegmentsV900(nullptr), 0);
  EXPECT_EQ(Get(7, 252), "group zero");
  EXPECT_EQ(Get(7, 500), "extra");
  EXPECT_EQ(Segments(7), 500);
}

TEST_F(DeviceConvertTest, AClearedKeepRunningWordStopsBeforeAnyDevice) {
  OldDevice(7, 100);
  KeepRunningSet(0);
  EXPECT_EQ(ConvertDeviceSegmentsV900(nullptr), 1);
  EXPECT_EQ(Get(7, 52), "group zero");
}

}  // namespace

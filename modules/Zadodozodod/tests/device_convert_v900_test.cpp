// The V9.00 conversion of a field: the move of a device's terminal-group data to the
// V9.00 segments, and the circuit pages' grids upgraded to the V9.00 layout.
#include "base/field_grid.h"
#include "base/device_convert_v900.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "projects/data_conversion_v900.h"
#include "fieldcopy/field_copy.h"
#include "base/field_copy_map.h"
#include "projects/fields.h"
#include "project_drive.h"
#include "segbase.h"
#include "stores/apparatus.h"

using namespace modulekit;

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

constexpr int kPageLevel = 4;
constexpr uint32_t kOldFirstWordBit = 1u << 15;  // dropped by the V8.41 upgrade

// The circuit pages of the same field: an older grid is upgraded and stored under the
// current version, a current one is left as it was, and the field copy's grid reader
// takes an older grid in its upgraded form.
class PageConvertTest : public DeviceConvertTest {
 protected:
  // A page whose first cell's first word is `first`, stored under the version name.
  void Page(int page, const char* version, uint32_t first) {
    ASSERT_EQ(DataBaseSetSegmens(kFieldUnit, kPageLevel, page, 4), 0);
    std::vector<uint8_t> plane(kGridCells * 4, 0);
    for (int segment = 1; segment <= 4; ++segment) {
      if (segment == 1)
        for (int b = 0; b < 4; ++b) plane[b] = static_cast<uint8_t>(first >> (8 * b));
      else
        std::fill(plane.begin(), plane.begin() + 4, 0);
      ASSERT_GE(DataBaseSegmensWrite(kFieldUnit, kPageLevel, page, segment, plane.data(),
                                     static_cast<int>(plane.size())),
                0);
    }
    ASSERT_GE(DataBaseNameWrite(kFieldUnit, kPageLevel, page, version), 0);
  }
  static std::string Version(int page) {
    char name[24] = "";
    DataBaseNameRead(kFieldUnit, kPageLevel, page, name, 18);
    return name;
  }
  static uint32_t FirstWord(int page) {
    std::vector<uint8_t> plane(kGridCells * 4 + 1);
    int length = 0;
    if (DataBaseSegmensRead(kFieldUnit, kPageLevel, page, 1, plane.data(), static_cast<int>(plane.size()), &length) < 0)
      return 0xFFFFFFFFu;
    return static_cast<uint32_t>(plane[0]) | static_cast<uint32_t>(plane[1]) << 8 |
           static_cast<uint32_t>(plane[2]) << 16 | static_cast<uint32_t>(plane[3]) << 24;
  }
};

TEST_F(PageConvertTest, AnOlderGridIsUpgradedAndStoredACurrentOneStays) {
  Page(1, "LogicalPage:V8.41", 1u | kOldFirstWordBit);
  Page(2, "LogicalPage:V9.00", 1u | kOldFirstWordBit);
  Page(3, "LogicalPage:V9.01", 1u | kOldFirstWordBit);
  ASSERT_EQ(ConvertPagesV900(nullptr), 0);
  EXPECT_EQ(Version(1), "LogicalPage:V9.00");
  EXPECT_EQ(FirstWord(1), 1u) << "the upgrade's change stored";
  EXPECT_EQ(Version(2), "LogicalPage:V9.00");
  EXPECT_EQ(FirstWord(2), 1u | kOldFirstWordBit) << "a current grid is not touched";
  EXPECT_EQ(Version(3), "LogicalPage:V9.01") << "a newer grid is not known here";
  EXPECT_EQ(FirstWord(3), 1u | kOldFirstWordBit);
}

TEST_F(PageConvertTest, TheFieldCopyTakesAnOlderGridUpgraded) {
  Page(1, "LogicalPage:V8.41", 1u | kOldFirstWordBit);
  GridPage grid{};
  bool upgraded = false;
  ASSERT_TRUE(FieldGridRead(1, grid, &upgraded));
  EXPECT_TRUE(upgraded);
  EXPECT_EQ(grid.plane[0][0], 1u);
  Page(2, "LogicalPage:V9.00", 1u | kOldFirstWordBit);
  ASSERT_TRUE(FieldGridRead(2, grid, &upgraded));
  EXPECT_FALSE(upgraded);
  EXPECT_EQ(grid.plane[0][0], 1u | kOldFirstWordBit);
  EXPECT_FALSE(FieldGridRead(3, grid)) << "an element without a grid";
}

}  // namespace

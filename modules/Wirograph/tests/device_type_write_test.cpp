// The changed devices written back to the field data file at the end of a type change:
// the record and its symbol block are stored, and a symbol position that lost its
// placement in the change keeps no stored graphics of the old symbol.
#include <gtest/gtest.h>

#include <cstring>

#include "../../../modulelib/logical/tests/logical_page_fixture.h"
#include "devices/device_edit_state.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/project_state.h"
#include "typechange/device_type_change.h"
#include "typechange/type_change_model.h"

using namespace modulekit;

namespace {

using namespace circuit;

constexpr int32_t kDevice = 7;

class DeviceTypeWrite : public LogicalPageFieldTest {
 protected:
  void SetUp() override {
    LogicalPageFieldTest::SetUp();
    TypeChangeReset();
    CurrentFieldState().pageNumber = 1;
    std::memset(&Apparatus().record, 0, sizeof Apparatus().record);
    std::memset(&Apparatus().symbols, 0, sizeof Apparatus().symbols);
    Apparatus().record.symbolCount = 2;
    ASSERT_EQ(ApparatusRecordWrite(1, kDevice, 1, 1, 0), 0);
  }
  void TearDown() override {
    TypeChangeReset();
    LogicalPageFieldTest::TearDown();
  }
  static void Graphics(int32_t position, const char* bytes) {
    ASSERT_EQ(DataBaseSegmensWrite(1, 3, kDevice, kDeviceSymbolGraphicsSegment + position, bytes,
                                   static_cast<int>(std::strlen(bytes))),
              0);
  }
  static int Length(int32_t position) {
    int count = 0;
    int lengths[8] = {};
    if (DataBaseGetSegmens(1, 3, kDevice, &count, lengths, 8) != 0) return -1;
    return lengths[kDeviceSymbolGraphicsSegment - 1 + position];
  }
};

TEST_F(DeviceTypeWrite, ASymbolThatLostItsPlacementLeavesNoOldGraphics) {
  Graphics(0, "old symbol 0");
  Graphics(1, "old symbol 1");
  ASSERT_GT(Length(1), 0);
  // The change gave both positions new symbols and took the placements away.
  DeviceWorkCopy& copy = ChangedDeviceList().emplace_back();
  copy.deviceNumber = kDevice;
  copy.record.symbolCount = 2;
  copy.record.typeNumber = 4;
  copy.symbols.symbol[0].symbolNumber = 30;
  copy.symbols.symbol[1].symbolNumber = 31;
  copy.oldSymbolCount = 2;

  WriteChangedDevices();
  EXPECT_EQ(Length(0), 0);
  EXPECT_EQ(Length(1), 0);
  ASSERT_EQ(ApparatusRecordRead(1, kDevice, 1, 0), 0);
  EXPECT_EQ(Apparatus().record.typeNumber, 4);
  EXPECT_EQ(Apparatus().symbols.symbol[1].symbolNumber, 31);
}

}  // namespace

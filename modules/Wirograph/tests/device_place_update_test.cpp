// A device follows the mounting place of the area its parts stand in: a part's record
// takes the place and panel of its origin cell, and the device itself, with its entry in
// its letter's device list, once every placed part lies in one place. Nothing is written
// into a field that may not be changed.
#include <gtest/gtest.h>

#include <cstring>

#include "../../../modulelib/logical/tests/logical_page_fixture.h"
#include "logical/logical_page.h"
#include "stores/apparatus.h"
#include "stores/letter_lists.h"
#include "stores/places.h"
#include "terminals/place_areas.h"

using namespace modulekit;

namespace {

constexpr int kDevice = 3;

class DevicePlaceUpdate : public LogicalPageFieldTest {
 protected:
  void SetUp() override {
    LogicalPageFieldTest::SetUp();
    FieldUnit().fieldWritable = 1;
    Places().count = 2;
    Places().records.assign(2, PlaceRecord{});
    // Device 3 "F1" in place 1 with two placed symbol parts.
    ApparatusStore& a = Apparatus();
    std::memset(&a.record, 0, sizeof a.record);
    std::memset(&a.symbols, 0, sizeof a.symbols);
    std::memset(&a.terminals, 0, sizeof a.terminals);
    std::strcpy(a.record.designation, "F1");
    std::strcpy(a.record.letterCode, "F");
    a.record.symbolCount = 2;
    a.record.place = 1;
    for (int i = 0; i < 2; ++i) {
      a.symbols.symbol[i].symbolNumber = 5;
      a.symbols.symbol[i].placed = 2;
      a.symbols.symbol[i].kept4 = 1;
    }
    ASSERT_EQ(ApparatusRecordWrite(1, kDevice, 1, 1, 1), 0);
    LetterListStore& lists = LetterLists();
    lists.codeCount = 1;
    lists.codes[0] = SignCodeEntry{1, "F"};
    ASSERT_GE(SignCodesWrite(1), 0);
    lists.numberCount = 1;
    lists.numbers[0] = SignNumberEntry{kDevice, 1, 0, "F1"};
    ASSERT_GE(SignNumbersWrite(1, 1), 0);
    Origin(10, 10, 1);
    Origin(20, 20, 2);
  }
  void TearDown() override {
    Places() = PlaceStore{};
    DataBaseUnitClose(1);
    LogicalPageFieldTest::TearDown();
  }
  // The origin cell of symbol part `part` (1-based) of the device, in place 2 panel 3.
  static void Origin(int column, int row, int part) {
    *logical::LogicalWordRef(1, column, row) = 1 | (1 << 17) | (2 << 2) | (3 << 10);
    *logical::LogicalWordRef(3, column, row) = (kDevice << 9) | (part << 1);
  }
  static const ApparatusStore& Stored() {
    ApparatusRecordRead(1, kDevice, 1, 1);
    return Apparatus();
  }
};

TEST_F(DevicePlaceUpdate, ThePartsFollowTheirCellsAndTheDeviceFollowsWhenAllAreInOnePlace) {
  EXPECT_EQ(DeviceSymbolPlaceUpdate(10, 10), "F1");
  const ApparatusStore& first = Stored();
  EXPECT_EQ(first.symbols.symbol[0].kept4, 2);
  EXPECT_EQ(first.symbols.symbol[0].kept6, 3);
  EXPECT_EQ(first.record.place, 1) << "part 2 still stands in place 1";

  AreaDeviceSymbolsUpdate(15, 15, 25, 25);
  const ApparatusStore& both = Stored();
  EXPECT_EQ(both.symbols.symbol[1].kept4, 2);
  EXPECT_EQ(both.record.place, 2);
  EXPECT_EQ(both.record.rail, 3);
  ASSERT_GE(SignNumbersRead(1, 1), 0);
  EXPECT_EQ(LetterLists().numbers[0].place, 2);
  EXPECT_EQ(LetterLists().numbers[0].rail, 3);

  EXPECT_EQ(DeviceSymbolPlaceUpdate(20, 20), "") << "nothing left to change";
  EXPECT_EQ(DeviceSymbolPlaceUpdate(11, 10), "") << "not an origin cell";
}

TEST_F(DevicePlaceUpdate, AFieldThatMayNotBeChangedKeepsItsDevices) {
  FieldUnit().fieldWritable = 0;
  EXPECT_EQ(DeviceSymbolPlaceUpdate(10, 10), "");
  EXPECT_EQ(Stored().symbols.symbol[0].kept4, 1);
}

}  // namespace

// The device editing state over a field data file: a full device (248 symbol parts, 510
// terminals) fits its segments exactly, only the flagged segments are written back, a
// new device carries the new number until it is stored and its element gets all its
// segments and starts from the defaults, and a sub-dialog's Cancel gives the images back.
#include <cstring>

#include "../../../segbase/tests/segbase_fixture.h"
#include "cp1250.h"
#include "devices/device_edit_state.h"
#include "plans/device_signs.h"
#include "stores/field_unit.h"

using namespace modulekit;
using namespace modulelib;

using namespace circuit;

namespace {

// The module's state; the module library's is reached as ::DeviceEdit().
using circuit::DeviceEdit;
using circuit::DeviceEditState;

class DeviceEditStateTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    Create(1, "Mezo.Dat", {12, 0, 0, 40, 0});
    FieldUnit() = FieldUnitState{};
  }
  // Device `number` stored with every symbol part and terminal of the defaults.
  static void StoreFullDevice(int number) {
    ASSERT_EQ(DeviceEditLoad(1, kNewDevice), 0);
    ASSERT_EQ(DeviceElementCreate(1, number), 0);
    DeviceEditState& e = DeviceEdit();
    e.number = number;
    std::strcpy(e.device.record.designation, "K1");
    e.recordChanged = e.symbolsChanged = e.terminalsChanged = true;
    ASSERT_EQ(DeviceEditWriteBack(1), 0);
  }
};

TEST_F(DeviceEditStateTest, AFullDeviceFillsItsSegmentsExactlyAndReadsBack) {
  StoreFullDevice(7);
  int segments = 0;
  int lengths[4] = {};
  ASSERT_EQ(DataBaseGetSegmens(1, 3, 7, &segments, lengths, 4), 0);
  EXPECT_EQ(segments, kDeviceElementSegments);
  EXPECT_EQ(ReadSegment(1, 3, 7, 1).size(), 14609u);
  EXPECT_EQ(ReadSegment(1, 3, 7, 2).size(), 6u + 248 * 2546);
  EXPECT_EQ(ReadSegment(1, 3, 7, 3).size(), 6u + 248 * 123 + 510 * 234);

  DeviceEdit().symbolListReopen = true;
  ASSERT_EQ(DeviceEditLoad(1, 7), 0);
  const DeviceEditState& e = DeviceEdit();
  EXPECT_EQ(e.number, 7);
  EXPECT_STREQ(e.device.record.designation, "K1");
  EXPECT_EQ(+e.device.record.symbolCount, 248);
  EXPECT_EQ(+e.device.record.terminalCount, 510);
  EXPECT_STREQ(e.device.terminals.point[509].number, "510");
  EXPECT_FALSE(e.recordChanged || e.symbolsChanged || e.terminalsChanged);
  EXPECT_EQ(e.part, -1);
  EXPECT_EQ(e.modifyOutcome, -1);
  EXPECT_TRUE(e.symbolListReopen);  // outlives the dialog
}

TEST_F(DeviceEditStateTest, OnlyTheFlaggedSegmentsAreWrittenBack) {
  StoreFullDevice(3);
  const auto symbolsBefore = ReadSegment(1, 3, 3, 2);
  const auto boxesBefore = ReadSegment(1, 3, 3, 3);
  ASSERT_EQ(DeviceEditLoad(1, 3), 0);
  DeviceEditState& e = DeviceEdit();
  std::strcpy(e.device.record.designation, "K2");
  e.device.symbols.symbol[0].symbolNumber = 2056;
  std::strcpy(e.device.terminals.point[0].number, "A1");
  e.recordChanged = true;  // the part and terminal edits are not flagged
  ASSERT_EQ(DeviceEditWriteBack(1), 0);
  EXPECT_FALSE(e.recordChanged);
  ASSERT_EQ(DeviceEditLoad(1, 3), 0);
  EXPECT_STREQ(DeviceEdit().device.record.designation, "K2");
  EXPECT_EQ(ReadSegment(1, 3, 3, 2), symbolsBefore);
  EXPECT_EQ(ReadSegment(1, 3, 3, 3), boxesBefore);
}

TEST_F(DeviceEditStateTest, ANewDeviceIsNotWrittenUnderItsNewNumber) {
  ASSERT_EQ(DeviceEditLoad(1, kNewDevice), 0);
  DeviceEditState& e = DeviceEdit();
  EXPECT_EQ(e.number, kNewDevice);
  e.recordChanged = true;
  EXPECT_EQ(DeviceEditWriteBack(1), 1);
  EXPECT_EQ(DeviceEditLoad(1, 0), 1);
  EXPECT_EQ(DeviceEditLoad(1, -5), 1);
}

// A new device starts from the defaults of a device without type, not from what the
// device loaded before it left in the record, and a load starts the edit buffers and the
// change flags afresh, the module library's as well (they are one set).
TEST_F(DeviceEditStateTest, ANewDeviceStartsFromTheDefaultsNotFromTheDeviceLoadedBefore) {
  StoreFullDevice(3);
  ASSERT_EQ(DeviceEditLoad(1, 3), 0);
  DeviceEditState& e = DeviceEdit();
  std::strcpy(e.device.record.comment, "Kapcsoló"_cp);
  std::strcpy(e.device.record.compoundMark, "KM1");
  e.device.record.state = 3;
  e.device.record.railPosition = 12;
  e.recordChanged = 1;
  ASSERT_EQ(DeviceEditWriteBack(1), 0);
  ASSERT_EQ(DeviceEditLoad(1, 3), 0);
  std::strcpy(modulelib::DeviceEdit().naming, "Kapcsoló"_cp);
  modulelib::DeviceEdit().state = 3;
  modulelib::DeviceEdit().recordChanged = modulelib::DeviceEdit().symbolsChanged = modulelib::DeviceEdit().terminalsChanged = 1;

  ASSERT_EQ(DeviceEditLoad(1, kNewDevice), 0);
  const ApparatusRecord& r = e.device.record;
  EXPECT_STREQ(r.comment, "");
  EXPECT_STREQ(r.designation, "");
  EXPECT_STREQ(r.compoundMark, "");
  EXPECT_EQ(r.state, 0);
  EXPECT_EQ(+r.railPosition, -1);
  EXPECT_EQ(+r.symbolCount, kApparatusSymbols);
  EXPECT_STREQ(e.device.terminals.point[0].number, "1");
  EXPECT_STREQ(modulelib::DeviceEdit().naming, "");
  EXPECT_EQ(modulelib::DeviceEdit().state, 0);
  EXPECT_FALSE(modulelib::DeviceEdit().recordChanged || modulelib::DeviceEdit().symbolsChanged || modulelib::DeviceEdit().terminalsChanged);
}

TEST_F(DeviceEditStateTest, CancelOfASubDialogRestoresTheImages) {
  StoreFullDevice(2);
  ASSERT_EQ(DeviceEditLoad(1, 2), 0);
  DeviceEditState& e = DeviceEdit();
  static DeviceEditBackup backup;
  DeviceEditBackupTake(backup);
  std::strcpy(e.device.record.designation, "X9");
  e.device.symbols.symbol[247].symbolNumber = 5;
  std::strcpy(e.device.terminals.point[509].number, "Z");
  DeviceEditBackupRestore(backup);
  EXPECT_STREQ(e.device.record.designation, "K1");
  EXPECT_NE(+e.device.symbols.symbol[247].symbolNumber, 5);
  EXPECT_STREQ(e.device.terminals.point[509].number, "510");
}

}  // namespace

// The single-line bookkeeping against a field database: a page's devices stamped with
// the page and their placement, a page of no devices walked without the database, and
// the place write that leaves no pending write behind.
#include "base/page_bookkeeping.h"

#include <cstring>
#include <filesystem>

#include "../../../modulelib/singleline/tests/single_line_groups.h"
#include "../../../segbase/tests/segbase_fixture.h"
#include "db_elem_group.h"
#include "frame/module_globals.h"
#include "record_api.h"
#include "singleline/single_line_symbols.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "devices/symbol_choice.h"
#include "title_blocks.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class SingleLineBookkeepingTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    FieldUnit() = FieldUnitState{};
    int16_t sizes[5] = {12, 255, 256, 4090, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(1, Path("Mezo.Dat").c_str(), sizes), 0);
    FieldUnit().unit = 1;
    std::memset(&Apparatus().record, 0, sizeof Apparatus().record);
    DrawingDataAdress(1);
  }
  void TearDown() override {
    DataBaseUnitClose(1);
    ModuleGlobalsRecord().host = nullptr;
    grafik_layers_clear();
    SegbaseTest::TearDown();
  }
  void Line(double x) {
    DrawingDataAdress(1);
    const LineAttrib line{0, 7, 1};
    const double points[4] = {x, 0, x + 10, 0};
    SetLine(&line, 2, points);
    record_write(REC_POLYLINE);
  }
  // A group of one line at the reference point and angle, carrying the device (0: a
  // plain symbol's group).
  void Group(const char* name, int32_t device, double x, double y, double angle) {
    DrawingDataAdress(1);
    const SingleLinePlacementData placing{x, y, angle, device, 0, 0, 0, 0, 2051, 5};
    LineGroupWrite(kBoundSingleLineGroup, name, x, y, angle, kSingleLinePlacementName, device ? &placing : nullptr,
                   sizeof placing);
  }
  void DeviceRecord(int32_t device) {
    std::memset(&Apparatus().record, 0, sizeof Apparatus().record);
    std::memcpy(Apparatus().record.designation, "Q5", 3);
    ASSERT_EQ(ApparatusRecordWrite(1, device, 1, 0, 0), 0);
  }
};

TEST_F(SingleLineBookkeepingTest, ThePagesDevicesGetThePageAndTheirPlacement) {
  DeviceRecord(3);
  Line(200);
  Group("Plain", 0, 50, 50, 0);
  Group("Q5", 3, 120.5, 80.25, 90);
  EXPECT_EQ(singleline::StorePagePlacementsInDevices(7), 1);
  ASSERT_GE(ApparatusRecordRead(1, 3, 0, 0), 0);
  const ApparatusRecord& r = Apparatus().record;
  EXPECT_EQ(+r.singleLinePage, 7);
  EXPECT_EQ(+r.singleLineX, 120.5);
  EXPECT_EQ(+r.singleLineY, 80.25);
  EXPECT_EQ(+r.singleLineAngle, 90.0);
  EXPECT_STREQ(r.designation, "Q5");
}

TEST_F(SingleLineBookkeepingTest, APageOfNoDevicesIsWalkedWithoutTheDatabase) {
  Line(0);
  Group("Plain", 0, 50, 50, 0);
  // No unit behind the field: any database access would fail and say so.
  DataBaseUnitClose(1);
  FieldUnit().unit = 9;
  EXPECT_EQ(singleline::StorePagePlacementsInDevices(4), 0);
  EXPECT_EQ(singleline::ReleasePagePlacementsOfDevices(), 0);
  EXPECT_LT(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "", 0), 0);
}

TEST_F(SingleLineBookkeepingTest, ThePlaceWriteLeavesNoPendingWrite) {
  ASSERT_EQ(DataBaseSetSegmens(1, 0, 2, 2), 0);
  SingleLinePlacesPending() = 1;
  Places().count = 0;
  EXPECT_EQ(SingleLinePlacesWrite(0), 0);
  EXPECT_EQ(SingleLinePlacesPending(), 0);
  PlaceHeader header{};
  int32_t length = 0;
  ASSERT_EQ(DataBaseSegmensRead(1, 0, 2, 1, &header, sizeof header, &length), 0);
  EXPECT_EQ(length, static_cast<int32_t>(sizeof header));
  EXPECT_STREQ(header.version, "V10.0");
}

}  // namespace

// Bus wire names along their lines: every segment long enough carries the name, read
// from the left or from below; other lines and unnamed bus wires get nothing.
#include "docoutput/bus_wire_names.h"

#include <gtest/gtest.h>

#include <cstring>

#include "../../logical/tests/draw_recorder.h"
#include "frame/module_globals.h"
#include "record_api.h"
#include "stores/field_records.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

class BusWireNamesTest : public ::testing::Test {
 protected:
  // The base is started on a drive of the test's own: it writes its main ini file there.
  TempDrive drive_;
  void SetUp() override {
    AutomationReset();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    BusWireDefaults(FieldRecords().busWires);
    std::strcpy(FieldRecords().busWires.name[2], "L1");
    FieldRecords().busWires.name[3][0] = 0;
    DrawRecorderInstall();
  }
  void TearDown() override {
    ModuleGlobalsRecord() = ModuleGlobals{};
    DrawingDataAdress(1);
    all_grafik_layers_clear();
  }
  static void Line(std::initializer_list<double> points, int32_t graphic) {
    const LineAttrib attrib{0, 1, 0};
    std::vector<double> p(points);
    SetLine(&attrib, static_cast<int32_t>(p.size() / 2), p.data());
    const int32_t address = get_record_adress(1001);
    record_write(REC_POLYLINE);
    SetRecordElemType(graphic, address);
  }
};

TEST_F(BusWireNamesTest, LongSegmentsOfBusWireLinesCarryTheName) {
  Line({100, 10, 0, 10, 0, 10.3}, 14003);  // bus wire 3: a long segment drawn leftwards, a short one
  Line({0, 50, 100, 50}, 14004);         // bus wire 4 has no name
  Line({0, 70, 100, 70}, 800001);        // a wire
  docoutput::DrawBusWireNames();
  ASSERT_EQ(CountOf("text"), 1);
  const DrawnItem& name = Drawn()[0];
  EXPECT_EQ(name.text, "L1");
  EXPECT_DOUBLE_EQ(name.angle, 0);  // turned to read from the left
  EXPECT_NEAR(name.points[0], 0, 1e-9);
  EXPECT_NEAR(name.points[1], 10.5, 1e-9);
}

}  // namespace

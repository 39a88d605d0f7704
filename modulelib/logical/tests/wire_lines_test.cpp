// Wire lines of a circuit page met at a cell: the line through a cell, the lines ending
// at a cell, and the page connectors cleared at the ends of a deleted line.
#include "logical/wire_lines.h"

#include <gtest/gtest.h>

#include <cstring>

#include "draw_recorder.h"
#include "frame/module_globals.h"
#include "logical/logical_page.h"
#include "record_api.h"
#include "temp_drive.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

class WireLinesTest : public ::testing::Test {
 protected:
  // The base is started on a drive of the test's own: it writes its main ini file there.
  TempDrive drive_;
  void SetUp() override {
    AutomationReset();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    ASSERT_TRUE(logical::LogicalPageAllocate());
    logical::ClearLogicalPage();
    std::memset(settings_, 0, sizeof settings_);
    const double radius = 0.8;
    std::memcpy(settings_ + 998, &radius, sizeof radius);
    ModuleGlobalsRecord().settings = settings_;
    DrawRecorderInstall();
  }
  void TearDown() override {
    logical::LogicalPageFree();
    ModuleGlobalsRecord() = ModuleGlobals{};
    DrawingDataAdress(1);
    all_grafik_layers_clear();
  }
  // A wire line through the points; its record address.
  static int32_t Wire(std::initializer_list<double> points, int32_t graphic = 800003) {
    const LineAttrib attrib{0, 1, 0};
    std::vector<double> p(points);
    SetLine(&attrib, static_cast<int32_t>(p.size() / 2), p.data());
    const int32_t address = get_record_adress(1001);
    record_write(REC_POLYLINE);
    SetRecordElemType(graphic, address);
    return address;
  }
  static int32_t Live() {
    DrawingDataAdress(1);
    rewind_record();
    int32_t n = 0;
    while (next_record(252, 1) != 0) ++n;
    return n;
  }
  uint8_t settings_[15423];
};

TEST_F(WireLinesTest, TheLineThroughACellIsFoundAndDeletedWithItsConnectors) {
  // Cell (10, 39) is the point (50, 50); cell (20, 39) is (100, 50).
  Wire({40, 50, 100, 50});
  Wire({0, 0, 5, 0}, 5);  // not a wire line
  *logical::LogicalWordRef(1, 20, 39) = 1 | (1 << 17);
  *logical::LogicalWordRef(3, 20, 39) = (logical::kKindPageConnector << 1) | (7 << 9);
  *logical::LogicalWordRef(4, 20, 39) = 0x12345;
  *logical::LogicalWordRef(2, 20, 39) = static_cast<int32_t>(0xFFFF0003u);
  EXPECT_EQ(logical::FindWireLineAtCell(11, 30, 1, 0, 1), 0);
  EXPECT_EQ(logical::FindWireLineAtCell(10, 39, 1, 0, 0), 1);
  EXPECT_EQ(Live(), 2);
  EXPECT_EQ(logical::LogicalWord(4, 20, 39), 0x12345);
  EXPECT_EQ(logical::FindWireLineAtCell(10, 39, 1, 0, 1), 1);
  EXPECT_EQ(Live(), 1);
  EXPECT_EQ(logical::LogicalWord(1, 20, 39), 0);
  EXPECT_EQ(logical::LogicalWord(3, 20, 39), 0);
  EXPECT_EQ(logical::LogicalWord(4, 20, 39), 0);
  EXPECT_EQ(logical::LogicalWord(2, 20, 39), 0x10003);
  EXPECT_EQ(logical::LogicalPage().changed, logical::kLogicalPageChanged);
}

TEST_F(WireLinesTest, LinesEndingAtACellAreCountedAndDeletedInOneStep) {
  Wire({50, 50, 50, 100});
  Wire({0, 50.9, 50, 50.9});   // ends 0.9 away: within 1.25 x 0.8
  Wire({0, 52, 40, 52});       // does not reach the cell
  EXPECT_EQ(logical::DeleteWireLinesEndingAtCell(0, 0, 10, 39), 2);
  EXPECT_EQ(Live(), 3);
  EXPECT_EQ(logical::DeleteWireLinesEndingAtCell(0, 1, 10, 39), 2);
  EXPECT_EQ(Live(), 1);
}

}  // namespace

// Bus wires on the raster: the run laid between two cells and broken at place frames,
// the second point put in line by the direction modes, the run found through a cell,
// its bus wire changed, its name labels, and the direction modes with their settings.
#include "raster/wires/bus_wires.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "frame/user_settings.h"
#include "plans/bus_wire_editing.h"
#include "raster_fixture.h"
#include "stores/field_records.h"
#include "raster/wires/raster_trace.h"

using namespace modulekit;

namespace {

constexpr uint32_t kStyle = 0x10;
constexpr uint32_t kFrame = 1u << 1;

class BusWires : public RasterPageTest {
 protected:
  void SetUp() override {
    RasterPageTest::SetUp();
    raster::BusWireCommand() = raster::BusWireCommandState{};
    raster::CurrentBusWire() = 4;
  }
  static void Ends(int32_t c1, int32_t r1, int32_t c2, int32_t r2) {
    raster::RasterWorkPolyline& line = raster::RasterWorkLine();
    line.count = 2;
    line.x[0] = 5.0 * c1, line.y[0] = 5.0 * (49 - r1);
    line.x[1] = 5.0 * c2, line.y[1] = 5.0 * (49 - r2);
  }
  static uint32_t Number(int32_t column, int32_t row) { return (Word(2, column, row) >> 8) & 0xFF; }
};

TEST_F(BusWires, ARunAcrossAPlaceFrameHasNoLinksOnTheFrameCells) {
  for (int32_t r = 0; r < 50; ++r) Or(1, 20, r, kFrame), Or(1, 21, r, kFrame);
  Ends(10, 5, 30, 5);
  ASSERT_EQ(raster::BusWireLay(10, 5, 30, 5), 0);
  for (int32_t c = 10; c < 30; ++c) {
    const bool linked = c < 19 || c >= 22;
    EXPECT_EQ(Word(2, c, 5) & (2u | kStyle), linked ? 2u | kStyle : 0u) << c;
    EXPECT_EQ(Number(c, 5), linked ? 5u : 0u) << "bus wire 4 is stored as 5, column " << c;
  }
  EXPECT_EQ(Word(2, 30, 5), 0u) << "the last cell has no link of its own";
  EXPECT_EQ(logical::LogicalPage().changed, logical::kLogicalPageChanged);
}

TEST_F(BusWires, ARunThatStartsIntoAnElementIsRefused) {
  Element(10, 8, 3, 1);
  Element(11, 8, 3, 1);
  Ends(10, 8, 20, 8);
  EXPECT_EQ(raster::BusWireLay(10, 8, 20, 8), 1);
  for (int32_t c = 10; c < 20; ++c) EXPECT_EQ(Word(2, c, 8), 0u) << c;
  Ends(10, 8, 20, 9);
  EXPECT_EQ(raster::BusWireLay(10, 8, 20, 9), 1) << "neither one row nor one column";
}

TEST_F(BusWires, TheDirectionModesPutTheEndInLineWithTheStart) {
  struct Case {
    int32_t rowKept, columnKept, endColumn, endRow, alignedColumn, alignedRow;
  };
  // From (10, 10).
  const Case cases[] = {{1, 1, 17, 13, 17, 10}, {1, 1, 13, 13, 10, 13}, {1, 0, 13, 30, 13, 10},
                        {0, 1, 30, 13, 10, 13}, {1, 1, 11, 20, 10, 20}};
  for (const Case& c : cases) {
    raster::BusWireCommand().rowKept = c.rowKept;
    raster::BusWireCommand().columnKept = c.columnKept;
    int32_t column = c.endColumn, row = c.endRow;
    raster::BusWireEndAlign(10, 10, &column, &row);
    EXPECT_EQ(column, c.alignedColumn) << c.endColumn << "," << c.endRow;
    EXPECT_EQ(row, c.alignedRow) << c.endColumn << "," << c.endRow;
  }
}

TEST_F(BusWires, TheRunThroughACellIsFoundAndGetsAnotherBusWireWithItsLabels) {
  // A vertical run of bus wire 2 (stored 3) from row 0 down to row 6.
  for (int32_t r = 0; r < 6; ++r) Or(2, 30, r, 1u | kStyle | 0x80u | (3u << 8));
  int32_t c1 = 0, c2 = 0, r1 = 0, r2 = 0;
  EXPECT_EQ(raster::RasterWireRunExtent(30, 3, &c1, &c2, &r1, &r2), 2);
  EXPECT_EQ(c1, 30);
  EXPECT_EQ(c2, 30);
  EXPECT_EQ(r1, 1) << "row 0 is never the first row";
  EXPECT_EQ(r2, 6) << "the first row that is not the run";

  raster::BusWireNameMark(30, 3);
  EXPECT_EQ(Word(1, 30, 3) & (1u | (3u << 18)), 1u | (1u << 18)) << "the name of a vertical run is turned";
  EXPECT_EQ(Word(3, 30, 3), 255u << 1);

  raster::CurrentBusWire() = 6;
  raster::BusWireRunRenumber(30, 30, r1, r2);
  for (int32_t r = 1; r < 6; ++r) EXPECT_EQ(Number(30, r), 7u) << r;
  EXPECT_EQ(Number(30, 0), 3u) << "outside the bounds";
  EXPECT_EQ(Word(3, 30, 3), 255u << 1) << "the label stays";

  raster::BusWireNameUnmark(30, 3);
  EXPECT_EQ(Word(1, 30, 3) & 1u, 0u);
  EXPECT_EQ(Word(3, 30, 3), 0u);
}

TEST_F(BusWires, ANameGoesOnlyOnABusWireLinkAwayFromConnectionPoints) {
  Or(2, 10, 10, 2);
  raster::BusWireNameMark(10, 10);
  EXPECT_EQ(Word(1, 10, 10) & 1u, 0u) << "a plain wire";
  Or(2, 11, 10, 2 | kStyle);
  Or(1, 11, 10, raster::kCellConnectionPoint);
  raster::BusWireNameMark(11, 10);
  EXPECT_EQ(Word(3, 11, 10), 0u) << "a connection point";
  Or(2, 12, 10, 2 | kStyle);
  raster::BusWireNameMark(12, 10);
  EXPECT_EQ(Word(1, 12, 10) & (1u | (3u << 18)), 1u) << "a horizontal run's name is not turned";
}

TEST_F(BusWires, AtLeastOneDirectionModeStaysOn) {
  struct Case {
    int32_t rowKept, columnKept, which, on, rowAfter, columnAfter;
  };
  const Case cases[] = {{1, 0, 0, 0, 0, 1}, {1, 1, 0, 0, 0, 1}, {0, 1, 1, 0, 1, 0},
                        {0, 1, 1, 1, 0, 1}, {1, 1, 1, 0, 1, 0}, {1, 0, 1, 1, 1, 1}};
  for (const Case& c : cases) {
    raster::BusWireCommand().rowKept = c.rowKept;
    raster::BusWireCommand().columnKept = c.columnKept;
    raster::BusWireModeSet(c.which, c.on);
    EXPECT_EQ(raster::BusWireCommand().rowKept, c.rowAfter) << c.rowKept << c.columnKept << c.which << c.on;
    EXPECT_EQ(raster::BusWireCommand().columnKept, c.columnAfter) << c.rowKept << c.columnKept << c.which << c.on;
    EXPECT_EQ(raster::BusWireModeBits(), (c.rowAfter ? 0x4000 : 0) | (c.columnAfter ? 0x8000 : 0));
  }
}

class BusWireModeSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    raster::BusWireCommand() = raster::BusWireCommandState{};
    SettingsFileSet("C:\\TarvoWin32\\UserSettings\\User.ini");
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
  }
  void TearDown() override { SettingsDefaultFile(); }
  std::string File() {
    std::ifstream in(drive_.Linux("TarvoWin32/UserSettings/User.ini"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  TempDrive drive_;
};

TEST_F(BusWireModeSettings, ModesAreReadAtStartAndWrittenOnlyWhenChanged) {
  {
    std::ofstream out(drive_.Linux("TarvoWin32/UserSettings/User.ini"));
    out << "[BusWire]\r\nVertical=-\r\nHorizontal=x\r\n";
  }
  raster::BusWireModesLoadSave(1);
  EXPECT_EQ(raster::BusWireCommand().rowKept, 0);
  EXPECT_EQ(raster::BusWireCommand().columnKept, 1) << "another value leaves the flag";
  raster::BusWireModesLoadSave(0);
  EXPECT_NE(File().find("Horizontal=x"), std::string::npos) << "nothing changed, nothing written";
  raster::BusWireModeSet(0, 1);
  raster::BusWireModesLoadSave(0);
  EXPECT_NE(File().find("Vertical=+"), std::string::npos);
  EXPECT_NE(File().find("Horizontal=x"), std::string::npos);
}

}  // namespace

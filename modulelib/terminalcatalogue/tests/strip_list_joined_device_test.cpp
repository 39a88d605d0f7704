// A device that sits between two joined terminals is moved to the rail's end by the list
// builder; the move is the placed-apparatus table's and must reach the field's file when
// the table is stored, else the next opening finds the device between the terminals again.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "../../docfiles/tests/field_files_fixture.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "stores/field_records.h"
#include "terminalcatalogue/strip_list_build.h"
#include "connectionplace/terminal_strip_list.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kPlaceAparatsFileUnit = 15;

class StripListJoinedDeviceTest : public FieldFilesTest {
 protected:
  void SetUp() override {
    FieldFilesTest::SetUp();
    PlaceStore& places = Places();
    places.count = 1;
    places.records.assign(1, PlaceRecord{});
    places.records[0].valueA = 4;
    places.records[0].field = 7;
    places.records[0].order = 1;
    std::strcpy(places.records[0].name, "PL1");
    std::strcpy(places.records[0].stripName[0], "X1");
    places.currentPlace = 1;
    FieldRecords().terminalTypes = TerminalTypesRecord{};
    Create(kPlaceAparatsFileUnit, File("PlaceAparat.Inf"), {2, 8, 0, 8, 0});
    ASSERT_EQ(DataBaseNameWrite(kPlaceAparatsFileUnit, 0, 1, "PlaceAparats for TarvoCAD VOLMARK V8.4"), 0);
  }
  void TearDown() override {
    DataBaseUnitClose(kPlaceAparatsFileUnit);
    Places() = PlaceStore{};
    std::memset(&PlaceAparats(), 0, sizeof(PlaceAparatTable));
    SegbaseTest::TearDown();
  }
};

TEST_F(StripListJoinedDeviceTest, TheMovedDeviceIsStoredAtTheRailsEnd) {
  // The place's table with K1 before the second terminal, stored and read back clean.
  ReadFieldPlaceAparats(1, 1, 1);
  PlaceAparatTable& devices = PlaceAparats();
  devices.count = 2;
  devices.entries[1].deviceNumber = 7;
  devices.entries[1].railNumber = 1;
  devices.entries[1].railPosition = 2;
  std::strcpy(devices.entries[1].designation, "K1");
  ASSERT_TRUE(WriteFieldPlaceAparats(1, 1));
  ReadFieldPlaceAparats(1, 0, 1);
  ASSERT_FALSE(PlaceAparatsChanged());

  // Terminals 1 and 2 joined by their first bridge.
  auto points = std::make_unique<ConnectionPointTable>();
  std::memset(points.get(), 0, sizeof(ConnectionPointTable));
  points->count = 3;
  for (int d = 0; d < 3; ++d) points->entries[d].inUse = 1;
  for (int d = 0; d < 2; ++d) {
    points->entries[d].sub[0].sideA = 5;
    points->entries[d].sub[0].chainA = 1;
  }
  auto list = std::make_unique<connectionplace::TerminalStripRowList>();
  terminalcatalogue::BuildTerminalStripList(nullptr, 0, list.get(), *points, 1);
  ASSERT_GT(list->count, 0);
  EXPECT_EQ(std::string(list->rows[list->count - 1].designation), "-K1") << "listed at the rail's end";
  EXPECT_TRUE(PlaceAparatsChanged());

  // The close stores the table; the next opening reads the device at the rail's end.
  ASSERT_TRUE(WriteFieldPlaceAparats(1, 1));
  std::memset(&PlaceAparats(), 0, sizeof(PlaceAparatTable));
  ReadFieldPlaceAparats(1, 0, 1);
  ASSERT_EQ(PlaceAparats().count, 2);
  EXPECT_EQ(PlaceAparats().entries[1].railPosition, 9999);
  EXPECT_EQ(PlaceAparats().entries[1].flags & 0x01, 0x01);
}

}  // namespace

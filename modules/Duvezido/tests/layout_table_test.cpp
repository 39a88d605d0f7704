// The layout table's edits over the module library's table buffer: the number an added
// other device gets, a device dropped behind the others or dragged to another row, the
// cabinet cleared with its views, the view list's buttons and the placement texts.
#include "base/layout_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cp1250.h"

using namespace modulelib;

namespace {

class LayoutTableTest : public ::testing::Test {
 protected:
  void SetUp() override { std::memset(&PlaceAparats(), 0, sizeof(PlaceAparatTable)); }
  // A table of the cabinet and devices with these numbers, each named after its number.
  static void Devices(const std::vector<int16_t>& numbers) {
    PlaceAparatTable& t = PlaceAparats();
    t.count = static_cast<int16_t>(numbers.size() + 1);
    for (size_t i = 0; i < numbers.size(); ++i) {
      t.entries[i + 1].deviceNumber = numbers[i];
      std::snprintf(t.entries[i + 1].designation, sizeof t.entries[i + 1].designation, "K%d", numbers[i]);
    }
  }
  static std::string Order() {
    std::string s;
    for (int row = 0; row < LayoutDeviceCount(); ++row) s += std::string(LayoutDeviceEntry(row).designation) + " ";
    return s;
  }
  static void CabinetWithViews(int sideViews) {
    PlaceAparatEntry& cabinet = CabinetEntry();
    cabinet.symbolNumber = 7;
    std::memcpy(cabinet.text267, "SZ 1800x800", 11);
    LayoutTableHead().sideViewCount = static_cast<uint8_t>(sideViews);
  }
};

TEST_F(LayoutTableTest, AnAddedOtherDeviceTakesTheSmallestFreeNumber) {
  const struct {
    std::vector<int16_t> numbers;
    int16_t next;
  } cases[] = {{{}, 1}, {{1, 2, 4}, 3}, {{2, 3}, 1}, {{1, 2, 3}, 4}, {{4, 1, 2}, 3}};
  for (const auto& c : cases) {
    Devices(c.numbers);
    EXPECT_EQ(OtherDeviceNumberNext(), c.next) << c.numbers.size();
  }
}

TEST_F(LayoutTableTest, DevicesAreDroppedBehindTheOthersOrMovedByARowDrag) {
  Devices({1, 2, 3, 4});
  EXPECT_TRUE(DeviceEntryDrop(1));
  EXPECT_EQ(PlaceAparats().count, 4);
  EXPECT_EQ(Order(), "K1 K3 K4 ");
  EXPECT_STREQ(PlaceAparats().entries[4].designation, "K2") << "the dropped entry waits behind the count";
  EXPECT_FALSE(DeviceEntryDrop(3));
  EXPECT_FALSE(DeviceEntryDrop(-1));

  Devices({1, 2, 3, 4});
  EXPECT_TRUE(DeviceEntryMove(0, 2));
  EXPECT_EQ(Order(), "K2 K3 K1 K4 ");
  EXPECT_TRUE(DeviceEntryMove(3, 0));
  EXPECT_EQ(Order(), "K4 K2 K3 K1 ");
  for (auto [from, to] : {std::pair{0, 4}, {-1, 0}, {4, 1}}) EXPECT_FALSE(DeviceEntryMove(from, to)) << from << to;
  EXPECT_EQ(Order(), "K4 K2 K3 K1 ");
}

TEST_F(LayoutTableTest, ClearingTheCabinetKeepsTheDevicesAndForgetsItsViews) {
  Devices({5});
  CabinetWithViews(2);
  CabinetEntry().page = 1;
  LayoutTableHead().views[2].page = 3;
  LayoutTableHead().plateBlock[0] = 3;
  CabinetClear();
  EXPECT_EQ(CabinetEntry().symbolNumber, 0);
  EXPECT_EQ(CabinetEntry().text267[0], 0);
  EXPECT_FALSE(CabinetViewPlaced(kFrontView));
  EXPECT_EQ(LayoutTableHead().sideViewCount, 0);
  EXPECT_EQ(LayoutTableHead().views[2].page, 0);
  EXPECT_EQ(LayoutTableHead().plateBlock[0], 0);
  EXPECT_EQ(PlaceAparats().count, 2);
  EXPECT_EQ(LayoutDeviceEntry(0).deviceNumber, 5);
}

TEST_F(LayoutTableTest, TheViewButtonsFollowTheRowsView) {
  ViewButtons none = ViewButtonsFor(0);
  EXPECT_FALSE(none.place || none.remove || none.third);
  EXPECT_STREQ(none.placeText, "---");
  CabinetWithViews(3);
  LayoutTableHead().views[2].page = 4;
  LayoutTableHead().plateBlock[0] = 4;  // side view 3 holds the plate cut-outs
  const struct {
    int row;
    bool place, remove;
    const char* text;
  } cases[] = {
      {0, true, false, "Nézet elhelyezése"}, {2, true, true, "Nézet módosítása"},
      {3, false, false, "Itt nem kezelhető"}, {4, true, false, nullptr},
  };
  for (const auto& c : cases) {
    const ViewButtons b = ViewButtonsFor(c.row);
    EXPECT_EQ(b.place, c.place) << c.row;
    EXPECT_EQ(b.remove, c.remove) << c.row;
    EXPECT_EQ(b.third, c.remove) << c.row;
    EXPECT_EQ(b.placeText ? cp1250::ToUtf8(b.placeText) : "", c.text ? c.text : "") << c.row;
  }
  LayoutTableHead().plateBlock[0] = 12;  // 12: the last side view
  EXPECT_FALSE(ViewButtonsFor(3).place);
  EXPECT_TRUE(ViewButtonsFor(2).place);
}

TEST_F(LayoutTableTest, PlacementTextsNameEachPlacedViewAndCutWhatDoesNotFit) {
  CabinetWithViews(2);
  PlaceAparatEntry& cabinet = CabinetEntry();
  cabinet.page = 1;
  cabinet.x = 10;
  cabinet.y = 20.5;
  LayoutTableHead().views[2].page = 3;
  LayoutTableHead().views[2].x = 100;
  char text[256];
  CabinetPlacementText(text, sizeof text, "lap");
  EXPECT_STREQ(text, "SZ 1800x800\n (1.lap: X=10.00 - Y=20.50)\n (3.lap: X=100.00 - Y=0.00)\n");
  ViewPlacementText(3, text, sizeof text, "lap");
  EXPECT_STREQ(text, "SZ 1800x800\n (3.lap: X=100.00 - Y=0.00)\n");
  ViewPlacementText(2, text, sizeof text, "lap");
  EXPECT_STREQ(text, "SZ 1800x800\n") << "side view 1 is not placed";
  CabinetPlacementText(text, 60, "lap");
  EXPECT_STREQ(text, "SZ 1800x800\n (1.lap: X=10.00 - Y=20.50)...\n");
}

}  // namespace

// The device order of a place's layout table: a device moved to another row, and the
// alphabetical sort by plan mark, type or nominal data in either direction, equal keys
// keeping their order.
#include "layout/device_order.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cp1250.h"
#include "base/layout_table.h"

using namespace modulelib;

namespace {

struct Device {
  const char* mark;
  const char* type;
  const char* nominal;
};

class DeviceOrderTest : public ::testing::Test {
 protected:
  void SetUp() override { std::memset(&PlaceAparats(), 0, sizeof(PlaceAparatTable)); }
  static void Devices(const std::vector<Device>& devices) {
    std::memset(&PlaceAparats(), 0, sizeof(PlaceAparatTable));
    PlaceAparats().count = static_cast<int16_t>(devices.size() + 1);
    for (size_t i = 0; i < devices.size(); ++i) {
      PlaceAparatEntry& e = LayoutDeviceEntry(static_cast<int>(i));
      e.deviceNumber = static_cast<int16_t>(i + 1);
      std::snprintf(e.designation, sizeof e.designation, "%s", cp1250::FromUtf8(devices[i].mark).c_str());
      std::snprintf(e.typeText, sizeof e.typeText, "%s", devices[i].type);
      std::snprintf(e.nominalText, sizeof e.nominalText, "%s", devices[i].nominal);
    }
    DeviceOrderSelection() = 0;
    DeviceOrderChanged() = false;
  }
  // The plan marks in table order, with the device numbers that tell equal marks apart.
  static std::string Order() {
    std::string s;
    for (int row = 0; row < LayoutDeviceCount(); ++row) {
      const PlaceAparatEntry& e = LayoutDeviceEntry(row);
      s += cp1250::ToUtf8(e.designation) + "#" + std::to_string(e.deviceNumber) + " ";
    }
    return s;
  }
};

TEST_F(DeviceOrderTest, TheSelectedDeviceMovesToTheRowChosen) {
  Devices({{"K1", "", ""}, {"K2", "", ""}, {"K3", "", ""}, {"K4", "", ""}});
  DeviceOrderSelection() = 0;
  EXPECT_TRUE(DeviceOrderMoveTo(2));
  EXPECT_EQ(Order(), "K2#2 K3#3 K1#1 K4#4 ");
  EXPECT_EQ(DeviceOrderSelection(), 2);
  EXPECT_TRUE(DeviceOrderChanged());
  EXPECT_TRUE(DeviceOrderMoveTo(0));
  EXPECT_EQ(Order(), "K1#1 K2#2 K3#3 K4#4 ");
  EXPECT_FALSE(DeviceOrderMoveTo(0)) << "the selected row itself";
  EXPECT_FALSE(DeviceOrderMoveTo(4));
  EXPECT_FALSE(DeviceOrderMoveTo(-1));
  EXPECT_EQ(Order(), "K1#1 K2#2 K3#3 K4#4 ");
}

TEST_F(DeviceOrderTest, TheSortComparesNaturallyAndKeepsEqualKeysInTableOrder) {
  struct Case {
    std::vector<Device> devices;
    int key, direction;
    bool changed;
    const char* order;
  } cases[] = {
      // Digit runs by value, descending.
      {{{"-Q9", "", ""}, {"-Q10", "", ""}, {"-Q2", "", ""}}, 32101, 32108, true, "-Q10#2 -Q9#1 -Q2#3 "},
      // Hungarian letters case-insensitively: Á after A, before B; a1 beside A1 as they stood.
      {{{"-B1", "", ""}, {"-Á1", "", ""}, {"-a1", "", ""}, {"-A2", "", ""}, {"-A1", "", ""}},
       32101, 32107, true, "-a1#3 -A1#5 -A2#4 -Á1#2 -B1#1 "},
      // Equal types keep their order either way.
      {{{"K1", "MY4", ""}, {"K2", "AB", ""}, {"K3", "MY4", ""}}, 32102, 32107, true, "K2#2 K1#1 K3#3 "},
      {{{"K1", "MY4", ""}, {"K2", "AB", ""}, {"K3", "MY4", ""}}, 32102, 32108, true, "K1#1 K3#3 K2#2 "},
      // The second nominal datum.
      {{{"K1", "", "24V\t10A\t3"}, {"K2", "", "230V\t2A\t1"}}, 32104, 32107, true, "K2#2 K1#1 "},
      // Already in order, and a single device: nothing changes.
      {{{"K1", "", ""}, {"K2", "", ""}}, 32101, 32107, false, "K1#1 K2#2 "},
      {{{"K1", "", ""}}, 32101, 32108, false, "K1#1 "},
  };
  for (const Case& c : cases) {
    Devices(c.devices);
    EXPECT_EQ(DeviceOrderSortAbc(c.key, c.direction), c.changed) << c.order;
    EXPECT_EQ(DeviceOrderChanged(), c.changed) << c.order;
    EXPECT_EQ(Order(), c.order);
  }
}

}  // namespace

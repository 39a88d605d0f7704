// The walk of the cable list by mounting place: the order of the places and of their
// cables, each cable end listed once, the rows left out.
#include "cablelists/cable_list_place_walk.h"

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cablelists/cable_list.h"
#include "cablelists/cable_list_settings.h"

namespace {

std::vector<std::string> g_seen;

void Row(const char* group, const char* fromField, const char* from, const char* toField, const char* to,
         uint8_t optical = 0) {
  ASSERT_EQ(cablelists::CableListEnsureCapacity(), 0);
  cablelists::CableListRecord* r = cablelists::CableListAppend();
  std::snprintf(r->fieldText, sizeof r->fieldText, "%s", group);
  std::snprintf(r->endA.fieldText, sizeof r->endA.fieldText, "%s", fromField);
  std::snprintf(r->endA.endText, sizeof r->endA.endText, "%s", from);
  std::snprintf(r->endB.fieldText, sizeof r->endB.fieldText, "%s", toField);
  std::snprintf(r->endB.endText, sizeof r->endB.endText, "%s", to);
  r->serial = static_cast<int16_t>(cablelists::CableListCount());
  r->opticalKind = optical;
}

std::vector<std::string> Walk() {
  g_seen.clear();
  cablelists::CablePlaceWalk walk;
  walk.placeStart = [](const char* field, const char* designation, const char*) {
    g_seen.push_back(std::string(field) + designation + ":");
  };
  walk.cableRow = [](int32_t other, int32_t end, int32_t index) {
    g_seen.push_back(std::to_string(cablelists::CableListRow(index).serial) + (end ? ">" : "<") + (other ? "*" : ""));
  };
  cablelists::CablesByPlaceWalk(walk);
  return g_seen;
}

class PlaceWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cablelists::CableListMemoryFree();
    cablelists::CableListHeaderReset(false);
    cablelists::CableListSet() = cablelists::CableListSetDefaults();
  }
  void TearDown() override { cablelists::CableListMemoryFree(); }
};

TEST_F(PlaceWalkTest, PlacesComeInOrderWithTheirOwnFieldsCablesFirstAndEachEndOnce) {
  Row("E01", "E01", "-X1", "E02", "-A1");   // 1: to another field
  Row("E01", "E01", "-X1", "E01", "-Q1");   // 2
  Row("E01", "E01", "-Q1", "E01", "-Q1");   // 3: both ends at one place
  Row(cablelists::OtherMaterialMarker(), "E01", "-X1", "E01", "-Q9");
  Row(cablelists::ErrorRowMarker(), "E01", "-X7", "E01", "-Q1");
  Row("E01", "E01", "-X2", "E01", "-X1");   // 6
  const std::vector<std::string> expected = {"E01-X1:", "2>", "6<", "1>*", "E01-Q1:", "2<", "3>",
                                             "E01-X2:", "6>", "E02-A1:", "1<*"};
  EXPECT_EQ(Walk(), expected);
}

TEST_F(PlaceWalkTest, TheOpticalOptionOfTheListTakesOnlyOpticalCables) {
  Row("E01", "E01", "-X1", "E01", "-Q1");
  Row("E01", "E01", "-U1", "E01", "-U2", 1);
  cablelists::CableListSet().OnlyOpticalCables = 1;
  const std::vector<std::string> expected = {"E01-U1:", "2>", "E01-U2:", "2<"};
  EXPECT_EQ(Walk(), expected);
}

}  // namespace

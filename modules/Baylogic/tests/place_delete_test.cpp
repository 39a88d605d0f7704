// The tidying of the mounting places no device uses, over places made in memory: what it
// deletes and renames, how it closes up and separates order numbers, and that asking
// whether anything would change changes nothing.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "places/place_delete.h"

using namespace modulekit;

namespace {

constexpr int kNoUnit = -1;

PlaceRecord Place(int32_t order, uint8_t kind, const char* name) {
  PlaceRecord place{};
  place.order = order;
  place.kind = kind;
  place.planned = 1;
  std::strcpy(place.name, name);
  for (int r = 0; r < kPlaceRails; ++r) std::strcpy(place.railName[r], ".");
  return place;
}

PlaceStore Store(const std::vector<PlaceRecord>& places) {
  PlaceStore store;
  store.records = places;
  store.count = static_cast<int32_t>(places.size());
  return store;
}

PlaceUsageMap Free() {
  PlaceUsageMap map;
  std::memset(&map, kPlaceCellFree, sizeof map);
  return map;
}

std::vector<int32_t> Orders(const PlaceStore& store) {
  std::vector<int32_t> orders;
  for (const PlaceRecord& p : store.records) orders.push_back(p.order);
  return orders;
}

TEST(PlaceDelete, RailLetterCodesRunFromAToBJ) {
  EXPECT_EQ(RailLetterCode(0), "A");
  EXPECT_EQ(RailLetterCode(3), "D");
  EXPECT_EQ(RailLetterCode(25), "Z");
  EXPECT_EQ(RailLetterCode(26), "AA");
  EXPECT_EQ(RailLetterCode(30), "AE");
  EXPECT_EQ(RailLetterCode(52), "BA");
  EXPECT_EQ(RailLetterCode(61), "BJ");
  EXPECT_EQ(RailLetterCode(62), "");
}

TEST(PlaceDelete, APanelWithoutUsedRailsGoesAndTheOrdersAboveItCloseUp) {
  PlaceRecord panel = Place(1, 2, "P1");
  std::strcpy(panel.railName[3], "D");
  std::strcpy(panel.railName[30], "AE");
  PlaceStore store = Store({panel, Place(2, 0, "H2"), Place(3, 0, "H3")});
  PlaceUsageMap map = Free();
  map.cell[1][0] = kPlaceCellUsed;
  map.cell[2][0] = kPlaceCellUsed;

  const PlaceStore before = store;
  EXPECT_EQ(PlaceDeleteChanges(store, map, kNoUnit, 0), 1);
  EXPECT_EQ(std::memcmp(store.records.data(), before.records.data(), sizeof(PlaceRecord) * 3), 0)
      << "asking changes nothing";

  EXPECT_EQ(PlaceDeleteChanges(store, map, kNoUnit, 1), 1);
  EXPECT_STREQ(store.records[0].name, "#");
  EXPECT_EQ(store.records[0].order, 0);
  EXPECT_EQ(Orders(store), (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(PlaceDeleteChanges(store, map, kNoUnit, 0), 0) << "nothing is left to change";
}

TEST(PlaceDelete, FreeNamedRailsAreResetAndUsedNamelessRailsAreNamed) {
  PlaceRecord panel = Place(1, 2, "P1");
  std::strcpy(panel.railName[3], "D");
  std::strcpy(panel.railName[30], "AE");
  std::strcpy(panel.railName[7], "H");
  PlaceStore store = Store({panel});
  PlaceUsageMap map = Free();
  map.cell[0][1 + 5] = kPlaceCellUsed;
  map.cell[0][1 + 7] = kPlaceCellUsed;
  EXPECT_EQ(PlaceDeleteChanges(store, map, kNoUnit, 1), 1);
  const PlaceRecord& p = store.records[0];
  EXPECT_STREQ(p.railName[5], "F") << "a used rail without a name";
  EXPECT_STREQ(p.railName[3], "./.D");
  EXPECT_STREQ(p.railName[30], "./.AE");
  EXPECT_STREQ(p.railName[7], "H") << "a used named rail keeps its name";
  EXPECT_EQ(p.order, 1) << "the panel has used rails and stays";
}

TEST(PlaceDelete, OrderNumbersAreClosedUpAndMadeUnique) {
  const struct {
    std::vector<int32_t> before, after;
  } cases[] = {
      {{1, 3, 4}, {1, 2, 3}},
      {{1, 4, 5}, {1, 2, 3}},
      {{1, 2, 2}, {1, 2, 3}},
      {{2, 2, 1}, {2, 3, 1}},
  };
  for (const auto& c : cases) {
    std::vector<PlaceRecord> places;
    PlaceUsageMap map = Free();
    for (size_t i = 0; i < c.before.size(); ++i) {
      places.push_back(Place(c.before[i], 0, "H"));
      map.cell[i][0] = kPlaceCellUsed;
    }
    PlaceStore store = Store(places);
    EXPECT_EQ(PlaceDeleteChanges(store, map, kNoUnit, 1), 1) << c.before[1];
    EXPECT_EQ(Orders(store), c.after) << c.before[0] << c.before[1] << c.before[2];
  }
}

TEST(PlaceDelete, AnUnnumberedPlaceThatADeviceUsesGetsTheNextNumber) {
  PlaceStore store = Store({Place(1, 0, "H1"), Place(0, 0, "H2")});
  PlaceUsageMap map = Free();
  map.cell[0][0] = kPlaceCellUsed;
  map.cell[1][0] = kPlaceCellUsed;
  EXPECT_EQ(PlaceDeleteChanges(store, map, kNoUnit, 1), 1);
  EXPECT_EQ(Orders(store), (std::vector<int32_t>{1, 2}));
}

}  // namespace

// A failed write must leave the records as they were and delete no element: the write
// comes before any element goes, and every delete is checked.
TEST(PlaceDelete, TheRecordsAreWrittenBeforeAnyElementGoesAndAFailedWriteKeepsThemAll) {
  PlaceStore store = Store({Place(1, 0, "H1"), Place(2, 0, "H2")});
  PlaceUsageMap map = Free();
  map.cell[1][0] = kPlaceCellUsed;
  const PlaceStore before = store;

  std::string seenAtWrite;
  EXPECT_EQ(PlaceDeleteStore(store, map, kNoUnit, [&] {
              seenAtWrite = store.records[0].name;
              return -1;
            }),
            -1);
  EXPECT_EQ(seenAtWrite, "#") << "the changed records are what is written";
  EXPECT_EQ(std::memcmp(store.records.data(), before.records.data(), sizeof(PlaceRecord) * 2), 0)
      << "a failed write leaves the records as they were";

  EXPECT_NE(PlaceDeleteStore(store, map, kNoUnit, [] { return 0; }), -1);
  EXPECT_EQ(Orders(store), (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(PlaceDeleteStore(store, map, kNoUnit, [] { return 0; }), 0) << "nothing is left to change";
}

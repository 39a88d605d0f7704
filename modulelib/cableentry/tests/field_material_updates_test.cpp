// A mounting place's own materials kept in step with its cable entries and the cabinet
// layout: the glands gathered into entries, merged into the list, the layout's cabinet
// put first, and the list stored in the place's element of the sample's field and read
// back as it was written.
#include "cableentry/field_material_updates.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "cableentry/cable_entry_list.h"
#include "cp1250.h"
#include "frame/ell.h"
#include "cableentry/field_material_list.h"
#include "pointfiles/point_records.h"
#include "sample_place_fixture.h"
#include "stores/field_unit.h"
#include "stores/places.h"

using namespace modulekit;
using namespace modulelib;

namespace {

// A cable entry's gland as the gathering reads it.
struct Gland {
  double cutout;
  int32_t group, item;
  uint8_t status = 0;
  int32_t flags = 0;
};

// A gland entry as it comes out: identity, status and the number of glands.
struct Out {
  int32_t group, item;
  uint8_t status;
  double quantity;
  bool operator==(const Out&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Out& e) {
  return o << "{" << e.group << "," << e.item << "," << int(e.status) << "," << e.quantity << "}";
}

// A material of the list by its source and a tag in its item number.
struct Tagged {
  uint8_t source;
  int32_t tag;
  bool operator==(const Tagged&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Tagged& e) { return o << "{" << int(e.source) << "," << e.tag << "}"; }

cableentry::FieldMaterialEntry Material(uint8_t source, int32_t tag) {
  cableentry::FieldMaterialEntry e{};
  e.kind = source == cableentry::kMaterialGland || source == cableentry::kMaterialHandOther ? 5 : 1;
  e.source = source;
  e.groupNumber = tag;
  e.itemNumber = tag;
  return e;
}

std::vector<Tagged> Listed(const cableentry::FieldMaterialList& list) {
  std::vector<Tagged> out;
  for (int i = 0; i < list.count; ++i) out.push_back({list.entries[i].source, list.entries[i].itemNumber});
  return out;
}

void ListSet(cableentry::FieldMaterialList& list, const std::vector<Tagged>& entries) {
  std::memset(&list, 0, sizeof list);
  for (const Tagged& t : entries) list.entries[list.count++] = Material(t.source, t.tag);
}

class FieldMaterialUpdates : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    ASSERT_EQ(cableentry::FieldMaterialListAlloc(), 0);
    ASSERT_EQ(cableentry::CableEntryListAlloc(), 0);
    cableentry::CableEntries().placeBlock.glandsOn = 1;
    target_ = std::make_unique<cableentry::FieldMaterialList>();
    std::memset(target_.get(), 0, sizeof *target_);
  }
  void TearDown() override {
    cableentry::FieldMaterialListFree();
    cableentry::CableEntryListFree();
    AutomationReset();
  }
  static void CablesSet(const std::vector<Gland>& glands) {
    cableentry::CableEntryList& list = *cableentry::CableEntries().list;
    std::memset(&list, 0, sizeof list);
    for (const Gland& g : glands) {
      cableentry::CableEntry& e = list.entries[list.count++];
      e.cutoutDiameter = g.cutout;
      e.glandGroup = g.group;
      e.glandItem = g.item;
      e.glandStatus = g.status;
      e.flags = g.flags;
    }
  }
  std::vector<Out> Collected() {
    cableentry::GlandMaterialsCollect(nullptr, target_.get());
    std::vector<Out> out;
    for (int i = 0; i < target_->count; ++i) {
      const cableentry::FieldMaterialEntry& e = target_->entries[i];
      out.push_back({e.groupNumber, e.itemNumber, e.status, e.quantity});
    }
    return out;
  }
  static cableentry::FieldMaterialList& Place() { return *cableentry::FieldMaterials().list; }

  std::unique_ptr<cableentry::FieldMaterialList> target_;
};

TEST_F(FieldMaterialUpdates, GlandsAreGatheredByFallingCutoutDiameterWithEqualGlandAndStatus) {
  const struct {
    const char* why;
    std::vector<Gland> cables;
    std::vector<Out> expected;
  } cases[] = {
      {"within 0.01, same gland and status: one entry of two", {{20.004, 3, 7}, {20.0, 3, 7}}, {{3, 7, 0, 2}}},
      {"another status is another entry", {{20.004, 3, 7, 0}, {20.0, 3, 7, 1}}, {{3, 7, 0, 1}, {3, 7, 1, 1}}},
      {"0.02 apart is another entry", {{20.0, 3, 7}, {20.02, 3, 7}}, {{3, 7, 0, 1}, {3, 7, 0, 1}}},
      {"falling diameters, the group's members wherever they stand",
       {{16, 1, 1}, {25, 2, 2}, {20, 3, 3}, {25.005, 2, 2}, {16, 1, 1}},
       {{2, 2, 0, 2}, {3, 3, 0, 1}, {1, 1, 0, 2}}},
      {"a tie goes to the first entry", {{20, 5, 5}, {20, 4, 4}, {20, 5, 5}, {20, 4, 4}}, {{5, 5, 0, 2}, {4, 4, 0, 2}}},
      {"the largest key of a round is the winner's, not a later one's within 0.01",
       {{20.008, 6, 6}, {20.0, 6, 6}, {20.015, 6, 6}},
       {{6, 6, 0, 2}, {6, 6, 0, 1}}},
      {"no gland assigned (0x4) and none needed (0x400) count no gland",
       {{20, 3, 7, 0, cableentry::kCableEntryNoGland}, {20, 3, 7, 0, cableentry::kCableEntryGlandNotNeeded}, {20, 3, 7, 0, 0x8}},
       {{3, 7, 0, 1}}},
      {"an identifier below 1 names no gland", {{20, 0, 7}, {20, 3, 0}, {20, -1, 7}, {12, 1, 1}}, {{1, 1, 0, 1}}},
      {"a cut-out of 0 is still a gland", {{0, 2, 2}}, {{2, 2, 0, 1}}},
  };
  for (const auto& c : cases) {
    target_->count = 0;
    CablesSet(c.cables);
    EXPECT_EQ(Collected(), c.expected) << c.why;
  }
  CablesSet({{20, 3, 7}});
  cableentry::CableEntries().placeBlock.glandsOn = 0;
  target_->count = 0;
  EXPECT_TRUE(Collected().empty()) << "the place's gland handling off";
}

TEST_F(FieldMaterialUpdates, AGlandEntryCarriesTheGlandsCatalogueDataAndAFullListTakesNoneAndBeeps) {
  CablesSet({{32, 12, 345, 3}});
  cableentry::CableEntry& c = cableentry::CableEntries().list->entries[0];
  std::strcpy(c.glandGroupName, "Tömszelencék"_cp.c_str());
  std::strcpy(c.glandName, "M32 x 1,5"_cp.c_str());
  std::strcpy(c.glandMaterialNumber, "MN-32");
  std::memcpy(c.glandDatabase.Name, "GyartoiAdatbazis_M32_abc", 24);  // the whole 24 bytes
  c.glandDatabase.VersionNumber = 9;
  cableentry::GlandMaterialEntryAppend(target_.get(), 0, 4);
  ASSERT_EQ(target_->count, 1);
  const cableentry::FieldMaterialEntry& e = target_->entries[0];
  EXPECT_EQ(e.kind, 5);
  EXPECT_EQ(e.source, cableentry::kMaterialGland);
  EXPECT_EQ(e.quantity, 4.0);
  EXPECT_STREQ(e.unit, "db");
  EXPECT_STREQ(e.materialNumber, "MN-32");
  EXPECT_STREQ(e.groupName, "Tömszelencék"_cp.c_str());
  EXPECT_STREQ(e.materialName, "M32 x 1,5"_cp.c_str());
  EXPECT_EQ(e.status, 3);
  EXPECT_EQ(e.groupNumber, 12);
  EXPECT_EQ(e.itemNumber, 345);
  EXPECT_EQ(std::string(e.maker.Name, 24), "GyartoiAdatbazis_M32_abc");
  EXPECT_EQ(e.maker.VersionNumber, 0) << "only the name is taken";
  EXPECT_EQ(e.layoutPage, 0);

  target_->count = cableentry::kFieldMaterialMost;
  cableentry::GlandMaterialEntryAppend(target_.get(), 0, 1);
  EXPECT_EQ(target_->count, cableentry::kFieldMaterialMost);
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), 0);
  EXPECT_EQ(target_->entries[cableentry::kFieldMaterialMost].kind, 0) << "the scratch slot untouched";

  // A target of 1,023 entries takes one more gland; the next group ends the gathering
  // before the append, so nothing beeps.
  AutomationLogClear();
  CablesSet({{32, 12, 345}, {20, 1, 1}});
  target_->count = cableentry::kFieldMaterialMost - 1;
  cableentry::GlandMaterialsCollect(nullptr, target_.get());
  EXPECT_EQ(target_->count, cableentry::kFieldMaterialMost);
  EXPECT_EQ(target_->entries[cableentry::kFieldMaterialMost - 1].itemNumber, 345);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), -1);
}

TEST_F(FieldMaterialUpdates, MergedGlandsFollowTheFirstCabinetsAndPrecedeWhatWasGivenByHand) {
  const struct {
    const char* why;
    std::vector<Tagged> place, glands, expected;
  } cases[] = {
      {"designed and custom cabinet, old glands, a hand-added material",
       {{1, 1}, {2, 2}, {4, 3}, {4, 4}, {6, 5}},
       {{4, 10}, {4, 11}},
       {{1, 1}, {2, 2}, {4, 10}, {4, 11}, {6, 5}}},
      {"an empty list takes the glands", {}, {{4, 10}, {4, 11}}, {{4, 10}, {4, 11}}},
      {"the first cabinet of each source first, further ones dropped, the rest in order",
       {{6, 1}, {4, 2}, {5, 3}, {2, 4}, {1, 5}, {3, 6}, {1, 7}, {2, 8}},
       {{4, 10}},
       {{1, 5}, {2, 4}, {4, 10}, {6, 1}, {5, 3}, {3, 6}}},
      {"no glands gathered removes the old ones", {{4, 1}, {1, 2}, {6, 3}}, {}, {{1, 2}, {6, 3}}},
  };
  cableentry::FieldMaterialList glands{};
  for (const auto& c : cases) {
    ListSet(Place(), c.place);
    ListSet(glands, c.glands);
    cableentry::FieldMaterials().changed = 0;
    cableentry::GlandMaterialsMerge(nullptr, &glands);
    EXPECT_EQ(Listed(Place()), c.expected) << c.why;
    EXPECT_EQ(cableentry::FieldMaterials().changed, 1) << c.why;
  }
}

TEST_F(FieldMaterialUpdates, AMergeThatWouldPassTheLimitStopsAt1024Entries) {
  std::vector<Tagged> place{{1, 1}};
  for (int i = 0; i < 1020; ++i) place.push_back({6, 100 + i});
  ListSet(Place(), place);
  cableentry::FieldMaterialList glands{};
  ListSet(glands, std::vector<Tagged>(10, Tagged{4, 50}));
  cableentry::GlandMaterialsMerge(nullptr, &glands);
  const std::vector<Tagged> merged = Listed(Place());
  ASSERT_EQ(merged.size(), 1024u);
  EXPECT_EQ(merged[0], (Tagged{1, 1}));
  EXPECT_EQ(merged[11], (Tagged{6, 100}));
  EXPECT_EQ(merged[1023], (Tagged{6, 100 + 1012})) << "the last seven hand-added ones left out";
  EXPECT_EQ(Place().entries[cableentry::kFieldMaterialMost].kind, 0) << "the scratch slot untouched";

  // Into an empty list as well.
  ListSet(Place(), {});
  ListSet(glands, {});
  for (int i = 0; i < cableentry::kFieldMaterialSlots; ++i) glands.entries[glands.count++] = Material(4, i);
  cableentry::GlandMaterialsMerge(nullptr, &glands);
  EXPECT_EQ(Place().count, cableentry::kFieldMaterialMost);
}

TEST_F(FieldMaterialUpdates, ACabinetEntryReplacesTheOldOneOfItsSourceAndWithoutNumbersOnlyRemovesIt) {
  auto cabinet = [](uint8_t source, int32_t tag, bool numbered) {
    cableentry::FieldMaterialEntry e = Material(source, tag);
    if (!numbered) e.groupNumber = 0;
    return e;
  };
  const struct {
    const char* why;
    std::vector<Tagged> place;
    cableentry::FieldMaterialEntry entry;
    std::vector<Tagged> expected;
  } cases[] = {
      {"into an empty list whatever its numbers", {}, cabinet(1, 9, false), {{1, 9}}},
      {"a designed one without numbers removes the old designed one",
       {{1, 1}, {2, 2}, {6, 3}},
       cabinet(1, 9, false),
       {{2, 2}, {6, 3}}},
      {"a designed one replaces the old one", {{1, 1}, {2, 2}, {6, 3}}, cabinet(1, 9, true), {{1, 9}, {2, 2}, {6, 3}}},
      {"the cabinets move before the rest, the rest keeps its order",
       {{6, 1}, {2, 2}, {5, 3}, {4, 4}, {1, 5}, {3, 6}},
       cabinet(1, 9, true),
       {{1, 9}, {2, 2}, {6, 1}, {5, 3}, {4, 4}, {3, 6}}},
      {"a custom one goes after the designed one", {{1, 1}, {6, 3}}, cabinet(2, 9, true), {{1, 1}, {2, 9}, {6, 3}}},
      {"a custom one without numbers removes the old custom one",
       {{2, 1}, {1, 2}, {4, 3}, {3, 4}},
       cabinet(2, 9, false),
       {{1, 2}, {4, 3}, {3, 4}}},
      {"an item number of 0 counts as no numbers", {{1, 1}, {6, 2}},
       [] {
         cableentry::FieldMaterialEntry e = Material(1, 9);
         e.itemNumber = 0;
         return e;
       }(),
       {{6, 2}}},
  };
  for (const auto& c : cases) {
    ListSet(Place(), c.place);
    cableentry::FieldMaterials().changed = 0;
    cableentry::CabinetMaterialEntrySet(nullptr, c.entry);
    EXPECT_EQ(Listed(Place()), c.expected) << c.why;
    EXPECT_EQ(cableentry::FieldMaterials().changed, 1) << c.why;
  }

  // A full list of hand-added materials: the cabinet first, the last one left out.
  ListSet(Place(), std::vector<Tagged>(cableentry::kFieldMaterialMost, Tagged{6, 1}));
  cableentry::CabinetMaterialEntrySet(nullptr, cabinet(1, 9, true));
  ASSERT_EQ(Place().count, cableentry::kFieldMaterialMost);
  EXPECT_EQ(Listed(Place())[0], (Tagged{1, 9}));
  EXPECT_EQ(Place().entries[cableentry::kFieldMaterialMost].kind, 0);
}

TEST_F(FieldMaterialUpdates, TheLayoutsCabinetEntryComesFromTheCabinetRecord) {
  PlaceAparatEntry& cabinet = PlaceAparats().entries[0];
  const PlaceAparatEntry kept = cabinet;
  std::memset(&cabinet, 0, sizeof cabinet);
  cabinet.page = 3;
  cabinet.x = 250.5;
  cabinet.y = 30.25;
  cabinet.typeElement = 4;
  cabinet.symbolNumber = 17;
  cabinet.state = 2;
  std::memcpy(cabinet.manufacturer, "Szekrenygyarto", 14);
  std::memcpy(cabinet.text267, "Álló szekrény 2000x800x600 IP55 RAL7035"_cp.c_str(), 36);  // all 36 used
  std::strcpy(cabinet.typeText, "typeText is not the name");
  cableentry::CabinetMaterialEntryBuild(nullptr, cableentry::kMaterialLayoutCabinet);
  ASSERT_EQ(Place().count, 1);
  const cableentry::FieldMaterialEntry& e = Place().entries[0];
  EXPECT_EQ(e.layoutPage, 3);
  EXPECT_EQ(e.layoutX, 250.5);
  EXPECT_EQ(e.layoutY, 30.25);
  EXPECT_EQ(e.kind, 1);
  EXPECT_EQ(e.source, cableentry::kMaterialLayoutCabinet);
  EXPECT_EQ(e.quantity, 1.0);
  EXPECT_STREQ(e.unit, "db");
  EXPECT_EQ(e.status, 2);
  EXPECT_EQ(e.groupNumber, 4);
  EXPECT_EQ(e.itemNumber, 17);
  EXPECT_STREQ(e.maker.Name, "Szekrenygyarto");
  EXPECT_EQ(std::string(e.groupName), std::string("Álló szekrény 2000x800x600 IP55 RAL7035"_cp.c_str()).substr(0, 36));
  EXPECT_EQ(e.materialName[0], '\0');
  EXPECT_STREQ(e.materialNumber, "-") << "a cabinet without a material number";
  EXPECT_STREQ(cabinet.nominalText, "-") << "the record is given it too";

  // A custom cabinet with its material number goes after the designed one.
  std::strcpy(cabinet.nominalText, "SZ-2086-800");
  cableentry::CabinetMaterialEntryBuild(nullptr, cableentry::kMaterialCustomCabinet);
  ASSERT_EQ(Place().count, 2);
  EXPECT_EQ(Place().entries[1].source, cableentry::kMaterialCustomCabinet);
  EXPECT_STREQ(Place().entries[1].materialNumber, "SZ-2086-800");
  cabinet = kept;
}

// The sample's first field with two places of its own elements.
class FieldMaterialStore : public SamplePlaceTest {
 protected:
  void SetUp() override {
    SamplePlaceTest::SetUp();
    ASSERT_EQ(cableentry::FieldMaterialListAlloc(), 0);
    ASSERT_EQ(cableentry::CableEntryListAlloc(), 0);
    kept_ = PlaceAparats().entries[0];
  }
  void TearDown() override {
    PlaceAparats().entries[0] = kept_;
    cableentry::FieldMaterialListFree();
    cableentry::CableEntryListFree();
    SamplePlaceTest::TearDown();
  }
  static std::vector<uint8_t> Stored(int element) {
    return ReadSegment(FieldUnit().unit, 1, element, cableentry::kFieldMaterialSegment);
  }
  static void CabinetSet(int16_t type, const char* maker, uint8_t status) {
    PlaceAparatEntry& cabinet = PlaceAparats().entries[0];
    std::memset(&cabinet, 0, sizeof cabinet);
    cabinet.typeElement = type;
    cabinet.symbolNumber = type;
    std::strcpy(cabinet.manufacturer, maker);
    cabinet.state = status;
    std::strcpy(cabinet.text267, "Szekrény"_cp.c_str());
  }

  PlaceAparatEntry kept_{};
};

TEST_F(FieldMaterialStore, TheGlandsOfThePlaceAreStoredAndReadBackByteForByte) {
  cableentry::FieldMaterialList& list = *cableentry::FieldMaterials().list;
  // The place's stored list: a custom cabinet, an old gland and a hand-added material.
  ListSet(list, {{2, 1}, {4, 2}, {6, 3}});
  cableentry::FieldMaterialListWrite(1);
  std::vector<Gland> cables{{25, 5, 50}, {20, 6, 60}, {25.003, 5, 50}};
  cableentry::CableEntryList& entries = *cableentry::CableEntries().list;
  for (const Gland& g : cables) {
    cableentry::CableEntry& e = entries.entries[entries.count++];
    e.cutoutDiameter = g.cutout;
    e.glandGroup = g.group;
    e.glandItem = g.item;
    std::strcpy(e.glandName, "M25");
  }
  cableentry::CableEntries().placeBlock.glandsOn = 1;
  cableentry::FieldMaterialListRead(1);
  cableentry::PlaceGlandMaterialsUpdate(nullptr);
  EXPECT_EQ(cableentry::FieldMaterials().changed, 1);
  EXPECT_EQ(Listed(list), (std::vector<Tagged>{{2, 1}, {4, 50}, {4, 60}, {6, 3}}));
  cableentry::FieldMaterialListWrite(1);

  const std::vector<uint8_t> stored = Stored(4);
  ASSERT_EQ(stored.size(), 4u * 238 + 8);
  EXPECT_EQ(std::memcmp(stored.data(), "V10.0", 6), 0);
  EXPECT_EQ(stored[6] | stored[7] << 8, 4);
  EXPECT_EQ(std::memcmp(stored.data(), &list, stored.size()), 0) << "the buffer as it is";
  EXPECT_EQ(stored[8 + 238 + 30 + 7], 0x40) << "the first gland's quantity 2.0";
  const std::vector<uint8_t> before(reinterpret_cast<const uint8_t*>(&list),
                                    reinterpret_cast<const uint8_t*>(&list) + stored.size());
  std::memset(&list, 0x5A, sizeof list);
  cableentry::FieldMaterialListRead(1);
  EXPECT_EQ(std::memcmp(&list, before.data(), before.size()), 0);
  EXPECT_EQ(cableentry::FieldMaterials().changed, 0);

  // Neither list holds anything: nothing happens, not even the changed mark.
  entries.count = 0;
  list.count = 0;
  cableentry::PlaceGlandMaterialsUpdate(nullptr);
  EXPECT_EQ(cableentry::FieldMaterials().changed, 0);
}

TEST_F(FieldMaterialStore, AChangedLayoutCabinetIsWrittenIntoTheCurrentPlacesList) {
  // The current place's stored list holds a gland and a hand-added cabinet; the buffer
  // holds the second place's list when the layout list window opens.
  cableentry::FieldMaterialList& list = *cableentry::FieldMaterials().list;
  ListSet(list, {{4, 1}, {5, 2}});
  cableentry::FieldMaterialListWrite(1);
  ListSet(list, {{6, 9}});
  cableentry::FieldMaterialListWrite(2);
  cableentry::FieldMaterialListRead(2);
  CabinetSet(3, "Gyarto", 0);
  EXPECT_EQ(cableentry::CabinetMaterialSync(nullptr, 1, 1), 0);
  EXPECT_EQ(cableentry::CabinetMaterialSync(nullptr, 0, 1), 0);
  EXPECT_EQ(cableentry::FieldMaterials().loadedPlace, 2) << "an unchanged cabinet reads nothing";
  EXPECT_EQ(Stored(4).size(), 2u * 238 + 8);

  // Another element of the same type is not what the list follows; another status is.
  PlaceAparats().entries[0].symbolNumber = 8;
  EXPECT_EQ(cableentry::CabinetMaterialSync(nullptr, 0, 1), 0);
  EXPECT_EQ(cableentry::FieldMaterials().loadedPlace, 2);
  PlaceAparats().entries[0].state = 1;
  EXPECT_EQ(cableentry::CabinetMaterialSync(nullptr, 0, 1), 0);
  EXPECT_EQ(cableentry::FieldMaterials().loadedPlace, 1);
  EXPECT_EQ(cableentry::FieldMaterials().changed, 0) << "written";
  std::vector<uint8_t> stored = Stored(4);
  ASSERT_EQ(stored.size(), 3u * 238 + 8);
  EXPECT_EQ(stored[8 + 29], cableentry::kMaterialLayoutCabinet);
  EXPECT_EQ(stored[8 + 164], 1) << "its status";
  EXPECT_EQ(stored[8 + 238 + 29], cableentry::kMaterialGland);
  EXPECT_EQ(stored[8 + 2 * 238 + 29], cableentry::kMaterialHandCabinet);
  EXPECT_EQ(Stored(7).size(), 238u + 8) << "the other place's list untouched";

  // The custom cabinet of layout kind 2 goes in after it; the manufacturer's name counts.
  cableentry::CabinetMaterialSync(nullptr, 1, 2);
  std::strcpy(PlaceAparats().entries[0].manufacturer, "Masik");
  cableentry::CabinetMaterialSync(nullptr, 0, 2);
  stored = Stored(4);
  ASSERT_EQ(stored.size(), 4u * 238 + 8);
  EXPECT_EQ(stored[8 + 29], cableentry::kMaterialLayoutCabinet);
  EXPECT_EQ(stored[8 + 238 + 29], cableentry::kMaterialCustomCabinet);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&stored[8 + 238 + 173])), "Masik");

  // The designed cabinet removed from the layout leaves the list.
  cableentry::CabinetMaterialSync(nullptr, 1, 1);
  CabinetSet(0, "", 0);
  cableentry::CabinetMaterialSync(nullptr, 0, 1);
  stored = Stored(4);
  ASSERT_EQ(stored.size(), 3u * 238 + 8);
  EXPECT_EQ(stored[8 + 29], cableentry::kMaterialCustomCabinet);

  // The close's name for the routine compares against the snapshot the opening took.
  cableentry::CabinetMaterialSync(nullptr, 1, 1);
  CabinetSet(3, "Gyarto", 2);
  EXPECT_EQ(cableentry::CabinetChangeFollow(nullptr, 0, 1), 0);
  stored = Stored(4);
  ASSERT_EQ(stored.size(), 4u * 238 + 8);
  EXPECT_EQ(stored[8 + 29], cableentry::kMaterialLayoutCabinet);
  EXPECT_EQ(stored[8 + 164], 2);
  EXPECT_EQ(cableentry::CabinetChangeFollow(nullptr, 1, 1), 0);
  EXPECT_EQ(cableentry::CabinetMaterialSync(nullptr, 0, 1), 0);
  EXPECT_EQ(Stored(4), stored) << "and the opening's name against the close's snapshot";
}

// A layout list window closed while no place was current empties the buffer; the next
// close, with the place current again, must read the place's list before the cabinet
// goes into it, not write the emptied buffer over it.
TEST_F(FieldMaterialStore, AReadForNoPlaceLeavesThePlacesListToBeReadAgain) {
  cableentry::FieldMaterialList& list = *cableentry::FieldMaterials().list;
  ListSet(list, {{4, 1}, {6, 2}});
  cableentry::FieldMaterialListWrite(1);
  cableentry::FieldMaterialListRead(1);
  PlaceStore& places = Places();
  const int32_t current = places.currentPlace;
  CabinetSet(3, "Gyarto", 0);
  cableentry::CabinetMaterialRefresh(nullptr, 1, 1);
  CabinetSet(4, "Gyarto", 0);
  places.currentPlace = 0;
  cableentry::CabinetMaterialRefresh(nullptr, 0, 1);
  EXPECT_EQ(Stored(4).size(), 2u * 238 + 8) << "nothing is written for no place";
  cableentry::CabinetMaterialRefresh(nullptr, 1, 1);
  CabinetSet(5, "Gyarto", 0);
  places.currentPlace = current;
  cableentry::CabinetMaterialRefresh(nullptr, 0, 1);
  EXPECT_EQ(cableentry::FieldMaterials().loadedPlace, current);
  cableentry::FieldMaterialListRead(1);
  EXPECT_EQ(Listed(list), (std::vector<Tagged>{{1, 5}, {4, 1}, {6, 2}}));
}

// A stored list as another writer may have left it: the header and `entries` entries of
// bytes behind it, whatever count the header claims.
std::vector<uint8_t> StoredList(const char* version, uint16_t count, size_t entries) {
  std::vector<uint8_t> bytes(8 + entries * sizeof(cableentry::FieldMaterialEntry), 0);
  std::memcpy(bytes.data(), version, std::strlen(version) + 1);
  bytes[6] = static_cast<uint8_t>(count);
  bytes[7] = static_cast<uint8_t>(count >> 8);
  for (size_t i = 0; i < entries; ++i) bytes[8 + i * sizeof(cableentry::FieldMaterialEntry) + 29] = cableentry::kMaterialHandOther;
  return bytes;
}

int SegmentCount(int element) {
  int count = 0;
  int lengths[cableentry::kFieldMaterialSegment + 1] = {};
  EXPECT_EQ(DataBaseGetSegmens(FieldUnit().unit, 1, element, &count, lengths, cableentry::kFieldMaterialSegment + 1), 0);
  return count;
}

TEST_F(FieldMaterialStore, ListsOfAnotherVersionCutShortOrOfNoPlaceReadEmptyAndNoPlaceIsWritten) {
  cableentry::FieldMaterialListState& s = cableentry::FieldMaterials();
  cableentry::FieldMaterialList& list = *s.list;
  const int unit = FieldUnit().unit;
  // The second place's list is loaded before each read: a read for no place leaves no
  // place loaded, as the buffer then holds nobody's list.
  ListSet(list, {{6, 9}});
  cableentry::FieldMaterialListWrite(2);
  const struct {
    const char* why;
    std::vector<uint8_t> stored;
    int32_t place;
    int count;
    int32_t loaded;
  } reads[] = {
      {"a whole list of three", StoredList("V10.0", 3, 3), 1, 3, 1},
      {"another version", StoredList("V10.1", 3, 3), 1, 0, 1},
      {"a count beyond the bytes stored", StoredList("V10.0", 3, 2), 1, 0, 1},
      {"a count beyond the list's room", StoredList("V10.0", 1025, 1025), 1, 0, 1},
      {"place 0", StoredList("V10.0", 3, 3), 0, 0, 0},
      {"place 256", StoredList("V10.0", 3, 3), 256, 0, 0},
  };
  for (const auto& c : reads) {
    SCOPED_TRACE(c.why);
    if (SegmentCount(4) < cableentry::kFieldMaterialSegment) {
      ASSERT_EQ(DataBaseSetSegmens(unit, 1, 4, cableentry::kFieldMaterialSegment), 0);
    }
    ASSERT_EQ(DataBaseSegmensWrite(unit, 1, 4, cableentry::kFieldMaterialSegment, c.stored.data(), static_cast<int>(c.stored.size())), 0);
    cableentry::FieldMaterialListRead(2);
    ASSERT_EQ(list.count, 1);
    s.changed = 1;
    cableentry::FieldMaterialListRead(c.place);
    EXPECT_EQ(list.count, c.count);
    EXPECT_EQ(s.loadedPlace, c.loaded);
    EXPECT_EQ(s.changed, 0);
    EXPECT_EQ(list.entries[0].source, c.count ? cableentry::kMaterialHandOther : 0) << "a dropped list leaves nothing behind";
    EXPECT_EQ(list.version[0], c.count ? 'V' : 0);
  }

  // An empty list is stored as a segment of no bytes; the header in memory stays as it was.
  ListSet(list, {{5, 1}});
  cableentry::FieldMaterialListWrite(1);
  ASSERT_EQ(Stored(4).size(), 238u + 8);
  list.count = 0;
  std::memcpy(list.version, "V9.9x", 6);
  s.changed = 1;
  cableentry::FieldMaterialListWrite(1);
  EXPECT_EQ(Stored(4).size(), 0u);
  EXPECT_EQ(std::memcmp(list.version, "V9.9x", 6), 0);
  EXPECT_EQ(s.changed, 0);

  // An element of 14 segments is raised to 15 before the list is stored in the last one.
  ASSERT_EQ(DataBaseSetSegmens(unit, 1, 7, 14), 0);
  ListSet(list, {{6, 3}, {6, 4}});
  cableentry::FieldMaterialListWrite(2);
  EXPECT_EQ(SegmentCount(7), cableentry::kFieldMaterialSegment);
  EXPECT_EQ(Stored(7).size(), 2u * 238 + 8);

  // No place: nothing is written anywhere, and the changed mark is cleared all the same.
  const std::vector<uint8_t> first = Stored(4), second = Stored(7);
  ListSet(list, {{6, 5}});
  for (int32_t place : {0, 256}) {
    s.changed = 1;
    cableentry::FieldMaterialListWrite(place);
    EXPECT_EQ(s.changed, 0) << place;
  }
  EXPECT_EQ(Stored(4), first);
  EXPECT_EQ(Stored(7), second);
}

}  // namespace

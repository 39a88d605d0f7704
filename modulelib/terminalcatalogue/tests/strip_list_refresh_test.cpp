// A stored strip list brought up to its rail: what is corrected in place, and what makes
// the list one to build anew.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "pointfiles/field_settings.h"
#include "pointfiles/point_records.h"
#include "stores/field_records.h"
#include "stores/places.h"
#include "terminalcatalogue/strip_list_build.h"
#include "connectionplace/terminal_strip_list.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class StripListRefreshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Places() = PlaceStore{};
    PlaceRecord place{};
    place.field = 1;
    place.order = 1;
    std::strcpy(place.stripName[0], "X1");
    Places().records.assign(1, place);
    Places().count = 1;
    Places().currentPlace = 1;
    CurrentFieldSettings() = FieldSettingsRecord{};
    FieldRecords().terminalTypes = TerminalTypesRecord{};
    std::memset(&PlaceAparats(), 0, sizeof(PlaceAparatTable));
    points_ = std::make_unique<ConnectionPointTable>();
    std::memset(points_.get(), 0, sizeof(ConnectionPointTable));
    points_->count = 3;
    for (int d = 0; d < 3; ++d) points_->entries[d].inUse = 1;
    // K1 at the rail's beginning.
    PlaceAparatTable& devices = PlaceAparats();
    devices.count = 2;
    devices.entries[1].deviceNumber = 7;
    devices.entries[1].railNumber = 1;
    devices.entries[1].railPosition = 0;
    std::strcpy(devices.entries[1].designation, "K1");
    list_ = std::make_unique<connectionplace::TerminalStripRowList>();
    terminalcatalogue::BuildTerminalStripList(nullptr, 0, list_.get(), *points_, 0);
  }
  void TearDown() override {
    Places() = PlaceStore{};
    std::memset(&PlaceAparats(), 0, sizeof(PlaceAparatTable));
  }
  int32_t Refresh(uint8_t* changed, uint8_t* typesChanged = nullptr) {
    uint8_t unused = 0;
    return terminalcatalogue::RefreshTerminalStripList(list_.get(), *points_, 0, changed, typesChanged ? typesChanged : &unused, 0);
  }
  std::unique_ptr<ConnectionPointTable> points_;
  std::unique_ptr<connectionplace::TerminalStripRowList> list_;
};

TEST_F(StripListRefreshTest, AListJustBuiltMatchesItsRail) {
  ASSERT_EQ(list_->count, 4);
  EXPECT_EQ(std::string(list_->rows[0].designation), "-K1");
  EXPECT_EQ(std::string(list_->rows[1].designation), "-X1:1");
  uint8_t changed = 0;
  EXPECT_EQ(Refresh(&changed), 0);
  EXPECT_EQ(changed, 0);
}

// Designations and marks are the terminals' and are corrected in place; the user's
// separator plate stays.
TEST_F(StripListRefreshTest, RenamedStripsAndChangedMarksAreCorrectedInPlace) {
  std::strcpy(Places().records[0].stripName[0], "X9");
  points_->entries[1].value7 = 3;  // to be dismantled
  connectionplace::TerminalStripRow separator{};
  separator.kind = connectionplace::kRowSeparator;
  list_->rows[list_->count++] = separator;
  uint8_t changed = 0;
  EXPECT_EQ(Refresh(&changed), 0);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(std::string(list_->rows[2].designation), "-X9:2");
  EXPECT_EQ(list_->rows[2].status, 3);
  EXPECT_EQ(list_->rows[4].kind, connectionplace::kRowSeparator);
}

// What only a build can mend: terminals that come or go, a device on another rail or
// one the list lacks, reserve terminals asked for.
TEST_F(StripListRefreshTest, ARailThatNoLongerMatchesAsksForARebuild) {
  const struct {
    const char* what;
    void (*change)(ConnectionPointTable&);
  } cases[] = {
      {"a terminal gone", [](ConnectionPointTable& p) { p.entries[2].inUse = 0; }},
      {"a terminal more", [](ConnectionPointTable& p) { p.entries[p.count++].inUse = 1; }},
      {"the device moved to rail 2", [](ConnectionPointTable&) { PlaceAparats().entries[1].railNumber = 2; }},
      {"the device moved on the rail", [](ConnectionPointTable&) { PlaceAparats().entries[1].railPosition = 2; }},
      {"a device more", [](ConnectionPointTable&) {
         PlaceAparatEntry& k2 = PlaceAparats().entries[PlaceAparats().count++];
         k2.deviceNumber = 8, k2.railNumber = 1, k2.railPosition = 3;
       }},
      {"reserve terminals", [](ConnectionPointTable&) { CurrentFieldSettings().pageValue16[2][0] = 2; }},
  };
  for (const auto& c : cases) {
    SetUp();
    c.change(*points_);
    uint8_t changed = 0;
    EXPECT_EQ(Refresh(&changed), 1) << c.what;
    if (std::string(c.what) == "the device moved to rail 2") {
      EXPECT_EQ(std::string(list_->rows[0].designation), "-K1") << "the device row stays where it was";
    }
  }
}

}  // namespace

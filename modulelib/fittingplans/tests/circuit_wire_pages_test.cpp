// The circuit wire pages of a place through the per-place generation (choice 104): the
// device pass gathers the bus-wire connections of the place's device, and each bus wire
// in use gets its block in order-number order down the first page column.
#include <gtest/gtest.h>

#include <map>

#include "../model/wire_list.h"
#include "fitting_fixture.h"
#include "stores/designations.h"
#include "stores/field_records.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using namespace fitting_test;

class CircuitWirePagesTest : public FittingFieldTest {
 protected:
  void SetUp() override {
    FittingFieldTest::SetUp();
    ASSERT_GE(DataBaseUnitOpen(0, "C:\\Data\\Mintaprojekt.All\\Mintaprojekt.Let", 1), 0);
    BusWireRecord& b = FieldRecords().busWires;
    std::memset(b.order, 0, sizeof b.order);
    std::memset(b.text, 0, sizeof b.text);
    for (auto [index, name, order] : {std::tuple{3, "L1", 1}, std::tuple{4, "N", 2}}) {
      std::memset(b.name[index], 0, 11);
      std::memcpy(b.name[index], name, std::strlen(name));
      b.order[index] = static_cast<uint8_t>(order);
    }
  }
  void TearDown() override {
    DataBaseUnitClose(0);
    FittingFieldTest::TearDown();
  }
};

// Without a page frame: origin (2.5, 245), blocks 65 wide, rows 5 high.
TEST_F(CircuitWirePagesTest, EachBusWireGetsItsBlockWithTheDevicePointsTiedToIt) {
  Device k1{5, "K1", 4};
  k1.wires = {{1, 0, 8, "", "", 3}, {2, 0, 8, "", "", 3}, {3, 1, 8, "", "", 3}, {4, 0, 8, "", "", 4}};
  PlaceAparatFileWrite({k1});
  ASSERT_GE(ApparatusRecordRead(FieldUnit().unit, 5, 1, 1), 0);
  for (int t = 0; t < 4; ++t) std::snprintf(Apparatus().terminals.point[t].number, 9, "%i", t + 1);
  ApparatusRecordWrite(FieldUnit().unit, 5, 1, 0, 1);
  fittingplans::FittingGeneration().choice = fittingplans::kFitGenerateCircuitWires;
  fittingplans::GenerateFittingPlace(0);
  ASSERT_EQ(CurrentFieldState().pageNumber, 1);
  const std::vector<PlacedText> texts = PlacedTexts(1);
  std::map<std::string, std::vector<std::pair<double, double>>> at;
  for (const PlacedText& t : texts) at[t.text].emplace_back(t.x, t.y);
  ASSERT_EQ(at["L1"].size(), 1u);
  EXPECT_EQ(at["L1"][0], (std::pair<double, double>{2.5 + 24, 245 - 2.5}));
  // L1's three rows reserve five; N's block begins seven rows lower.
  ASSERT_EQ(at["N"].size(), 1u);
  EXPECT_EQ(at["N"][0], (std::pair<double, double>{2.5 + 24, 245 - 35 - 2.5}));
  char d[8] = "", s[8] = "";
  AppendDevicePrefix(d);
  AppendTerminalStripPrefix(s);
  ASSERT_EQ(at[std::string(d) + "K1"].size(), 4u) << "each row names the device";
  EXPECT_EQ(at[std::string(s) + "1"][0], (std::pair<double, double>{2.5 + 32.5, 245 - 10 - 2.5}));
  EXPECT_EQ(at[std::string(s) + "3"][0].second, 245 - 10 - 12.5) << "the third row of L1";
  EXPECT_EQ(at[std::string(s) + "4"][0].second, 245 - 35 - 12.5) << "the first row of N";
  EXPECT_NE(TitleList().find("L1"), std::string::npos) << TitleList();
  EXPECT_NE(TitleList().find("N"), std::string::npos) << TitleList();
}

TEST_F(CircuitWirePagesTest, NamesOfNoBusWireMakeGroupsOfTheirOwnInRowOrder) {
  fittingplans::WireListStart(true);
  for (const char* name : {"L1", "X1", "X2", "X1"}) {
    fittingplans::WireListRow r{};
    r.group = 255;
    std::snprintf(r.busWireName, sizeof r.busWireName, "%s", name);
    fittingplans::WireList().rows.push_back(r);
  }
  fittingplans::WireListResolveGroups();
  std::vector<int32_t> groups;
  for (const fittingplans::WireListRow& r : fittingplans::WireList().rows) groups.push_back(r.group);
  EXPECT_EQ(groups, (std::vector<int32_t>{3, 256, 257, 256}));
  fittingplans::WireListRelease();
}

}  // namespace

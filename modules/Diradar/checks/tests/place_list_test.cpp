// The place list maintenance after a place search, on a generated field: unused places
// and rails deleted, used ones taken back, the order numbers closed up; the rail letter
// codes; and the removal of unused terminal types with the order numbers above them.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "../../../../modulelib/plans/tests/error_log_capture.h"
#include "tests/analysis_page_fixture.h"
#include "checks/diradar_place_list.h"
#include "checks/plan_searches.h"
#include "logical/logical_page.h"
#include "stores/field_records.h"
#include "platform_file_faults.h"
#include "segbase.h"
#include "stores/field_unit.h"
#include "stores/places.h"

using namespace modulekit;

namespace {

constexpr const char kFieldDatabase[] = "C:\\Data\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat";

class PlaceListTest : public analysis_page::AnalysisPageTest {
 protected:
  void SetUp() override {
    AnalysisPageTest::SetUp();
    SearchUsageClear();
  }
  // Places of the given order numbers, without rails, with elements 40, 41, ...
  static void PlacesOf(std::initializer_list<int32_t> orders) {
    PlaceStore& places = Places();
    places.count = static_cast<int32_t>(orders.size());
    places.records.assign(orders.size() + 1, PlaceRecord{});
    int i = 0;
    for (int32_t order : orders) {
      PlaceRecord& p = places.records[i];
      p.valueA = 40 + i;
      p.order = order;
      std::snprintf(p.name, sizeof p.name, "A%i", i + 1);
      ++i;
    }
    PlaceOrderIndexBuild();
  }
  static void UsedDirectly(int index) { PlaceUsageTable()[index][0] = 2; }
};

TEST_F(PlaceListTest, RailLetterCodes) {
  const struct {
    int32_t index;
    const char* code;
  } cases[] = {{0, "A"}, {25, "Z"}, {26, "AA"}, {27, "AB"}, {51, "AZ"}, {52, "BA"}, {61, "BJ"}};
  for (const auto& c : cases) {
    char code[4] = "";
    RailLetterCode(c.index, code);
    EXPECT_STREQ(code, c.code) << c.index;
  }
}

// Order numbers 2, 3, 4 of three used places become 1, 2, 3.
TEST_F(PlaceListTest, OrderGapsCloseUp) {
  PlacesOf({2, 3, 4});
  for (int i = 0; i < 3; ++i) UsedDirectly(i);
  MaintainPlaceList();
  EXPECT_EQ(Places().records[0].order, 1);
  EXPECT_EQ(Places().records[1].order, 2);
  EXPECT_EQ(Places().records[2].order, 3);
}

// A place nothing uses is deleted (its name marked, the orders above it lowered); a
// place out of use that a page uses gets the next order number.
TEST_F(PlaceListTest, UnusedPlacesGoAndUsedOnesComeBack) {
  PlacesOf({1, 2, 0});
  UsedDirectly(1);
  UsedDirectly(2);
  MaintainPlaceList();
  EXPECT_EQ(Places().records[0].name[0], '#');
  EXPECT_EQ(Places().records[0].order, 0);
  EXPECT_EQ(Places().records[1].order, 1);
  EXPECT_EQ(Places().records[2].order, 2);
}

// The element of a place that goes is deleted only once the list without the place is
// stored: with the field database full while the list is written the place list
// maintenance says so, and the element stays for the list that still names it.
bool PlaceElementExists(int32_t element) {
  int segments = 0;
  DataBaseSetNoError(-1);
  return DataBaseGetSegmens(FieldUnit().unit, 1, element, &segments, nullptr, 0) == 0 && segments > 0;
}

TEST_F(PlaceListTest, ADeletedPlacesElementGoesOnlyWithTheStoredList) {
  for (const bool full : {false, true}) {
    SCOPED_TRACE(full ? "full" : "written");
    PlacesOf({1, 2});
    PlaceUsageTableClear();
    UsedDirectly(1);
    for (int32_t element : {40, 41}) ASSERT_EQ(DataBaseSetSegmens(FieldUnit().unit, 1, element, 16), 0);
    ASSERT_EQ(PlacesWrite(-1), 0);
    ErrorLogCapture log(drive_);
    if (full) {
      // The fault reaches the handles opened after it; the list's records (9 KB) are the
      // first thing past the allowance.
      DataBaseUnitClose(1);
      PlatformFileFaultSet("MEZO__1/Mezo.Dat", ERROR_DISK_FULL, 4096);
      ASSERT_GE(DataBaseUnitOpen(1, kFieldDatabase, 1), 0);
    }
    MaintainPlaceList();
    PlatformFileFaultSet(nullptr, 0, 0);
    DataBaseUnitClose(1);
    ASSERT_GE(DataBaseUnitOpen(1, kFieldDatabase, 1), 0);
    // The maintenance's lines carry no message number: the whole log is read.
    std::ifstream in(drive_.Linux("io_test.log"), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string text = cp1250::ToUtf8(bytes);
    EXPECT_EQ(text.find("A szerelési helyek listája nem írható vissza") != std::string::npos, full) << text;
    EXPECT_EQ(PlaceElementExists(40), full) << "the place's element";
    EXPECT_TRUE(PlaceElementExists(41)) << "a used place keeps its element";
  }
}

// A place with rails: a free-marked rail that a page uses gets its letter, a named rail
// no page uses becomes free with "./" and its letter code.
TEST_F(PlaceListTest, RailsTakenAndFreed) {
  PlacesOf({1});
  PlaceRecord& p = Places().records[0];
  p.kind = 2;
  for (int j = 0; j < kPlaceRails; ++j) std::snprintf(p.railName[j], sizeof p.railName[j], "./x");
  std::snprintf(p.railName[27], sizeof p.railName[27], "X28");
  PlaceUsageTable()[0][3] = 2;  // rail 3, index 2
  PlaceUsageTable()[0][5] = 2;  // keeps the place from being deleted
  MaintainPlaceList();
  EXPECT_STREQ(p.railName[2], "C");
  EXPECT_STREQ(p.railName[4], "E");
  EXPECT_STREQ(p.railName[27], "./AB");
  EXPECT_EQ(p.order, 1) << "a used rail keeps the place";
}

// Unused terminal types go: the one with order 2 leaves a second one of order 2 at 1
// and one of order 3 at 2; a used type stays.
TEST_F(PlaceListTest, UnusedTerminalTypesGo) {
  TerminalTypesRecord& t = FieldRecords().terminalTypes;
  std::memset(&t, 0, sizeof t);
  t.typeNumber[0] = 2;
  t.typeNumber[1] = 2;
  t.typeNumber[2] = 3;
  t.typeNumber[3] = 1;
  std::snprintf(t.manufacturer[0], sizeof t.manufacturer[0], "Gyarto");
  SearchUsageTables().terminalTypes[1 + 2] = 2;
  SearchUsageTables().terminalTypes[2 + 2] = 2;
  SearchUsageTables().terminalTypes[3 + 2] = 2;
  RemoveDeletedTerminalTypes();
  EXPECT_EQ(t.typeNumber[0], 0);
  EXPECT_EQ(t.secondNumber[0], 2);
  EXPECT_EQ(t.catalogueId1[0], -1);
  EXPECT_STREQ(t.manufacturer[0], "Gyarto") << "the maker's database name stays";
  EXPECT_EQ(t.typeNumber[1], 1);
  EXPECT_EQ(t.typeNumber[2], 2);
  EXPECT_EQ(t.typeNumber[3], 1);
}

// The searches of a page: a bus wire run marks its bus wire, a page without places marks
// place 1 without rail; unused bus wires go, the orders of their group above them close
// up, other groups and wires of order 0 stay, and each removal counts as an error.
TEST_F(PlaceListTest, PageSearchesAndUnusedBusWires) {
  PlacesOf({1});
  for (int column = 10; column < 20; ++column) *logical::LogicalWordRef(2, column, 5) = (7 + 1) << 8 | 2 | 16;
  SearchPagePlaces();
  SearchPageBusWires();
  EXPECT_EQ(PlaceUsageTable()[0][0], 2);
  EXPECT_EQ(SearchUsageTables().busWires[7], 2);
  BusWireRecord& r = FieldRecords().busWires;
  std::memset(&r, 0, sizeof r);
  const struct {
    int wire, group, order;
  } wires[] = {{5, 2, 3}, {6, 2, 4}, {8, 2, 2}, {9, 3, 4}, {10, 2, 0}};
  for (const auto& w : wires) {
    r.group[w.wire] = static_cast<uint8_t>(w.group);
    r.order[w.wire] = static_cast<uint8_t>(w.order);
    r.groupOrder[w.group - 1] = static_cast<uint8_t>(w.group);
  }
  SearchUsageTables().busWires[6] = 2;
  SearchUsageTables().busWires[8] = 2;
  SearchUsageTables().busWires[9] = 2;
  const int32_t errors = ell_->RunErrorCount;
  RemoveDeletedBusWires();
  EXPECT_EQ(r.order[5], 0);
  EXPECT_EQ(std::string(r.name[5], 10), "??????????");
  EXPECT_EQ(r.order[6], 3) << "the order above it in its group closes up";
  EXPECT_EQ(r.order[8], 2);
  EXPECT_EQ(r.order[9], 4) << "another group stays";
  EXPECT_EQ(r.group[10], 2) << "a bus wire of order 0 is never removed";
  EXPECT_EQ(ell_->RunErrorCount, errors + 1);
}

}  // namespace

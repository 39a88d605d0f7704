// The device cost codes over a field data file: the devices are found through the
// letter lists in their order and held to the row limit, an unreadable record makes a
// faulty row, the filter passes by stored code, letter group and place, and only the
// changed rows that the filter lists are recorded. The shared assignment, buttons and
// confirmation summary work on the listed loaded rows.
#include <cstring>
#include <string>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "costs/device_cost_codes.h"
#include "costs/wirograph_cost_codes.h"
#include "frame/module_root.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/places.h"

using namespace modulekit;

namespace {

struct Device {
  int number;
  const char* designation;
  uint8_t code;
  int16_t place;
};

class DeviceCostCodes : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    Create(1, "Mezo.Dat", {12, 0, 20, 40, 0});
    FieldUnit() = FieldUnitState{};
    FieldUnit().unit = 1;
    ModuleInstallRootSet("C:\\");
    CostCodes() = CostCodeState{};
    PlaceStore& places = Places();
    places.records.assign(3, PlaceRecord{});
    for (int i = 0; i < 2; ++i) {
      PlaceRecordDefault(places.records[i], 1);
      std::snprintf(places.records[i].name, sizeof places.records[i].name, "H0%i", i + 1);
      places.records[i].order = i + 1;
    }
    places.count = 2;
  }
  static void DeviceWrite(const Device& d) {
    ApparatusStore& a = Apparatus();
    std::memset(&a.record, 0, sizeof a.record);
    std::snprintf(a.record.designation, sizeof a.record.designation, "%s", d.designation);
    std::snprintf(a.record.typeText, sizeof a.record.typeText, "Típus %s", d.designation);
    std::snprintf(a.record.nominal, sizeof a.record.nominal, "630A\t?\t24kV");
    a.record.state = d.code;
    a.record.place = d.place;
    a.record.rail = 0;
    ASSERT_EQ(ApparatusRecordWrite(1, d.number, 1, 0, 0), 0);
  }
  // The letter groups: code text and its devices' numbers, in list order.
  static void ListsWrite(const std::vector<std::pair<const char*, std::vector<int>>>& groups) {
    LetterListStore& s = LetterLists();
    s.codeCount = static_cast<int32_t>(groups.size());
    for (size_t g = 0; g < groups.size(); ++g) {
      s.codes[g].group = static_cast<int16_t>(g + 1);
      std::snprintf(s.codes[g].code, sizeof s.codes[g].code, "%s", groups[g].first);
    }
    ASSERT_EQ(SignCodesWrite(1), 0);
    for (size_t g = 0; g < groups.size(); ++g) {
      std::memset(s.numbers, 0, sizeof s.numbers);
      s.numberCount = static_cast<int32_t>(groups[g].second.size());
      for (size_t n = 0; n < groups[g].second.size(); ++n) s.numbers[n].apparatus = groups[g].second[n];
      ASSERT_EQ(SignNumbersWrite(1, static_cast<int>(g + 1)), 0);
    }
  }
  static uint8_t StoredCode(int number) {
    EXPECT_GE(ApparatusRecordRead(1, number, 0, 0), 0);
    return Apparatus().record.state;
  }
};

TEST_F(DeviceCostCodes, DevicesAreListedInLetterOrderWithTheirRecordsData) {
  for (const Device& d : {Device{1, "Q1", kCostExisting, 1}, Device{2, "F1", kCostNew, 2}, Device{3, "Q2", kCostUsed, 1}})
    DeviceWrite(d);
  // Device 9 is in the list but has no record.
  ListsWrite({{"F", {2}}, {"Q", {1, 0, 9, 3}}});
  std::vector<DeviceCostRow> rows;
  ASSERT_EQ(DeviceCostRowsLoad(1, rows, nullptr, nullptr), 0);
  ASSERT_EQ(rows.size(), 4u);
  const int16_t order[] = {2, 1, 9, 3};
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].apparatus, order[i]);
  EXPECT_EQ(rows[0].signCode, 1);
  EXPECT_EQ(rows[1].signCode, 2);
  const DeviceCostRow& q1 = rows[1];
  EXPECT_EQ(q1.code.load, kCostItemLoaded);
  EXPECT_EQ(q1.code.storedCode, kCostExisting);
  EXPECT_EQ(q1.code.newCode, kCostExisting);
  EXPECT_STREQ(q1.deviceSign, "-Q1");
  EXPECT_STREQ(q1.placeSign, "+H01");
  EXPECT_STREQ(q1.typeName, "Típus Q1");
  EXPECT_STREQ(q1.attributeValues[0], "630A");
  EXPECT_STREQ(q1.attributeValues[2], "24kV");
  // No catalogue type: the group is "-".
  EXPECT_STREQ(q1.groupName, "-");
  EXPECT_EQ(rows[0].place, 2);
  const DeviceCostRow& missing = rows[2];
  EXPECT_EQ(missing.code.load, kCostItemFaulty);
  EXPECT_STREQ(missing.deviceSign, "-?");
  EXPECT_STREQ(missing.deviceName, "?");
}

TEST_F(DeviceCostCodes, AtMostTheRowLimitIsCollected) {
  DeviceWrite({1, "K1", kCostNew, 1});
  std::vector<std::pair<const char*, std::vector<int>>> groups;
  const char* codes[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "R", "S", "T", "U"};
  for (const char* code : codes) groups.push_back({code, std::vector<int>(256, 1)});
  ListsWrite(groups);
  std::vector<DeviceCostRow> rows;
  ASSERT_EQ(DeviceCostRowsLoad(1, rows, nullptr, nullptr), 0);
  ASSERT_EQ(rows.size(), static_cast<size_t>(kDeviceCostRowMaximum));
  EXPECT_EQ(rows.back().signCode, 16);  // 15 whole groups and 249 of the sixteenth
}

bool StopAlways() { return true; }
int g_calls = 0;
bool StopAfterTwo() { return ++g_calls > 2; }

TEST_F(DeviceCostCodes, AStopWhileReadingLeavesTheRestNotLoadedAndOneWhileCollectingFails) {
  for (const Device& d : {Device{1, "Q1", kCostExisting, 1}, Device{2, "Q2", kCostExisting, 1}, Device{3, "Q3", kCostUsed, 1}})
    DeviceWrite(d);
  ListsWrite({{"Q", {1, 2, 3}}});
  std::vector<DeviceCostRow> rows;
  EXPECT_EQ(DeviceCostRowsLoad(1, rows, StopAlways, nullptr), 1);
  // One look while the lists are walked, then one before each record.
  g_calls = 0;
  ASSERT_EQ(DeviceCostRowsLoad(1, rows, StopAfterTwo, nullptr), 0);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].code.load, kCostItemLoaded);
  EXPECT_EQ(rows[1].code.load, kCostItemNotLoaded);
  EXPECT_EQ(rows[1].apparatus, 0);
  EXPECT_EQ(rows[2].code.load, kCostItemNotLoaded);
}

TEST_F(DeviceCostCodes, TheFilterLooksAtTheStoredCodeThenTheMode) {
  DeviceCostRow row;
  row.code = {kCostItemLoaded, kCostExisting, kCostNew, 0};
  row.signCode = 3;
  row.place = 2;
  struct Case {
    int32_t mode;
    int16_t signCode;
    int32_t place;
    bool existingShown;
    bool passes;
  } const cases[] = {
      {0, 0, 1, true, true},  {1, 3, 1, true, true},  {1, 4, 2, true, false}, {2, 1, 2, true, true},
      {2, 3, 1, true, false}, {5, 3, 2, true, false}, {0, 0, 1, false, false},
  };
  for (const Case& c : cases) {
    CostCodes().current.shown[kCostExisting] = c.existingShown;
    CostCodes().current.shown[kCostNew] = 0;  // the new code never counts
    EXPECT_EQ(DeviceCostRowPasses(row, {c.mode, c.signCode, c.place}), c.passes) << c.mode << " " << c.existingShown;
  }
  // Rows that are not loaded or faulty always pass.
  CostCodes().current.shown[kCostExisting] = 0;
  for (uint8_t load : {kCostItemNotLoaded, kCostItemFaulty}) {
    row.code.load = load;
    EXPECT_TRUE(DeviceCostRowPasses(row, {2, 0, 9}));
  }
}

TEST_F(DeviceCostCodes, OnlyListedChangedRowsAreRecorded) {
  for (const Device& d : {Device{1, "Q1", kCostExisting, 1}, Device{2, "Q2", kCostExisting, 2}, Device{3, "Q3", kCostUsed, 1}})
    DeviceWrite(d);
  ListsWrite({{"Q", {1, 2, 3}}});
  std::vector<DeviceCostRow> rows;
  ASSERT_EQ(DeviceCostRowsLoad(1, rows, nullptr, nullptr), 0);
  rows[0].code.newCode = kCostReplace;  // listed, changed
  rows[1].code.newCode = kCostDismantle;  // hidden by the place filter
  bool stopped = true;
  EXPECT_EQ(DeviceCostRowsWrite(1, rows, {2, 0, 1}, nullptr, nullptr, &stopped), 1);
  EXPECT_FALSE(stopped);
  EXPECT_EQ(rows[0].code.storedCode, kCostReplace);
  EXPECT_FALSE(CostItemChanged(rows[0].code));
  EXPECT_TRUE(CostItemChanged(rows[1].code));
  // The code is byte 40 of the record; nothing else of the file's devices changed.
  EXPECT_EQ(ReadSegment(1, 3, 1, 1)[40], kCostReplace);
  EXPECT_EQ(StoredCode(2), kCostExisting);
  EXPECT_EQ(StoredCode(3), kCostUsed);
  // A stop before the next row records nothing more.
  EXPECT_EQ(DeviceCostRowsWrite(1, rows, {0, 0, 1}, StopAlways, nullptr, &stopped), 0);
  EXPECT_TRUE(stopped);
  EXPECT_EQ(StoredCode(2), kCostExisting);
}

TEST(CostCodeItems, AssignmentsTakeTheListedLoadedRowsTheActionNames) {
  CostItem items[4] = {{kCostItemLoaded, 1, 1, 0}, {kCostItemLoaded, 2, 2, 0}, {kCostItemNotLoaded, 1, 1, 0},
                       {kCostItemLoaded, 0, 0, 0}};
  std::vector<CostListedRow> rows = {{&items[0], true}, {&items[1], false}, {&items[2], true}, {&items[3], true}};
  CostButtons b = CostButtonsCompute(rows, 4);
  EXPECT_TRUE(b.assignAll && b.assignSelected);
  EXPECT_FALSE(b.resetAll || b.record);

  EXPECT_EQ(CostAssign(rows, kCostAssignSelected, 4), 2);
  EXPECT_EQ(items[0].newCode, 4);
  EXPECT_EQ(items[1].newCode, 2);  // not selected
  EXPECT_EQ(items[2].newCode, 1);  // not loaded
  b = CostButtonsCompute(rows, 4);
  EXPECT_TRUE(b.assignAll && b.resetAll && b.record);
  EXPECT_FALSE(b.assignSelected);

  EXPECT_EQ(CostAssign(rows, kCostResetSelected, 4), 2);
  EXPECT_EQ(items[0].newCode, 1);
  EXPECT_EQ(CostAssign(rows, kCostAssignAll, 3), 3);
  EXPECT_EQ(items[1].newCode, 3);
  EXPECT_EQ(CostAssign(rows, kCostResetAll, 3), 3);
  EXPECT_FALSE(CostButtonsCompute(rows, 3).record);
}

std::string Id(int32_t id) { return id == 647 ? "new: %s" : std::to_string(id); }
std::string Code(int32_t code) { return "code" + std::to_string(code); }

TEST(CostCodeItems, TheSummaryStopsRecordingWhenNothingChanged) {
  CostItem items[3] = {{kCostItemLoaded, 1, 1, 0}, {kCostItemLoaded, 1, 1, 0}, {kCostItemLoaded, 3, 3, 0}};
  std::vector<CostListedRow> rows = {{&items[0], false}, {&items[1], false}, {&items[2], false}};
  CostStatistics s;
  s.total = 5;
  s.faulty = 1;
  CostStatisticsOfListed(rows, &s);
  CostSummary summary = CostSummaryBuild(s, Id, Code);
  EXPECT_FALSE(summary.recordAllowed);
  EXPECT_EQ(summary.lines.back().look, kSummaryStop);
  EXPECT_EQ(summary.lines.back().text, "639");

  items[0].newCode = 4;
  items[2].newCode = 4;
  s = CostStatistics{};
  s.total = 3;
  CostStatisticsOfListed(rows, &s);
  summary = CostSummaryBuild(s, Id, Code);
  EXPECT_TRUE(summary.recordAllowed);
  std::vector<std::string> texts;
  for (const CostSummaryLine& line : summary.lines) texts.push_back(line.text + "|" + line.count);
  const std::vector<std::string> expected = {"|",         "640|3.",       "641|",      "645 :|2.", "678 :|1.",
                                             "new: code4|2.", "|", "627 2.|", "615|"};
  EXPECT_EQ(texts, expected);
}

TEST(CostCodeItems, AResizedDialogKeepsItsMinimum) {
  const SIZE at = CostDialogSizeAtLeast({300, 100}, {700, 500});
  EXPECT_EQ(at.cx, 500);
  EXPECT_EQ(at.cy, 250);
  const SIZE larger = CostDialogSizeAtLeast({900, 800}, {700, 500});
  EXPECT_EQ(larger.cx, 900);
  EXPECT_EQ(larger.cy, 800);
}

}  // namespace

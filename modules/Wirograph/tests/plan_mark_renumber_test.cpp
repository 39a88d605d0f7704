// The page order of the devices of a sign code: the sort key, a device's first
// occurrence among its symbols and terminal groups, equal keys kept in collected order;
// the renumbering over a field data file, for the whole code or place by place, and
// Escape ending the collection.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "plan_mark_fixture.h"
#include "typechange/plan_mark_renumber.h"
#include "win32_user.h"

using namespace modulekit;

namespace {

using namespace circuit;

TEST(PlanMarkOrder, TheKeyOrdersByPageThenColumnsOrRows) {
  EXPECT_EQ(PlanMarkSortKey(1, 3, 12, 40), 31240);
  EXPECT_EQ(PlanMarkSortKey(0, 3, 12, 40), 34012);
  EXPECT_LT(PlanMarkSortKey(1, 1, 79, 49), PlanMarkSortKey(1, 2, 0, 0));
}

TEST(PlanMarkOrder, TheFirstOccurrenceComesFromThePlacedFirstSymbolOrTheEarliestPart) {
  auto device = std::make_unique<ApparatusStore>();
  std::memset(&device->record, 0, sizeof device->record);
  std::memset(&device->symbols, 0, sizeof device->symbols);
  std::memset(&device->terminals, 0, sizeof device->terminals);
  PlanMarkEntry entry{};
  // Neither a placed symbol nor a terminal group: zeros.
  device->record.symbolCount = 2;
  PlanMarkFirstOccurrence(*device, 1, false, entry);
  EXPECT_EQ(entry.page, 0);
  EXPECT_EQ(entry.kind, 0);

  auto place = [&](int i, int page, int column, int row) {
    ApparatusSymbolRecord& s = device->symbols.symbol[i];
    s.symbolNumber = 7;
    s.placed = 1;
    s.page = static_cast<int16_t>(page);
    s.column = static_cast<int16_t>(column);
    s.row = static_cast<int16_t>(row);
  };
  place(0, 5, 10, 10);
  place(1, 2, 30, 3);
  TerminalPlacementRecord& group = device->terminals.placement[4];
  group.state = 1;
  group.page = 2;
  group.column = 30;
  group.row = 3;  // the same key as symbol 1: the symbol stays first
  PlanMarkFirstOccurrence(*device, 1, false, entry);
  EXPECT_EQ(entry.page, 5) << "the placed first symbol, though another lies on an earlier page";
  PlanMarkFirstOccurrence(*device, 1, true, entry);
  EXPECT_EQ(entry.page, 2);
  EXPECT_EQ(entry.kind, 0);
  EXPECT_EQ(entry.index, 1);
  group.row = 2;
  PlanMarkFirstOccurrence(*device, 1, true, entry);
  EXPECT_EQ(entry.kind, 1);
  EXPECT_EQ(entry.index, 4);
  EXPECT_EQ(entry.row, 2);
}

TEST(PlanMarkOrder, DevicesAreSortedAndEqualKeysKeepTheirOrder) {
  struct Position {
    int page, column, row, device;
  } const positions[] = {{2, 1, 1, 1}, {1, 5, 30, 3}, {1, 40, 1, 2}, {1, 40, 1, 4}};
  std::vector<PlanMarkEntry> entries;
  for (const Position& p : positions) {
    PlanMarkEntry e{};
    e.page = static_cast<int16_t>(p.page);
    e.column = static_cast<int16_t>(p.column);
    e.row = static_cast<int16_t>(p.row);
    e.device.apparatus = p.device;
    entries.push_back(e);
  }
  PlanMarkSort(entries, 1);
  const int byColumns[] = {3, 2, 4, 1};
  for (size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i].device.apparatus, byColumns[i]) << i;
  PlanMarkSort(entries, 0);
  const int byRows[] = {2, 4, 3, 1};
  for (size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i].device.apparatus, byRows[i]) << i;
}

using PlanMarkRenumber = PlanMarkFieldTest;

TEST_F(PlanMarkRenumber, TheWholeCodeIsNumberedInPageOrderAndOnlyChangedRecordsAreWritten) {
  // Device 3's record carries another name than its list entry; device 2 is listed
  // with the name it gets, so its record (named otherwise) is left alone.
  Write({{1, "K1", "K1", 1, 3, 10, 10},
         {2, "K2", "Z5", 1, 1, 40, 20},
         {3, "K3", "X9", 1, 1, 10, 30},
         {4, "K4", "K4", 1, 2, 5, 5}});

  EXPECT_EQ(ApplyPlanMarkChangesSign(nullptr, 0, "K", 1, 0, 1), 1);
  // By columns on page 1: device 3 (column 10) before device 2 (column 40), then pages 2, 3.
  EXPECT_EQ(Listed(), (std::vector<std::string>{"3:K1", "2:K2", "4:K3", "1:K4"}));
  EXPECT_EQ(Stored(3), "K1");
  EXPECT_EQ(Stored(4), "K3");
  EXPECT_EQ(Stored(1), "K4");
  EXPECT_EQ(Stored(2), "Z5");
  EXPECT_EQ(PlanMarkRun().processed, 4);
  EXPECT_EQ(PlanMarkRun().changed, 3);
  EXPECT_EQ(PlanMarkRun().differing, 1) << "device 3 was stored as X9";

  // Run again: nothing changes.
  EXPECT_EQ(ApplyPlanMarkChangesSign(nullptr, 0, "K", 1, 0, 1), 0);
  EXPECT_EQ(PlanMarkRun().changed, 0);
}

TEST_F(PlanMarkRenumber, EachPlaceIsNumberedFromOneInPlaceOrderAndUnorderedPlacesKeepTheirDevices) {
  Write({{1, "K1", "K1", 1, 1, 10, 10},
         {2, "K2", "K2", 2, 2, 10, 10},
         {3, "K3", "K3", 3, 1, 1, 1},    // place 3 is not in the place order
         {4, "K4", "K4", 2, 1, 20, 10},
         {5, "K5", "K5", 1, 1, 5, 10}});
  EXPECT_EQ(ApplyPlanMarkChangesSign(nullptr, 0, "K", 0, 0, 1), 1);
  // Place 2 first (devices 4, 2), then place 1 (5, 1); device 3 keeps its name and slot.
  EXPECT_EQ(Listed(), (std::vector<std::string>{"4:K1", "2:K2", "5:K1", "1:K2", "3:K3"}));
  EXPECT_EQ(Stored(3), "K3");
  EXPECT_EQ(Stored(5), "K1");
}

TEST_F(PlanMarkRenumber, PlanMarksFollowTheOrderSettingsWithThePagesOfThePlan) {
  Write({{1, "K7", "K7", 1, 3, 10, 10}});
  PlanSignOrder().PageInSign = 1;
  PlanSignOrder().AfterClass = 1;
  PlanSignOrder().IsPrefix = 1;
  std::snprintf(PlanSignOrder().Prefix, sizeof PlanSignOrder().Prefix, "-");
  PageList().firstPage = 20;
  EXPECT_EQ(ApplyPlanMarkChangesSign(nullptr, 0, "K", 1, 0, 1), 1);
  EXPECT_EQ(Stored(1), "K-231");
}

TEST_F(PlanMarkRenumber, EscapeEndsTheCollectionAndARunWritesNothing) {
  Write({{1, "K1", "K1", 1, 3, 10, 10}, {2, "K2", "K2", 1, 1, 10, 10}, {3, "K3", "K3", 1, 2, 10, 10}});
  PostMessageA(nullptr, WM_KEYDOWN, VK_ESCAPE, 0);
  CollectPlanMarkDevices(nullptr, 1, 0);
  EXPECT_EQ(PlanMarkList().size(), 1u) << "the device Escape was pressed at is kept, no further";
  EXPECT_EQ(PlanMarkStopWord(), 1);

  PlanMarkList().clear();
  PostMessageA(nullptr, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(ApplyPlanMarkChangesSign(nullptr, 0, "K", 1, 0, 1), 0);
  EXPECT_EQ(Stored(1), "K1");
  EXPECT_EQ(Listed(), (std::vector<std::string>{"1:K1", "2:K2", "3:K3"}));
}

TEST_F(PlanMarkRenumber, EveryCodeOfTheFieldIsRenumberedAndTheCurrentListIsLoadedAgain) {
  LetterListStore& lists = LetterLists();
  Write({{1, "K1", "K1", 1, 2, 10, 10}, {2, "K2", "K2", 1, 1, 10, 10}});
  ASSERT_EQ(SignNumbersWrite(1, 1), 0);
  Write({{3, "Q1", "Q1", 1, 1, 10, 10}, {4, "Q2", "Q2", 1, 1, 5, 10}});
  ASSERT_EQ(SignNumbersWrite(1, 2), 0);
  lists.codeCount = 2;
  lists.codes[0] = SignCodeEntry{1, "K"};
  lists.codes[1] = SignCodeEntry{2, "Q"};
  EXPECT_EQ(ApplyPlanMarkChanges(nullptr, 1, 1, 0, 1), 1);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"2:K1", "1:K2"})) << "the current code's list";
  SignNumbersRead(1, 2);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"4:Q1", "3:Q2"}));
  EXPECT_EQ(Stored(4), "Q1");
  EXPECT_EQ(PlanMarkRun().processed, 4);
  EXPECT_EQ(PlanMarkRun().changed, 4);
}

}  // namespace

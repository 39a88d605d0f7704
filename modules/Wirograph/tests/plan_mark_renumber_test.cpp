// The page order of the devices of a sign code: the sort key, a device's first
// occurrence among its symbols and terminal groups, equal keys kept in collected order.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "typechange/plan_mark_renumber.h"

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

}  // namespace

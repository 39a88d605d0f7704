// The core order maps of a cable: the order of the placed cores by their positions on the
// pages, rows dropped onto another row keeping their order (in the order dialog too,
// where every row that received one stays selected), and the map of where each core
// goes that the page walk renumbers the marks by.
#include "cables/core_order.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "cables/cable_data.h"
#include "list_row_drag.h"
#include "temp_drive.h"
#include "wirograph_resources.h"

using namespace modulekit;

namespace {

using namespace circuit;

CableRecord& Record(int32_t cores) {
  static CableRecord record;
  std::memset(&record, 0, sizeof record);
  record.coreCount = static_cast<uint8_t>(cores);
  return record;
}

void Place(CableRecord& r, int32_t core, int16_t page, uint8_t column, uint8_t row) {
  CableCore& c = r.core[core];
  c.inUse = 2;
  c.page = page;
  c.column = column;
  c.row = row;
}

std::vector<int32_t> First(const int32_t* map, int32_t n) { return std::vector<int32_t>(map, map + n); }

TEST(CoreOrder, ThePositionOrderFillsTheFirstRowsWithThePlacedCoresByPageRowAndColumn) {
  // Cores 1, 2 and 4 placed in ascending positions, core 3 not in use.
  CableRecord& r = Record(4);
  Place(r, 0, 1, 10, 5);
  Place(r, 1, 1, 20, 5);
  Place(r, 3, 2, 1, 1);
  int32_t map[kCableCoresMaximum];
  CoreOrderMapBuild(r, map);
  EXPECT_EQ(First(map, 4), (std::vector<int32_t>{0, 1, -1, 3}));
  EXPECT_TRUE(CoreOrderByPosition(r, map, false)) << "the unused core's row closes up";
  EXPECT_EQ(First(map, 4), (std::vector<int32_t>{0, 1, -1, 3})) << "without storing the map stays";
  CoreOrderByPosition(r, map, true);
  EXPECT_EQ(First(map, 4), (std::vector<int32_t>{0, 1, 3, -1}));
  EXPECT_FALSE(CoreOrderByPosition(r, map, false));

  // The row wins over the column, the page over both.
  CableRecord& s = Record(3);
  Place(s, 0, 2, 1, 1);
  Place(s, 1, 1, 70, 30);
  Place(s, 2, 1, 5, 31);
  CoreOrderByPosition(s, map, true);
  EXPECT_EQ(First(map, 3), (std::vector<int32_t>{1, 2, 0}));
  EXPECT_TRUE(CoreOrderChanged(s, map));
}

TEST(CoreOrder, DroppedRowsKeepTheirOrderAboveOrBelowTheDropRow) {
  struct Case {
    std::vector<int32_t> selected;
    int32_t drop;
    std::vector<int32_t> map, received;
  };
  const Case cases[] = {
      // Rows 2 and 3 (numbers) dropped onto row 6 end in rows 5 and 6.
      {{1, 2}, 5, {0, 3, 4, 5, 1, 2, 6, 7}, {4, 5}},
      // Rows 6 and 7 dropped onto row 3 end in rows 3 and 4.
      {{5, 6}, 2, {0, 1, 5, 6, 2, 3, 4, 7}, {2, 3}},
      // One row taken to the end.
      {{0}, 7, {1, 2, 3, 4, 5, 6, 7, 0}, {7}},
  };
  for (const Case& c : cases) {
    int32_t map[kCableCoresMaximum];
    for (int32_t i = 0; i < kCableCoresMaximum; ++i) map[i] = i;
    const std::vector<int32_t> received = CoreMapDrop(map, 8, c.selected, c.drop, -1);
    EXPECT_EQ(First(map, 8), c.map) << "drop on " << c.drop;
    EXPECT_EQ(received, c.received) << "drop on " << c.drop;
  }
  int32_t map[kCableCoresMaximum];
  for (int32_t i = 0; i < kCableCoresMaximum; ++i) map[i] = i;
  EXPECT_TRUE(CoreMapDrop(map, 8, {1}, 8, -1).empty()) << "beyond the cores";
  EXPECT_TRUE(CoreMapDrop(map, 8, {1}, 3, 3).empty()) << "on the current row";
  EXPECT_EQ(First(map, 8), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
}

// Rows 2 and 3 of the order dialog dragged onto row 6: they land in rows 5 and 6 and
// both stay selected, the drop row the current one.
TEST(CoreOrderDialog, RowsDroppedTogetherStaySelectedTogether) {
  TempDrive drive;
  const WirographResources resources(drive);
  ASSERT_TRUE(resources.loaded());
  const CableRecord kept = Cables().record;
  CableRecord& r = Cables().record;
  std::memset(&r, 0, sizeof r);
  r.coreCount = 8;
  for (int32_t i = 0; i < 8; ++i) r.core[i].inUse = 1;
  struct Seen {
    bool ran = false;
    std::vector<int> selected;
  } seen;
  AutomationAnswerDialog("KabelErRendezBox", [](HWND dialog, const char*, void* data) {
    Seen& s = *static_cast<Seen*>(data);
    constexpr int kOrderList = 1828;
    ListRowDrag(dialog, kOrderList, 1, 5, 2);
    s.selected = ListRowsSelected(dialog, kOrderList);
    s.ran = true;
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  EXPECT_EQ(CoreOrderDialog(resources.owner(), 0), 0);
  EXPECT_TRUE(seen.ran);
  EXPECT_EQ(First(CoreOrder().order, 8), (std::vector<int32_t>{0, 3, 4, 5, 1, 2, 6, 7}));
  EXPECT_EQ(seen.selected, (std::vector<int>{4, 5}));
  EXPECT_EQ(CoreOrder().currentRow, 5);
  Cables().record = kept;
}

TEST(CoreOrder, TheMoveMapSaysWhereEachUsedCoreGoes) {
  CableRecord& r = Record(4);
  for (int32_t i = 0; i < 4; ++i) r.core[i].inUse = 1;
  int32_t order[kCableCoresMaximum];
  for (int32_t i = 0; i < kCableCoresMaximum; ++i) order[i] = i;
  order[0] = 1, order[1] = 0;  // cores 1 and 2 exchanged
  order[2] = 3, order[3] = 2;
  r.core[3].inUse = 0;  // an unused core does not move
  int32_t move[kCableCoresMaximum];
  CoreMoveMapFromOrder(order, r.core, move);
  EXPECT_EQ(First(move, 5), (std::vector<int32_t>{1, 0, 3, 3, 4}));
}

}  // namespace

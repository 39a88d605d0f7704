// The terminal rows of the cost-code dialogs over one place's rail in a connection-point
// file and a circuit page that shows two of its terminals: the entries that are no
// terminals are listed only with TerminalNo, a pending terminal is changed without a new
// code, and recording updates the page's cells whose code differs, then the table, which
// loses the pending mark.
#include "costs/terminal_cost_codes.h"

#include <cstring>

#include "../../../modulelib/logical/tests/logical_page_fixture.h"
#include "pointfiles/point_files.h"
#include "costs/wirograph_cost_codes.h"
#include "segbase.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr uint32_t kReplaceBit = 1u << 31;

class TerminalCostCodesTest : public LogicalPageFieldTest {
 protected:
  void SetUp() override {
    LogicalPageFieldTest::SetUp();
    FieldUnit().fieldWritable = 1;
    CostCodes() = CostCodeState{};
    PlaceStore& places = Places();
    places.records.assign(2, PlaceRecord{});
    places.records[0].valueA = 1;
    places.records[0].order = 1;
    places.count = 1;
    places.inUse = 1;
    places.order[0] = 0;
    const int16_t sizes[5] = {1, 4, 0, 0, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(kConnectionPointsUnit, Path("Conection.Inf").c_str(), sizes), 0);
    ASSERT_EQ(DataBaseSetSegmens(kConnectionPointsUnit, 1, 1, 62), 0);
    // Rail 1: a terminal shown on page 1 with code "existing", a pending one with code
    // "used", and an entry that is no terminal.
    ConnectionPointTable& table = ConnectionPoints();
    std::memset(&table, 0, sizeof table);
    table.count = 3;
    for (int k = 0; k < 3; ++k) {
      ConnectionPointEntry& e = table.entries[k];
      e.inUse = k < 2 ? 1 : 0;
      e.value7 = static_cast<uint8_t>(k + 1);
      e.sub[0].values9[0] = 1;
    }
    table.entries[1].value10 = 1;
    ASSERT_EQ(WriteFieldConnectionPoints(1, 1, 1), 0);
    // Page 1 shows the first two terminals on place 1, rail 1, with their codes.
    CurrentFieldState().pageNumber = 1;
    PageList().currentCount = 1;
    logical::ClearLogicalPage();
    Terminal(10, 10, 1, 1u << 28);
    Terminal(12, 10, 2, 2u << 28);
    logical::LogicalPageMarkChanged();
    ASSERT_EQ(logical::LogicalPageWrite(1), -1);
  }
  void TearDown() override {
    DataBaseUnitClose(kConnectionPointsUnit);
    LogicalPageFieldTest::TearDown();
  }
  // A terminal cell of type 2 at position `position` (1-based) of place 1's rail 1.
  static void Terminal(int column, int row, int position, uint32_t code) {
    *logical::LogicalWordRef(1, column, row) = static_cast<int32_t>(1u << 16 | 1u << 2 | 1u << 10);
    *logical::LogicalWordRef(3, column, row) = static_cast<int32_t>(2u << 3 | static_cast<uint32_t>(position) << 8);
    *logical::LogicalWordRef(4, column, row) = static_cast<int32_t>(code);
  }
  std::vector<LPARAM> Rows(int terminalNo) {
    TerminalCostFilter filter{0, 1, 0, terminalNo};
    const int32_t order[1] = {0};
    return TerminalCostRows(index_, filter, order, 1);
  }
  CostItem& Item(int k) { return index_.places[0].rails[0]->items[static_cast<size_t>(k)]; }
  TerminalCostIndex index_;
};

TEST_F(TerminalCostCodesTest, EntriesThatAreNoTerminalsAreListedOnlyWithTerminalNo) {
  ASSERT_EQ(TerminalCostRowsLoad(index_, nullptr), 0);
  ASSERT_NE(index_.places[0].rails[0], nullptr);
  EXPECT_EQ(index_.places[0].terminals, 2);
  EXPECT_EQ(Rows(0).size(), 2u);
  ASSERT_EQ(Rows(1).size(), 3u);
  EXPECT_EQ(+Item(2).load, +kCostItemFaulty) << "the assignment leaves it alone";
  EXPECT_TRUE(CostItemChanged(Item(1))) << "pending";
  int32_t place = 0, rail = 0, position = 0;
  ASSERT_TRUE(TerminalItemOf(index_, Rows(1)[2], &place, &rail, &position));
  EXPECT_EQ(place, 1);
  EXPECT_EQ(rail, 0);
  EXPECT_EQ(position, 2);
  EXPECT_FALSE(TerminalItemOf(index_, TerminalItemData(1, 0, 3), &place, &rail, &position));
  const CostStatistics s = TerminalCostStatistics(index_, Rows(1));
  EXPECT_EQ(s.total, 2);
  EXPECT_EQ(s.changed, 1);
}

TEST_F(TerminalCostCodesTest, RecordingUpdatesTheCellsThatDifferThenTheTable) {
  ASSERT_EQ(TerminalCostRowsLoad(index_, nullptr), 0);
  Item(0).newCode = kCostReplace;
  const TerminalCostFilter filter{0, 1, 0, 1};
  bool stopped = true;
  // The pending terminal's cell already has its code: only the first one counts.
  EXPECT_EQ(TerminalCostRowsWrite(index_, filter, Rows(1), nullptr, &stopped), 1);
  EXPECT_FALSE(stopped);
  ASSERT_EQ(logical::LogicalPageRead(1), -1);
  EXPECT_EQ(static_cast<uint32_t>(logical::LogicalWord(4, 10, 10)), kReplaceBit);
  EXPECT_EQ(static_cast<uint32_t>(logical::LogicalWord(4, 12, 10)), 2u << 28);
  ReadFieldConnectionPoints(kConnectionPointsUnit, 1, 1);
  const ConnectionPointTable& table = ConnectionPoints();
  ASSERT_EQ(table.count, 3);
  EXPECT_EQ(+table.entries[0].value7, +kCostReplace);
  EXPECT_EQ(table.entries[1].value10 & 1, 0) << "the pending mark is gone";
  EXPECT_EQ(+table.entries[2].value7, 3);
  EXPECT_FALSE(CostItemChanged(Item(0)));
  EXPECT_FALSE(CostItemChanged(Item(1)));
  // Nothing changed any more: the writer beeps and records nothing.
  EXPECT_EQ(TerminalCostRowsWrite(index_, filter, Rows(1), nullptr, &stopped), 0);
}

}  // namespace

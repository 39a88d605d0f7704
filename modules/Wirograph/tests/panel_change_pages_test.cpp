// The panel change on the pages of a field database: every stored page's cells of a
// panel go to the panel they are given, and the shown page's cells that were not stored
// yet go with them instead of being lost to the walk over the pages.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../../../modulelib/logical/tests/logical_page_fixture.h"
#include "logical/logical_page.h"
#include "logical/logical_page_store.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "terminals/place_areas.h"

using namespace modulekit;

namespace {

class PanelChangePagesTest : public LogicalPageFieldTest {
 protected:
  void SetUp() override {
    LogicalPageFieldTest::SetUp();
    PlaceStore& places = Places();
    places.count = 1;
    places.records.assign(1, PlaceRecord{});
    places.records[0].kind = 2;
    places.records[0].order = 1;
    std::strcpy(places.records[0].railName[0], "A");
    PageList().currentCount = 2;
    PageList().firstPage = 0;
  }
  void TearDown() override {
    DataBaseUnitClose(1);
    LogicalPageFieldTest::TearDown();
  }
  // Five by five cells from (x, y) in panel 1.
  static void Block(int x, int y) {
    for (int row = y; row < y + 5; ++row)
      for (int column = x; column < x + 5; ++column) SetLogicalCellAddress(100, 1, 1, column, row, 0);
  }
  static void StorePage(int page) {
    logical::ClearLogicalPage();
    Block(2, 2);
    ASSERT_EQ(logical::LogicalPageWrite(page), -1);
  }
};

TEST_F(PanelChangePagesTest, EveryPageAndTheShownPagesUnstoredCellsFollowThePanel) {
  StorePage(1);
  StorePage(2);
  ASSERT_EQ(logical::LogicalPageRead(2), -1);
  Block(10, 10);  // drawn, not stored yet
  std::vector<PanelChangeRecord> records = PanelChangeRecordsMake();
  records[0].newNumber[0] = 2;
  PanelChangePagesRewrite(nullptr, records);
  for (int page : {1, 2}) {
    SCOPED_TRACE(page);
    ASSERT_EQ(logical::LogicalPageRead(page), -1);
    EXPECT_EQ(LogicalCellAddress(4, 4), 102);
  }
  EXPECT_EQ(LogicalCellAddress(12, 12), 102);
  EXPECT_STREQ(Places().records[0].railName[1], "B");
}

}  // namespace

// What moves with circuit pages: the connectors of the pages that stay where they are
// follow the insert, delete and swap maps (a cut connector, one into another field and
// one to a deleted page keep their target), the device records learn the page of the
// parts placed on a moved page, and the parts of a deleted page leave their devices.
#include "raster/wires/page_renumber.h"

#include <cstring>
#include <vector>

#include "../../../modulelib/logical/tests/logical_page_fixture.h"
#include "stores/apparatus.h"
#include "stores/page_lists.h"
#include "raster/wires/raster_symbols.h"

using namespace modulekit;

namespace {

constexpr int32_t kField = 3;
constexpr int32_t kDevice = 7;
constexpr uint32_t kOrigin = raster::kCellOccupied | raster::kCellOrigin;

void Connector(int32_t column, int32_t row, int32_t field, int32_t page, bool cut) {
  *logical::LogicalWordRef(1, column, row) = static_cast<int32_t>(kOrigin);
  *logical::LogicalWordRef(2, column, row) = cut ? 1 << 29 : 0;
  *logical::LogicalWordRef(3, column, row) = 253 << raster::kCellPartShift;
  *logical::LogicalWordRef(4, column, row) = field | page << 7;
}
int32_t TargetPage(int32_t column, int32_t row) { return (logical::LogicalWord(4, column, row) >> 7) & 0x1FF; }

void Part(int32_t column, int32_t row, int32_t device, int32_t part, bool box) {
  *logical::LogicalWordRef(1, column, row) = static_cast<int32_t>(kOrigin);
  *logical::LogicalWordRef(3, column, row) =
      part << raster::kCellPartShift | device << raster::kCellElementShift | (box ? 0x400000 : 0);
}

class PageRenumberTest : public LogicalPageFieldTest {
 protected:
  void SetUp() override {
    LogicalPageFieldTest::SetUp();
    FieldUnit().currentField = kField;
    FieldUnit().fieldWritable = 1;
    PageList().currentCount = 5;
    raster::PageRenumbering() = raster::PageRenumberMap{};
  }
  // Page 1 holds connectors to pages 1, 3, 4 and 5 of the field, one to page 4 naming
  // the field, a cut one and one into another field.
  void StandingPage() {
    logical::ClearLogicalPage();
    Connector(1, 1, 0, 1, false);
    Connector(2, 1, 0, 3, false);
    Connector(3, 1, 0, 4, false);
    Connector(4, 1, 0, 5, false);
    Connector(5, 1, kField, 4, false);
    Connector(6, 1, 0, 4, true);
    Connector(7, 1, 9, 4, false);
    logical::LogicalPageMarkChanged();
    ASSERT_EQ(logical::LogicalPageWrite(1), -1);
  }
  std::vector<int32_t> StoredTargets() {
    logical::ClearLogicalPage();
    EXPECT_EQ(logical::LogicalPageRead(1), -1);
    std::vector<int32_t> pages;
    for (int32_t column = 1; column <= 7; ++column) pages.push_back(TargetPage(column, 1));
    return pages;
  }
  void Device(int16_t typeNumber) {
    std::memset(&Apparatus().record, 0, sizeof Apparatus().record);
    std::memset(&Apparatus().symbols, 0, sizeof Apparatus().symbols);
    std::memset(&Apparatus().terminals, 0, sizeof Apparatus().terminals);
    ApparatusRecord& r = Apparatus().record;
    r.symbolCount = 2;
    r.terminalCount = 1;
    r.typeNumber = typeNumber;
    for (int i = 0; i < 2; ++i) {
      Apparatus().symbols.symbol[i].placed = 1;
      Apparatus().symbols.symbol[i].symbolNumber = 1;
      Apparatus().symbols.symbol[i].page = static_cast<int16_t>(i + 1);
    }
    Apparatus().terminals.placement[0].state = 1;
    Apparatus().terminals.placement[0].page = 2;
    Apparatus().terminals.point[0].placement = 1;
    ASSERT_EQ(ApparatusRecordWrite(1, kDevice, 1, 1, 1), 0);
  }
  static ApparatusStore& Stored() {
    std::memset(&Apparatus().symbols, 0, sizeof Apparatus().symbols);
    EXPECT_GE(ApparatusRecordRead(1, kDevice, 1, 1), 0);
    return Apparatus();
  }
};

TEST_F(PageRenumberTest, TheConnectorsOfAStandingPageFollowEachMove) {
  struct Case {
    const char* move;
    void (*run)();
    std::vector<int32_t> targets;  // pages 1, 3, 4, 5, 4 named, cut 4, other field 4
  } const cases[] = {
      {"insert 2 before page 2", [] { raster::PageInsertReferencesFix(2, 2); }, {1, 5, 6, 7, 6, 4, 4}},
      {"delete page 3", [] { raster::PageDeleteReferencesFix(3); }, {1, 3, 3, 4, 3, 4, 4}},
      {"swap pages 1 and 4", [] { raster::PageSwapReferencesFix(1, 4); }, {4, 3, 1, 5, 1, 4, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.move);
    StandingPage();
    c.run();
    EXPECT_EQ(StoredTargets(), c.targets);
  }
}

TEST_F(PageRenumberTest, APageAfterTheInsertKeepsItsConnectorsUntilItIsMoved) {
  StandingPage();
  raster::PageInsertReferencesFix(1, 1);  // page 1 moves itself: the map is set, nothing is written
  EXPECT_EQ(StoredTargets(), (std::vector<int32_t>{1, 3, 4, 5, 4, 4, 4}));
  EXPECT_EQ(raster::PageConnectorTargetsRemap(), 5);
  for (int32_t column : {1, 2, 3, 4, 5}) EXPECT_EQ(TargetPage(column, 1), std::vector<int32_t>({2, 4, 5, 6, 5})[column - 1]);
  EXPECT_NE(logical::LogicalPage().changed, logical::kLogicalPageStored);
}

TEST_F(PageRenumberTest, ThePartsOfAMovedPageTakeItsNumberInTheirDevice) {
  Device(5);
  logical::ClearLogicalPage();
  Part(10, 10, kDevice, 2, false);
  Part(20, 10, kDevice, 1, true);
  EXPECT_EQ(raster::RasterPagePlacementsRenumber(9), 2);
  const ApparatusStore& stored = Stored();
  EXPECT_EQ(+stored.symbols.symbol[0].page, 1) << "a part on another page keeps its page";
  EXPECT_EQ(+stored.symbols.symbol[1].page, 9);
  EXPECT_EQ(+stored.terminals.placement[0].page, 9);
}

TEST_F(PageRenumberTest, ADeletedPagesPartsLeaveTheirDeviceAndOthersStay) {
  Device(5);
  logical::ClearLogicalPage();
  Part(10, 10, kDevice, 2, false);
  Part(20, 10, kDevice, 1, true);
  Part(30, 10, 4095, 1, false);  // no device number: left alone
  raster::PagePlacementsRemove();
  const ApparatusStore& stored = Stored();
  EXPECT_EQ(+stored.symbols.symbol[0].placed, 1);
  EXPECT_EQ(+stored.symbols.symbol[0].page, 1);
  EXPECT_EQ(+stored.symbols.symbol[1].placed, 0);
  EXPECT_EQ(+stored.symbols.symbol[1].page, 0);
  EXPECT_EQ(+stored.terminals.placement[0].page, 0);
}

}  // namespace

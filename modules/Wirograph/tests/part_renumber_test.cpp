// The renumbering of a device's placed parts: after the parts moved to other indices,
// their raster cells carry the new part codes on the current page and on the other
// pages of the field, other devices' cells and box cells keep theirs, and the current
// page stays current.
#include "devices/part_renumber.h"

#include <cstring>

#include "../../../modulelib/logical/tests/logical_page_fixture.h"
#include "devices/device_edit_state.h"
#include "plans/device_signs.h"
#include "stores/apparatus.h"
#include "stores/project_state.h"
#include "raster/wires/raster_symbols.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kDevice = 7;

int32_t Cell(int32_t device, int32_t code) { return code << raster::kCellPartShift | device << raster::kCellElementShift; }
int32_t Code(int32_t column, int32_t row) { return (logical::LogicalWord(3, column, row) >> raster::kCellPartShift) & 0xFF; }

class PartRenumberTest : public LogicalPageFieldTest {
 protected:
  void SetUp() override {
    LogicalPageFieldTest::SetUp();
    DeviceEdit() = DeviceEditState{};
    DeviceEdit().device = kDevice;
    circuit::DeviceEdit().partsRearranged = true;
    std::memset(&Apparatus().record, 0, sizeof Apparatus().record);
    std::memset(&Apparatus().symbols, 0, sizeof Apparatus().symbols);
    Apparatus().record.symbolCount = 3;
    // Part 0 kept its index; part 1 was written as part 3 and part 2 as part 2.
    Part(0, 1, 1);
    Part(1, 1, 3);
    Part(2, 2, 2);
    CurrentFieldState().pageNumber = 1;
    // Page 2 is stored with part 2's cells.
    *logical::LogicalWordRef(3, 30, 30) = Cell(kDevice, 2);
    logical::LogicalPageMarkChanged();
    ASSERT_EQ(logical::LogicalPageWrite(2), -1);
    logical::ClearLogicalPage();
    // The current page: parts 1 and 3, another device's part 3 and a box cell of code 3.
    *logical::LogicalWordRef(3, 20, 20) = Cell(kDevice, 1);
    *logical::LogicalWordRef(3, 10, 10) = Cell(kDevice, 3);
    *logical::LogicalWordRef(3, 10, 11) = Cell(kDevice, 3);
    *logical::LogicalWordRef(3, 11, 10) = Cell(kDevice + 1, 3);
    *logical::LogicalWordRef(3, 12, 10) = Cell(kDevice, 3) | 0x400000;
    logical::LogicalPageMarkChanged();
    ASSERT_EQ(logical::LogicalPageWrite(1), -1);
  }
  static void Part(int index, int16_t page, uint8_t mark) {
    ApparatusSymbolRecord& part = Apparatus().symbols.symbol[index];
    part.placed = 2;
    part.page = page;
    part.symbolIndex = mark;
  }
};

TEST_F(PartRenumberTest, ThePartsCellsTakeTheirNewCodesOnEveryPage) {
  ASSERT_EQ(RenumberPlacedParts(), 0);
  // The current page is current again, with its cells rewritten.
  EXPECT_EQ(logical::LogicalPage().page, 1);
  EXPECT_EQ(Code(20, 20), 1);
  EXPECT_EQ(Code(10, 10), 2);
  EXPECT_EQ(Code(10, 11), 2);
  EXPECT_EQ(Code(11, 10), 3);
  EXPECT_EQ(Code(12, 10), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(+Apparatus().symbols.symbol[i].symbolIndex, i + 1) << i;
  EXPECT_TRUE(DeviceEdit().recordChanged && DeviceEdit().symbolsChanged && DeviceEdit().terminalsChanged);
  // The other page was written with its part's new code.
  ASSERT_EQ(logical::LogicalPageRead(2), -1);
  EXPECT_EQ(Code(30, 30), 3);
}

TEST_F(PartRenumberTest, NothingIsDoneForPartsThatWereNotRearranged) {
  circuit::DeviceEdit().partsRearranged = false;
  EXPECT_EQ(RenumberPlacedParts(), 1);
  EXPECT_EQ(Code(10, 10), 3);
  EXPECT_EQ(+Apparatus().symbols.symbol[1].symbolIndex, 3);
  circuit::DeviceEdit().partsRearranged = true;
  DeviceEdit().device = -1000;
  EXPECT_EQ(RenumberPlacedParts(), 1);
}

TEST(RasterPartCodes, EveryCellIsRewrittenOnceUnderTheMap) {
  ASSERT_TRUE(logical::LogicalPageAllocate());
  logical::ClearLogicalPage();
  // Codes 1 and 2 swapped: a cell rewritten from 1 to 2 is not taken back to 1.
  *logical::LogicalWordRef(3, 0, 0) = Cell(3, 1);
  *logical::LogicalWordRef(3, 1, 0) = Cell(3, 2);
  uint8_t map[249] = {};
  map[1] = 2;
  map[2] = 1;
  EXPECT_EQ(RasterPartCodesRewrite(3, map), 2);
  EXPECT_EQ(Code(0, 0), 2);
  EXPECT_EQ(Code(1, 0), 1);
  logical::LogicalPageFree();
}

}  // namespace

// The placed part a picked raster cell belongs to: its origin, device and part code, for
// a cell anywhere in the part's frame, the nearest origin of a free symbol that stands
// twice on the page, and the refusals of an empty cell, a code above 248 and a frame
// whose origin is gone. The frames are the default symbol data record's.
#include <gtest/gtest.h>

#include <cstdint>

#include "logical/logical_page.h"
#include "plans/symbol_data.h"
#include "raster/wires/raster_symbols.h"
#include "raster/wires/raster_trace.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class RasterOrigin : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(logical::LogicalPageAllocate());
    logical::ClearLogicalPage();
    SymbolDataDefaults(record_);
  }
  void TearDown() override { logical::LogicalPageFree(); }

  struct Found {
    int32_t result, column, row, box, device, part;
  };
  static Found At(int32_t column, int32_t row) {
    Found f{-1, -1, -1, -1, -1, -1};
    f.result = raster::RasterSymbolOrigin(column, row, &f.column, &f.row, &f.box, &f.device, &f.part, 0);
    return f;
  }

  SymbolDataRecord record_{};
};

TEST_F(RasterOrigin, AnyCellOfAPartsFrameGivesItsOriginDeviceAndPart) {
  raster::RasterSymbolOccupy(record_, 12, 3, 0, 40, 25, 0);
  for (auto [column, row] : {std::pair{40, 25}, {41, 26}, {39, 25}}) {
    SCOPED_TRACE(testing::Message() << column << "," << row);
    const Found f = At(column, row);
    EXPECT_EQ(f.result, 0);
    EXPECT_EQ(f.column, 40);
    EXPECT_EQ(f.row, 25);
    EXPECT_EQ(f.device, 12);
    EXPECT_EQ(f.part, 3);
    EXPECT_EQ(f.box, 0);
  }
}

TEST_F(RasterOrigin, AFreeSymbolOnThePageTwiceIsFoundAtTheNearestOrigin) {
  raster::RasterSymbolOccupy(record_, 2056, 0, 0, 10, 10, 0);
  raster::RasterSymbolOccupy(record_, 2056, 0, 0, 60, 30, 0);
  const Found f = At(59, 31);
  EXPECT_EQ(f.result, 0);
  EXPECT_EQ(f.column, 60);
  EXPECT_EQ(f.row, 30);
  EXPECT_EQ(f.device, 2056);
  EXPECT_EQ(f.part, 0);
}

TEST_F(RasterOrigin, RefusesAnEmptyCellAnOverlargeCodeAndALostOrigin) {
  EXPECT_EQ(At(5, 5).result, 1);
  raster::RasterSymbolOccupy(record_, 7, 249, 0, 20, 20, 0);
  EXPECT_EQ(At(20, 20).result, 1);
  raster::RasterSymbolOccupy(record_, 8, 2, 0, 50, 20, 0);
  *logical::LogicalWordRef(1, 50, 20) &= ~static_cast<int32_t>(raster::kCellOrigin);
  const Found lost = At(51, 21);
  EXPECT_EQ(lost.result, 2);
  // The origin outputs start at the picked cell and stay there.
  EXPECT_EQ(lost.column, 51);
}

}  // namespace

// The page walk of the symbol exchange: every plain symbol of the old number on the page
// takes the new one at its origin and rotation, the picked one on the start page
// excepted; a replacement that does not fit leaves the old symbol exactly as it was and
// ends the walk; a cleared keep-running word ends it at once. The frames are the default
// symbol data record's (the cells around the reference point).
#include "exchange/symbol_exchange.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "moduleentry/progress_dialogs.h"
#include "frame/worker.h"
#include "logical/logical_page.h"
#include "plans/symbol_data.h"
#include "stores/project_state.h"
#include "raster/wires/raster_symbols.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kOld = 7, kNew = 9, kObstacle = 3;

class SymbolExchangeWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(logical::LogicalPageAllocate());
    logical::ClearLogicalPage();
    logical::LogicalPage().changed = logical::kLogicalPageStored;
    for (int32_t row = 0; row < logical::kLogicalRows; ++row)
      for (int32_t column = 0; column < logical::kLogicalColumns; ++column)
        *logical::LogicalWordRef(1, column, row) = 1 << raster::kCellPlaceShift;
    SymbolDataDefaults(frame_);
    SymbolExchangeState& s = SymbolExchange();
    s.oldSymbol = kOld;
    s.newSymbol = kNew;
    s.startPage = CurrentFieldState().pageNumber;
    s.startColumn = 10;
    s.startRow = 10;
    s.exchanged = 0;
    ProgressOptionSet(kOptionShowPages, 0);
    WorkerKeepRunningSet(1);
  }
  void TearDown() override {
    WorkerKeepRunningSet(1);
    logical::LogicalPageFree();
  }

  void Place(const SymbolDataRecord& record, int32_t symbol, int32_t rotation, int32_t column, int32_t row) {
    raster::RasterSymbolOccupy(record, symbol, 0, rotation, column, row, 0);
  }
  static int32_t SymbolAt(int32_t column, int32_t row) { return logical::LogicalCellElementNumber(column, row); }
  static int32_t RotationAt(int32_t column, int32_t row) {
    return static_cast<int32_t>((static_cast<uint32_t>(logical::LogicalWord(1, column, row)) & raster::kCellRotationMask) >>
                                raster::kCellRotationShift);
  }
  static std::vector<int32_t> Planes() {
    std::vector<int32_t> words;
    for (int plane = 1; plane <= 3; ++plane)
      for (int32_t row = 0; row < logical::kLogicalRows; ++row)
        for (int32_t column = 0; column < logical::kLogicalColumns; ++column) words.push_back(logical::LogicalWord(plane, column, row));
    return words;
  }

  SymbolDataRecord frame_{};
};

TEST_F(SymbolExchangeWalk, EveryOtherOccurrenceTakesTheNewSymbolAtItsRotation) {
  Place(frame_, kOld, 0, 10, 10);  // the picked one
  Place(frame_, kOld, 1, 30, 10);
  Place(frame_, kOld, 0, 50, 30);
  Place(frame_, kObstacle, 0, 60, 40);  // another symbol stays
  EXPECT_EQ(SymbolExchangePage(nullptr), 0);
  EXPECT_EQ(SymbolAt(10, 10), kOld) << "the picked symbol is skipped on its page";
  EXPECT_EQ(SymbolAt(30, 10), kNew);
  EXPECT_EQ(RotationAt(30, 10), 1);
  EXPECT_EQ(SymbolAt(50, 30), kNew);
  EXPECT_EQ(SymbolAt(60, 40), kObstacle);
  EXPECT_EQ(SymbolExchange().exchanged, 2);
  EXPECT_EQ(logical::LogicalPage().changed, logical::kLogicalPageChanged);

  // On another page of the walk the start cell is no exception.
  SymbolExchange().startPage = CurrentFieldState().pageNumber + 1;
  SymbolExchange().oldSymbol = kOld;
  EXPECT_EQ(SymbolExchangePage(nullptr), 0);
  EXPECT_EQ(SymbolAt(10, 10), kNew);
  EXPECT_EQ(SymbolExchange().exchanged, 3);
}

TEST_F(SymbolExchangeWalk, AReplacementThatDoesNotFitLeavesTheOldSymbolAndEndsTheWalk) {
  // A cell of the old symbol's frame has come to lie on another mounting place since it
  // was placed: the new symbol may not take it.
  Place(frame_, kOld, 0, 30, 10);
  *logical::LogicalWordRef(1, 31, 11) = static_cast<int32_t>((static_cast<uint32_t>(logical::LogicalWord(1, 31, 11)) &
                                                     ~raster::kCellPlaceMask) | (2u << raster::kCellPlaceShift));
  Place(frame_, kOld, 0, 50, 30);  // after it in the walk's order
  const std::vector<int32_t> before = Planes();
  EXPECT_EQ(SymbolExchangePage(nullptr), 1);
  EXPECT_EQ(Planes(), before) << "the cells as they were";
  EXPECT_EQ(SymbolAt(50, 30), kOld) << "the walk ended at the misfit";
  EXPECT_EQ(SymbolExchange().exchanged, 0);
}

TEST_F(SymbolExchangeWalk, ACancelledWalkChangesNothing) {
  Place(frame_, kOld, 0, 30, 10);
  WorkerKeepRunningSet(0);
  const std::vector<int32_t> before = Planes();
  EXPECT_EQ(SymbolExchangePage(nullptr), 0);
  EXPECT_EQ(Planes(), before);
}

}  // namespace

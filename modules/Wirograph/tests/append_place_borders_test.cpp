// The place borders of a page after the append moved its cells to other places, drawn as
// small pictures of the cells: '.' the page's own place, a digit the place of a cell of
// another place inside its area, a letter ('a' place 1, 'b' place 2, ...) on its border.
#include <gtest/gtest.h>

#include <string>

#include "append/append_places.h"
#include "append/append_run.h"
#include "append/append_state.h"
#include "frame/worker.h"
#include "logical/logical_page.h"
#include "stores/field_unit.h"
#include "stores/places.h"

using namespace modulekit;

namespace {

class AppendPlaceBordersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(logical::LogicalPageAllocate());
    logical::ClearLogicalPage();
    saved_ = FieldUnit().currentField;
    FieldUnit().currentField = 1;
    PlaceStore& places = Places();
    places.count = 3;
    places.records.assign(3, PlaceRecord{});
    PageAppendState& s = PageAppend();
    s.otherProject = 0;
    s.sourceField = 1;
    s.sourcePlaces = places.records;
    s.sourcePlaceCount = 3;
    s.places.Reset(255);
    WorkerKeepRunningSet(1);
    // The page's own place is place 1.
    for (int32_t row = 0; row < logical::kLogicalRows; ++row)
      for (int32_t column = 0; column < logical::kLogicalColumns; ++column) Cell(column, row, 1, false);
  }
  void TearDown() override {
    PageAppend().places.Reset(255);
    PageAppend().sourcePlaces.clear();
    FieldUnit().currentField = saved_;
    logical::LogicalPageFree();
  }
  static void Cell(int32_t column, int32_t row, int32_t place, bool border) {
    int32_t* word = logical::LogicalWordRef(1, column, row);
    *word = (*word & ~0xFFFF) | place << 2 | (border ? 2 : 0);
  }
  // Columns x1-x2 and rows y1-y2 given to a place, framed on their edge.
  static void Area(int32_t place, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    for (int32_t row = y1; row <= y2; ++row)
      for (int32_t column = x1; column <= x2; ++column)
        Cell(column, row, place, row == y1 || row == y2 || column == x1 || column == x2);
  }
  static std::string Picture(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    std::string out;
    for (int32_t row = y1; row <= y2; ++row) {
      for (int32_t column = x1; column <= x2; ++column) {
        const int32_t word = logical::LogicalWord(1, column, row);
        const int32_t place = (word >> 2) & 0xFF;
        const bool border = (word & 2) != 0;
        if (place == 1 && !border) out += '.';
        else out += static_cast<char>(border ? 'a' + place - 1 : '0' + place);
      }
      out += '\n';
    }
    return out;
  }
  int saved_ = 0;
};

TEST_F(AppendPlaceBordersTest, TwoAreasRedirectedToOnePlaceLoseTheSeamBetweenThem) {
  Area(2, 2, 1, 4, 4);
  Area(3, 5, 1, 8, 4);
  PageAppend().places.redirect[1] = 3;  // source place 2 goes to place 3
  AppendPlacesPass();
  EXPECT_TRUE(WorkerKeepRunning());
  EXPECT_EQ(Picture(1, 0, 9, 5),
            ".........\n"
            ".ccccccc.\n"
            ".c33333c.\n"
            ".c33333c.\n"
            ".ccccccc.\n"
            ".........\n");
}

TEST_F(AppendPlaceBordersTest, AnAreaRedirectedToThePagesOwnPlaceHasNoBorderLeft) {
  Area(2, 2, 1, 4, 3);
  PageAppend().places.redirect[1] = 1;
  AppendPlacesPass();
  EXPECT_EQ(Picture(1, 0, 5, 4),
            ".....\n"
            ".....\n"
            ".....\n"
            ".....\n"
            ".....\n");
}

TEST_F(AppendPlaceBordersTest, AForeignAreaOnThePageEdgeIsClosedThereOnlyWhenAsked) {
  // Place 3 fills columns 10-14 of rows 0-3, without any border yet.
  for (int32_t row = 0; row <= 3; ++row)
    for (int32_t column = 10; column <= 14; ++column) Cell(column, row, 3, false);
  PlaceBordersRebuild(0);
  EXPECT_EQ(Picture(9, 0, 15, 4),
            ".c333c.\n"
            ".c333c.\n"
            ".c333c.\n"
            ".ccccc.\n"
            ".......\n");
  PlaceBordersRebuild(1);
  EXPECT_EQ(Picture(9, 0, 15, 4),
            ".ccccc.\n"
            ".c333c.\n"
            ".c333c.\n"
            ".ccccc.\n"
            ".......\n");
}

}  // namespace

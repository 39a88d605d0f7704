// The hit test of a modified GOOSE element: each column's place on the page, the first
// column under the point, the band above a publisher's origin or below an input's, and
// no row for a point between two columns.
#include <gtest/gtest.h>

#include <cstring>

#include "frame/module_globals.h"
#include "iec/goose_graphics.h"
#include "iec/goose_records.h"
#include "goosemodify/modify_area.h"
#include "goosemodify/modify_hit.h"
#include "temp_drive.h"
#include "title_blocks.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class ModifyHitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    GooseGraphics() = GooseGraphicsState{};
    GooseModifyAreaClear();
    // Three columns 40 apart (x 120, 160 and 200 from an origin at 100), the middle one
    // removed.
    GooseGraphicsState& g = GooseGraphics();
    g.publisher.entryCount = 3;
    g.input.entryCount = 3;
    for (int i = 0; i < 3; ++i) {
      for (GooseDataSource* s : {&g.publisherData.entries[i].source, &g.inputData.entries[i].source}) {
        std::strcpy(s->dataName, "Op");
        std::strcpy(s->attributeName, "general");
      }
      g.publisherData.entries[i].x = 20 + 40 * i;
      g.inputData.entries[i].x = 20 + 40 * i;
    }
    g.publisherData.entries[1].flags = kGooseEntryRemoved;
    g.inputData.entries[1].flags = kGooseEntryRemoved;
    GooseEntryColumnWidth("Op", "general", &width_, &half_);
  }
  void TearDown() override {
    GooseGraphics() = GooseGraphicsState{};
    GooseModifyAreaClear();
    ModuleGlobalsRecord().host = nullptr;
  }
  TempDrive drive_;
  double width_ = 0, half_ = 0;
};

TEST_F(ModifyHitTest, TheFirstColumnUnderThePointInItsBandIsSelected) {
  ASSERT_GT(width_, 0);
  ASSERT_LT(width_ + 2, 40) << "the columns do not touch";
  const double edge = (width_ + 2) / 2;
  struct Case {
    int32_t kind;
    double x, y;
    int32_t row;
  };
  const Case cases[] = {
      {2, 120, 205, 0},             // the first column, inside the band above the origin
      {2, 120 + edge, 200, 0},      // its right edge
      {2, 120 + edge + 0.5, 200, -1},
      {2, 200, 205, 2},             // the third column
      {2, 160, 205, -1},            // the removed column is never hit
      {2, 120, 211, -1},            // above the band
      {2, 120, 199, -1},            // below the origin
      {3, 200, 195, 2},             // an input's band lies below its origin
      {3, 200, 205, -1},
      {3, 120, 189, -1},
      {4, 120, 205, -1},            // a bus wire has no columns
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GooseModifyColumnsPlace(c.kind, 100, 200, c.x, c.y), c.row) << c.kind << " " << c.x << " " << c.y;
    EXPECT_EQ(GooseModifySelectedRow(), c.row);
  }
  // The columns' places on the page.
  GooseModifyAreaClear();
  GooseModifyColumnsPlace(2, 100, 200, 0, 0);
  EXPECT_DOUBLE_EQ(GooseModify().rows[0].x, 120);
  EXPECT_DOUBLE_EQ(GooseModify().rows[2].x, 200);
  EXPECT_DOUBLE_EQ(GooseModify().rows[2].y, 200);
  EXPECT_DOUBLE_EQ(GooseModify().rows[1].x, 0) << "a removed column has no place";
}

}  // namespace

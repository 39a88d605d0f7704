// The drawn wire lines a cell's search walks: the list the scan of the loaded page read,
// until the run loads its next page, whose own drawing the search then reads.
#include <gtest/gtest.h>

#include "base/analysis_run.h"
#include "equipment/wire_ends.h"
#include "frame/frame_utils.h"
#include "plandata/stamp.h"
#include "plans/plan_pages.h"
#include "record_api.h"
#include "tests/analysis_page_fixture.h"
#include "logical/wire_lines.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class WireEndsTest : public analysis_page::AnalysisPageTest {
 protected:
  static void Wire(int32_t column, int32_t row, int32_t farColumn, int32_t farRow) {
    double points[4] = {};
    GridCellToPoint(column, row, &points[0], &points[1]);
    GridCellToPoint(farColumn, farRow, &points[2], &points[3]);
    const LineAttrib attrib{0, 1, 0};
    SetLine(&attrib, 2, points);
    const int32_t address = get_record_adress(1001);
    record_write(REC_POLYLINE);
    SetRecordElemType(logical::kWireLineFirstType, address);
  }
  static bool WireEndsAt(int32_t column, int32_t row) {
    RestartWireEndSearch();
    int32_t farColumn = 0, farRow = 0, type = 0;
    return FindNextWireEnd(column, row, &farColumn, &farRow, &type) == 1;
  }
};

TEST_F(WireEndsTest, TheScannedLinesServeUntilTheRunLoadsTheNextPage) {
  ASSERT_NE(StampMemoryAlloc(12), 0);
  DrawingDataAdress(1);
  all_grafik_layers_clear();
  Wire(10, 10, 20, 10);
  ASSERT_EQ(SavePageDrawing(1), 1);
  all_grafik_layers_clear();
  Wire(40, 30, 50, 30);
  ASSERT_EQ(SavePageDrawing(2), 1);
  CurrentAnalysisRun().pages = 2;

  AnalysisPageLoadProgress(1, 1, 0);
  ScanPageElements(1, 0);
  EXPECT_TRUE(WireEndsAt(10, 10));
  EXPECT_FALSE(WireEndsAt(40, 30));
  // The drawing changed under the search, no page loaded: the scanned lines still serve.
  all_grafik_layers_clear();
  EXPECT_TRUE(WireEndsAt(10, 10));

  AnalysisPageLoadProgress(2, 1, 0);
  EXPECT_FALSE(WireEndsAt(10, 10));
  EXPECT_TRUE(WireEndsAt(40, 30));
}

}  // namespace

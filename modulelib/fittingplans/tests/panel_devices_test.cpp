// The panel devices of a strip page measured: the symbol part's simple and general
// layouts, the width of the terminal pairs, a device wider than a page given the pages it
// takes, and the widths of a place's devices on its rails read from its tables.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "fitting_fixture.h"
#include "frame/worker.h"
#include "../drawing/panel_devices.h"
#include "pointfiles/point_files.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using namespace fitting_test;

struct Point {
  float x, y;
};
struct Record {
  float x1, y1, x2, y2;
  std::vector<Point> points;
};

// The current device: its symbol records (outline and points) and terminal count.
void DeviceSet(const std::vector<Record>& records, int16_t terminals) {
  ApparatusStore& a = Apparatus();
  std::memset(&a.record, 0, sizeof a.record);
  a.record.symbolCount = static_cast<int16_t>(records.size());
  a.record.terminalCount = terminals;
  for (size_t j = 0; j < records.size(); ++j) {
    ApparatusSymbolRecord& r = a.symbols.symbol[j];
    std::memset(&r, 0, sizeof r);
    r.symbolNumber = 1;
    r.frame[0] = records[j].x1, r.frame[1] = records[j].y1, r.frame[2] = records[j].x2, r.frame[3] = records[j].y2;
    r.terminalTextCount = static_cast<int16_t>(records[j].points.size());
    for (size_t p = 0; p < records[j].points.size(); ++p) {
      r.terminalText[p].pointX = records[j].points[p].x;
      r.terminalText[p].pointY = records[j].points[p].y;
    }
  }
}

// One record of two points on opposite sides 6 wide: 15 (3 columns); two such records
// 10 each (4 columns), every point's cell the whole record.
TEST(PanelDeviceLayoutTest, TheSimpleLayoutGivesEachRecordItsWidth) {
  const Record pair{-3, -5, 3, 5, {{0, -5}, {0, 5}}};
  DeviceSet({pair}, 0);
  EXPECT_EQ(fittingplans::LayoutSymbolPoints(), 3);
  EXPECT_DOUBLE_EQ(fittingplans::PanelLayout().symbolWidth[0], 15);
  EXPECT_DOUBLE_EQ(fittingplans::PanelLayout().pointCentre[0][1], 7.5);
  EXPECT_DOUBLE_EQ(fittingplans::PanelLayout().symbolOffset[0], 3);
  DeviceSet({pair, pair}, 0);
  EXPECT_EQ(fittingplans::LayoutSymbolPoints(), 4);
  EXPECT_DOUBLE_EQ(fittingplans::PanelLayout().symbolStart[1], 10);
  EXPECT_DOUBLE_EQ(fittingplans::PanelLayout().pointLeft[1][0], 10);
  EXPECT_DOUBLE_EQ(fittingplans::PanelLayout().pointRight[1][0], 20);
  EXPECT_DOUBLE_EQ(fittingplans::PanelLayout().pointSide[1][0], fittingplans::kPanelLowerSide);
  EXPECT_DOUBLE_EQ(fittingplans::PanelLayout().pointSide[1][1], fittingplans::kPanelUpperSide);
}

// Three points switch the device to the grid of their x: lower and upper points count
// their centres apart; a point off the grid gets none.
TEST(PanelDeviceLayoutTest, TheGeneralLayoutPutsPointsOnTheGridOfTheirX) {
  DeviceSet({{-10, -5, 10, 5, {{-5, -5}, {5, -5}, {-5, 5}, {2, 5}}}}, 0);
  EXPECT_EQ(fittingplans::LayoutSymbolPoints(), 4);
  const fittingplans::PanelDeviceLayout& l = fittingplans::PanelLayout();
  EXPECT_DOUBLE_EQ(l.symbolWidth[0], 20);
  EXPECT_DOUBLE_EQ(l.pointCentre[0][0], 5);
  EXPECT_DOUBLE_EQ(l.pointCentre[0][1], 15);
  EXPECT_DOUBLE_EQ(l.pointCentre[0][2], 5);
  EXPECT_DOUBLE_EQ(l.pointCentre[0][3], 0) << "x 2 is on no grid position";
  EXPECT_DOUBLE_EQ(l.pointRight[0][1], 10);
  // Two points on one side are general too: 10 per point of the fuller side.
  DeviceSet({{0, -5, 6, 5, {{0, -5}, {5, -5}}}}, 0);
  EXPECT_EQ(fittingplans::LayoutSymbolPoints(), 4);
  EXPECT_DOUBLE_EQ(fittingplans::PanelLayout().symbolWidth[0], 20);
}

TEST(PanelDeviceLayoutTest, TerminalPairsRoundUpToEvenColumns) {
  DeviceSet({}, 5);
  EXPECT_EQ(fittingplans::LayoutSymbolPoints(), 0);
  EXPECT_EQ(fittingplans::PanelDeviceColumns(0), 6);
  DeviceSet({}, 1);
  EXPECT_EQ(fittingplans::PanelDeviceColumns(0), 3);
  EXPECT_EQ(fittingplans::TerminalPairsWidth(0), 15);
  EXPECT_EQ(fittingplans::TerminalPairsWidth(4), 30);
  EXPECT_EQ(fittingplans::TerminalPairsWidth(5), 30);
}

// Two 40-unit records on pages of 12 columns: the second does not fit after the first,
// so the first page counts whole (12) and the second its record (8): 20, not 16. A
// device that fits keeps its width.
TEST(PanelDeviceLayoutTest, ADeviceWiderThanAPageTakesWholePages) {
  WorkerKeepRunningSet(1);
  const Record wide{0, -5, 40, 5, {{0, -5}, {0, 5}}};
  DeviceSet({wide, wide}, 0);
  int32_t width = fittingplans::PanelDeviceColumns(fittingplans::LayoutSymbolPoints());
  ASSERT_EQ(width, 16);
  fittingplans::SplitPanelDeviceWidth(&width, 12);
  EXPECT_EQ(width, 20);
  int32_t fits = 16;
  fittingplans::SplitPanelDeviceWidth(&fits, 16);
  EXPECT_EQ(fits, 16);
  // 20 terminal records: 12 on the first page, 8 on the second.
  DeviceSet({}, 20);
  fittingplans::LayoutSymbolPoints();
  int32_t terminals = fittingplans::PanelDeviceColumns(0);
  fittingplans::SplitPanelDeviceWidth(&terminals, 12);
  EXPECT_EQ(terminals, 20);
}

class PanelDevicesTest : public FittingFieldTest {};

// The devices on a rail are measured by their terminal records; a device off the rails
// keeps 0.
TEST_F(PanelDevicesTest, ThePlacesDevicesOnRailsAreMeasured) {
  PlaceAparatFileWrite({{1, "X5", 5, 2}, {2, "K1", 1, 0}, {3, "K2", 4, -1}});
  ASSERT_EQ(OpenPlaceAparatsFile(0), -1);
  ReadFieldPlaceAparats(1, 0, 1);
  DataBaseUnitClose(kPlaceAparatsUnit);
  std::vector<int32_t> widths(fittingplans::kPanelWidthEntries, -1);
  std::vector<int32_t> railColumns(fittingplans::kPanelRails, 12);
  fittingplans::MeasurePanelDevices(railColumns.data(), widths.data());
  EXPECT_EQ(widths[0], 0);
  EXPECT_EQ(widths[1], 6);
  EXPECT_EQ(widths[2], 3);
  EXPECT_EQ(widths[3], 0);
}

// A device is split over the pages of its own rail: 14 terminal records take 14 columns
// on a rail of 60-column pages, but 12 + 3 on a rail of 12-column pages.
TEST_F(PanelDevicesTest, ADeviceIsSplitByTheColumnsOfItsOwnRail) {
  WorkerKeepRunningSet(1);
  Device wide{1, "X5", 14, 0};
  wide.rail = 1;
  Device narrow{2, "X6", 14, 0};
  narrow.rail = 2;
  PlaceAparatFileWrite({wide, narrow});
  ASSERT_EQ(OpenPlaceAparatsFile(0), -1);
  ReadFieldPlaceAparats(1, 0, 1);
  DataBaseUnitClose(kPlaceAparatsUnit);
  std::vector<int32_t> widths(fittingplans::kPanelWidthEntries, -1);
  std::vector<int32_t> railColumns(fittingplans::kPanelRails, 60);
  railColumns[1] = 12;
  fittingplans::MeasurePanelDevices(railColumns.data(), widths.data());
  EXPECT_EQ(widths[1], 14);
  EXPECT_EQ(widths[2], 15);
}

}  // namespace

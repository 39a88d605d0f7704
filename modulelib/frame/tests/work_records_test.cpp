// The work polyline, text and circle writers: what reaches the drawing and what is
// refused, and the view's work-area polyline routines.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base_state.h"
#include "frame/geometry.h"
#include "frame/module_globals.h"
#include "record_api.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "win32_automation.h"
#include "work_area.h"

using namespace modulekit;

namespace {

struct Drawn {
  int type;
  std::vector<double> values;
  std::string text;
};

std::vector<Drawn> Records() {
  std::vector<Drawn> out;
  rewind_record();
  for (uint8_t t = next_record(254, 1); t != 0; t = next_record(254, 1)) {
    if (t == REC_EMPTY) continue;
    record_data_read(t);
    Drawn d{t, {}, {}};
    if (t == REC_TEXT) {
      TextAttrib a{};
      double pos[2];
      int32_t count = 0;
      char chars[MAX_TEXT_CHARS + 1] = {};
      GetText(&a, &count, pos, chars);
      d.values = {pos[0], pos[1], a.angle};
      d.text.assign(chars, static_cast<size_t>(count));
    } else if (t == REC_ARC) {
      LineAttrib a{};
      double arc[8];
      GetArc(&a, arc);
      d.values.assign(arc, arc + 8);
    } else {
      LineAttrib a{};
      int32_t count = 0;
      double pts[2 * MAX_WORK_POINTS];
      GetLine(&a, &count, pts);
      d.values.assign(pts, pts + 2 * count);
    }
    out.push_back(d);
  }
  return out;
}

class WorkRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    WorkPolylineState() = WorkPolyline{};
  }
  void TearDown() override {
    ModuleGlobalsRecord().host = nullptr;
    grafik_layers_clear();
  }
  TempDrive drive_;
};

TEST_F(WorkRecordsTest, APolylineIsWrittenMovedAndWithoutRepeatedPoints) {
  const LineAttrib attrib{1, 3, 2};
  WorkPolylineAddPoint(&attrib, 0, 0);
  WorkPolylineAddPoint(nullptr, 0, 0);
  WorkPolylineAddPoint(nullptr, 10, 0);
  WorkPolylineAddPoint(nullptr, 10, 5);
  WorkPolylineWrite(100, 200);
  const std::vector<Drawn> r = Records();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].type, REC_POLYLINE);
  EXPECT_EQ(r[0].values, (std::vector<double>{100, 200, 110, 200, 110, 205}));
}

TEST_F(WorkRecordsTest, APolylineOfOneDistinctPointWritesNothing) {
  const LineAttrib attrib{0, 1, 0};
  WorkPolylineAddPoint(&attrib, 5, 5);
  WorkPolylineAddPoint(nullptr, 5, 5);
  WorkPolylineWrite(0, 0);
  EXPECT_TRUE(Records().empty());
}

TEST_F(WorkRecordsTest, TextsAreWrittenOnlyWithinTheirMaximum) {
  TextAttrib attrib{};
  attrib.height = 3.5;
  attrib.width = 2.5;
  attrib.color = 1;
  TextRecordWrite(&attrib, 1, 2, 0, 5, "Hosszu8");  // 7 characters over a maximum of 5
  TextRecordWrite(&attrib, 1, 2, 0, 0, "");
  EXPECT_TRUE(Records().empty());
  TextRecordWrite(&attrib, 1, 2, 90, 5, "Q1");
  TextRecordWrite(&attrib, 3, 4, 0, 0, "egy hosszabb szoveg");
  const std::vector<Drawn> r = Records();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].text, "Q1");
  EXPECT_EQ(r[0].values, (std::vector<double>{1, 2, 90}));
  EXPECT_EQ(r[1].values[0], 3);
}

TEST_F(WorkRecordsTest, ACircleIsOneArcRecordAroundItsCentre) {
  const LineAttrib attrib{0, 2, 1};
  ArcRecordWrite(&attrib, 10, 20, 5);
  const std::vector<Drawn> r = Records();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].type, REC_ARC);
  EXPECT_EQ(r[0].values, (std::vector<double>{5, 15, 15, 25, 15, 25, 15, 25}));
}

TEST_F(WorkRecordsTest, TheWorkAreaPolylineDropsShortSegments) {
  const LineAttrib attrib{0, 1, 0};
  WorkPolylineAddPoint(&attrib, 0, 0);
  WorkPolylineAddPoint(nullptr, 0.00005, 0);
  WorkPolylineAddPoint(nullptr, 10, 0);
  WorkPolylineAddPoint(nullptr, 10, 10);
  WorkPolylineToRubber();
  EXPECT_EQ(PolylineDropShortSegments(), 2);
  EXPECT_EQ(PointOnPolyline(5, 0.09), 1);
  EXPECT_EQ(PointOnPolyline(5, 0.2), 0);
  WorkPolylineLine(0, 0, 3, 4);
  EXPECT_EQ(PolylineDropShortSegments(), 1);
  EXPECT_EQ(PointOnPolyline(1.5, 2), 1);
}

TEST_F(WorkRecordsTest, PlacedLinesMeetWhereTheirPlacementsPutThem) {
  // The first line along x from (0, 0), placed at (10, 0) turned by 90 degrees; the
  // second along x at y = 5, unplaced: they meet at (10, 5).
  GeoPoint meet{};
  const GeoPlacement turned{{10, 0}, {0, 1}}, plain{{0, 0}, {1, 0}};
  EXPECT_EQ(TransformedLineIntersection({0, 0}, {1, 0}, {0, 5}, {1, 5}, turned, plain, meet), 1);
  EXPECT_NEAR(meet.x, 10, 1e-9);
  EXPECT_NEAR(meet.y, 5, 1e-9);
  EXPECT_EQ(TransformedLineIntersection({0, 0}, {1, 0}, {0, 5}, {1, 5}, plain, plain, meet), 0);
}

TEST_F(WorkRecordsTest, AllDrawingColoursTakeOneColour) {
  DrawColorsSetAll(0x00FF00);
  const BaseState* state = TitleBlockHost()->BaseStateRecord;
  for (int i = 0; i < 32; ++i) EXPECT_EQ(state->ColorsInUse[i], 0x00FF00u) << i;
  EXPECT_NE(TitleBlockHost()->MouseModeBits & 0x800, 0);
}

}  // namespace

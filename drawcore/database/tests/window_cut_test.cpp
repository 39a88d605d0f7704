// Window cutting: the cutting collection takes lines only as far as they lie in the
// window, cut at its border, and arcs as arc pieces.
#include <vector>

#include "drawing_fixture.h"
#include "db_elem.h"
#include "drawing_settings.h"
#include "paste_buffer.h"
#include "window_cut.h"

namespace {

struct Pt {
  double x, y;
};

class WindowCut : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    host_->BlokkVagas = 1;
    host_->DrawingSettingsRecord->Layers.States[0] = 1;  // layer 1 shown
    DrawingDataAdress(0);
    grafik_layers_clear();
    DrawingDataAdress(1);
  }
  void Polyline(const std::vector<Pt>& points) {
    std::vector<double> flat;
    for (const Pt& p : points) {
      flat.push_back(p.x);
      flat.push_back(p.y);
    }
    LineAttrib a{1, 3, 2};
    SetLine(&a, static_cast<int32_t>(points.size()), flat.data());
    SetWriteLayer(1);
    record_write(REC_POLYLINE);
  }
  // Cuts the window (0, 0)-(10, 10) with the reference point at the origin.
  void Cut() {
    double x1 = 0, y1 = 0, x2 = 10, y2 = 10, rx = 0, ry = 0;
    MadePasteCut(&x1, &y1, &x2, &y2, &rx, &ry);
  }
  // The polylines of the paste buffer.
  std::vector<std::vector<Pt>> PastePolylines() {
    DrawingDataAdress(0);
    std::vector<std::vector<Pt>> out;
    for (int32_t a : Walk()) {
      if (get_record_type(a) != REC_POLYLINE) continue;
      set_record_adress(a);
      record_data_read(REC_POLYLINE);
      std::vector<Pt> line;
      for (int32_t i = 0; i < state().PointCount; ++i) line.push_back({state().PointList[i][0], state().PointList[i][1]});
      out.push_back(line);
    }
    DrawingDataAdress(1);
    return out;
  }
  static void ExpectLine(const std::vector<Pt>& got, const std::vector<Pt>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      EXPECT_NEAR(got[i].x, want[i].x, 1e-6) << i;
      EXPECT_NEAR(got[i].y, want[i].y, 1e-6) << i;
    }
  }
};

TEST_F(WindowCut, APolylineEnteringTwiceGivesTwoPiecesFromBorderToBorder) {
  Polyline({{-5, 5}, {5, 5}, {5, 15}, {7, 15}, {7, 5}, {15, 5}});
  Cut();
  const auto lines = PastePolylines();
  ASSERT_EQ(lines.size(), 2u);
  ExpectLine(lines[0], {{0, 5}, {5, 5}, {5, 10}});
  ExpectLine(lines[1], {{7, 10}, {7, 5}, {10, 5}});
}

TEST_F(WindowCut, ASegmentAcrossTheWindowWithBothEndsOutsideGivesOnePiece) {
  Polyline({{-5, -5}, {15, 15}});
  Cut();
  const auto lines = PastePolylines();
  ASSERT_EQ(lines.size(), 1u);
  ExpectLine(lines[0], {{0, 0}, {10, 10}});
}

TEST_F(WindowCut, WithCuttingOffOnlyWholeLinesAreTaken) {
  host_->BlokkVagas = 0;
  Polyline({{-5, 5}, {5, 5}});
  Polyline({{1, 1}, {2, 2}});
  Cut();
  const auto lines = PastePolylines();
  ASSERT_EQ(lines.size(), 1u);
  ExpectLine(lines[0], {{1, 1}, {2, 2}});
}

TEST_F(WindowCut, AFullCircleCutByOneEdgeGivesOneArcFromCrossingToCrossing) {
  LineAttrib a{1, 3, 2};
  const double circle[8] = {8, 3, 12, 7, 12, 5, 12, 5};  // centre (10, 5), radius 2
  SetArc(&a, circle);
  SetWriteLayer(1);
  record_write(REC_ARC);
  Cut();
  DrawingDataAdress(0);
  const std::vector<int32_t> records = Walk();
  ASSERT_EQ(records.size(), 1u);
  set_record_adress(records[0]);
  record_data_read(REC_ARC);
  const ArcBlock arc = state().Arc;
  EXPECT_NEAR(arc.startX, 10, 1e-6);
  EXPECT_NEAR(arc.startY, 7, 1e-6);
  EXPECT_NEAR(arc.endX, 10, 1e-6);
  EXPECT_NEAR(arc.endY, 3, 1e-6);
}

TEST_F(WindowCut, AGroupSkippedByItsFrameIsSkippedWithAllItsMembers) {
  // A group whose frame lies half outside, with a member inside, and a line after it.
  Polyline({{1, 1}, {2, 2}});
  RecordBufferDesc* drawing = DrawingDataAdress(1);
  RecordBufferDesc* paste = PasteDataAdressExt(drawing, 1);
  DbElemHeaderReset();
  DbElemNamesSet("Csoport", nullptr, nullptr);
  const double frame[4] = {0, 0, 20, 20};
  const double reference[3] = {0, 0, 0};
  DbElemFrameSet(frame, reference);
  RecordsToDbElem(0);
  PasteDataAdressExt(paste, 1);
  DrawingDataAdress(1);
  Polyline({{3, 3}, {4, 4}});

  for (int32_t mode : {0, 1}) {
    DrawingDataAdress(0);
    grafik_layers_clear();
    DrawingDataAdress(1);
    host_->BlokkAdatbazisBlokkba = mode;
    host_->GroupSkipMode = 0;
    Cut();
    EXPECT_EQ(host_->GroupSkipMode, 0) << mode;
    DrawingDataAdress(0);
    std::vector<uint8_t> types;
    for (int32_t a : Walk()) types.push_back(get_record_type(a));
    DrawingDataAdress(1);
    if (mode == 0)
      EXPECT_EQ(types, (std::vector<uint8_t>{REC_POLYLINE}));
    else
      EXPECT_EQ(types, (std::vector<uint8_t>{REC_GROUP_START, REC_POLYLINE, REC_GROUP_END, REC_POLYLINE}));
  }
}

TEST_F(WindowCut, QuadOverlapTouchesCrossingsAndAWindowInside) {
  const double window[8] = {0, 0, 10, 0, 10, 10, 0, 10};
  struct Case {
    double quad[8];
    int32_t overlaps;
  } cases[] = {
      {{10, 2, 12, 2, 12, 4, 10, 4}, 1},          // touching the right edge
      {{-2, 4, 12, 4, 12, 6, -2, 6}, 1},          // crossing without a corner inside
      {{-5, -5, 15, -5, 15, 15, -5, 15}, 1},      // the window inside
      {{11, 11, 12, 11, 12, 12, 11, 12}, 0},      // apart
  };
  for (const Case& c : cases) EXPECT_EQ(QuadOverlapsWindow(c.quad, window), c.overlaps);
}

}  // namespace

// Unit, scale and paper exports of the drawing settings and the drawing extent search
// with its clusters.
#include "drawing_settings.h"

#include <cmath>

#include "db_elem.h"
#include "drawing_fixture.h"
#include "layers.h"
#include "drawing_settings_dialog.h"

namespace {

class Settings : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    DrawingSettings& d = settings();
    d = DrawingSettings{};
    std::memcpy(d.UnitText, "mm", 3);
    d.UnitFactor = 1.0;
    std::memcpy(d.ScaleText, "M=1:1   ", 9);
    d.ScaleFactor = 1.0;
    d.DrawingScale = 1.0;
    d.ActiveLayer = 1;
    for (int i = 0; i < 4; ++i) d.Layers.States[i] = 1;
    SetDrawingMod(1);
  }
  DrawingSettings& settings() { return *host_->DrawingSettingsRecord; }

  void Line(double x1, double y1, double x2, double y2, int32_t layer = 1) {
    const double pts[4] = {x1, y1, x2, y2};
    LineAttrib a{0, 0, 0};
    SetLine(&a, 2, pts);
    SetWriteLayer(layer);
    record_write(REC_POLYLINE);
  }
};

TEST_F(Settings, UnitAndScaleGiveTheDrawingScale) {
  const double hundredth = 0.01;
  SetApplDim_Scale("m", &hundredth);
  EXPECT_EQ(+settings().UnitFactor, 1000.0);
  EXPECT_STREQ(settings().ScaleText, "M=1:100 ");
  EXPECT_EQ(+settings().DrawingScale, 10.0);
  const double notInTable = 0.03;
  SetApplDim_Scale("cm", &notInTable);
  EXPECT_STREQ(settings().ScaleText, "M=1:100 ");
  EXPECT_EQ(+settings().ScaleFactor, 0.01);
  EXPECT_EQ(+settings().UnitFactor, 10.0);
  EXPECT_DOUBLE_EQ(+settings().DrawingScale, 0.1);
  const double fifteenth = 0.066666;  // stored to the digits of the table, not 1/15
  SetApplDim_Scale("xx", &fifteenth);
  EXPECT_STREQ(settings().ScaleText, "M=1:15  ");
  EXPECT_EQ(std::string(settings().UnitText, 2), "cm");

  char text[12];
  std::memset(text, 'z', sizeof(text));
  double factor = 0;
  EXPECT_EQ(GetApplDim_Scale(text, 4, &factor), &factor);
  EXPECT_EQ(factor, 0.066666);
  EXPECT_EQ(std::string(text, 5), "M=1:z");
  GetApplDim_Scale(text, 12, &factor);
  EXPECT_STREQ(text, "M=1:15  ");
}

TEST_F(Settings, PaperSizeThroughDoublesHeldInTheFields) {
  const double w = 297.9, h = 210.0;
  SetApplDrawingSize(&w, &h);
  double gw = 0, gh = 0;
  GetApplDrawingSize(&gw, &gh);
  EXPECT_EQ(gw, 297.0);
  EXPECT_EQ(gh, 210.0);
  const double huge = 1e9, nan = std::nan("");
  SetApplDrawingSize(&huge, &nan);
  EXPECT_EQ(+settings().PaperWidth, 32767);
  EXPECT_EQ(+settings().PaperHeight, 0);
}

TEST_F(Settings, ReservedLayersOfTheDrawingModes) {
  EXPECT_EQ(SetDrawingMod(7), 7);
  IniUresRtgFl();
  EXPECT_EQ(SetLayerDlgList(nullptr, 0), 18);
  SetDrawingMod(3);
  IniUresRtgFl();
  EXPECT_EQ(SetLayerDlgList(nullptr, 0), 4);
  SetDrawingMod(1);
  IniUresRtgFl();
  EXPECT_EQ(SetLayerDlgList(nullptr, 0), 0);
}

TEST_F(Settings, ExtentOfTheVisibleElements) {
  double mn[2] = {-1, -1}, mx[2] = {-1, -1};
  EXPECT_EQ(RajzHatarKeres(mn, mx, nullptr, 0), 0);
  EXPECT_EQ(mn[0], -1.0);
  Line(0, 0, 400, 10);
  Line(100, 250, 300, 120);
  Line(5000, 5000, 6000, 6000, 7);  // on a hidden layer
  EXPECT_EQ(RajzHatarKeres(mn, mx, nullptr, 0), 1);
  EXPECT_EQ(mn[0], 0.0);
  EXPECT_EQ(mn[1], 0.0);
  EXPECT_EQ(mx[0], 400.0);
  EXPECT_EQ(mx[1], 250.0);

  // A stray line 100 km away forms a cluster of its own: the main body is returned
  // and the overall box shown.
  Line(100000, 0, 100010, 0);
  EXPECT_EQ(RajzHatarKeres(mn, mx, nullptr, 0), 2);
  EXPECT_EQ(mx[0], 400.0);
  EXPECT_EQ(RajzHatarKeres(mn, mx, nullptr, 10), 2);
  EXPECT_EQ(mx[0], 100010.0);
}

TEST_F(Settings, SectorArcAddsItsCentre) {
  // The arc from 30 to 60 degrees around (100, 100) with radius 10.
  const double c30 = 10 * std::cos(30 * M_PI / 180), s30 = 10 * std::sin(30 * M_PI / 180);
  const double arc[8] = {90, 90, 110, 110, 100 + c30, 100 + s30, 100 + s30, 100 + c30};
  for (int32_t mode : {0, 1}) {
    grafik_layers_clear();
    BrushAttrib b{0, 1, 0, mode};
    SetArc(nullptr, arc);
    SetBrush(&b);
    SetWriteLayer(1);
    record_write(REC_FILLED_ARC);
    double mn[2], mx[2];
    EXPECT_EQ(RajzHatarKeres(mn, mx, nullptr, 0), 1);
    EXPECT_NEAR(mn[0], mode == 1 ? 100.0 : 100 + s30, 1e-9) << mode;
    EXPECT_NEAR(mn[1], mode == 1 ? 100.0 : 100 + s30, 1e-9) << mode;
    EXPECT_NEAR(mx[0], 100 + c30, 1e-9);
  }
}

TEST_F(Settings, DialogWithoutItsTemplateChangesNothing) {
  const DrawingSettings before = settings();
  EXPECT_EQ(SetDrawing(nullptr, 3), 0);
  EXPECT_EQ(std::memcmp(&before, &settings(), sizeof(before)), 0);
  // The dialog is not left marked busy: a second call is not refused with message 121.
  EXPECT_EQ(SetDrawing(nullptr, 1), 0);
  EXPECT_EQ(SetDrawingMod(1), 1);
}

TEST_F(Settings, FramedGroupTakesThePasteExtent) {
  auto frameOfPasteGroup = [&](double* frame) {
    DbElemHeaderReset();
    RecordsToDbElemFramed();
    DrawingDataAdress(0);
    rewind_record();
    while (uint8_t t = next_record(252, 1)) {
      if (t == REC_GROUP_START) break;
    }
    record_data_read(REC_GROUP_START);
    DbElemFrameGet(frame, nullptr);
    DrawingDataAdress(1);
  };
  double frame[4];
  DrawingDataAdress(0);
  grafik_layers_clear();
  frameOfPasteGroup(frame);
  EXPECT_EQ(frame[0], -200.0);
  EXPECT_EQ(frame[3], 200.0);

  DrawingDataAdress(0);
  grafik_layers_clear();
  Line(-3, 4, 12, 8);
  frameOfPasteGroup(frame);
  EXPECT_EQ(frame[0], -3.0);
  EXPECT_EQ(frame[1], 4.0);
  EXPECT_EQ(frame[2], 12.0);
  EXPECT_EQ(frame[3], 8.0);
  double corners[8];
  DbElemCornersGet(corners);
  EXPECT_EQ(corners[2], 12.0);
  EXPECT_EQ(corners[3], 4.0);
  DrawingDataAdress(0);
  grafik_layers_clear();
  DrawingDataAdress(1);
}

}  // namespace

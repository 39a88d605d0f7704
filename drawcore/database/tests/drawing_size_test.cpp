// The paper in user units and the view fitted to the window, the view history, pen
// widths, the origin type check and the settings of a new drawing.
#include "drawing_size.h"

#include <array>
#include <cmath>

#include "drawing_fixture.h"
#include "drawing_settings.h"

namespace {

class DrawingSize : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    DefaultDrawingSettings();
    BaseState& s = state();
    s.YXScaleRatio = 1.0;
    SetOrtho(s, OrthoFrame{});
    s.ZoomHistoryIndex = 0;
    Window(0, 0, 421, 298);
  }
  DrawingSettings& settings() { return *host_->DrawingSettingsRecord; }
  void Window(int32_t l, int32_t t, int32_t r, int32_t b) {
    const int32_t rect[4] = {l, t, r, b};
    std::memcpy(state().WindowRect, rect, sizeof(rect));
  }
};

TEST_F(DrawingSize, NewDrawingSettingsByteForByte) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(&settings());
  auto i16 = [&](int off) {
    int16_t v;
    std::memcpy(&v, bytes + off, 2);
    return v;
  };
  auto f64 = [&](int off) {
    double v;
    std::memcpy(&v, bytes + off, 8);
    return v;
  };
  auto i32 = [&](int off) {
    int32_t v;
    std::memcpy(&v, bytes + off, 4);
    return v;
  };
  EXPECT_EQ(i16(0), 0);
  EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 2), "TarvoCAD V10.1");
  EXPECT_EQ(i16(52), 420);
  EXPECT_EQ(i16(54), 297);
  EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 56), "mm");
  EXPECT_EQ(f64(59), 1.0);
  EXPECT_EQ(std::memcmp(bytes + 67, "M=1:1   \0", 9), 0);
  EXPECT_EQ(f64(76), 1.0);
  EXPECT_EQ(f64(84), 1.0);
  EXPECT_EQ(i32(92 + 4 * 9), 0xE01F1F);
  EXPECT_EQ(i32(92 + 4 * 31), 0xD926D9);
  EXPECT_EQ(f64(220 + 8 * 7), 1.2);
  EXPECT_EQ(i16(284), 1);
  EXPECT_EQ(i16(328), 1);
  EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 362), "Arial Narrow");
  EXPECT_EQ(bytes[402], 2);
  EXPECT_EQ(i16(698), 1);
  EXPECT_EQ(i16(700), 1);
  EXPECT_EQ(i16(702), 0);
  EXPECT_GT(std::strlen(reinterpret_cast<const char*>(bytes + 1208)), 0u);
  EXPECT_GT(std::strlen(reinterpret_cast<const char*>(bytes + 1240)), 0u);
  EXPECT_EQ(bytes[1272], 0);
  for (int off = 9368; off < 15488; ++off) ASSERT_EQ(bytes[off], 0) << off;
  // Slots 8..15 step down from pure red; 12 takes its grey tone.
  for (int slot = 8; slot < 16; ++slot) {
    if (slot == 12) continue;
    EXPECT_EQ(i32(92 + 4 * slot), 0xFF0000 - (slot - 8) * 0x1EE0E1) << slot;
  }
}

TEST_F(DrawingSize, ViewFitsThePaperIntoTheWindow) {
  SetDrawingSize();
  const BaseState& s = state();
  EXPECT_EQ(+s.XScale, 1.0);
  EXPECT_EQ(+s.ViewRect[0], 0.0);
  EXPECT_EQ(+s.ViewRect[2], 420.0);
  EXPECT_EQ(+s.ViewRect[1], -0.5);
  EXPECT_EQ(+s.ViewRect[3], 297.5);
  EXPECT_EQ(+s.DrawingExtent[2], 420.0);
  EXPECT_EQ(+s.DrawingExtent[3], 297.0);

  // A much wider window centres the paper with equal margins.
  Window(0, 0, 1001, 298);
  SetDrawingSize();
  const double left = 0.0 - s.ViewRect[0], right = s.ViewRect[2] - 420.0;
  EXPECT_GT(left, 100.0);
  EXPECT_NEAR(left, right, 1e-9);
  EXPECT_EQ(+s.ViewRect[3], 297.0);

  // A drawing of zero width still gets a scale.
  settings().PaperWidth = 0;
  settings().PaperHeight = 0;
  SetDrawingSize();
  EXPECT_GT(+s.XScale, 0.0);
  EXPECT_TRUE(std::isfinite(+s.ViewRect[0]));
}

TEST_F(DrawingSize, OnePixelWindowsAndBadScalesGiveFiniteViews) {
  const BaseState& s = state();
  for (auto rect : {std::array<int32_t, 4>{0, 0, 1, 1}, std::array<int32_t, 4>{5, 5, 5, 5},
                    std::array<int32_t, 4>{0, 0, 2, 300}}) {
    Window(rect[0], rect[1], rect[2], rect[3]);
    SetDrawingSize();
    EXPECT_TRUE(std::isfinite(+s.XScale) && std::isfinite(+s.YScale));
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(std::isfinite(s.ViewRect[i]));
  }
  Window(0, 0, 421, 298);
  settings().DrawingScale = 0.0;
  SetDrawingSize();
  EXPECT_EQ(+s.DrawingExtent[2], 420.0);
  state().YXScaleRatio = 0.0;
  SetDrawingSize();
  EXPECT_TRUE(std::isfinite(+s.XScale));
}

TEST_F(DrawingSize, HistoryKeepsTheLastSixViews) {
  BaseState& s = state();
  s.ZoomHistoryIndex = 0;
  for (int i = 1; i <= 7; ++i) {
    s.ViewRect[0] = i;
    ZoomHistoryPush();
  }
  EXPECT_EQ(+s.ZoomHistoryIndex, 1);
  for (int i = 0; i < 6; ++i) EXPECT_NE(+s.ZoomHistory[i][0], 1.0);
  EXPECT_EQ(+s.ZoomHistory[1][0], 7.0);
  EXPECT_EQ(+s.ZoomHistory[2][0], 2.0);
  EXPECT_EQ(+s.ZoomHistory[1][1], +s.ViewRect[2]);
  EXPECT_EQ(+s.ZoomHistory[1][2], +s.ViewRect[1]);
  s.ZoomHistoryIndex = -40;  // a damaged index restarts the ring
  ZoomHistoryPush();
  EXPECT_EQ(+s.ZoomHistoryIndex, 0);
  s.ZoomHistoryIndex = 99;
  ZoomHistoryPush();
  EXPECT_EQ(+s.ZoomHistoryIndex, 0);
}

TEST_F(DrawingSize, PenWidthsOriginTypeAndViewCentre) {
  BaseState& s = state();
  settings().LineWidths[3] = 0.35;
  settings().DrawingScale = 0.01;
  s.XScale = 20.0;
  SetLineViewWidht();
  EXPECT_EQ(+s.ScreenPenWidths[3], 2);
  s.XScale = 0.0;  // a view without a scale: no pen width instead of an undefined one
  SetLineViewWidht();
  EXPECT_EQ(+s.ScreenPenWidths[3], 0);

  settings().DrawingScale = 1.0;
  settings().OriginSpare = 7.0;
  settings().OriginType = 0x2020;
  RajzlapOrigoTipusVizsgal();
  EXPECT_EQ(+settings().OriginType, 2);
  EXPECT_EQ(+settings().OriginSpare, 0.0);
  settings().OriginSpare = 7.0;
  settings().OriginType = 5;
  RajzlapOrigoTipusVizsgal();
  EXPECT_EQ(+settings().OriginType, 2);
  EXPECT_EQ(+settings().OriginSpare, 7.0);

  s.ViewRect[0] = 10;
  s.ViewRect[1] = 20;
  s.ViewRect[2] = 30;
  s.ViewRect[3] = 60;
  InputPointsToViewCentre();
  EXPECT_EQ(+s.PointHistory[0], 20.0);
  EXPECT_EQ(+s.PointHistory[1], 40.0);
  EXPECT_EQ(+s.PointHistory[2], 20.0);
  EXPECT_EQ(+s.PointHistory[3], 40.0);

  host_->ModuleDrawDC = reinterpret_cast<HDC>(8);
  SetViewGeometry(1, 2, 3, 4, 5, 6, 7, 8, 0.5, 1);
  EXPECT_EQ(host_->ModuleDrawDC, nullptr);
  EXPECT_EQ(+settings().DrawingScale, 0.5);
  EXPECT_EQ(+s.OrthoOn, 1);
  EXPECT_EQ(+s.WindowRect[2], 3);
  EXPECT_EQ(+s.ViewRect[3], 8.0);
  EXPECT_EQ(double{s.XScale}, 2.0) << "the scales follow the new window and view";
  SetViewGeometry(1, 2, 3, 4, 5, 6, 7, 8, 0.0, 0);
  EXPECT_EQ(+settings().DrawingScale, 0.5);
}

TEST_F(DrawingSize, NewDrawingIsEmptyWithItsDefaults) {
  WriteLine(1, 2);
  std::strcpy(state().PageName, "E-01");
  settings().PaperWidth = 1000;
  state().ViewRect[0] = 0;
  state().ViewRect[2] = 100;
  state().ViewRect[1] = 0;
  state().ViewRect[3] = 50;
  OriginalDrawingData();
  EXPECT_TRUE(Walk().empty());
  EXPECT_STREQ(host_->DrawingFileName, "TarvoWin.Raj");
  EXPECT_STREQ(state().PageName, "");
  // Nothing to save in a new drawing.
  EXPECT_EQ(+host_->DrawingPositionRecord->changed, 0);
  EXPECT_EQ(+settings().Modified, 0);
  EXPECT_EQ(+settings().PaperWidth, 420);
  EXPECT_EQ(+settings().Layers.States[0], 1);
  EXPECT_EQ(+state().PointHistory[0], 50.0);
  EXPECT_EQ(+state().PointHistory[1], 25.0);
  EXPECT_EQ(+state().ViewRect[2], 420.0);
}

}  // namespace

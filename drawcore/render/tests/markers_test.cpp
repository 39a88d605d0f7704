// Markers, the cursor cross and capture glyphs drawn into a memory context: inverting
// marks give the image back when drawn twice, arms reach as far as the settings say,
// and a glyph's pixels come back only where they were taken.
#include <cmath>
#include <vector>

#include "coordinates.h"
#include "markers.h"
#include "output_targets.h"
#include "render_fixture.h"
#include "window_redraw.h"

namespace {

constexpr COLORREF kPaper = RGB(250, 240, 230);

class MarkerTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateBitmap(100, 80, 1, 32, nullptr);
    previous_ = SelectObject(dc_, bitmap_);
    Clear();
    state().ColorsInUse[0] = RGB(0, 0, 0);
    state().ColorsInUse[3] = RGB(0, 0, 255);
    host_->GorgetoKerekZoom = 0;
    host_->MouseModeBits = 0;
  }
  void TearDown() override {
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
    RenderTest::TearDown();
  }
  void Clear() {
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 100; ++x) SetPixel(dc_, x, y, kPaper);
  }
  std::vector<COLORREF> Pixels() {
    std::vector<COLORREF> out;
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 100; ++x) out.push_back(GetPixel(dc_, x, y));
    return out;
  }
  bool Marked(int x, int y) { return GetPixel(dc_, x, y) != kPaper; }
  // The first and last marked column of a row.
  std::pair<int, int> RowSpan(int y) {
    int first = -1, last = -1;
    for (int x = 0; x < 100; ++x)
      if (Marked(x, y)) {
        if (first < 0) first = x;
        last = x;
      }
    return {first, last};
  }

  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
};

TEST_F(MarkerTest, InvertingMarksDrawnTwiceGiveTheImageBack) {
  SetPixel(dc_, 40, 30, RGB(10, 200, 30));
  const std::vector<COLORREF> before = Pixels();
  DrawScreenPointMarker(dc_, 40, 30, 0);
  EXPECT_EQ(RowSpan(30), std::make_pair(34, 46)) << "a 13-pixel cross";
  EXPECT_TRUE(Marked(40, 24));
  EXPECT_TRUE(Marked(40, 36));
  EXPECT_FALSE(Marked(40, 37));
  DrawScreenPointMarker(dc_, 40, 30, 0);
  EXPECT_EQ(Pixels(), before);

  for (int32_t kind : {0, 11}) {
    DrawCursorCross(dc_, 50, 40, 0, kind);
    EXPECT_NE(Pixels(), before);
    DrawCursorCross(dc_, 50, 40, 0, kind);
    EXPECT_EQ(Pixels(), before) << kind;
  }

  DrawScreenPointMarker(dc_, 40, 30, 1);
  EXPECT_EQ(GetPixel(dc_, 34, 30), RGB(0, 0, 0)) << "no-invert paints in colour 0";
}

TEST_F(MarkerTest, CursorKindElevenLeavesTheCentreFreeAndAddsCornerBrackets) {
  DrawCursorCross(dc_, 50, 40, 1, 11);
  EXPECT_FALSE(Marked(50, 40));
  EXPECT_TRUE(Marked(49, 40));
  EXPECT_TRUE(Marked(51, 40));
  EXPECT_TRUE(Marked(50, 39));
  EXPECT_TRUE(Marked(50, 48));
  EXPECT_TRUE(Marked(42, 48)) << "the lower left bracket corner";
  EXPECT_TRUE(Marked(42, 42));
  EXPECT_FALSE(Marked(42, 41));
  EXPECT_TRUE(Marked(58, 32)) << "the upper right bracket corner";
  Clear();
  DrawCursorCross(dc_, 50, 40, 1, 0);
  EXPECT_TRUE(Marked(50, 40));
  EXPECT_EQ(RowSpan(40), std::make_pair(42, 58));
  EXPECT_FALSE(Marked(42, 48)) << "no brackets";
}

TEST_F(MarkerTest, CursorArmsFollowTheCursorSettings) {
  host_->GorgetoKerekZoom = 1;
  host_->MouseModeBits = 1;
  host_->CursorSize = 5;
  DrawCursorCross(dc_, 50, 40, 1, 0);
  EXPECT_EQ(RowSpan(40), std::make_pair(45, 55));

  Clear();
  host_->MouseModeBits = 1 | 8;
  host_->CursorSizeRate = 10;  // 100 pixels wide work area: arms of 5
  DrawCursorCross(dc_, 50, 40, 1, 0);
  EXPECT_EQ(RowSpan(40), std::make_pair(45, 55));

  Clear();
  host_->CursorSizeRate = 100;
  DrawCursorCross(dc_, 50, 40, 1, 0);
  EXPECT_EQ(RowSpan(40), std::make_pair(0, 99)) << "the whole window";
  EXPECT_TRUE(Marked(50, 0));
  EXPECT_TRUE(Marked(50, 79));
}

TEST_F(MarkerTest, CrossMarkerArmsAreOneUserUnit) {
  state().ViewRect[0] = 0;
  state().ViewRect[1] = 0;
  state().YScale = 0.5;
  state().SymbolPosition[0] = 10;
  state().SymbolPosition[1] = 10;
  WindowScreenON(dc_);
  struct Case {
    double xScale;
    int first, last;
  } cases[] = {{0.5, 18, 22}, {0.25, 36, 44}, {2.0, 5, 5}};
  for (const Case& c : cases) {
    Clear();
    state().XScale = c.xScale;
    int32_t x = 0, y = 0;
    state().ElementSymbolAttrib.color = 40;
    DrawScreenCrossMarker(0);
    EXPECT_EQ(+state().ElementSymbolAttrib.color, 0) << "an unknown colour index becomes 0";
    y = 79 - 1 - 20;
    x = static_cast<int>(10 / c.xScale);
    EXPECT_EQ(RowSpan(y), std::make_pair(c.first, c.last)) << c.xScale;
    EXPECT_TRUE(Marked(x, y));
  }
  Clear();
  state().XScale = 0.0;
  DrawScreenCrossMarker(0);
  EXPECT_EQ(RowSpan(58).first, -1) << "no view, no marker";
}

TEST_F(MarkerTest, AGlyphGivesItsPixelsBackOnlyWhereItWasTaken) {
  for (int x = 20; x < 60; x += 3) SetPixel(dc_, x, 30, RGB(1, 2, 3));
  const std::vector<COLORREF> before = Pixels();
  for (int32_t kind : {1, 2, 3, 4, 5, 6, 7, 9, 10}) {
    DrawCaptureGlyph(dc_, 40, 30, kind, 0, 6, RGB(255, 0, 0));
    EXPECT_NE(Pixels(), before) << kind;
    DrawCaptureGlyph(dc_, 41, 30, kind, 1, 6, RGB(255, 0, 0));
    EXPECT_NE(Pixels(), before) << "restored at another place: " << kind;
    DrawCaptureGlyph(dc_, 40, 30, kind, 1, 6, RGB(255, 0, 0));
    EXPECT_EQ(Pixels(), before) << kind;
  }
  DrawCaptureGlyph(dc_, 40, 30, 8, 0, 6, RGB(255, 0, 0));
  EXPECT_EQ(Pixels(), before) << "kind 8 draws nothing";
  // A glyph larger than the buffer is drawn at the largest size the buffer can take
  // back.
  DrawCaptureGlyph(dc_, 50, 40, 1, 0, 500, RGB(255, 0, 0));
  DrawCaptureGlyph(dc_, 50, 40, 1, 1, 500, RGB(255, 0, 0));
  EXPECT_EQ(Pixels(), before);
}

TEST_F(MarkerTest, PixelsAndUserPointsConvertBothWaysInTheTurnedView) {
  state().ViewRect[0] = 100;
  state().ViewRect[1] = 50;
  state().XScale = 0.5;
  state().YScale = 0.5;
  double x = 0, y = 0;
  PixelToUser(10, 78, &x, &y);
  EXPECT_DOUBLE_EQ(x, 105);
  EXPECT_DOUBLE_EQ(y, 50);
  state().OrthoOn = 1;
  state().OrthoViewTurned = 1;
  state().OrthoAngle = 30;
  PixelToUser(37, 21, &x, &y);
  int32_t px = 0, record = 0;
  EXPECT_EQ(UserToScreenWrapper(&x, &y, &px, &record), 0);
  EXPECT_EQ(px, 37);
  EXPECT_EQ(record, 21);
  SetOrtho(state(), OrthoFrame{});
}

TEST_F(MarkerTest, AUserPointIsMarkedInTheWindow) {
  state().ViewRect[0] = 0;
  state().ViewRect[1] = 0;
  state().XScale = 1.0;
  state().YScale = 1.0;
  const double x = 20, y = 30;  // pixel (20, 48)
  HDC window = GetDC(window_);
  const COLORREF arm = GetPixel(window, 14, 48);
  DrawUserPointMarker(&x, &y, 1);
  EXPECT_NE(GetPixel(window, 14, 48), arm);
  EXPECT_NE(GetPixel(window, 20, 54), arm);
  DrawUserPointMarker(&x, &y, 1);
  EXPECT_EQ(GetPixel(window, 14, 48), arm);
  ReleaseDC(window_, window);
}

TEST_F(MarkerTest, APointIsShownAsADashedDiagonalCrossInTheDrawingsColours) {
  state().ViewRect[0] = 0;
  state().ViewRect[1] = 0;
  state().XScale = 1.0;
  state().YScale = 1.0;
  state().BackgroundColor = RGB(255, 255, 255);
  const double point[2] = {20, 30};  // pixel (20, 48)
  HDC window = GetDC(window_);
  PointDraw(point);
  EXPECT_EQ(GetPixel(window, 14, 42), RGB(0, 0, 0)) << "black stands out on white";
  EXPECT_EQ(GetPixel(window, 26, 42), RGB(0, 0, 0));
  state().DrawMode = R2_WHITE;
  state().BackgroundColor = RGB(1, 2, 3);
  PointDraw(point);
  EXPECT_EQ(GetPixel(window, 14, 42), RGB(1, 2, 3)) << "erasing paints in the background colour";
  ReleaseDC(window_, window);
}

TEST_F(MarkerTest, ThePreviousCursorIsDrawnOnlyWhenItIsNotShown) {
  // A redraw covers whatever cross an earlier window of the run showed.
  FastWindowRedraw();
  HDC window = GetDC(window_);
  const COLORREF before = GetPixel(window, 5, 0);
  EXPECT_EQ(DrawPreviousCursor(), 1);
  const COLORREF shown = GetPixel(window, 5, 0);
  EXPECT_NE(shown, before) << "the cross at the last cursor position";
  EXPECT_EQ(DrawPreviousCursor(), 0);
  EXPECT_EQ(GetPixel(window, 5, 0), shown) << "a shown cross is not inverted away again";
  ReleaseDC(window_, window);
}

}  // namespace

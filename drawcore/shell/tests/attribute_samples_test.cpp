// Attribute samples drawn into device contexts and dialog controls by the base's own
// renderer: where the sample lies, its background, and the drawing's view left exactly
// as it was.
#include "../../render/tests/render_fixture.h"

#include <cstring>

#include "attribute_samples.h"
#include "drawing_settings.h"

namespace {

// Drawing a sample borrows the renderer that also draws the drawing, so its view and scale change
// for a while. Current() takes a copy of these values before the call, and the cases compare it
// with the state afterwards.
class AttributeSamplesTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    UseUnitView();
    state().BackgroundColor = RGB(255, 255, 255);
    state().ColorsInUse[1] = RGB(200, 0, 0);
    host_->DrawingSettingsRecord->DrawingScale = 2.5;
  }
  struct View {
    double rect[4];
    int32_t window[4];
    double xScale, yScale, ratio, drawingScale;
    // The bytes are compared, so the match must be exact. This relies on the members leaving no
    // padding: 32 + 16 + 32 bytes; a new member must keep it so.
    bool operator==(const View& o) const { return std::memcmp(this, &o, sizeof *this) == 0; }
  };
  View Current() {
    View v{};
    std::memcpy(v.rect, state().ViewRect, sizeof v.rect);
    std::memcpy(v.window, state().WindowRect, sizeof v.window);
    v.xScale = state().XScale;
    v.yScale = state().YScale;
    v.ratio = state().YXScaleRatio;
    v.drawingScale = host_->DrawingSettingsRecord->DrawingScale;
    return v;
  }
};

TEST_F(AttributeSamplesTest, TheLineSampleSpansItsWidthAtTheMiddleAndTheViewStaysAsItWas) {
  const View before = Current();
  HDC screen = GetDC(window_);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 60, 21);
  ReleaseDC(window_, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  LineSampleDraw(dc, RECT{0, 0, 60, 21}, LineAttrib{0, 1, 0}, 0, 1);
  EXPECT_TRUE(Current() == before);
  const COLORREF white = RGB(255, 255, 255);
  // Searches the middle column downwards for the first coloured pixel. If nothing was drawn, row
  // stays -1 and the check against 10, the middle of 21 rows, fails.
  int row = -1;
  for (int y = 0; y < 21 && row < 0; ++y)
    if (GetPixel(dc, 30, y) != white) row = y;
  EXPECT_NEAR(row, 10, 1);
  EXPECT_NE(GetPixel(dc, 3, row), white);
  EXPECT_NE(GetPixel(dc, 58, row), white);
  EXPECT_EQ(GetPixel(dc, 0, row), white);
  EXPECT_EQ(GetPixel(dc, 30, 2), white);

  // On the menu colour without the drawing background.
  FillSampleDraw(dc, RECT{0, 0, 60, 21}, BrushAttrib{}, 1, 0);
  EXPECT_TRUE(Current() == before);
  // The same bitmap is used again, so this pixel is still white from the line sample; the menu
  // colour starts further in.
  EXPECT_EQ(GetPixel(dc, 1, 0), white);  // the inset row is left alone
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

// The same call gives two backgrounds depending on whether the control is enabled: the drawing's
// white, then the menu colour. Clearing the disabled control's area keeps the menu colour as well.
TEST_F(AttributeSamplesTest, ADisabledControlShowsItsSampleOnTheMenuColour) {
  HWND control = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 5, 5, 60, 20, window_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(501)), nullptr, nullptr);
  ASSERT_TRUE(control);
  // Reads the pixel just inside the control's corner, away from the line in the middle, so it
  // shows the background.
  auto corner = [&] {
    HDC dc = GetDC(control);
    const COLORREF c = GetPixel(dc, 1, 1);
    ReleaseDC(control, dc);
    return c;
  };
  DlgItemLineSample(window_, 501, LineAttrib{0, 1, 0}, 1);
  EXPECT_EQ(corner(), RGB(255, 255, 255));
  EnableWindow(control, FALSE);
  DlgItemLineSample(window_, 501, LineAttrib{0, 1, 0}, 1);
  EXPECT_EQ(corner(), GetSysColor(COLOR_MENU));
  DlgItemAreaClear(window_, 501, 1);
  EXPECT_EQ(corner(), GetSysColor(COLOR_MENU));
  DestroyWindow(control);
}

}  // namespace

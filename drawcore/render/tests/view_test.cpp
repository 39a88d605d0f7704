// The view: scales from the window and the visible rectangle, the scroll bars from the
// view and the extent, scrolling by bar and wheel, and the work-area layout.
#include <cmath>

#include "drawing_settings.h"
#include "render_fixture.h"
#include "view.h"
#include "win32_commctrl.h"

namespace {

// These tests check the arithmetic that ties the window, the visible rectangle and the drawing
// extent to the scales and the scroll bars. SetUp lays a 400 x 200 drawing at scale 1 over the
// base fixture's window and adds two real scroll bar controls. A test stores a visible rectangle
// in the shared render state with View, calls the function under test, and reads the result back
// through V or, for the bars, through Bar. The state carries over between calls in one test, so
// the order of the steps matters there.
class ViewTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    DrawingSettings& d = *host_->DrawingSettingsRecord;
    d.PaperWidth = 400;
    d.PaperHeight = 200;
    d.DrawingScale = 1.0;
    d.OriginX = 0;
    d.OriginY = 0;
    state().YXScaleRatio = 1.0;
    SetOrtho(state(), OrthoFrame{});
    const double extent[4] = {0, 0, 400, 200};
    std::memcpy(state().DrawingExtent, extent, sizeof extent);
    host_->GorgetoKerekZoom = 0;
    // The bars are children of window_, so Windows destroys them with it and this class needs no
    // TearDown of its own.
    horizontal_ = CreateWindowExA(0, "SCROLLBAR", "", WS_CHILD, 0, 80, 100, 18, window_,
                                  reinterpret_cast<HMENU>(2222), nullptr, nullptr);
    vertical_ = CreateWindowExA(0, "SCROLLBAR", "", WS_CHILD | SBS_VERT, 100, 0, 18, 80, window_,
                                reinterpret_cast<HMENU>(4444), nullptr, nullptr);
  }

  // Corners go in as x0, y0, x1, y1, so V(0) and V(2) are the horizontal limits and V(1) and V(3)
  // the vertical ones.
  void View(double x0, double y0, double x1, double y1) {
    const double v[4] = {x0, y0, x1, y1};
    std::memcpy(state().ViewRect, v, sizeof v);
  }
  double V(int i) { return state().ViewRect[i]; }
  // cbSize has to be filled in before the call, and SB_CTL is right because the handle is the
  // scroll bar control itself, not a window that owns one.
  SCROLLINFO Bar(HWND bar) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(bar, SB_CTL, &info);
    return info;
  }

  HWND horizontal_ = nullptr;
  HWND vertical_ = nullptr;
};

// The flat side is widened around its centre, and the other side is then rebuilt from it, so its
// old length is lost. With 2.0 as scale and ratio, x becomes 10 ± 0.25 and y, centred at 20,
// becomes 1.0 high. The scale divides by 99 - 1 = 98 pixels.
TEST_F(ViewTest, ScalesFollowTheWindowAndAFlatViewBecomesOnePaperMillimetre) {
  host_->DrawingSettingsRecord->DrawingScale = 2.0;  // half a user unit per millimetre
  state().YXScaleRatio = 2.0;
  View(10, 0, 10, 40);
  ViewSet();
  EXPECT_DOUBLE_EQ(V(0), 9.75);
  EXPECT_DOUBLE_EQ(V(2), 10.25);
  EXPECT_DOUBLE_EQ(V(1), 19.5);
  EXPECT_DOUBLE_EQ(V(3), 20.5);
  EXPECT_DOUBLE_EQ(double{state().XScale}, 0.5 / 98);
  EXPECT_DOUBLE_EQ(double{state().YScale}, 1.0 / 98);
  EXPECT_DOUBLE_EQ(double{state().WindowProportion}, 99.0 / 79.0);

  // Now the height is the flat side: it becomes 0.5, and the width is 0.5 / 2 = 0.25 around the
  // centre 4.
  View(0, 5, 8, 5);
  ViewSet();
  EXPECT_DOUBLE_EQ(V(1), 4.75);
  EXPECT_DOUBLE_EQ(V(3), 5.25);
  EXPECT_DOUBLE_EQ(V(0), 4 - 0.125);
  EXPECT_DOUBLE_EQ(V(2), 4 + 0.125);
}

TEST_F(ViewTest, ANarrowWindowKeepsTheScalesAndOnePixelDoesNotDivideByZero) {
  View(0, 0, 50, 50);
  // A marker value that no calculation here would give, so finding 3.0 afterwards shows that
  // ViewSet left the scale alone.
  state().XScale = 3.0;
  const int32_t none[4] = {10, 10, 10, 60};
  std::memcpy(state().WindowRect, none, sizeof none);
  ViewSet();
  EXPECT_EQ(double{state().XScale}, 3.0);
  EXPECT_EQ(double{state().WindowProportion}, 1.0);

  const int32_t flat[4] = {10, 10, 60, 10};
  std::memcpy(state().WindowRect, flat, sizeof flat);
  ViewSet();
  EXPECT_EQ(double{state().XScale}, 3.0);

  // One pixel wide makes the usual divisor, width less one, zero. The expected 50.0 is the view's
  // 50 units divided by 1 instead.
  const int32_t one[4] = {10, 10, 11, 60};
  std::memcpy(state().WindowRect, one, sizeof one);
  host_->DrawingSettingsRecord->DrawingScale = 0.0;
  state().YXScaleRatio = 0.0;
  ViewSet();
  EXPECT_DOUBLE_EQ(double{state().XScale}, 50.0);
  EXPECT_TRUE(std::isfinite(double{state().YScale}));
  const size_t pens = sizeof state().ScreenPenWidths / sizeof state().ScreenPenWidths[0];
  for (size_t i = 0; i < pens; ++i) EXPECT_GE(+state().ScreenPenWidths[i], 0);
}

// Page and position are parts of 32000. For the first case the page is 100 / 400 of it, 8000, and
// the position is the centre, 12000, less half a page, 8000. The vertical bar counts from the top
// while y grows upwards: centre 50 of 200 lies at 24000, less 8000 gives 16000.
TEST_F(ViewTest, ScrollBarsShowTheViewsShareAndPlace) {
  struct Case {
    double view[4];
    int hPage, hPos, vPage, vPos;
  } cases[] = {
      // A quarter of the width, centred at 150 of 400; half the height, centred at 50.
      {{100, 0, 200, 100}, 8000, 8000, 16000, 16000},
      // Centred left of the drawing: the thumb would start half a page before 0.
      {{-300, 0, -100, 100}, 16000, 0, 16000, 16000},
      // Larger than the drawing: one whole page.
      {{-100, -100, 500, 300}, 32000, 0, 32000, 0},
  };
  for (const Case& c : cases) {
    View(c.view[0], c.view[1], c.view[2], c.view[3]);
    SetSrollButtom();
    EXPECT_EQ(static_cast<int>(Bar(horizontal_).nPage), c.hPage) << c.view[0];
    EXPECT_EQ(Bar(horizontal_).nPos, c.hPos) << c.view[0];
    EXPECT_EQ(Bar(horizontal_).nMax, 32000);
    EXPECT_EQ(static_cast<int>(Bar(vertical_).nPage), c.vPage) << c.view[0];
    EXPECT_EQ(Bar(vertical_).nPos, c.vPos) << c.view[0];
  }
  // A drawing without extent fills the bars instead of dividing by zero.
  std::memset(state().DrawingExtent, 0, sizeof state().DrawingExtent);
  View(-5, -5, 5, 5);
  SetSrollButtom();
  EXPECT_EQ(static_cast<int>(Bar(horizontal_).nPage), 32000);
  EXPECT_EQ(Bar(horizontal_).nPos, 0);
  EXPECT_EQ(static_cast<int>(Bar(vertical_).nPage), 32000);
  const double extent[4] = {0, 0, 400, 200};
  std::memcpy(state().DrawingExtent, extent, sizeof extent);

  // Another drawing window has the input: the bars stay as they are.
  HWND other = window_;
  active_ = nullptr;
  // If the bars were updated, this view would put the horizontal position at 28000 - 4000 = 24000,
  // so the 0 left from the step before shows that nothing was written.
  View(300, 0, 400, 100);
  SetSrollButtom();
  EXPECT_EQ(Bar(horizontal_).nPos, 0);
  active_ = other;
}

TEST_F(ViewTest, ANewViewIsRememberedScaledAndShownOnTheBars) {
  View(0, 0, 400, 200);
  const int32_t before = state().ZoomHistoryIndex;
  const double view[4] = {100, 0, 200, 100};
  SetWindowRect(view);
  // The history is a ring of six entries, so index 5 is followed by 0.
  EXPECT_EQ(+state().ZoomHistoryIndex, before == 5 ? 0 : before + 1);
  const int32_t at = state().ZoomHistoryIndex;
  EXPECT_EQ(double{state().ZoomHistory[at][0]}, 100);
  // The second history value is the right edge, 200, not the view's y0, so an entry is not in the
  // order of ViewRect.
  EXPECT_EQ(double{state().ZoomHistory[at][1]}, 200);
  EXPECT_DOUBLE_EQ(double{state().XScale}, 100.0 / 98);
  EXPECT_EQ(static_cast<int>(Bar(horizontal_).nPage), 8000);
  // A null rectangle adds no history entry.
  SetWindowRect(nullptr);
  EXPECT_EQ(+state().ZoomHistoryIndex, at);

  // The whole drawing: the paper fitted into the window.
  SetWindowTotal();
  EXPECT_LE(V(0), 0.0);
  EXPECT_GE(V(2), 400.0);
  EXPECT_EQ(static_cast<int>(Bar(horizontal_).nPage), 32000);
}

TEST_F(ViewTest, TheCursorRectangleMakesTheWorkAreaTheWindowRectangle) {
  host_->WorkAreaRect = RECT{4, 6, 90, 70};
  SetCursorRect(1);
  EXPECT_EQ(+state().WindowRect[0], 4);
  EXPECT_EQ(+state().WindowRect[1], 6);
  EXPECT_EQ(+state().WindowRect[2], 90) << "right and bottom are not reduced";
  EXPECT_EQ(+state().WindowRect[3], 70);
}

}  // namespace

namespace {

TEST_F(ViewTest, AScrollStepMovesTheViewByAnEighthOfItsSize) {
  struct Case {
    UINT message;
    int32_t direction;
    double dx, dy;
  } cases[] = {{WM_HSCROLL, 0, -10, 0}, {WM_HSCROLL, 1, 10, 0}, {WM_VSCROLL, 0, 0, 5}, {WM_VSCROLL, 1, 0, -5}};
  for (const Case& c : cases) {
    // The view is set again for each case, as the steps would otherwise add up. It is 80 x 40, so
    // an eighth is 10 across and 5 up or down; direction 0 on the vertical bar raises y.
    View(100, 40, 180, 80);
    ScrollStep(c.message, c.direction);
    EXPECT_DOUBLE_EQ(V(0), 100 + c.dx) << c.message << c.direction;
    EXPECT_DOUBLE_EQ(V(2), 180 + c.dx) << c.message << c.direction;
    EXPECT_DOUBLE_EQ(V(1), 40 + c.dy) << c.message << c.direction;
    EXPECT_DOUBLE_EQ(V(3), 80 + c.dy) << c.message << c.direction;
  }
}

}  // namespace

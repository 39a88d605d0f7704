// Pixels to user points and back, grid and main-direction snapping in the plain, ortho
// and turned frames, rectangle tests, the text pixel frame and the window point mode.
#include "coordinates.h"

#include <cmath>

#include "drawing_fixture.h"

namespace {

class Coordinates : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    BaseState& s = state();
    const int32_t rect[4] = {0, 0, 100, 100};
    std::memcpy(s.WindowRect, rect, sizeof(rect));
    s.XScale = 1.0;
    s.YScale = 1.0;
    s.ViewRect[0] = s.ViewRect[1] = 0.0;
    s.ViewRect[2] = s.ViewRect[3] = 100.0;
    SetOrtho(s, OrthoFrame{0, 0, 10.0, 10.0, 0.0, 0.0, 0.0});
    s.PointHistory[0] = s.PointHistory[1] = 0.0;
  }

  // The user point of a cursor given in user units of the plain view.
  void FromCursor(double ux, double uy, int32_t mode, double* x, double* y) {
    BaseState& s = state();
    // A view whose pixels are a tenth of a unit reaches the fractional cursor points.
    s.XScale = s.YScale = 0.1;
    s.ViewRect[0] = -50.0;
    s.ViewRect[1] = -50.0;
    const int32_t px = static_cast<int32_t>(std::lround((ux + 50.0) / 0.1));
    const int32_t py = 100 - 1 - static_cast<int32_t>(std::lround((uy + 50.0) / 0.1));
    PointFromSreenToUser(px, py, x, y, mode);
  }
};

TEST_F(Coordinates, PixelsAndUserPointsBothWays) {
  double x, y;
  PointFromSreenToUser(0, 99, &x, &y, 0);
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(y, 0.0);
  PointFromSreenToUser(10, 0, &x, &y, 0x300);  // only the low byte of the mode counts
  EXPECT_EQ(x, 10.0);
  EXPECT_EQ(y, 99.0);
  int32_t px, py;
  double ux = 10, uy = 99;
  EXPECT_EQ(PointFromUserToSreen(&ux, &uy, &px, &py), 0);
  EXPECT_EQ(px, 10);
  EXPECT_EQ(py, 0);
  double far = -100000, zero = 0;
  PointFromUserToSreen(&far, &zero, &px, &py);
  EXPECT_EQ(px, -32767);
  double ex, ey;
  UserToScreenExact(&far, &zero, &ex, &ey);
  EXPECT_EQ(ex, -99999.5);
  state().XScale = 0.0;  // a view with no scale gives clamped pixels, not garbage
  double nothing = 0;
  PointFromUserToSreen(&nothing, &zero, &px, &py);
  EXPECT_EQ(px, 0);
}

TEST_F(Coordinates, GridAndMainDirectionSnapping) {
  struct Case {
    double cx, cy;
    int32_t mode;
    double x, y;
  } cases[] = {
      {14.9, -5.2, 1, 10, -10}, {15, 5, 1, 20, 10},  {5, 3, 3, 5, 0},
      {3, 5, 3, 0, 5},          {4, 4, 3, 0, 4},     {14, 3, 4, 10, 0},
      {7.3, 2.1, 0, 7.3, 2.1},  {7.3, 2.1, 2, 7.3, 2.1},
  };
  for (const Case& c : cases) {
    double x, y;
    FromCursor(c.cx, c.cy, c.mode, &x, &y);
    EXPECT_NEAR(x, c.x, 1e-9) << c.cx << "," << c.cy << " mode " << c.mode;
    EXPECT_NEAR(y, c.y, 1e-9) << c.cx << "," << c.cy << " mode " << c.mode;
  }
  state().GridStepX = 0.0;  // no grid step: the axis stays unsnapped
  double x, y;
  FromCursor(14.9, -5.2, 1, &x, &y);
  EXPECT_NEAR(x, 14.9, 1e-9);
  EXPECT_NEAR(y, -10.0, 1e-9);
}

TEST_F(Coordinates, OrthoFrameSnapsInItsOwnAxes) {
  // A frame turned 90 degrees at (1, 1): its x axis points up.
  SetOrtho(state(), OrthoFrame{1, 0, 10.0, 10.0, 1.0, 1.0, 90.0});
  double x, y;
  FromCursor(4.9, 14.0, 1, &x, &y);
  EXPECT_NEAR(x, 1.0, 1e-6);
  EXPECT_NEAR(y, 11.0, 1e-6);

  // The turned view shows the frame axis-parallel: the grid follows the turned origin
  // and the result is turned back into user coordinates.
  SetOrtho(state(), OrthoFrame{1, 1, 10.0, 10.0, 0.0, 0.0, 90.0});
  FromCursor(14.0, -3.0, 1, &x, &y);
  EXPECT_NEAR(x, 0.0, 1e-6);
  EXPECT_NEAR(y, 10.0, 1e-6);
  int32_t px, py;
  double ux = 0, uy = 10;
  PointFromUserToSreen(&ux, &uy, &px, &py);
  double bx, by;
  PointFromSreenToUser(px, py, &bx, &by, 0);
  EXPECT_NEAR(bx, 0.0, 0.2);
  EXPECT_NEAR(by, 10.0, 0.2);
}

TEST_F(Coordinates, PointOutsideRectangle) {
  const double x1 = 0, y1 = 0, x2 = 10, y2 = 5;
  struct Case {
    double x, y;
    int32_t outside;
  } cases[] = {{10, 2, 0}, {10 + 2.384185791015625e-07, 2, 1}, {5, -2.384185791015625e-07, 1},
               {0, 5, 0},  {5, 2.5, 0}};
  for (const Case& c : cases) EXPECT_EQ(AskPoint(&c.x, &c.y, &x1, &y1, &x2, &y2), c.outside);
  // In a frame turned 45 degrees the corners (0, 0) and (10, 0) span a square standing
  // on its corner.
  SetOrtho(state(), OrthoFrame{1, 0, 1, 1, 0, 0, 45});
  const double a = 0, b = 0, c = 10, d = 0;
  const double ix = 5, iy = 4, ox = 5, oy = 6;
  EXPECT_EQ(AskPoint(&ix, &iy, &a, &b, &c, &d), 0);
  EXPECT_EQ(AskPoint(&ox, &oy, &a, &b, &c, &d), 1);
}

TEST_F(Coordinates, TextPixelFrameByAlignment) {
  HDC dc = CreateCompatibleDC(nullptr);
  TextAttrib a{};
  const double pos[2] = {0, 0};
  SetText(&a, 4, pos, "ABCD");
  SIZE size{};
  GetTextExtentPoint32A(dc, "ABCD", 4, &size);
  ASSERT_GT(size.cx, 0);
  const double origin = 0, zero = 0, right = 90;
  int32_t x = 100, y = 100, x2 = 0, y2 = 0;
  TextScreenFrame(dc, &x, &y, &x2, &y2, &origin, &origin, &zero, 4);
  EXPECT_EQ(x, 100 + static_cast<int32_t>(std::floor(-size.cx / 2.0)));
  EXPECT_EQ(y, 100 + static_cast<int32_t>(std::floor(-size.cy / 2.0)));
  EXPECT_EQ(x2, 100 + static_cast<int32_t>(std::floor(size.cx / 2.0)));
  EXPECT_EQ(y2, 100 + static_cast<int32_t>(std::floor(size.cy / 2.0)));
  // Top left (code 6) turned clockwise by 90 degrees: the far corner goes to (h, -w).
  x = 100, y = 100;
  TextScreenFrame(dc, &x, &y, &x2, &y2, &origin, &origin, &right, 6);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 100);
  EXPECT_NEAR(x2, 100 + size.cy, 1);
  EXPECT_NEAR(y2, 100 - size.cx, 1);
  DeleteDC(dc);
}

TEST_F(Coordinates, WindowInputModeAndBack) {
  BaseState& s = state();
  s.PointMod = 7;
  SetWindowPointMod();
  EXPECT_EQ(s.PointMod, 0);
  SetOldWindowPointMod();
  EXPECT_EQ(s.PointMod, 7);
  SetWindowPointMod();
  s.PointMod = 2;  // the user picked another mode meanwhile
  SetOldWindowPointMod();
  EXPECT_EQ(s.PointMod, 2);
  s.PointMod = 4;
  SetWindowPointMod();
  EXPECT_EQ(s.PointMod, 1);
  s.PointMod = 9;
  s.CaptureOptions[8] = 1;
  SetWindowPointMod();
  EXPECT_EQ(s.PointMod, 1);
  s.PointMod = 9;
  s.CaptureOptions[8] = 0;
  SetWindowPointMod();
  EXPECT_EQ(s.PointMod, 0);
}

}  // namespace

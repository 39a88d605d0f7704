// The four levels of the user transformation and the element transforms of the work
// area, with the single-precision 2 pi of the degree conversion.
#include "user_transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "drawing_fixture.h"

namespace {

constexpr double kRad = 6.283185005187988 / 360.0;

void Set(int32_t level, double x, double y, double angle) { SetTranszform(level, &x, &y, &angle); }

class Transforms : public DrawingTest {
 protected:
  UserTransform Transform() { return state().Transform; }
};

TEST_F(Transforms, PointTurnsClockwiseWithTheSinglePrecisionFactor) {
  Set(0, 10, 20, 90);
  double x = 1, y = 0;
  const UserTransformEntry e = Transform().entries[0];
  const double ox = e.x, oy = e.y, angle = e.angle;
  UserPointTransz(&x, &y, &ox, &oy, &angle);
  EXPECT_EQ(x, 10 + std::cos(90 * kRad));
  EXPECT_EQ(y, 20 - std::sin(90 * kRad));
  EXPECT_NE(std::cos(90 * kRad), std::cos(3.141592653589793 / 2));
  Set(0, 0, 0, 0);
}

TEST_F(Transforms, LevelsComposeAndBadLevelsChangeNothing) {
  Set(0, 0, 0, 30);
  Set(1, 5, 0, 15);
  UserTransform t = Transform();
  EXPECT_EQ(+t.level, 1);
  EXPECT_EQ(+t.entries[1].angle, 45.0);
  EXPECT_DOUBLE_EQ(+t.entries[1].x, 5 * std::cos(30 * kRad));
  EXPECT_DOUBLE_EQ(+t.entries[1].y, -5 * std::sin(30 * kRad));

  // A point placed through level 1 equals its local placement followed by level 0.
  double lx = 2, ly = 3, ox = 5, oy = 0, a = 15, ux = 2, uy = 3;
  UserPointTransz(&lx, &ly, &ox, &oy, &a);
  double zx = 0, zy = 0, za = 30;
  UserPointTransz(&lx, &ly, &zx, &zy, &za);
  const double e1x = t.entries[1].x, e1y = t.entries[1].y, e1a = t.entries[1].angle;
  UserPointTransz(&ux, &uy, &e1x, &e1y, &e1a);
  EXPECT_NEAR(ux, lx, 1e-12);
  EXPECT_NEAR(uy, ly, 1e-12);

  const UserTransform before = Transform();
  Set(4, 1, 1, 1);
  Set(-1, 1, 1, 1);
  t = Transform();
  EXPECT_EQ(std::memcmp(&t, &before, sizeof(t)), 0);

  // Level 0 becomes current at once; level 2 then composes with the old level 1.
  Set(0, 100, 0, 0);
  EXPECT_EQ(Transform().level, 0);
  Set(2, 0, 0, 10);
  t = Transform();
  EXPECT_EQ(+t.level, 2);
  EXPECT_EQ(+t.entries[2].angle, 55.0);
  EXPECT_DOUBLE_EQ(+t.entries[2].x, +before.entries[1].x);
  Set(0, 0, 0, 0);
}

TEST(UserPointPlacement, FramePlacementAlongADirection) {
  const double origin[2] = {1, 1}, up[2] = {0, 2}, zero[2] = {0, 0}, p[2] = {3, 1};
  double out[2];
  UserPointTransz_2D(origin, up, p, out);
  EXPECT_DOUBLE_EQ(out[0], 0.0);
  EXPECT_DOUBLE_EQ(out[1], 4.0);
  UserPointTransz_2D(origin, zero, p, out);
  EXPECT_DOUBLE_EQ(out[0], 4.0);
  EXPECT_DOUBLE_EQ(out[1], 2.0);
}

TEST_F(Transforms, ElementTransformsOfTheCurrentLevel) {
  Set(0, 100, 50, 90);
  double pts[4] = {1, 0, 0, 1};
  SetLine(nullptr, 2, pts);
  LineTranszformacio();
  int32_t n = 0;
  double out[4];
  GetLine(nullptr, &n, out);
  EXPECT_NEAR(out[0], 100, 1e-6);
  EXPECT_NEAR(out[1], 49, 1e-6);
  EXPECT_NEAR(out[2], 101, 1e-6);
  EXPECT_NEAR(out[3], 50, 1e-6);

  // A box 4 wide and 2 high stays axis-parallel: only the centre, start and end move.
  double arc[8] = {-2, -1, 2, 1, 2, 0, -2, 0};
  SetArc(nullptr, arc);
  ArcTranszformacio();
  GetArc(nullptr, arc);
  EXPECT_NEAR(arc[0], 98, 1e-6);
  EXPECT_NEAR(arc[1], 49, 1e-6);
  EXPECT_NEAR(arc[2], 102, 1e-6);
  EXPECT_NEAR(arc[3], 51, 1e-6);
  EXPECT_NEAR(arc[4], 100, 1e-6);
  EXPECT_NEAR(arc[5], 48, 1e-6);

  SymbolAttrib sa{};
  double pos[2] = {0, 0}, angle = 10;
  SetSymbol(&sa, pos, &angle);
  SymbolTranszformacio();
  GetSymbol(nullptr, pos, &angle);
  EXPECT_EQ(angle, 100.0);
  EXPECT_EQ(pos[0], 100.0);

  TextAttrib ta{};
  ta.angle = 10;
  SetText(&ta, 1, pos, "A");
  TextTranszformacio();
  GetText(&ta, nullptr, nullptr, nullptr);
  EXPECT_EQ(+ta.angle, -80.0);

  BaseState& s = state();
  EllipseBlock e = s.Ellipse;
  e.centerX = 0;
  e.centerY = 0;
  e.rotation = 0.5;
  s.Ellipse = e;
  EllipseTranszformacio();
  e = s.Ellipse;
  EXPECT_EQ(+e.rotation, 0.5 + 90 * 6.283185005187988 / 360.0);
  EXPECT_EQ(+e.centerX, 100.0);
  Set(0, 0, 0, 0);
}

}  // namespace

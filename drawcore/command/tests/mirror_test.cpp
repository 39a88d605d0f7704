// Mirroring about an axis: every element kind of the work area mirrored in place, the
// angle and alignment rules of texts and symbols, points on the axis left alone, and
// the axis command that asks again when its two points coincide.
#include "command_fixture.h"

#include <cmath>

#include "mirror.h"
#include "work_area.h"

namespace {

class MirrorTest : public CommandTest {
 protected:
  // The axis entered with two clicks, given in user units of the unit view.
  bool Axis(double x1, double y1, double x2, double y2) {
    MirrorAxisCommand(356);
    CommandProcessing();
    ClickAt(static_cast<int32_t>(x1), static_cast<int32_t>(78 - y1));
    ClickAt(static_cast<int32_t>(x2), static_cast<int32_t>(78 - y2));
    const bool set = process_->Parameter == 356 && process_->StepCount == 3;
    ProcessClear();
    return set;
  }
};

struct PointCase {
  double axis[4];  // first point, second point
  double in[2];
  double out[2];
};

TEST_F(MirrorTest, PointsMirrorAboutVerticalHorizontalAndSlantedAxes) {
  const PointCase cases[] = {
      {{10, 0, 10, 5}, {12, 3}, {8, 3}},
      {{0, 0, 5, 0}, {2, 7}, {2, -7}},
      {{0, 0, 1, 1}, {3, 0}, {0, 3}},
      {{0, 0, 1, 1}, {-2, 5}, {5, -2}},
      // Nearer to the axis than 0.001: the point stays where it is.
      {{10, 0, 10, 5}, {10.0005, 7}, {10.0005, 7}},
  };
  for (const PointCase& c : cases) {
    ASSERT_TRUE(Axis(c.axis[0], c.axis[1], c.axis[2], c.axis[3]));
    double x = c.in[0], y = c.in[1];
    MirrorPoint(&x, &y);
    EXPECT_NEAR(x, c.out[0], 1e-9) << c.in[0] << "," << c.in[1];
    EXPECT_NEAR(y, c.out[1], 1e-9) << c.in[0] << "," << c.in[1];
  }
}

TEST_F(MirrorTest, EveryElementKindOfTheWorkAreaMirrorsAboutAVerticalAxis) {
  ASSERT_TRUE(Axis(10, 0, 10, 5));
  const LineAttrib line{0, 1, 0};

  const double pts[6] = {12, 3, 15, -1, 10, 9};
  SetLine(&line, 3, pts);
  MirrorPolyline();
  const double wantLine[6] = {8, 3, 5, -1, 10, 9};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(state().PointList[i][0], wantLine[2 * i], 1e-9);
    EXPECT_NEAR(state().PointList[i][1], wantLine[2 * i + 1], 1e-9);
  }

  // A quarter circle about (14, 2) from east to north keeps its size and its sense.
  const double arc[8] = {12, 0, 16, 4, 16, 2, 14, 4};
  SetArc(&line, arc);
  MirrorArc();
  const ArcBlock a = state().Arc;
  EXPECT_NEAR(a.x1, 4, 1e-9);
  EXPECT_NEAR(a.y1, 0, 1e-9);
  EXPECT_NEAR(a.x2, 8, 1e-9);
  EXPECT_NEAR(a.y2, 4, 1e-9);
  EXPECT_NEAR(a.startX, 6, 1e-9);  // the mirrored end ray: north
  EXPECT_NEAR(a.startY, 4, 1e-9);
  EXPECT_NEAR(a.endX, 4, 1e-9);    // the mirrored start ray: west
  EXPECT_NEAR(a.endY, 2, 1e-9);

  EllipseBlock e{};
  e.flags = 1;
  e.centerX = 14;
  e.centerY = 2;
  e.semiAxisA = 3;
  e.axisRatio = 0.5;
  e.rotation = 0;
  e.startAngle = 0;
  e.endAngle = M_PI / 2;
  state().Ellipse = e;
  MirrorEllipse();
  e = state().Ellipse;
  EXPECT_NEAR(e.centerX, 6, 1e-9);
  EXPECT_NEAR(e.centerY, 2, 1e-9);
  EXPECT_NEAR(std::fabs(e.rotation), M_PI, 1e-9);
  EXPECT_NEAR(e.semiAxisA, 3, 1e-12);
  EXPECT_NEAR(e.axisRatio, 0.5, 1e-12);
  // The arc ran from the east end of the a axis to the point 90 degrees on; mirrored,
  // its start lies where that point went and its end on the west end of the a axis.
  const double c = std::cos(e.rotation), s = std::sin(e.rotation);
  auto at = [&](double phi, double* x, double* y) {
    *x = e.centerX + 3 * std::cos(phi) * c + 3 * std::sin(phi) * s;
    *y = e.centerY + 3 * std::sin(phi) * c - 3 * std::cos(phi) * s;
  };
  double x = 0, y = 0;
  at(e.startAngle, &x, &y);
  EXPECT_NEAR(x, 6, 1e-9);
  EXPECT_NEAR(y, 5, 1e-9);
  at(e.endAngle, &x, &y);
  EXPECT_NEAR(x, 3, 1e-9);
  EXPECT_NEAR(y, 2, 1e-9);
}

TEST_F(MirrorTest, TextsTakeTheReflectedAngleAndTheExchangedAlignmentRow) {
  struct TextCase {
    double axis[4];
    int32_t alignment;
    double angle;
    int32_t wantAlignment;
    double wantAngle;
    double wantPosition[2];
  };
  const TextCase cases[] = {
      {{0, 0, 5, 0}, 0, 10, 6, -10, {13, -5}},   // the remainder keeps its sign
      {{0, 0, 5, 0}, 4, 0, 4, 0, {13, -5}},
      {{0, 0, 5, 0}, 8, 30, 2, -30, {13, -5}},
      {{10, 0, 10, 5}, 1, 10, 7, 170, {7, 5}},
  };
  for (const TextCase& t : cases) {
    ASSERT_TRUE(Axis(t.axis[0], t.axis[1], t.axis[2], t.axis[3]));
    TextAttrib attrib{};
    attrib.alignment = t.alignment;
    attrib.angle = t.angle;
    attrib.height = 2;
    const double position[2] = {13, 5};
    SetText(&attrib, 1, position, "A");
    MirrorText();
    const TextAttrib got = state().ElementTextAttrib;
    EXPECT_EQ(+got.alignment, t.wantAlignment);
    // The axis angle comes from the construction family's pi.
    EXPECT_NEAR(+got.angle, t.wantAngle, 1e-5);
    EXPECT_NEAR(state().TextPosition[0], t.wantPosition[0], 1e-9);
    EXPECT_NEAR(state().TextPosition[1], t.wantPosition[1], 1e-9);
  }
  // A symbol's angle follows the same rule.
  ASSERT_TRUE(Axis(0, 0, 1, 1));
  double x = 4, y = 0, angle = 30;
  MirrorPointAngle(&x, &y, &angle);
  EXPECT_NEAR(angle, 60, 1e-5);
  EXPECT_NEAR(x, 0, 1e-9);
  EXPECT_NEAR(y, 4, 1e-9);
}

TEST_F(MirrorTest, CoincidingAxisPointsBeepAndAskForTheAxisAgain) {
  MirrorAxisCommand(356);
  CommandProcessing();
  ClickAt(30, 30);
  ClickAt(30, 30);
  // Set up anew: the first axis point is asked for.
  EXPECT_EQ(process_->Parameter, 356);
  EXPECT_EQ(process_->StepCount, 5);
  EXPECT_EQ(process_->CurrentStep, 0);
  EXPECT_EQ(MessageLineText(), BaseText(50));
}

}  // namespace

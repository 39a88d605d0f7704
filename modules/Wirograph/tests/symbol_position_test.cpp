// The symbol position command's geometry: the paste and text angles of the rotations,
// the quarter turns of the previews, and where the floating dialog stands beside the
// entered point.
#include <gtest/gtest.h>

#include "devices/symbol_position.h"

namespace {

TEST(SymbolPosition, RotationsTurnThePasteOneWayAndTheTextsTheOther) {
  const double paste[4] = {0.0, 270.0, 180.0, 90.0};
  const double text[4] = {0.0, 90.0, 180.0, 270.0};
  for (int32_t r = 0; r < 4; ++r) {
    EXPECT_EQ(RotationPasteAngle(r), paste[r]) << r;
    EXPECT_EQ(RotationTextAngle(r), text[r]) << r;
  }
  EXPECT_EQ(RotationPasteAngle(4), 0.0);
  EXPECT_EQ(RotationTextAngle(-1), 0.0);
}

TEST(SymbolPosition, QuarterTurnsOfAVector) {
  struct Case {
    int32_t kind;
    double x, y;
  } const cases[] = {{0, 2, 3}, {1, -3, 2}, {2, -2, -3}, {3, 3, -2}, {4, 2, 3}, {-1, 2, 3}};
  for (const Case& c : cases) {
    double x = 0, y = 0;
    QuarterTurnRotate(c.kind, 2, 3, &x, &y);
    EXPECT_EQ(x, c.x) << c.kind;
    EXPECT_EQ(y, c.y) << c.kind;
  }
}

TEST(SymbolPosition, TheFloatingDialogStandsRightOfAndBelowThePointWhereItFits) {
  // The pixels of (x + 15, y + 15) and (x - 15, y - 15) of a point at (500, 300).
  const POINT above{530, 270}, below{470, 330};
  const SIZE dialog{150, 120};
  struct Case {
    const char* what;
    RECT client;
    POINT corner;
  } const cases[] = {
      {"room on both sides", {0, 0, 1000, 700}, {530, 330}},
      {"near the right edge: left of the point", {0, 0, 600, 700}, {320, 330}},
      {"near the bottom: above the point", {0, 0, 1000, 400}, {530, 150}},
      {"in the corner: left of and above", {0, 0, 600, 400}, {320, 150}},
      {"exactly fitting on the right", {0, 0, 680, 700}, {530, 330}},
  };
  for (const Case& c : cases) {
    const POINT corner = FloatingDialogCorner(above, below, dialog, c.client);
    EXPECT_EQ(corner.x, c.corner.x) << c.what;
    EXPECT_EQ(corner.y, c.corner.y) << c.what;
  }
}

}  // namespace

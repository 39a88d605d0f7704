// The array settings in the user state, and the grid of a rectangular array.
#include "array_model.h"

#include <cmath>

#include "user_state.h"

namespace qvdimens {

// The numbers after each format are the default and, past the mode, the limits. The range of
// Forras also admits values that name no source; ArrayCommandStart filters those with ValidSource.
void ArraySettingsSync(ArraySettings* s, int32_t mode) {
  const char* group = "Matrix";
  UserState_Int(group, "Forras", "%i", kSourceSymbol, &s->source, mode, 4, 64);
  UserState_Int(group, "DarabX", "%i", 2, &s->countX, mode, 1, kArrayCountLimit);
  UserState_Int(group, "DarabY", "%i", 2, &s->countY, mode, 1, kArrayCountLimit);
  UserState_Double(group, "TavX", "%.6f", 10, &s->spacingX, mode, -1e9, 1e9);
  UserState_Double(group, "TavY", "%.6f", 10, &s->spacingY, mode, -1e9, 1e9);
  UserState_Double(group, "Szog", "%.6f", 0, &s->angle, mode, -360, 360);
  UserState_Double(group, "KezdoSzog", "%.6f", 0, &s->startAngle, mode, -360, 360);
  UserState_Double(group, "VegSzog", "%.6f", 360, &s->endAngle, mode, -360, 720);
  UserState_Double(group, "LepesSzog", "%.6f", 90, &s->stepAngle, mode, -360, 360);
  UserState_Int(group, "Forgatas", "%i", 0, &s->rotateCopies, mode, 0, 1);
}

bool ForEachPolarCopy(const ArraySettings& s, const std::function<void(double)>& place) {
  double a = s.startAngle, e = s.endAngle;
  // From 270 to 90 becomes 270 to 450, so a step of 90 places copies at 270 and 360.
  if (a > e) e += 360;
  const double step = std::fabs(s.stepAngle);
  if (step == 0) return true;
  // The angle between the two ends moves on by the step when both ends do.
  if (e > a && (a + step == a || e + step == e)) return false;
  // The end is left out so that a full turn does not place its first copy twice: 0 to 360 by 90
  // gives 0, 90, 180 and 270.
  for (; e > a; a += step) place(a);
  return true;
}

Pt ArrayCopyPosition(const ArraySettings& s, int32_t i, int32_t j, Pt entered, bool userOn, double userAngle) {
  const double dx = i * s.spacingX, dy = j * s.spacingY;
  double u = dx, v = dy;
  if (userOn) {
    // Degrees to radians, negated for the formulas below: at a user angle of 90 the offset (10,0)
    // becomes (0,10), a counter-clockwise turn.
    const double c = -userAngle * 0.017453291681077746;
    u = std::cos(c) * dx + std::sin(c) * dy;
    v = -std::sin(c) * dx + std::cos(c) * dy;
  }
  return Pt{entered.x + u, entered.y + v};
}

}  // namespace qvdimens

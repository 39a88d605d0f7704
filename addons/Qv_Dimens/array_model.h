// The array settings that outlive the module (kept in the user state) and where the
// copies of a rectangular array go.
#pragma once

#include <cstdint>
#include <functional>

#include "construction_solvers.h"

namespace qvdimens {

enum ArraySource : int32_t {
  kSourceSymbol = 4,
  kSourcePasteBuffer = 61,
  kSourceBlockFile = 62,
  kSourceDrawingPart = 63,
  kSourceClipboard = 64,
};

struct ArraySettings {
  int32_t source = kSourceSymbol;
  int32_t countX = 2, countY = 2;
  double spacingX = 10, spacingY = 10;
  double angle = 0;  // degrees: the orientation (rectangular) or rotation (polar) of every copy
  // The polar array: start, end and step angles in degrees; 1 turns every copy with its
  // position angle. Its radius is the base state's last measured distance.
  double startAngle = 0, endAngle = 360, stepAngle = 90;
  int32_t rotateCopies = 0;
};

constexpr int32_t kArrayCountLimit = 10000;

// Reads (mode 0) or writes back (mode 1) the settings in the user state.
void ArraySettingsSync(ArraySettings* s, int32_t mode);

// The position of copy (column i, row j) from the entered point: the grid offset turned by
// the user coordinate system's angle when it is on.
Pt ArrayCopyPosition(const ArraySettings& s, int32_t i, int32_t j, Pt entered, bool userOn, double userAngle);

// Calls place with the position angle of each of a polar array's copies, from the start
// up to the end (excluded, one turn added when the start is larger), by the step's size.
// False, with nothing placed, when the step is too small to move the angle on: the copies
// would never end.
bool ForEachPolarCopy(const ArraySettings& s, const std::function<void(double)>& place);

}  // namespace qvdimens

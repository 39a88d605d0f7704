// Named DXF hatch patterns mapped onto the drawing's hatch and bitmap fills, the
// pattern turned by the hatch angle where the drawing has a turned variant.
#include <cstring>

#include "dxf_import.h"

namespace {

// An interval (from, to] of the angle and the fill it gives; kind -1 keeps the kind.
struct AngleRule {
  double from, to;
  int32_t kind, pattern;
};

struct PatternRow {
  const char* names[4];
  int32_t kind, pattern;
  AngleRule rules[8];
};

// "Above 338 or at most 22" is written as the two intervals (338, 360] and (-1, 22].
const PatternRow kRows[] = {
    {{"ANSI31", "ANSI32", "ANSI34"}, 1, 0,
     {{338, 360, -1, 4}, {-1, 22, -1, 4}, {60, 80, 2, 46}, {80, 90, -1, 5}, {90, 110, 2, 47}, {110, 158, -1, 3},
      {158, 202, -1, 4}}},
    {{"ANSI33", "ANSI35", "ANSI36", "ANSI38"}, 2, 66,
     {{338, 360, -1, 72}, {-1, 22, -1, 72}, {77, 112, -1, 73}, {112, 158, -1, 67}, {158, 202, -1, 72}}},
    {{"ANSI37"}, 1, 1, {{45, 135, -1, 2}, {225, 325, -1, 2}}},
    {{"NET"}, 1, 2, {{338, 360, -1, 1}, {-1, 22, -1, 1}, {77, 112, -1, 1}, {158, 222, -1, 1}}},
    {{"LINE"}, 1, 4, {{22, 60, -1, 0}, {60, 80, 2, 46}, {80, 90, -1, 5}, {90, 110, 2, 47}, {110, 158, -1, 3}}},
    {{"BRICK"}, 2, 80, {{90, 180, -1, 88}, {180, 225, -1, 89}}},
    {{"AR-B816", "AR-B88", "AR-B816C", "AR-BRSTD"}, 2, 84, {{90, 180, -1, 92}, {180, 225, -1, 93}}},
    {{"DASH"}, 2, 68, {{315, 360, -1, 69}, {-1, 45, -1, 69}}},
    {{"BRASS"}, 2, 74, {{315, 360, -1, 75}, {-1, 45, -1, 75}}},
    {{"ZIGZAG"}, 2, 79, {{315, 360, -1, 78}, {-1, 45, -1, 78}}},
    {{"HONEY"}, 2, 96, {}},
    {{"SQUARE"}, 2, 98, {}},
    {{"GRAVEL"}, 2, 100, {}},
    {{"EARTH"}, 2, 104, {}},
    {{"AR-SAND"}, 2, 66, {}},
    {{"DOTS"}, 2, 13, {}},
};

}  // namespace

void DxfHatchPattern(const char* name, bool hasAngle, double angle, bool hasScale, double scale, int32_t* kind,
                     int32_t* pattern) {
  if (!name[0] || std::strcmp(name, "SOLID") == 0) {
    *kind = 0, *pattern = 0;
    return;
  }
  const PatternRow* row = &kRows[0];  // a name not listed fills as ANSI31
  for (const PatternRow& r : kRows)
    for (const char* n : r.names)
      if (n && std::strcmp(n, name) == 0) row = &r;
  *kind = row->kind, *pattern = row->pattern;
  if (row->pattern == 13 && row->kind == 2) {
    if (hasScale) *pattern = scale < 1 ? 10 : scale < 2 ? 11 : scale < 3 ? 12 : 13;
    return;
  }
  if (!hasAngle) return;
  for (const AngleRule& rule : row->rules) {
    if (rule.from == 0 && rule.to == 0) break;
    if (angle > rule.from && angle <= rule.to) {
      if (rule.kind >= 0) *kind = rule.kind;
      *pattern = rule.pattern;
      return;
    }
  }
}

// Work-area shape builders: the polyline taken from the input point list, reset to the
// current line attribute, or set to an axis-parallel rectangle.
#include "shape_builders.h"

#include <algorithm>
#include <cstring>

#include "db_internal.h"

using drawdb::State;

TARVO_EXPORT void LineFromPufferToLine(void) {
  BaseState& s = State();
  const int32_t stored = s.InputPointCount;
  const int32_t n = std::clamp<int32_t>(stored, 0, MAX_WORK_POINTS);
  s.PointCount = n;
  if (n > 0) std::memmove(s.PointList, s.InputPointList, static_cast<size_t>(n) * 16);
}

TARVO_EXPORT void ResetWorkLine(void) {
  BaseState& s = State();
  s.ElementLineAttrib = s.LineAttribSetting;
  s.PointCount = 0;
}

TARVO_EXPORT void RectangleLineWithAttrib(const double* x1, const double* y1, const double* x2, const double* y2,
                                          int32_t lineType, int32_t color, int32_t width) {
  BaseState& s = State();
  const double points[5][2] = {{*x1, *y1}, {*x1, *y2}, {*x2, *y2}, {*x2, *y1}, {*x1, *y1}};
  std::memcpy(s.PointList, points, sizeof points);
  s.PointCount = 5;
  s.ElementLineAttrib = LineAttrib{lineType, color, width};
}

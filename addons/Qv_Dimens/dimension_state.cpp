// The dimensioning commands' shared state and the small pieces their rubber bands share.
#include "dimension_state.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "designation.h"
#include "dimens_module.h"
#include "highlight.h"
#include "line_draw.h"
#include "markers.h"
#include "point_input.h"
#include "slope_geometry.h"
#include "work_area.h"

namespace qvdimens {
namespace {

RadiusState g_Radius;
AngleState g_Angle;

}  // namespace

RadiusState& Radius() { return g_Radius; }
AngleState& Angle() { return g_Angle; }

DimensionData RadiusDimension(Pt textPoint) {
  DimensionData d;
  d.kind = kCircleDimension;
  d.style = CurrentStyle();
  d.circle.kind = g_Radius.mode;
  d.circle.x = textPoint.x - g_Radius.centre.x;
  d.circle.y = textPoint.y - g_Radius.centre.y;
  d.circle.radius = g_Radius.radius;
  return d;
}

DimensionData AngleDimension(Pt arcPoint) {
  const AngleState& a = g_Angle;
  DimensionData d;
  d.kind = kAngleDimension;
  d.style = CurrentStyle();
  d.angle.arc[0] = arcPoint.x - a.vertex.x;
  d.angle.arc[1] = arcPoint.y - a.vertex.y;
  d.angle.leg1[0] = a.first.x - a.vertex.x;
  d.angle.leg1[1] = a.first.y - a.vertex.y;
  d.angle.leg2[0] = a.second.x - a.vertex.x;
  d.angle.leg2[1] = a.second.y - a.vertex.y;
  return d;
}

bool MeretSzarRendez(Pt a, Pt b, Pt v, Pt* f, Pt* s) {
  double cx, cy, r;
  if (CircleThroughThreePoints(&a.x, &a.y, &b.x, &b.y, &v.x, &v.y, &cx, &cy, &r) != 1) return false;
  const bool keep = (b.y - a.y) * (v.x - a.x) - (b.x - a.x) * (v.y - a.y) >= 0;
  const Pt first = keep ? a : b, second = keep ? b : a;
  // Stored crosswise: F is the pair's second point.
  *f = second;
  *s = first;
  return true;
}

bool RubberFlags(int32_t flags, const char* id) {
  if ((flags & 6) == 0) {
    GumiModHiba(id);
    return false;
  }
  return true;
}

void RubberErase(int32_t flags) {
  if ((flags & 4) == 0) return;
  RefreshScreenGrafiks();
  DrawHighLightElem(2, 3);
  if (flags & 2) DrawPreviousCursor();
}

void GuideLine(Pt a, Pt b, int32_t type) {
  const LineAttrib attrib{type, 0, 0};
  const double points[4] = {a.x, a.y, b.x, b.y};
  SetLine(&attrib, 2, points);
  LineDraw(1);
}

namespace {

// A rectangle of four doubles at its offset in the packed base state.
double Diagonal(size_t offset) {
  double r[4];
  std::memcpy(r, reinterpret_cast<const uint8_t*>(&State()) + offset, sizeof r);
  return std::hypot(r[2] - r[0], r[3] - r[1]);
}

}  // namespace

double VisibleDiagonal() { return Diagonal(offsetof(BaseState, ViewRect)); }
double DrawingDiagonal() { return Diagonal(offsetof(BaseState, DrawingExtent)); }

}  // namespace qvdimens

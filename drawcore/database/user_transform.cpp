// The user transformation of the base state, the five element transforms and the
// transform of a work-area element or a paste-buffer group by the current level. Degrees
// become radians through 2 pi as a single-precision value widened to double, as every
// stored drawing was placed with it.
#include "user_transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "database.h"
#include "db_elem_group.h"
#include "db_internal.h"
#include "packed_field.h"
#include "vector_geometry.h"

using drawbase::Live;
using drawbase::State;

namespace drawdb {
namespace {

constexpr double kTwoPi = 6.283185005187988;

// The last angle turned by and its cosine and sine: the element transforms turn every
// point by the same angle.
struct RotationCache {
  double angle = 0.0;
  double cosine = 1.0;
  double sine = 0.0;
};
RotationCache g_Rotation;

UserTransformEntry CurrentEntry() {
  const UserTransform t = State().Transform;
  return t.entries[std::clamp(int32_t{t.level}, 0, 3)];  // by value: the record is packed
}

void Place(double& x, double& y, const UserTransformEntry& e) {
  const double ox = e.x, oy = e.y, angle = e.angle;
  UserPointTransz(&x, &y, &ox, &oy, &angle);
}

}  // namespace

DbElemHeader GroupHeaderGet() {
  DbElemHeader h{};
  if (Live().GroupHeaderBuffer) std::memcpy(&h, Live().GroupHeaderBuffer, sizeof h);
  return h;
}

void GroupHeaderPut(const DbElemHeader& h) {
  if (Live().GroupHeaderBuffer) std::memcpy(Live().GroupHeaderBuffer, &h, sizeof h);
}

void TransformWorkAreaByType(uint8_t t) { WorkAreaTransformByType(t, -1); }

}  // namespace drawdb

using namespace drawdb;

TARVO_EXPORT void WorkAreaTransformByType(uint8_t t, int32_t pictureLevel) {
  BaseState& s = State();
  switch (t) {
    case REC_POINT_SYMBOL:
    case REC_SYMBOL:
      SymbolTranszformacio();
      break;
    case REC_POLYLINE:
    case REC_FILLED_POLYLINE:
      LineTranszformacio();
      break;
    case REC_ARC:
    case REC_FILLED_ARC:
      ArcTranszformacio();
      break;
    case REC_TEXT:
      TextTranszformacio();
      break;
    case REC_PICTURE:
    case 9: {
      PictureBlock p = s.Picture;
      const UserTransformEntry e =
          pictureLevel < 0 ? CurrentEntry() : s.Transform.entries[pictureLevel > 3 ? 3 : pictureLevel];
      const double ox = e.x, oy = e.y, angle = e.angle;
      double x = p.refX, y = p.refY;
      UserPointTransz(&x, &y, &ox, &oy, &angle);
      p.refX = x;
      p.refY = y;
      s.Picture = p;
      break;
    }
    case REC_ELLIPSE:
    case REC_FILLED_ELLIPSE:
      EllipseTranszformacio();
      break;
    default:
      break;
  }
}

TARVO_EXPORT void UserPointTransz(double* x, double* y, const double* originX,
                                  const double* originY, const double* angle) {
  // The values are often fields of packed records: each is copied by its bytes.
  const double turn = PackedLoad(angle);
  if (turn != g_Rotation.angle) {
    const double radians = turn * kTwoPi / 360.0;
    g_Rotation = RotationCache{turn, std::cos(radians), std::sin(radians)};
  }
  const double c = g_Rotation.cosine, s = g_Rotation.sine;
  const double ox = PackedLoad(x), oy = PackedLoad(y);
  PackedStore(x, ox * c + oy * s + PackedLoad(originX));
  PackedStore(y, -ox * s + oy * c + PackedLoad(originY));
}

TARVO_EXPORT void UserPointTransz_2D(const double* origin, const double* direction,
                                     const double* point, double* out) {
  double u[2];
  EgysegVektor(direction, u);
  const double px = point[0], py = point[1];
  out[0] = origin[0] + u[0] * px - u[1] * py;
  out[1] = origin[1] + u[1] * px + u[0] * py;
}

TARVO_EXPORT void SetTranszform(int32_t level, const double* x, const double* y,
                                const double* angle) {
  if (level < 0 || level > 3) return;
  BaseState& s = State();
  UserTransform t = s.Transform;
  if (level == 0) {
    t.entries[0] = UserTransformEntry{PackedLoad(x), PackedLoad(y), PackedLoad(angle)};
  } else {
    const UserTransformEntry above = t.entries[level - 1];
    double ox = PackedLoad(x), oy = PackedLoad(y);
    Place(ox, oy, above);
    t.entries[level] = UserTransformEntry{ox, oy, above.angle + PackedLoad(angle)};
  }
  t.level = level;
  s.Transform = t;
}

TARVO_EXPORT void LineTranszformacio(void) {
  BaseState& s = State();
  const UserTransformEntry e = CurrentEntry();
  const int32_t stored = s.PointCount;
  const int32_t n = std::clamp<int32_t>(stored, 0, MAX_WORK_POINTS);
  for (int32_t i = 0; i < n; ++i) {
    double x = s.PointList[i][0], y = s.PointList[i][1];
    Place(x, y, e);
    s.PointList[i][0] = x;
    s.PointList[i][1] = y;
  }
}

TARVO_EXPORT void ArcTranszformacio(void) {
  BaseState& s = State();
  const UserTransformEntry e = CurrentEntry();
  ArcBlock a = s.Arc;
  // The box keeps its axis-parallel sides: only its centre moves.
  const double halfX = (a.x2 - a.x1) / 2.0, halfY = (a.y2 - a.y1) / 2.0;
  double cx = (a.x1 + a.x2) / 2.0, cy = (a.y1 + a.y2) / 2.0;
  Place(cx, cy, e);
  a.x1 = cx - halfX;
  a.x2 = cx + halfX;
  a.y1 = cy - halfY;
  a.y2 = cy + halfY;
  double sx = a.startX, sy = a.startY, ex = a.endX, ey = a.endY;
  Place(sx, sy, e);
  Place(ex, ey, e);
  a.startX = sx;
  a.startY = sy;
  a.endX = ex;
  a.endY = ey;
  s.Arc = a;
}

TARVO_EXPORT void EllipseTranszformacio(void) {
  BaseState& s = State();
  const UserTransformEntry e = CurrentEntry();
  EllipseBlock el = s.Ellipse;
  double x = el.centerX, y = el.centerY;
  Place(x, y, e);
  el.centerX = x;
  el.centerY = y;
  el.rotation += e.angle * kTwoPi / 360.0;
  s.Ellipse = el;
}

TARVO_EXPORT void SymbolTranszformacio(void) {
  BaseState& s = State();
  const UserTransformEntry e = CurrentEntry();
  double x = s.SymbolPosition[0], y = s.SymbolPosition[1];
  Place(x, y, e);
  s.SymbolPosition[0] = x;
  s.SymbolPosition[1] = y;
  s.SymbolAngle = s.SymbolAngle + e.angle;
}

TARVO_EXPORT void TextTranszformacio(void) {
  BaseState& s = State();
  const UserTransformEntry e = CurrentEntry();
  double x = s.TextPosition[0], y = s.TextPosition[1];
  Place(x, y, e);
  s.TextPosition[0] = x;
  s.TextPosition[1] = y;
  TextAttrib a = s.ElementTextAttrib;
  a.angle -= e.angle;
  s.ElementTextAttrib = a;
}

TARVO_EXPORT void DbKeretTranszform(void) {
  BaseState& s = State();
  DbElemHeader h = GroupHeaderGet();
  for (int i = 0; i < 4; ++i) {
    s.PointList[i][0] = h.corners[2 * i];
    s.PointList[i][1] = h.corners[2 * i + 1];
  }
  s.PointCount = 4;
  LineTranszformacio();
  for (int i = 0; i < 4; ++i) {
    h.corners[2 * i] = s.PointList[i][0];
    h.corners[2 * i + 1] = s.PointList[i][1];
  }
  GroupHeaderPut(h);
}

TARVO_EXPORT void DbReferenciaEsKeretTranszform(void) {
  DbElemHeader h = GroupHeaderGet();
  const UserTransformEntry e = CurrentEntry();
  const double ox = e.x, oy = e.y, turn = e.angle;
  double x = h.reference[0], y = h.reference[1];
  UserPointTransz(&x, &y, &ox, &oy, &turn);
  h.reference[0] = x;
  h.reference[1] = y;
  double angle = h.angle + turn;
  // A corrupt angle is brought near first, so that the steps of 360 end.
  if (!(std::fabs(angle) < 1e6)) angle = std::isfinite(angle) ? std::fmod(angle, 360.0) : 0.0;
  while (angle > 360.0) angle -= 360.0;
  while (angle < 0.0) angle += 360.0;
  h.angle = angle;
  GroupHeaderPut(h);
  DbKeretTranszform();
}

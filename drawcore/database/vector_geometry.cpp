// Vector geometry with the absolute tolerance 2^-23: the shortest usable vector, the
// parallel test and the parameter range [-eps, 1 + eps] of segment tests. The outline
// tests use it to decide whether the work-area polyline touches a group's frame.
#include "vector_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "db_elem_group.h"
#include "curve_lines.h"
#include "text_measure.h"
#include "database.h"
#include "database_hooks.h"
#include "db_internal.h"
#include "user_transform.h"

using drawbase::Settings;
using drawbase::State;

namespace drawdb {
namespace {

constexpr double kEps = 1.1920928955078125e-07;
constexpr double kEps10 = 1.1920928955078125e-06;
// Degrees to radians as the transformation code converts them.
constexpr double kRadian = 6.283185005187988 / 360.0;

struct V {
  double x, y;
};

// A point may be a field of a packed record: read by its bytes.
V Load(const double* p) {
  V v;
  std::memcpy(&v.x, p, sizeof v.x);
  std::memcpy(&v.y, p + 1, sizeof v.y);
  return v;
}
V Sub(V a, V b) { return V{a.x - b.x, a.y - b.y}; }
double Dot(V a, V b) { return a.x * b.x + a.y * b.y; }
double Length(V a) { return std::sqrt(a.x * a.x + a.y * a.y); }

// The unit vector; false and (1, 0) when shorter than eps.
bool Unit(V v, V* out) {
  const double l = Length(v);
  if (l < kEps) {
    *out = V{1.0, 0.0};
    return false;
  }
  *out = V{v.x / l, v.y / l};
  return true;
}

// The foot of p on the line through a along the unit direction u.
V FootOnLine(V a, V u, V p) {
  const double t = Dot(Sub(p, a), u);
  return V{a.x + t * u.x, a.y + t * u.y};
}

// Parameter of p on the segment a + w * d, on the axis where d is longer.
double Parameter(V p, V a, V d, bool onX) { return onX ? (p.x - a.x) / d.x : (p.y - a.y) / d.y; }

bool InRange(double w) { return w >= -kEps && w <= 1.0 + kEps; }

void SetWorkPolyline(const double (*points)[2], int32_t count) {
  BaseState& s = State();
  for (int32_t i = 0; i < count; ++i) {
    s.PointList[i][0] = points[i][0];
    s.PointList[i][1] = points[i][1];
  }
  s.PointCount = count;
}

// A closed rectangle of the element's own coordinates placed by its insertion point and
// angle, as the work-area polyline.
void SetPlacedRectangle(double x1, double y1, double x2, double y2, double x, double y, double angle) {
  double corners[5][2] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
  for (auto& c : corners) UserPointTransz(&c[0], &c[1], &x, &y, &angle);
  SetWorkPolyline(corners, 5);
}

// Reads the current record into the work area and leaves its outline as the work-area
// polyline; false for kinds that have none.
bool RecordOutline(uint8_t type) {
  BaseState& s = State();
  switch (type) {
    case REC_POLYLINE:
    case REC_FILLED_POLYLINE:
      record_data_read(type);
      return true;
    case REC_ARC:
    case REC_FILLED_ARC:
      record_data_read(type);
      drawdb::ArcLines(1, type == REC_FILLED_ARC ? s.ElementBrushAttrib.arcFillMode : 0);
      return true;
    case REC_ELLIPSE:
    case REC_FILLED_ELLIPSE:
      record_data_read(type);
      MadeLineFromEllipse(0, type == REC_FILLED_ELLIPSE ? s.ElementBrushAttrib.arcFillMode : 0);
      return true;
    case REC_TEXT: {
      record_data_read(type);
      const int32_t count = std::clamp<int32_t>(int32_t{s.CharacterCount}, 0, MAX_TEXT_CHARS);
      char text[MAX_TEXT_CHARS];
      std::memcpy(text, s.TextCharacters, static_cast<size_t>(count));
      TextAttrib attrib = s.ElementTextAttrib;
      double frame[10];
      TxtRectUserKiszamol(&attrib, text, count, s.TextPosition[0], s.TextPosition[1], frame);
      SetWorkPolyline(reinterpret_cast<const double (*)[2]>(frame), 5);
      return true;
    }
    case REC_POINT_SYMBOL:
    case REC_SYMBOL: {
      record_data_read(type);
      const SymbolAttrib a = s.ElementSymbolAttrib;
      const double w = a.sizeX / 2, h = a.sizeY / 2;
      SetPlacedRectangle(-w, -h, w, h, s.SymbolPosition[0], s.SymbolPosition[1], s.SymbolAngle);
      return true;
    }
    case REC_PICTURE: {
      record_data_read(type);
      const PictureBlock p = s.Picture;
      SetPlacedRectangle(0, 0, p.width, p.height, p.refX, p.refY, p.angle);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace
}  // namespace drawdb

using namespace drawdb;

TARVO_EXPORT int32_t EgysegVektor(const double* vector, double* outUnit) {
  V u;
  const bool ok = Unit(Load(vector), &u);
  outUnit[0] = u.x;
  outUnit[1] = u.y;
  return ok ? 1 : 0;
}

TARVO_EXPORT int32_t EgysegVektor_2Pt(const double* a, const double* b, double* outUnit) {
  const double d[2] = {b[0] - a[0], b[1] - a[1]};
  return EgysegVektor(d, outUnit);
}

TARVO_EXPORT double KetPontTav_2D(const double* a, const double* b) {
  return Length(Sub(Load(b), Load(a)));
}

TARVO_EXPORT int32_t PontVetiteseSzakaszra(const double* a, const double* b, const double* p,
                                           double* outFoot) {
  const V va = Load(a);
  const V d = Sub(Load(b), va);
  const double l = Length(d);
  if (l <= kEps) {
    outFoot[0] = va.x;
    outFoot[1] = va.y;
    return 0;
  }
  const V u{d.x / l, d.y / l};
  const double t = Dot(Sub(Load(p), va), u);
  outFoot[0] = va.x + t * u.x;
  outFoot[1] = va.y + t * u.y;
  if (t < 0.0) return -1;
  if (t > l) return 1;
  return 0;
}

TARVO_EXPORT int32_t PontVetiteseSzakaszra_2D(const double* a, const double* b, const double* p,
                                              double* outFoot) {
  return PontVetiteseSzakaszra(a, b, p, outFoot);
}

TARVO_EXPORT int32_t Ket2PontosEgyenesMetsz_2D(const double* lineA, const double* lineB,
                                               double* out) {
  const V a0 = Load(lineA), b0 = Load(lineB);
  V ua, ub;
  if (!Unit(Sub(Load(lineA + 2), a0), &ua) || !Unit(Sub(Load(lineB + 2), b0), &ub)) return 0;
  const V f = FootOnLine(a0, ua, b0);
  const double s = Length(Sub(f, b0));
  const double sine = std::fabs(ub.y * ua.x - ub.x * ua.y);
  if (sine <= kEps) return -1;
  const double t = s / sine;
  const double sign = Dot(Sub(f, b0), ub) < 0.0 ? -1.0 : 1.0;
  out[0] = b0.x + sign * t * ub.x;
  out[1] = b0.y + sign * t * ub.y;
  return 1;
}

TARVO_EXPORT int32_t KetSzakaszMetsz_2D(const double* segmentA, const double* segmentB,
                                        double* out) {
  const V a0 = Load(segmentA), a1 = Load(segmentA + 2);
  const V b0 = Load(segmentB), b1 = Load(segmentB + 2);
  const V da = Sub(a1, a0), db = Sub(b1, b0);
  V ua, ub;
  if (!Unit(da, &ua) || !Unit(db, &ub)) return 0;
  const V f = FootOnLine(a0, ua, b0);
  const double s = Length(Sub(f, b0));
  const double sine = std::fabs(ub.y * ua.x - ub.x * ua.y);
  const bool onX = std::fabs(da.x) > std::fabs(da.y);
  if (sine <= kEps) {
    if (s > kEps) return -1;
    const double w[4] = {Parameter(b0, a0, da, onX), Parameter(b1, a0, da, onX),
                         Parameter(a0, b0, db, onX), Parameter(a1, b0, db, onX)};
    for (double v : w)
      if (InRange(v)) return -3;
    return -2;
  }
  const double t = s / sine;
  const bool before = Dot(Sub(f, b0), ub) < 0.0;
  if (before && t > kEps10) return 0;
  if (t > Length(db) + kEps) return 0;
  const V p{b0.x + t * ub.x, b0.y + t * ub.y};
  if (!InRange(Parameter(p, a0, da, onX))) return 0;
  out[0] = p.x;
  out[1] = p.y;
  return 1;
}

TARVO_EXPORT int32_t KetVektEgyenesMetsz_2D(const double* p1, const double* d1, const double* p2,
                                            const double* d2, double* out) {
  const V vd1 = Load(d1), vd2 = Load(d2), vp2 = Load(p2);
  const double c = std::fabs(vd2.y * vd1.x - vd2.x * vd1.y);
  if (c <= kEps) return -1;
  V u;
  Unit(vd1, &u);
  const V f = FootOnLine(Load(p1), u, vp2);
  const double t = Length(Sub(f, vp2)) / c;
  const double sign = Dot(Sub(f, vp2), vd2) < 0.0 ? -1.0 : 1.0;
  out[0] = vp2.x + sign * t * vd2.x;
  out[1] = vp2.y + sign * t * vd2.y;
  return 1;
}

TARVO_EXPORT int32_t OrderArcEndsThroughPoint(double* startX, double* startY, double* endX,
                                              double* endY, double x, double y, int32_t swap) {
  const double k = (*endY - *startY) * (x - *startX) - (*endX - *startX) * (y - *startY);
  if (k >= 0.0) return 0;
  if (swap) {
    std::swap(*startX, *endX);
    std::swap(*startY, *endY);
  }
  return 1;
}

TARVO_EXPORT int32_t DirectionOutsideSweep(const double* a, const double* b, const double* c) {
  const double f = a[0] * c[1] - a[1] * c[0];
  const double g = a[0] * b[1] - a[1] * b[0];
  const double ac = a[0] * c[0] + a[1] * c[1];
  const double ab = a[0] * b[0] + a[1] * b[1];
  if (f > 0.0 && g > 0.0 && ab > ac) return 0;
  if (f < 0.0) {
    if (g > 0.0) return 0;
    if (g < 0.0 && ac > ab) return 0;
  }
  return 1;
}

TARVO_EXPORT int32_t VectorOutsideSweep(const double* a, const double* b, const double* c) {
  double ua[2], ub[2], uc[2];
  EgysegVektor(a, ua);
  EgysegVektor(b, ub);
  EgysegVektor(c, uc);
  return DirectionOutsideSweep(ua, ub, uc);
}

TARVO_EXPORT int32_t PointInFrameRect(const double* point, double x1, double y1, double x2,
                                      double y2, double originX, double originY, double angle) {
  const double a = angle * kRadian;
  const double c = std::cos(a), s = std::sin(a);
  const double dx = point[0] - originX, dy = point[1] - originY;
  const double qx = dx * c - dy * s;
  const double qy = dx * s + dy * c;
  return qx >= std::min(x1, x2) - kEps && qx <= std::max(x1, x2) + kEps &&
                 qy >= std::min(y1, y2) - kEps && qy <= std::max(y1, y2) + kEps
             ? 1
             : 0;
}

TARVO_EXPORT int32_t IsLineIn(const double* frame10, double x1, double y1, double x2, double y2,
                              double originX, double originY, double angle) {
  const BaseState& s = State();
  const int32_t stored = s.PointCount;
  const int32_t n = std::clamp<int32_t>(stored, 0, MAX_WORK_POINTS);
  for (int32_t k = 0; k < n; ++k) {
    const double p[2] = {s.PointList[k][0], s.PointList[k][1]};
    if (PointInFrameRect(p, x1, y1, x2, y2, originX, originY, angle)) return 1;
  }
  for (int32_t j = 0; j < 4; ++j) {
    for (int32_t k = 0; k + 1 < n; ++k) {
      const double segment[4] = {s.PointList[k][0], s.PointList[k][1], s.PointList[k + 1][0],
                                 s.PointList[k + 1][1]};
      double crossing[2];
      if (KetSzakaszMetsz_2D(frame10 + 2 * j, segment, crossing) == 1) return 1;
    }
  }
  return 0;
}

TARVO_EXPORT int32_t IsBlockElementCover(int32_t graphicType) {
  rewind_record();
  uint8_t type = 0;
  while ((type = next_record(252, 1)) != 0)
    if (type == REC_GROUP_START && GetGrafikType() == graphicType) break;
  if (type == 0) return 0;
  record_data_read(REC_GROUP_START);
  double frame[4], reference[3], corners[8];
  DbElemFrameGet(frame, reference);
  DbElemCornersGet(corners);
  const double polygon[10] = {corners[0], corners[1], corners[2], corners[3], corners[4],
                              corners[5], corners[6], corners[7], corners[0], corners[1]};

  rewind_record();
  bool skipping = false;
  while ((type = next_record(252, 1)) != 0) {
    if (skipping) {
      if (type == REC_GROUP_END) skipping = false;
      continue;
    }
    if (type == REC_GROUP_START && GetGrafikType() == graphicType) {
      skipping = true;
      continue;
    }
    if (!RecordOutline(type)) continue;
    if (IsLineIn(polygon, frame[0], frame[1], frame[2], frame[3], reference[0], reference[1], reference[2]))
      return 1;
  }
  return 0;
}

TARVO_EXPORT void GetTextFrameLine(int32_t count, double* out) {
  if (!out) return;
  BaseState& s = State();
  TextAttrib& a = s.ElementTextAttrib;
  double cw = a.width < 0.001 ? 0.001 : a.width;
  double ch = a.height < 0.001 ? 0.001 : a.height;
  const double scale = Settings().DrawingScale;
  if (a.paperSize) {
    if (a.height < 0.001) a.height = 0.001;
    // A zero drawing scale leaves the sizes as they are rather than infinite.
    if (scale != 0) {
      cw /= scale;
      ch /= scale;
    }
  }
  const int32_t length = std::clamp<int32_t>(int32_t{s.CharacterCount}, 0, MAX_TEXT_CHARS);
  char text[MAX_TEXT_CHARS];
  std::memcpy(text, s.TextCharacters, static_cast<size_t>(length));
  LOGFONTA font{};
  double fw = 0, fh = 0;
  TxtBefMeretKiszamol(&font, cw / ch, -a.angle, &fw, &fh, text, length, a.bold, a.fontSlot);
  const double w = fw * cw, h = fh * ch;
  static const double kX[9] = {0, -0.5, -1, 0, -0.5, -1, 0, -0.5, -1};
  static const double kY[9] = {0, 0, 0, -0.5, -0.5, -0.5, -1, -1, -1};
  const int32_t code = a.alignment >= 0 && a.alignment <= 8 ? a.alignment : 0;
  const double radians = a.angle * kRadian;
  const double c = std::cos(radians), sn = std::sin(radians);
  auto turned = [&](double x, double y, double ox, double oy, double* p) {
    p[0] = ox + x * c - y * sn;
    p[1] = oy + x * sn + y * c;
  };
  turned(kX[code] * w, kY[code] * h, s.TextPosition[0], s.TextPosition[1], out);
  const double frame[3][2] = {{w, 0}, {w, h}, {0, h}};
  const double marks[8][2] = {{w / 2, 0}, {w, 0}, {0, h / 2}, {w / 2, h / 2}, {w, h / 2}, {0, h}, {w / 2, h}, {w, h}};
  const double (*points)[2] = count == 4 ? frame : marks;
  const int32_t room = count == 4 ? 3 : 8;
  const int32_t further = std::clamp<int32_t>(count - 1, 0, room);
  for (int32_t i = 0; i < further; ++i) turned(points[i][0], points[i][1], out[0], out[1], out + 2 * (i + 1));
}

// The geometric pieces of channel joining: local coordinates, the body test, the fill
// comparison, the ordered break list, and the neighbours met by a new channel with the
// order of those met at one junction.
#include "channels/channel_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "base/group_walk.h"
#include "db_elem_group.h"
#include "frame/geometry.h"
#include "packed_field.h"
#include "record_api.h"
#include "vector_geometry.h"
#include "win32.h"

using namespace modulekit;

namespace {

constexpr double kCoincide = 1.0;

// The points may be fields of the packed channel records: read by their bytes.
double Distance(const double a[2], const double b[2]) {
  return std::hypot(PackedLoad(a) - PackedLoad(b), PackedLoad(a + 1) - PackedLoad(b + 1));
}

// The unit axis direction of a channel: from its points, or from its angle while the
// two coincide.
void Axis(const ChanelElement& c, double u[2]) {
  const double dx = c.data.end[0] - c.data.start[0], dy = c.data.end[1] - c.data.start[1];
  const double l = std::hypot(dx, dy);
  if (l > 0) {
    u[0] = dx / l;
    u[1] = dy / l;
    return;
  }
  GeoPoint p{};
  PolarPoint(0, 0, 1, c.data.angle, p);
  u[0] = p.x;
  u[1] = p.y;
}

// Walks the live channel groups of the current drawing, each with its header read.
template <typename Each>
void ChanelGroupsWalk(int32_t skipAddress, Each each) {
  CableGroupsWalk([&](int32_t address, int32_t type) {
    if (address == skipAddress || type != kChanelGroupType) return false;
    char name[50] = {};
    DbElemNamesGet(name, nullptr, nullptr);
    if (std::strcmp(name, kChanelElementName) == 0) each(address);
    return false;
  });
}

// Adds the channel of the current group to an end's list; false when it does not go in.
bool NeighbourAdd(ChanelNeighbourList& list, int32_t tJunction, int32_t kind, int32_t address) {
  if (list.count == 1 && list.kinds[0] == tJunction) return false;
  if (list.count >= 8) {
    MessageBeep(0);
    return false;
  }
  if (ReadChannelElementData(list.channels[list.count]) != 1) return false;
  list.kinds[list.count] = kind;
  list.addresses[list.count] = address;
  ++list.count;
  return true;
}

// The list made this one channel (read aside first; the list changes only when it reads).
bool NeighbourOnly(ChanelNeighbourList& list, int32_t kind, int32_t address) {
  auto read = std::make_unique<ChanelElement>();
  if (ReadChannelElementData(*read) != 1) return false;
  std::memcpy(&list.channels[0], read.get(), sizeof *read);
  list.kinds[0] = kind;
  list.addresses[0] = address;
  list.count = 1;
  return true;
}

void Unit(const double from[2], const double to[2], GeoPoint& out) {
  const double dx = PackedLoad(to) - PackedLoad(from), dy = PackedLoad(to + 1) - PackedLoad(from + 1);
  const double l = std::hypot(dx, dy);
  out = l > 0 ? GeoPoint{dx / l, dy / l} : GeoPoint{0, 0};
}

}  // namespace

void ChanelWorldPoint(const ChanelElement& c, double x, double y, double out[2]) {
  double u[2];
  Axis(c, u);
  out[0] = c.data.start[0] + x * u[0] - y * u[1];
  out[1] = c.data.start[1] + x * u[1] + y * u[0];
}

void ChanelLocalPoint(const ChanelElement& c, int32_t clampMode, const double p[2], double out[2]) {
  double u[2];
  Axis(c, u);
  const double dx = p[0] - c.data.start[0], dy = p[1] - c.data.start[1];
  double x = dx * u[0] + dy * u[1];
  if (clampMode == 1) x = std::fmin(std::fmax(x, 0.0), c.data.length + 100000);
  if (clampMode == 0) x = std::fmin(std::fmax(x, -100000.0), c.data.length);
  out[0] = x;
  out[1] = u[0] * dy - u[1] * dx > 0 ? SideDistPos(c) : -static_cast<double>(SideDistNeg(c));
}

int32_t PointOnChanelBody(const double a[2], const double b[2], const double p[2], int32_t strict, double distPos,
                          double distNeg, double foot[2]) {
  const int32_t where = PontVetiteseSzakaszra(a, b, p, foot);
  const double distance = Distance(p, foot);
  if (strict && (where != 0 || (distance > distPos && distance > distNeg))) return 0;
  GeoPoint u{}, v{};
  Unit(a, b, u);
  Unit(a, p, v);
  if (u.x * v.y - u.y * v.x < 0) return distance < distNeg || !strict ? 1 : 0;
  if (distance < distPos) return 2;
  return strict ? 0 : 2;
}

int32_t ChanelFillDiffers(uint8_t fillA, const BrushAttrib& brushA, uint8_t fillB, const BrushAttrib& brushB) {
  if (fillA == 0 && fillB == 0) return 0;
  if (fillA == fillB && fillA != 0 && std::memcmp(&brushA, &brushB, sizeof brushA) == 0) return 0;
  return 1;
}

int32_t InsertChanelBreak(ChanelElement& c, const ChanelBreak& add) {
  ChanelData& d = c.data;
  if (add.gapStart < 0 || add.gapEnd > d.length) return d.breakCount >= kChanelBreaksHeld ? 1 : 0;
  const double tol = (add.gapEnd - add.gapStart) / 10;
  const int32_t count = d.breakCount < 0 ? 0 : std::min<int32_t>(d.breakCount, kChanelBreaksHeld);
  // A full list still takes a branch again that it already holds: a channel refitted on
  // a full one is no new branch.
  if (count >= kChanelBreaksHeld) {
    bool held = false;
    for (int32_t i = 0; i < count && !held; ++i)
      held = d.breaks[i].kind == add.kind && std::fabs(d.breaks[i].position - add.position) < tol;
    if (!held) return 1;
  }
  ChanelBreak old[kChanelBreakSlots];
  std::memcpy(old, d.breaks, sizeof old);
  ChanelBreak rebuilt[kChanelBreakSlots] = {};
  int32_t n = 0;
  bool placed = false;
  for (int32_t i = 0; i < count; ++i) {
    const ChanelBreak& b = old[i];
    if (b.kind == add.kind && std::fabs(b.position - add.position) < tol) {
      // The same break again: the new one takes its place, once.
      if (!placed) rebuilt[n++] = add;
      placed = true;
      continue;
    }
    if (!placed && b.position > add.position) {
      rebuilt[n++] = add;
      placed = true;
    }
    rebuilt[n++] = b;
  }
  if (!placed) rebuilt[n++] = add;
  std::memcpy(d.breaks, rebuilt, sizeof rebuilt);
  d.breakCount = n;
  return 0;
}

void RemoveChanelBreaksAt(ChanelElement& c, double x) {
  ChanelData& d = c.data;
  if (d.breakCount > kChanelBreaksHeld || d.breakCount < 0) return;
  int32_t n = 0;
  for (int32_t i = 0; i < d.breakCount; ++i)
    if (!(d.breaks[i].position > x - 0.1 && d.breaks[i].position < x + 0.1)) d.breaks[n++] = d.breaks[i];
  for (int32_t i = n; i < kChanelBreakSlots; ++i) std::memset(&d.breaks[i], 0, sizeof d.breaks[i]);
  d.breakCount = n;
}

void ChanelGroupEnds(double start[2], double end[2], double& distPos, double& distNeg) {
  double frame[4] = {}, reference[3] = {};
  DbElemFrameGet(frame, reference);
  start[0] = reference[0];
  start[1] = reference[1];
  GeoPoint e{};
  PolarPoint(start[0], start[1], frame[2], reference[2], e);
  end[0] = e.x;
  end[1] = e.y;
  distPos = frame[3];
  distNeg = -frame[1];
}

void CollectChanelNeighbours(const double start[2], const double end[2], ChanelNeighbourList* startList,
                             ChanelNeighbourList* farList, int32_t skipAddress, ChanelTouchList* touchList,
                             double touchDist) {
  if (farList) {
    startList->count = 0;
    farList->count = 0;
  }
  ChanelGroupsWalk(skipAddress, [&](int32_t address) {
    double s[2], e[2], distPos, distNeg;
    ChanelGroupEnds(s, e, distPos, distNeg);
    if (Distance(s, start) < kCoincide && NeighbourAdd(*startList, kJoinStartOnBody, kJoinStartAtStart, address))
      return;
    if (farList && Distance(s, end) < kCoincide && NeighbourAdd(*farList, kJoinEndOnBody, kJoinStartAtEnd, address))
      return;
    if (Distance(e, start) < kCoincide && NeighbourAdd(*startList, kJoinStartOnBody, kJoinEndAtStart, address))
      return;
    if (farList && Distance(e, end) < kCoincide && NeighbourAdd(*farList, kJoinEndOnBody, kJoinEndAtEnd, address))
      return;
    // A channel that ends at the junction but did not go into a full list is no
    // T-junction there: it must not take the list's place.
    const auto endsAt = [&](const double p[2]) { return Distance(s, p) < kCoincide || Distance(e, p) < kCoincide; };
    double foot[2];
    if (!endsAt(start) && PointOnChanelBody(s, e, start, 1, distPos, distNeg, foot) &&
        NeighbourOnly(*startList, kJoinStartOnBody, address))
      return;
    if (farList && !endsAt(end) && PointOnChanelBody(s, e, end, 1, distPos, distNeg, foot) &&
        NeighbourOnly(*farList, kJoinEndOnBody, address))
      return;
    if (!touchList || touchList->count >= 16) return;
    ChanelTouchList& t = *touchList;
    int32_t kind = 0;
    if (PointOnChanelBody(start, end, s, 1, touchDist, touchDist, foot)) kind = kJoinStartOnBody;
    else if (PointOnChanelBody(start, end, e, 1, touchDist, touchDist, foot)) kind = kJoinEndOnBody;
    if (kind == 0 || ReadChannelElementData(t.channels[t.count]) != 1) return;
    t.kinds[t.count] = kind;
    t.addresses[t.count] = address;
    ++t.count;
  });
}

void AnalyseChanelJunction(const ChanelNeighbourList& list, const double start[2], const double end[2],
                           int32_t whichEnd, int32_t& first, int32_t& second) {
  first = second = 0;
  if (list.count < 2) return;
  const int32_t count = list.count > 8 ? 8 : list.count;
  second = 1;
  const bool atStart = whichEnd == 1;
  GeoPoint r{};
  Unit(atStart ? start : end, atStart ? end : start, r);
  GeoPoint v[8];
  for (int32_t i = 0; i < count; ++i) {
    const ChanelData& d = list.channels[i].data;
    const bool fromStart = list.kinds[i] == (atStart ? kJoinStartAtStart : kJoinStartAtEnd);
    Unit(fromStart ? d.start : d.end, fromStart ? d.end : d.start, v[i]);
  }
  if (count == 2) {
    const bool swapped = DirectionOrder(r, v[0], v[1]) == 1;
    first = swapped ? 1 : 0;
    second = swapped ? 0 : 1;
    return;
  }
  for (int32_t i = 0; i < count; ++i) {
    bool last = true, nearest = true;
    for (int32_t j = 0; j < count; ++j) {
      if (i == j) continue;
      const int order = DirectionOrder(r, v[i], v[j]);
      if (order != 1) last = false;
      if (order != 2) nearest = false;
    }
    if (last) second = i;
    if (nearest) first = i;
  }
}

int32_t SideLineIntersection(const double a1[2], const double b1[2], const double a2[2], const double b2[2],
                             double out[2]) {
  GeoPoint m{};
  auto point = [](const double p[2]) { return GeoPoint{PackedLoad(p), PackedLoad(p + 1)}; };
  if (LineIntersectionPoint(point(a1), point(b1), point(a2), point(b2), m) != 1) return 0;
  PackedStore(out, m.x);
  PackedStore(out + 1, m.y);
  return 1;
}

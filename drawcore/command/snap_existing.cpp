// Snapping an entered point onto existing elements: vertex, mid point, perpendicular
// foot, intersection partner and direction by the point mode, and point input's snap
// search over its rubber point. Rendering layer, beside the identification.
#include <cmath>

#include "identify.h"
#include "snap_existing.h"
#include "../render/identify_rules.h"
#include "picture.h"
#include "point_input.h"
#include "record_api.h"
#include "../render/render_state.h"
#include "shape_builders.h"
#include "command.h"
#include "../database/database.h"
#include "../render/render.h"

using drawrender::ArcRuleHit;
using drawrender::EllipseRuleHit;
using drawrender::IdentCaptureDistance;
using drawrender::IdentSnap;
using drawrender::PolylineRuleHit;

namespace drawcmd {
namespace {

using drawbase::Host;
using drawbase::State;

constexpr uint8_t kPartnerSegment = 2;
constexpr uint8_t kPartnerCircle = 3;
constexpr double kSquareTolerance = 0.1;

IntersectionPartner g_Partners[2] = {};
uint32_t g_PartnerFills = 0;
int32_t g_LastPartner = 0;
SnapDirection g_Direction{};

// The search in progress: best distance, result point and what it found.
struct SnapSearch {
  uint8_t mode;
  const double* q;
  double best;
  double result[2];
  bool found = false;
  bool partnerFound = false;
  IntersectionPartner partner{};

  void Take(double x, double y) {
    result[0] = x;
    result[1] = y;
    found = true;
  }
  void PointCandidate(double x, double y) {
    const double d = std::hypot(x - q[0], y - q[1]);
    if (d < best) {
      best = d;
      Take(x, y);
    }
  }
};

// The work-area polyline by the mode.
void PolylineByMode(SnapSearch& search) {
  const BaseState& s = State();
  const int32_t n = std::min<int32_t>(std::max<int32_t>(int32_t{s.PointCount}, 0), MAX_WORK_POINTS);
  if (search.mode == 2) {
    for (int32_t i = 0; i < n; ++i) search.PointCandidate(s.PointList[i][0], s.PointList[i][1]);
    return;
  }
  if (search.mode < 5 || search.mode > 8) return;
  int32_t i = 0;
  if (!PolylineRuleHit(search.q, &search.best, &i)) return;
  const double a[2] = {s.PointList[i][0], s.PointList[i][1]};
  const double b[2] = {s.PointList[i + 1][0], s.PointList[i + 1][1]};
  switch (search.mode) {
    case 5:
      search.Take((a[0] + b[0]) / 2, (a[1] + b[1]) / 2);
      return;
    case 6: {
      // Foot of the perpendicular from the point entered last onto the segment's line.
      const double p[2] = {s.PointHistory[0], s.PointHistory[1]};
      const double dx = b[0] - a[0], dy = b[1] - a[1];
      const double ab2 = dx * dx + dy * dy;
      const double t = ab2 > 0 ? ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / ab2 : 0;
      search.Take(a[0] + t * dx, a[1] + t * dy);
      return;
    }
    case 7:
      search.partner = IntersectionPartner{kPartnerSegment, {a[0], a[1], b[0], b[1]}};
      search.partnerFound = true;
      search.found = true;
      return;
    default: {
      const bool aNearer = std::hypot(a[0] - search.q[0], a[1] - search.q[1]) <=
                           std::hypot(b[0] - search.q[0], b[1] - search.q[1]);
      const double* end = aNearer ? a : b;
      const double* other = aNearer ? b : a;
      const double length = std::hypot(other[0] - end[0], other[1] - end[1]);
      g_Direction.end[0] = end[0];
      g_Direction.end[1] = end[1];
      g_Direction.length = length;
      g_Direction.unit[0] = length > 0 ? (other[0] - end[0]) / length : 0;
      g_Direction.unit[1] = length > 0 ? (other[1] - end[1]) / length : 0;
      search.found = true;
      return;
    }
  }
}

void ArcCandidate(SnapSearch& search) {
  if (!ArcRuleHit(search.q, &search.best)) return;
  search.Take(IdentSnap().point[0], IdentSnap().point[1]);
  const ArcBlock a = State().Arc;
  if (std::fabs(std::fabs(a.x2 - a.x1) - std::fabs(a.y2 - a.y1)) < kSquareTolerance) {
    search.partner = IntersectionPartner{kPartnerCircle, {a.x1, a.y1, a.x2, a.y2}};
    search.partnerFound = true;
  }
}

}  // namespace

const IntersectionPartner& LastIntersectionPartner() { return g_Partners[g_LastPartner]; }
uint32_t IntersectionFillCount() { return g_PartnerFills; }
const SnapDirection& LastSnapDirection() { return g_Direction; }

}  // namespace drawcmd

using namespace drawcmd;

namespace {

// The search of one snap mode from the search point, silent: true when an element
// was near, with the search point moved onto it.
bool SnapNearest(uint8_t mode) {
  double* q = drawdb::IdentSearchPoint();
  SnapSearch search{mode, q, IdentCaptureDistance(), {q[0], q[1]}};
  const BaseState& s = State();
  if ((mode == 2 || mode == 5) && Host()->CommandMenuBits < 0) {
    // The points the running command collected so far count as a polyline.
    LineFromPufferToLine();
    if (s.PointCount >= 3) PolylineByMode(search);
  }
  rewind_record();
  for (uint8_t type = next_record(254, 1); type != REC_TERMINATOR; type = next_record(254, 1)) {
    switch (type) {
      case REC_POINT_SYMBOL:
      case REC_SYMBOL:
        record_data_read(type);
        search.PointCandidate(s.SymbolPosition[0], s.SymbolPosition[1]);
        break;
      case REC_POLYLINE:
      case REC_FILLED_POLYLINE:
        record_data_read(type);
        PolylineByMode(search);
        break;
      case REC_ARC:
      case REC_FILLED_ARC:
        record_data_read(type);
        ArcCandidate(search);
        break;
      case REC_ELLIPSE:
      case REC_FILLED_ELLIPSE:
        record_data_read(type);
        if (EllipseRuleHit(q, &search.best)) search.Take(IdentSnap().point[0], IdentSnap().point[1]);
        break;
      default:
        break;
    }
  }
  // One snap fills one slot: two snaps in a row give the two partners.
  if (search.partnerFound) {
    g_LastPartner = static_cast<int32_t>(g_PartnerFills % 2);
    g_Partners[g_LastPartner] = search.partner;
    ++g_PartnerFills;
  }
  q[0] = search.result[0];
  q[1] = search.result[1];
  return search.found;
}

}  // namespace

TARVO_EXPORT int32_t SnapToExistingItem(uint8_t mode) {
  if (SnapNearest(mode)) return 0;
  MessageBeep(MB_OK);
  return 1;
}

namespace drawcmd {

// The click of automatic capture searches the drawing with the snap modes its
// switches name (existing point, midpoint, perpendicular foot) and takes the nearest
// point they give, so capture agrees with the quick modes.
bool CaptureSnapSearch(double* point) {
  const BaseState& s = State();
  static const uint8_t kModes[3] = {2, 5, 6};
  double* q = drawdb::IdentSearchPoint();
  const double at[2] = {point[0], point[1]};
  bool found = false;
  double best = 0;
  for (int i = 0; i < 3; ++i) {
    if (!s.CaptureOptions[i]) continue;
    q[0] = at[0];
    q[1] = at[1];
    if (!SnapNearest(kModes[i])) continue;
    const double d = std::hypot(q[0] - at[0], q[1] - at[1]);
    if (found && d >= best) continue;
    found = true;
    best = d;
    point[0] = q[0];
    point[1] = q[1];
  }
  return found;
}

}  // namespace drawcmd

TARVO_EXPORT int32_t SnapPointSearch(int32_t mode) {
  PointInputState* input = PointInputStateRecord();
  double* q = drawdb::IdentSearchPoint();
  q[0] = input->RubPoint[0];
  q[1] = input->RubPoint[1];
  const uint32_t fillsBefore = IntersectionFillCount();
  if (SnapToExistingItem(static_cast<uint8_t>(mode)) != 0) return 1;
  if (mode == 7) {
    // The element goes into the slot of the pick; an element that is neither a
    // segment nor a circle leaves it without a kind, so no intersection comes of it.
    const int32_t slot = input->InterPickCount == 0 ? 0 : 1;
    const bool filled = IntersectionFillCount() != fillsBefore;
    const IntersectionPartner& partner = LastIntersectionPartner();
    input->InterKinds[slot] = filled ? partner.kind : 0;
    for (int32_t k = 0; k < 4; ++k) input->InterGeom[4 * slot + k] = filled ? partner.geom[k] : 0.0;
    return 0;
  }
  if (mode != 8) {
    input->RubPoint[0] = q[0];
    input->RubPoint[1] = q[1];
  }
  return 0;
}

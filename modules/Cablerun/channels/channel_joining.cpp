// Joining channels at their ends: side lines cut or stepped where they meet, caps left
// where the fills differ, a gap in the side line a channel butts against; and the new
// channel with its neighbours deleted and placed again as one undo step of the caller.
#include "channels/channel_joining.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "channels/channel_drawing.h"
#include "channels/channel_rewrite.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "identify.h"
#include "moduleentry/module_boxes.h"
#include "paste_buffer.h"
#include "record_api.h"
#include "win32.h"
#include "packed_field.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kBreaksFullMessage = 440;

// One end of a channel: the far end or the start end, with its points and flags.
struct End {
  ChanelElement& c;
  bool far;
  uint8_t& flags() { return far ? c.data.farFlags : c.data.startFlags; }
  ChanelPoint& lineEnd(bool positive) { return c.data.p[far ? (positive ? 6 : 4) : (positive ? 2 : 0)]; }
  ChanelPoint& corner(bool positive) { return c.data.p[far ? (positive ? 7 : 5) : (positive ? 3 : 1)]; }
  double endX() const { return far ? c.data.length : 0.0; }
  int32_t clamp() const { return far ? 1 : 0; }
};

uint8_t CapBit(bool positive) { return positive ? kEndPositiveCap : kEndNegativeCap; }
uint8_t CornerBit(bool positive) { return positive ? kEndPositiveCorner : kEndNegativeCorner; }
double Dist(const ChanelElement& c, bool positive) { return positive ? SideDistPos(c) : SideDistNeg(c); }
double LineY(const ChanelElement& c, bool positive) { return positive ? PositiveLineY(c) : NegativeLineY(c); }

// Two world points of a side line.
void SideLine(const ChanelElement& c, bool positive, double a[2], double b[2]) {
  const double y = LineY(c, positive);
  ChanelWorldPoint(c, 0, y, a);
  ChanelWorldPoint(c, c.data.length > 0 ? c.data.length : 1, y, b);
}

int32_t Meet(const ChanelElement& c, bool cPositive, const ChanelElement& n, bool nPositive, double m[2]) {
  double a1[2], b1[2], a2[2], b2[2];
  SideLine(c, cPositive, a1, b1);
  SideLine(n, nPositive, a2, b2);
  return SideLineIntersection(a1, b1, a2, b2, m);
}

double LocalX(const ChanelElement& c, int32_t clamp, const double p[2]) {
  double local[2];
  ChanelLocalPoint(c, clamp, p, local);
  return local[0];
}

int32_t FillDiffers(const ChanelElement& a, const ChanelElement& b) {
  return ChanelFillDiffers(a.settings.planFillOn, a.settings.planFill, b.settings.planFillOn, b.settings.planFill);
}

// Whether neighbour kind `kind` has its end point at the junction, at either end.
bool NeighbourEndAtJunction(int32_t kind) { return kind == kJoinEndAtEnd || kind == kJoinEndAtStart; }

// The neighbour's side line matched to this channel's line: the opposite one when both
// channels meet with the same kind of end (head to head, tail to tail).
bool MatchedPositive(bool far, int32_t kind, bool positive) {
  const bool opposite = far ? kind == kJoinEndAtEnd : kind == kJoinStartAtStart;
  return opposite ? !positive : positive;
}

int32_t TJunction(End self, ChanelNeighbourList& list, int32_t report) {
  ChanelElement& c = self.c;
  ChanelElement& n = list.channels[0];
  double foot[2];
  // The end this channel comes from tells on which of n's sides it lies.
  const double* from = self.far ? c.data.start : c.data.end;
  const int32_t side = PointOnChanelBody(n.data.start, n.data.end, from, 0, 0, 0, foot) == 2 ? 2 : 1;
  double m[2];
  if (SideLineIntersection(c.data.start, c.data.end, n.data.start, n.data.end, m) != 1) return 0;
  ChanelBreak b{};
  b.position = LocalX(n, -1, m);
  b.kind = static_cast<uint8_t>(side);
  b.open = FillDiffers(c, n) ? 0 : 1;
  self.flags() = static_cast<uint8_t>((self.flags() & ~(kEndNegativeCap | kEndPositiveCap)) | kEndButts);
  const bool nPositive = side == 2;
  for (bool positive : {true, false}) {
    double meet[2];
    if (Meet(c, positive, n, nPositive, meet) != 1) continue;
    self.lineEnd(positive).x = LocalX(c, self.clamp(), meet);
    const double gapX = LocalX(n, -1, meet);
    // The line on n's side of the junction bounds the gap on the far side of the way in.
    const bool sameSide = positive == nPositive;
    if (sameSide == self.far)
      b.gapEnd = gapX;
    else
      b.gapStart = gapX;
  }
  if (InsertChanelBreak(n, b) == 1) {
    if (report)
      ModuleErrorBox(kBreaksFullMessage);
    else
      MessageBeep(0);
    return 1;
  }
  return 0;
}

void EndToEnd(End self, bool positive, ChanelNeighbourList& list, int32_t index, int32_t other) {
  ChanelElement& c = self.c;
  ChanelElement& n = list.channels[index];
  const int32_t kind = list.kinds[index];
  const bool nAtEnd = NeighbourEndAtJunction(kind);
  End nEnd{n, nAtEnd};
  const bool nPositive = MatchedPositive(self.far, kind, positive);
  const int32_t nClamp = nAtEnd ? 1 : 0;
  self.corner(positive) = {0, 0};
  self.flags() &= static_cast<uint8_t>(~(CapBit(positive) | CornerBit(positive) | kEndButts));
  nEnd.corner(nPositive) = {0, 0};
  nEnd.flags() &= static_cast<uint8_t>(~(CapBit(nPositive) | CornerBit(nPositive) | kEndButts));
  if (FillDiffers(c, n)) {
    self.flags() |= CapBit(positive);
    nEnd.flags() |= CapBit(nPositive);
  }
  double m[2];
  if (Meet(c, positive, n, nPositive, m) == 1) {
    self.lineEnd(positive).x = LocalX(c, self.clamp(), m);
    nEnd.lineEnd(nPositive).x = LocalX(n, nClamp, m);
    return;
  }
  // Collinear: the wider channel steps down to the narrower one at the joint.
  const double sign = positive ? 1.0 : -1.0;
  if (Dist(n, nPositive) < Dist(c, positive)) {
    self.flags() |= CornerBit(positive);
    self.corner(positive) = {self.endX(), sign * Dist(n, nPositive)};
    self.lineEnd(positive).x = self.endX();
    nEnd.lineEnd(nPositive).x = nEnd.endX();
    return;
  }
  double x = nEnd.endX();
  if (list.count >= 2 && other != index) {
    const ChanelElement& o = list.channels[other];
    const bool oPositive = MatchedPositive(self.far, list.kinds[other], !positive);
    double m2[2];
    if (Meet(c, !positive, o, oPositive, m2) == 1) {
      self.lineEnd(positive).x = LocalX(c, self.clamp(), m2);
      x = LocalX(n, nClamp, m2);
    }
  }
  nEnd.flags() |= CornerBit(nPositive);
  nEnd.lineEnd(nPositive).x = x;
  nEnd.corner(nPositive) = {x, (nPositive ? 1.0 : -1.0) * Dist(c, positive)};
}

int32_t JoinEnd(ChanelElement& c, ChanelNeighbourList& list, int32_t first, int32_t second, int32_t report,
                bool far) {
  End self{c, far};
  self.lineEnd(true).x = self.endX();
  self.lineEnd(false).x = self.endX();
  if (list.count <= 0) return 0;
  const int32_t tKind = far ? kJoinEndOnBody : kJoinStartOnBody;
  if (list.count == 1 && first == 0 && (list.kinds[0] & tKind)) return TJunction(self, list, report);
  // The far end joins its positive line with `first`, the start end with `second`.
  const int32_t positiveEntry = far ? first : second, negativeEntry = far ? second : first;
  const int32_t kinds[2] = {far ? kJoinEndAtEnd : kJoinEndAtStart, far ? kJoinStartAtEnd : kJoinStartAtStart};
  for (int32_t kind : kinds) {
    const struct {
      bool positive;
      int32_t entry, other;
    } joins[2] = {{far, far ? positiveEntry : negativeEntry, far ? negativeEntry : positiveEntry},
                  {!far, far ? negativeEntry : positiveEntry, far ? positiveEntry : negativeEntry}};
    for (const auto& j : joins)
      if (j.entry >= 0 && j.entry < list.count && list.kinds[j.entry] == kind)
        EndToEnd(self, j.positive, list, j.entry, j.other);
  }
  return 0;
}

// The points are fields of the packed channel records: read by their bytes.
double Distance(const double a[2], const double b[2]) {
  return std::hypot(PackedLoad(a) - PackedLoad(b), PackedLoad(a + 1) - PackedLoad(b + 1));
}

// What the creation works on, too large for the stack of a command step.
struct Creation {
  ChanelNeighbourList startList, farList;
  ChanelTouchList touchList;
  ChanelElement channel;
};

}  // namespace

void ChanelBranchesJoin(ChanelElement& fresh, ChanelTouchList& list, double touchDist) {
  const double p[2] = {fresh.data.start[0], fresh.data.start[1]};
  const double q[2] = {fresh.data.end[0], fresh.data.end[1]};
  auto single = std::make_unique<ChanelNeighbourList>();
  for (int32_t i = 0; i < list.count; ++i) {
    ChanelElement& t = list.channels[i];
    const int32_t kind = list.kinds[i];
    std::memset(single.get(), 0, sizeof *single);
    single->count = 1;
    std::memcpy(&single->channels[0], &fresh, sizeof fresh);
    single->kinds[0] = kind;
    double foot[2];
    if (kind == kJoinStartOnBody) {
      if (PointOnChanelBody(p, q, t.data.start, 1, touchDist, touchDist, foot)) {
        const double length = Distance(foot, t.data.end);
        const double delta = t.data.length - length;
        t.data.start[0] = foot[0];
        t.data.start[1] = foot[1];
        t.data.length = length;
        t.data.angle = VectorAngleDeg(t.data.start[0], t.data.start[1], t.data.end[0], t.data.end[1]);
        for (int k : {4, 5, 6, 7}) t.data.p[k].x -= delta;
        JoinChanelStartEnd(t, *single, 0, 0, 1);
      }
      t.data.zStart = ChanelValueAt(fresh, Distance(p, t.data.start));
    } else {
      if (PointOnChanelBody(p, q, t.data.end, 1, touchDist, touchDist, foot)) {
        t.data.end[0] = foot[0];
        t.data.end[1] = foot[1];
        t.data.length = Distance(t.data.start, foot);
        t.data.angle = VectorAngleDeg(t.data.start[0], t.data.start[1], t.data.end[0], t.data.end[1]);
        JoinChanelFarEnd(t, *single, 0, 0, 1);
      }
      t.data.zEnd = ChanelValueAt(fresh, Distance(p, t.data.end));
    }
    std::memcpy(&fresh, &single->channels[0], sizeof fresh);
  }
}

void InitChanelElement(ChanelElement& c, const ChannelStandard& settings, const double p[2], const double q[2],
                       double zStart, double zEnd, double length, double angle) {
  std::memset(c.data.version, 0, sizeof c.data.version);
  c.data.p[1] = c.data.p[3] = c.data.p[5] = c.data.p[7] = {0, 0};
  c.data.breakCount = 0;
  std::memset(c.data.breaks, 0, sizeof c.data.breaks);
  std::memcpy(&c.settings, &settings, sizeof settings);
  c.data.start[0] = p[0];
  c.data.start[1] = p[1];
  c.data.end[0] = q[0];
  c.data.end[1] = q[1];
  c.data.zStart = zStart;
  c.data.zEnd = zEnd;
  c.data.length = length;
  c.data.angle = angle;
  c.data.startFlags = c.data.farFlags = kEndNegativeCap | kEndPositiveCap;
  const double pos = SideDistPos(c), neg = SideDistNeg(c);
  c.data.p[0] = {0, -neg};
  c.data.p[2] = {0, pos};
  c.data.p[4] = {length, -neg};
  c.data.p[6] = {length, pos};
}

int32_t JoinChanelStartEnd(ChanelElement& c, ChanelNeighbourList& list, int32_t first, int32_t second,
                           int32_t report) {
  return JoinEnd(c, list, first, second, report, false);
}

int32_t JoinChanelFarEnd(ChanelElement& c, ChanelNeighbourList& list, int32_t first, int32_t second,
                         int32_t report) {
  return JoinEnd(c, list, first, second, report, true);
}

void CreateChanelElement(const double p[2], const double q[2], double zStart, double zEnd,
                         const ChannelStandard& settings) {
  const double length = Distance(p, q);
  if (length <= 10.0) {
    MessageBeep(0);
    return;
  }
  const double angle = VectorAngleDeg(p[0], p[1], q[0], q[1]);
  const double touchDist = (settings.leftHalfWidth + settings.rightHalfWidth) * 0.5;
  auto work = std::make_unique<Creation>();
  Creation& w = *work;
  std::memset(&w, 0, sizeof w);
  CollectChanelNeighbours(p, q, &w.startList, &w.farList, 0, &w.touchList, touchDist);
  int32_t a1, b1, a2, b2;
  AnalyseChanelJunction(w.startList, p, q, 1, a1, b1);
  AnalyseChanelJunction(w.farList, p, q, 8, a2, b2);
  // The elevations continue those of the channels met at the ends.
  if (w.startList.count == 1 && w.startList.kinds[0] == kJoinStartOnBody) {
    const ChanelElement& n = w.startList.channels[0];
    zStart = ChanelValueAt(n, Distance(n.data.start, p));
  } else if (w.startList.count > 0) {
    const ChanelElement& n = w.startList.channels[a1];
    zStart = w.startList.kinds[a1] == kJoinStartAtStart ? n.data.zStart : n.data.zEnd;
  }
  if (w.farList.count == 1 && w.farList.kinds[0] == kJoinEndOnBody) {
    const ChanelElement& n = w.farList.channels[0];
    zEnd = ChanelValueAt(n, Distance(n.data.start, q));
  } else if (w.farList.count > 0) {
    const ChanelElement& n = w.farList.channels[a2];
    zEnd = w.farList.kinds[a2] == kJoinEndAtEnd ? n.data.zEnd : n.data.zStart;
  }
  InitChanelElement(w.channel, settings, p, q, zStart, zEnd, length, angle);
  if (JoinChanelStartEnd(w.channel, w.startList, a1, b1, 1) == 1) return;
  if (JoinChanelFarEnd(w.channel, w.farList, a2, b2, 1) == 1) return;
  ChanelBranchesJoin(w.channel, w.touchList, touchDist);
  const auto each = [](ChanelNeighbourList& list, int32_t a, int32_t b, auto action) {
    if (list.count <= 0) return;
    action(list, a);
    if (b != a) action(list, b);
  };
  const auto remove = [](ChanelNeighbourList& list, int32_t i) { DrawnGroupDelete(list.addresses[i]); };
  each(w.startList, a1, b1, remove);
  each(w.farList, a2, b2, remove);
  for (int32_t i = 0; i < w.touchList.count; ++i) DrawnGroupDelete(w.touchList.addresses[i]);
  const PasteScaleOne scale;
  DrawingDataAdress(0);
  const auto place = [](ChanelNeighbourList& list, int32_t i) {
    PlaceChanelElement(list.channels[i]);
    DrawingDataAdress(0);
  };
  each(w.startList, a1, b1, place);
  each(w.farList, a2, b2, place);
  for (int32_t i = 0; i < w.touchList.count; ++i) {
    PlaceChanelElement(w.touchList.channels[i]);
    DrawingDataAdress(0);
  }
  PlaceChanelElement(w.channel);
  DrawingDataAdress(1);
}

// Channel edits in place: the batch that deletes and writes only once everything is
// known, and the small end and branch changes that the pick and delete edits share.
#include "channels/channel_rewrite.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "channels/channel_drawing.h"
#include "channels/channel_joining.h"
#include "packed_field.h"
#include "record_api.h"

namespace {

// The end of a channel that lost its joint: its caps drawn, its outline straight.
constexpr uint8_t kFreeEnd = 19;
// Two points are the same joint when less than this apart in world units; exactly 1.0 apart no
// longer counts.
constexpr double kAtPoint = 1.0;

// Coordinates go through PackedLoad because the pointers may lead into the packed channel record.
double Distance(const double a[2], const double b[2]) {
  return std::hypot(PackedLoad(a) - PackedLoad(b), PackedLoad(a + 1) - PackedLoad(b + 1));
}

}  // namespace

// The reference stays good while more channels are taken, since growing the vector moves the
// owning pointers and not the records. An address of 0 or less adds a new entry on every call: a
// new channel with no old group, which Find does not return.
ChanelElement& ChannelEditBatch::Take(int32_t address, const ChanelElement& record) {
  if (ChanelElement* held = Find(address); held && address > 0) return *held;
  auto copy = std::make_unique<ChanelElement>();
  std::memcpy(copy.get(), &record, sizeof record);
  entries_.push_back({address, std::move(copy)});
  return *entries_.back().channel;
}

const ChanelElement* ChannelEditBatch::Find(int32_t address) const {
  if (address <= 0) return nullptr;
  for (const Entry& e : entries_)
    if (e.address == address) return e.channel.get();
  return nullptr;
}

ChanelElement* ChannelEditBatch::Find(int32_t address) {
  // The cast to const picks the other overload; without it this function would call itself.
  return const_cast<ChanelElement*>(static_cast<const ChannelEditBatch*>(this)->Find(address));
}

// Deleting runs over the whole batch before the first copy is placed. With entries 12, 0, 30 and
// lastAddress 12, groups 12 and 30 are deleted, then the new channel, 30 and 12 are written in
// that order.
void ChannelEditBatch::Write(int32_t lastAddress) {
  for (const Entry& e : entries_)
    if (e.address > 0) DrawnGroupDelete(e.address);
  const PasteScaleOne scale;
  DrawingDataAdress(0);
  const Entry* last = nullptr;
  for (const Entry& e : entries_) {
    if (lastAddress > 0 && e.address == lastAddress) {
      last = &e;
      continue;
    }
    PlaceChanelElement(*e.channel);
    DrawingDataAdress(0);
  }
  if (last) PlaceChanelElement(*last->channel);
  DrawingDataAdress(1);
}

// Points 0 to 3 belong to the start and 4 to 7 to the far end; the even ones end the side lines,
// the odd ones are cleared. With length 500 and side distances 50 and 60, the far end gets (500,
// -50) and (500, 60).
void ChanelEndOutlineReset(ChanelElement& c, bool far) {
  const double x = far ? c.data.length : 0.0;
  const int first = far ? 4 : 0;
  c.data.p[first] = {x, -static_cast<double>(SideDistNeg(c))};
  c.data.p[first + 1] = {0, 0};
  c.data.p[first + 2] = {x, static_cast<double>(SideDistPos(c))};
  c.data.p[first + 3] = {0, 0};
  (far ? c.data.farFlags : c.data.startFlags) = kEndNegativeCap | kEndPositiveCap;
}

// Only x goes back to the end's square line; the y values stay, so the side distances of the
// outline are kept.
void ChanelStartFree(ChanelElement& n, bool allFour) {
  n.data.startFlags = kFreeEnd;
  for (int k : {0, 1, 2, 3})
    if (allFour || k % 2 == 0) n.data.p[k].x = 0;
}

void ChanelEndFree(ChanelElement& n, bool allFour) {
  n.data.farFlags = kFreeEnd;
  const double length = n.data.length;
  for (int k : {4, 5, 6, 7})
    if (allFour || k % 2 == 0) n.data.p[k].x = length;
}

void ChanelBranchRemoveNear(ChanelElement& n, const double point[2], double tolerance) {
  double local[2];
  ChanelLocalPoint(n, -1, point, local);
  // The stored count is clamped to the slots of the array, so a bad record cannot lead the loop
  // outside it.
  const int32_t count = std::min<int32_t>(std::max<int32_t>(n.data.breakCount, 0), kChanelBreakSlots);
  int32_t nearest = -1;
  // Starting at the tolerance makes an entry exactly that far away miss, and of two equally near
  // entries the first wins.
  double best = tolerance;
  for (int32_t i = 0; i < count; ++i) {
    const double distance = std::fabs(n.data.breaks[i].position - local[0]);
    if (distance < best) {
      best = distance;
      nearest = i;
    }
  }
  if (nearest >= 0) RemoveChanelBreaksAt(n, n.data.breaks[nearest].position);
}

// Linear between the two end values: 100 to 200 over a length of 400 gives 125 at d = 100. A
// length of zero returns zStart instead of dividing by it, and d is not clamped to the channel.
double ChanelValueAt(const ChanelElement& c, double d) {
  if (c.data.length == 0) return c.data.zStart;
  return c.data.zStart + (c.data.zEnd - c.data.zStart) * d / c.data.length;
}

// Nothing here filters out `c` itself, whose own end would match at distance 0, so `others` must
// not contain it.
int32_t ChanelJointRefitAmong(ChanelElement& c, bool far, const ChanelElement* const* others, int32_t count) {
  const double* point = far ? c.data.end : c.data.start;
  auto list = std::make_unique<ChanelNeighbourList>();
  std::memset(list.get(), 0, sizeof *list);
  for (int32_t i = 0; i < count && list->count < 8; ++i) {
    const ChanelElement& o = *others[i];
    // The start is tested first, so a channel with both ends within reach of the point is joined
    // by its start.
    const bool theirStart = Distance(o.data.start, point) < kAtPoint;
    if (!theirStart && Distance(o.data.end, point) >= kAtPoint) continue;
    std::memcpy(&list->channels[list->count], &o, sizeof o);
    list->kinds[list->count] = far ? (theirStart ? kJoinStartAtEnd : kJoinEndAtEnd)
                                   : (theirStart ? kJoinStartAtStart : kJoinEndAtStart);
    ++list->count;
  }
  // The reset comes before the early return: it is the whole result when no neighbour is found,
  // and the clean outline that the joining works from otherwise.
  ChanelEndOutlineReset(c, far);
  if (list->count == 0) return 0;
  int32_t first = 0, second = 0;
  AnalyseChanelJunction(*list, c.data.start, c.data.end, far ? 8 : 1, first, second);
  return far ? JoinChanelFarEnd(c, *list, first, second, 0) : JoinChanelStartEnd(c, *list, first, second, 0);
}

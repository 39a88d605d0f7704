// The topology lists of the single-line evaluation: dots, chains of dot numbers, the
// connection dots, crossings, connectivity nodes and export elements.
#include "stationbus/topology_lists.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "stationbus/check_log.h"
#include "iec/box_grid.h"
#include "stores/field_records.h"

using namespace modulekit;
using namespace modulelib;

namespace stationbus {

namespace {

// --- Geometry -----------------------------------------------------------------------

bool Near(const GeoPoint& a, const GeoPoint& b, double tolerance) {
  // The node and dot lists are searched point by point: most lie apart in x or y alone.
  const double dx = a.x - b.x, dy = a.y - b.y;
  if (dx > tolerance || dx < -tolerance || dy > tolerance || dy < -tolerance) return false;
  return std::hypot(dx, dy) <= tolerance;
}

bool SegmentsCoincide(const GeoPoint& a1, const GeoPoint& b1, const GeoPoint& a2, const GeoPoint& b2,
                      double tolerance) {
  return (Near(a1, a2, tolerance) && Near(b1, b2, tolerance)) || (Near(a1, b2, tolerance) && Near(b1, a2, tolerance));
}

bool OnSegment(const GeoPoint& a, const GeoPoint& b, const GeoPoint& p, double tolerance) {
  GeoPoint foot{};
  return PointMayBeNearSegment(a, b, p, tolerance) && PointNearSegment(a, b, p, foot, tolerance) != 0;
}

bool Dot(int32_t number, GeoPoint& out) { return DotGet(number, &out) != 0; }

// --- Chains -------------------------------------------------------------------------

struct ChainKind {
  std::vector<DotChain>& (*list)();
  double tolerance;
  bool sameIdOnly;        // device lines: only the lines of the same device
  bool alwaysLog;         // device lines log every coinciding segment
  bool brokenEnds;        // a broken reference ends the insertion (device lines)
  const char* firstBroken;
  const char* secondBroken;
  const char* nextBroken;
};

std::vector<DotChain>& Rails() { return Topology().rails; }
std::vector<DotChain>& Wires() { return Topology().wires; }
std::vector<DotChain>& Lines() { return Topology().deviceLines; }

const ChainKind kRailKind{Rails,
                          kTopologyTolerance,
                          false,
                          false,
                          false,
                          "System Error [P009] -Dot list reference mistake in the main rail list!",
                          "System Error [P010] -Dot list reference mistake in the main rail list!",
                          "System Error [P011] -Dot list reference mistake in the main rail list!"};
const ChainKind kWireKind{Wires,
                          kTopologyTolerance,
                          false,
                          false,
                          false,
                          "System Error [P006] -Dot list reference mistake in the wire list!",
                          "System Error [P007] -Dot list reference mistake in the wire list!",
                          "System Error [P008] -Dot list reference mistake in the wire list!"};
const ChainKind kLineKind{Lines,
                          0,   // FLT_DELTA, taken when used
                          true,
                          true,
                          true,
                          "System Error [G004] -Dot list reference mistake in the line list!",
                          "System Error [G005] -Dot list reference mistake in the line list!",
                          "System Error [G006] -Dot list reference mistake in the line list!"};

void CoincidenceLog(int32_t messageId, int page, int kind, const GeoPoint& a, const GeoPoint& b) {
  CheckMessage(messageId);
  CheckLocation(CheckPagePart(page) + CheckPointText(a.x, a.y) + " <---> " + CheckPointText(b.x, b.y), kind, page, a.x, a.y);
  CheckLocation("-", kind, page, b.x, b.y);
}

// What an insertion did: whether it reported a coinciding segment, whether the chain
// went into the list.
struct ChainInsertion {
  bool reported = false;
  bool added = false;
};

// The room the walk made for the page's lists: the grids that search them are made
// again for each page with as many cells (about one a dot or segment), instead of
// growing through the page. Bumped with each page.
struct PageRoom {
  size_t dots = 0, railSegments = 0, wireSegments = 0, connectDots = 0;
  uint64_t page = 0;
};
PageRoom& Room() {
  static PageRoom room;
  return room;
}

// Bumped by every change of a chain already listed (the joins and the cleanup), which
// the chain grids read as a list to be read again.
uint64_t& ChainChanges() {
  static uint64_t changes = 0;
  return changes;
}

bool SameChain(const DotChain& a, const DotChain& b) {
  return a.id == b.id && a.count == b.count && std::equal(a.dot.data(), a.dot.data() + a.count, b.dot.data());
}

// The segments of one kind's chains by where their first ends lie, kept up with the
// list as chains are appended (ids: the chain's place times the capacity, plus the
// segment). A list that shrank, moved, changed or holds a missing dot is read again
// from its start, and while a dot is missing the insertion reads every chain. Each page
// reads its lists anew, in the memory the grid held (`PageListsReserve`).
struct ChainGrid {
  const DotChain* data = nullptr;
  size_t count = 0;
  size_t dots = 0;
  uint64_t changes = 0;
  uint64_t page = 0;
  double tolerance = -1;
  DotChain last{};
  bool broken = false;
  BoxGrid grid{1.0};
};

ChainGrid& ChainGridSynced(const ChainKind& k, double tolerance) {
  static ChainGrid grids[3];
  const int kind = &k == &kRailKind ? 0 : &k == &kWireKind ? 1 : 2;
  ChainGrid& g = grids[kind];
  const std::vector<DotChain>& list = k.list();
  const bool stale = list.size() < g.count || list.data() != g.data || Topology().dots.size() < g.dots ||
                     g.changes != ChainChanges() || g.page != Room().page || g.tolerance != tolerance ||
                     (g.count > 0 && !SameChain(list[g.count - 1], g.last));
  if (stale || g.broken) {
    BoxGrid grid = std::move(g.grid);
    grid.Reset(kind == 0 ? Room().railSegments : kind == 1 ? Room().wireSegments : 0);
    g = ChainGrid{};
    g.grid = std::move(grid);
    g.changes = ChainChanges();
    g.page = Room().page;
    g.tolerance = tolerance;
  }
  const double margin = tolerance * 1.01 + 1e-6;
  for (; g.count < list.size(); ++g.count) {
    const DotChain& chain = list[g.count];
    for (int s = 0; s + 1 < chain.count; ++s) {
      GeoPoint a{}, b{};
      if (!Dot(chain.dot[s], a) || !Dot(chain.dot[s + 1], b)) {
        g.broken = true;
        continue;
      }
      g.grid.AddPoint(static_cast<int32_t>(g.count * kDotChainCapacity + static_cast<size_t>(s)), a, margin);
    }
  }
  g.data = list.data();
  g.dots = Topology().dots.size();
  if (g.count > 0) g.last = list[g.count - 1];
  return g;
}

// The chain segments, by (chain, segment) rising, that may coincide with a segment of
// the points: every one, while a chain holds a missing dot.
std::vector<std::pair<size_t, int>> CoincidenceCandidates(const ChainKind& k, double tolerance, int count,
                                                          const double* points) {
  std::vector<std::pair<size_t, int>> out;
  const std::vector<DotChain>& list = k.list();
  const ChainGrid& g = ChainGridSynced(k, tolerance);
  if (g.broken) {
    for (size_t c = 0; c < list.size(); ++c)
      for (int s = 0; s + 1 < list[c].count; ++s) out.emplace_back(c, s);
    return out;
  }
  std::vector<int32_t> ids, near;
  for (int n = 0; n < count; ++n) {
    g.grid.Near({points[2 * n], points[2 * n + 1]}, near);
    ids.insert(ids.end(), near.begin(), near.end());
  }
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  for (const int32_t id : ids)
    out.emplace_back(static_cast<size_t>(id) / kDotChainCapacity, static_cast<int>(id % kDotChainCapacity));
  return out;
}

ChainInsertion ChainInsert(const ChainKind& k, int id, int count, const double* points, int page, int32_t messageId,
                           int locationKind) {
  ChainInsertion result;
  if (count < 2 || count > kDotChainCapacity || !points) return result;
  const double tolerance = k.sameIdOnly ? Topology().fltDelta : k.tolerance;
  const bool log = k.alwaysLog || messageId > 0;
  std::vector<bool> coincides(static_cast<size_t>(count - 1), false);
  // A coinciding segment has its first end at one of the points: only the segments
  // listed there are read, in the list's order.
  const std::vector<std::pair<size_t, int>> candidates = CoincidenceCandidates(k, tolerance, count, points);
  for (const auto& [place, s] : candidates) {
    const DotChain& chain = k.list()[place];
    if (chain.count < 2 || (k.sameIdOnly && chain.id != id)) continue;
    GeoPoint a{}, b{};
    const bool firstOk = Dot(chain.dot[s], a);
    if (!firstOk || !Dot(chain.dot[s + 1], b)) {
      const char* text = firstOk ? k.secondBroken : k.firstBroken;
      if (k.brokenEnds) {
        CheckSystemError(text);
        return result;
      }
      if (messageId > 0) CheckSystemError(text);
      continue;
    }
    for (int n = 0; n + 1 < count; ++n) {
      const GeoPoint p{points[2 * n], points[2 * n + 1]}, q{points[2 * n + 2], points[2 * n + 3]};
      if (!SegmentsCoincide(a, b, p, q, tolerance)) continue;
      if (log) CoincidenceLog(messageId, page, k.sameIdOnly ? 3 : locationKind, a, b);
      result.reported = result.reported || log;
      coincides[static_cast<size_t>(n)] = true;
    }
  }
  if (std::all_of(coincides.begin(), coincides.end(), [](bool c) { return c; })) return result;
  DotChain chain;
  chain.id = static_cast<int16_t>(id);
  chain.count = static_cast<int16_t>(count);
  chain.dot.Reserve(count);
  for (int n = 0; n < count; ++n) chain.dot[n] = DotAddOrFind(points[2 * n], points[2 * n + 1]);
  k.list().push_back(std::move(chain));
  result.added = true;
  return result;
}

int ChainAdd(const ChainKind& k, int id, int count, const double* points, int page, int32_t messageId,
             int locationKind) {
  return ChainInsert(k, id, count, points, page, messageId, locationKind).added ? 0 : 1;
}

// The next entry of a list read from its rewind on; 0 past the size the rewind took or
// past the list's end.
template <class Entry>
int CursorNext(const std::vector<Entry>& list, ListCursor& c, Entry* out) {
  if (c.position >= c.size || c.position >= list.size()) return 0;
  if (out) *out = list[c.position];
  ++c.position;
  return 1;
}

void ChainRewind(const ChainKind& k, ListCursor& cursor) {
  cursor.position = 0;
  cursor.size = k.list().size();
}

int ChainNext(const ChainKind& k, ListCursor& cursor, int16_t* id, int* count, double* points) {
  const std::vector<DotChain>& list = k.list();
  if (cursor.position >= cursor.size || cursor.position >= list.size()) return 0;
  const DotChain& chain = list[cursor.position++];
  const int n = std::clamp<int>(chain.count, 0, kDotChainCapacity);
  for (int i = 0; i < n; ++i) {
    GeoPoint p{};
    if (!Dot(chain.dot[i], p)) {
      CheckSystemError(k.nextBroken);
      return 0;
    }
    if (points) {
      points[2 * i] = p.x;
      points[2 * i + 1] = p.y;
    }
  }
  if (id) *id = chain.id;
  if (count) *count = n;
  return 1;
}

// The end-to-end joins of two chains, tried in their order: A's first or last dot meets
// B's first or last. The joined chain replaces A; false when they do not meet or the
// join would hold more than 256 dots.
bool ChainJoin(DotChain& a, const DotChain& b, const std::function<bool(int32_t)>& allowed) {
  if (a.count < 1 || b.count < 1 || a.count + b.count - 1 > kDotChainCapacity) return false;
  const int32_t aFirst = a.dot[0], aLast = a.dot[a.count - 1];
  const int32_t bFirst = b.dot[0], bLast = b.dot[b.count - 1];
  std::vector<int32_t> joined;
  auto forward = [](const DotChain& c) { return std::vector<int32_t>(c.dot.data(), c.dot.data() + c.count); };
  auto backward = [](const DotChain& c) {
    return std::vector<int32_t>(std::make_reverse_iterator(c.dot.data() + c.count),
                                std::make_reverse_iterator(c.dot.data()));
  };
  std::vector<int32_t> head, tail;
  if (bFirst == aFirst && allowed(aFirst)) {
    head = backward(a);
    tail = forward(b);
  } else if (bFirst == aLast && allowed(aLast)) {
    head = forward(a);
    tail = forward(b);
  } else if (bLast == aFirst && allowed(aFirst)) {
    head = backward(a);
    tail = backward(b);
  } else if (bLast == aLast && allowed(aLast)) {
    head = forward(a);
    tail = backward(b);
  } else {
    return false;
  }
  joined = head;
  joined.insert(joined.end(), tail.begin() + 1, tail.end());
  ChainDots dots;
  dots.Reserve(static_cast<int>(joined.size()));
  std::copy(joined.begin(), joined.end(), dots.data());
  a.dot = std::move(dots);
  a.count = static_cast<int16_t>(joined.size());
  return true;
}

bool AnyDot(int32_t) { return true; }

// The chains by the dot numbers of their two ends: a join needs a shared end. One open
// table of (dot, chain) pairs, a dot's pairs in the run from its home slot, the homes
// in the order of the dot numbers, which the walk gave in the order of the page: the
// merge, which goes down the list, reads the table nearly in its order.
class ChainEnds {
 public:
  explicit ChainEnds(const std::vector<DotChain>& list) {
    // Two pairs a chain, and each join (at most one a chain) marks four gone and puts
    // two: at most four slots a chain are ever taken, at most four fifths of the room,
    // so that a run always ends at a free slot; mostly two a chain are, and a larger
    // table would only be more memory to clear and read at a page of many wires.
    size_t size = 16;
    while (size < 5 * list.size()) size *= 2;
    pairs_.assign(size, Pair{});
    for (size_t c = 0; c < list.size(); ++c) Add(c, list[c]);
  }
  void Add(size_t place, const DotChain& c) {
    if (c.count < 1) return;
    for (const int32_t dot : {c.dot[0], c.dot[c.count - 1]}) Put(dot, static_cast<uint32_t>(place));
  }
  // Every pair of the place at either end dot.
  void Remove(size_t place, int32_t first, int32_t last) {
    for (const int32_t dot : {first, last})
      for (size_t at = Home(dot); pairs_[at].place != kFree; at = Next(at))
        if (pairs_[at].dot == dot && pairs_[at].place == place) pairs_[at].place = kGone;
  }
  // The chains, rising, with an end at one of the chain's ends.
  std::vector<size_t> Meeting(const DotChain& c) const {
    std::vector<size_t> out;
    if (c.count < 1) return out;
    for (const int32_t dot : {c.dot[0], c.dot[c.count - 1]})
      for (size_t at = Home(dot); pairs_[at].place != kFree; at = Next(at))
        if (pairs_[at].dot == dot && pairs_[at].place != kGone) out.push_back(pairs_[at].place);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
  }

 private:
  static constexpr uint32_t kFree = UINT32_MAX, kGone = UINT32_MAX - 1;
  struct Pair {
    int32_t dot = 0;
    uint32_t place = kFree;
  };
  // Two slots a dot: a dot is the end of one or two chains.
  size_t Home(int32_t dot) const {
    return (2 * static_cast<size_t>(static_cast<uint32_t>(dot))) & (pairs_.size() - 1);
  }
  size_t Next(size_t at) const { return (at + 1) & (pairs_.size() - 1); }
  void Put(int32_t dot, uint32_t place) {
    size_t at = Home(dot);
    while (pairs_[at].place != kFree && pairs_[at].place != kGone) at = Next(at);
    pairs_[at] = {dot, place};
  }
  std::vector<Pair> pairs_;
};

void ChainsMerge(std::vector<DotChain>& list, bool sameIdOnly, const std::function<bool(int32_t)>& allowed) {
  ++ChainChanges();
  // Each chain takes the first partner in the list that joins it, and after a join the
  // partners are sought again from the first: only the chains meeting its ends can.
  ChainEnds ends(list);
  for (size_t i = 0; i < list.size(); ++i) {
    bool joined = list[i].count >= 1;
    while (joined) {
      joined = false;
      for (const size_t j : ends.Meeting(list[i])) {
        if (j == i || list[j].count < 1 || (sameIdOnly && list[j].id != list[i].id)) continue;
        const int32_t first = list[i].dot[0], last = list[i].dot[list[i].count - 1];
        if (!ChainJoin(list[i], list[j], allowed)) continue;
        ends.Remove(i, first, last);
        ends.Remove(j, list[j].dot[0], list[j].dot[list[j].count - 1]);
        ends.Add(i, list[i]);
        list[j].count = 0;
        joined = true;
        break;
      }
    }
  }
}

// A middle dot on the straight line between its neighbours goes; false on a broken
// reference, which ends the cleanup.
bool CollinearCleanup(DotChain& wire) {
  ++ChainChanges();
  const double tolerance = Topology().fltDelta;
  int i = 1;
  while (i + 1 < wire.count) {
    GeoPoint a{}, m{}, b{};
    if (!Dot(wire.dot[i - 1], a)) {
      CheckSystemError("System Error [P012] -Dot list reference mistake in the main rail list!");
      return false;
    }
    if (!Dot(wire.dot[i], m)) {
      CheckSystemError("System Error [P013] -Dot list reference mistake in the main rail list!");
      return false;
    }
    if (!Dot(wire.dot[i + 1], b)) {
      CheckSystemError("System Error [P014] -Dot list reference mistake in the main rail list!");
      return false;
    }
    if (!OnSegment(a, b, m, tolerance)) {
      ++i;
      continue;
    }
    int32_t* const dots = wire.dot.data();
    std::copy(dots + i + 1, dots + wire.count, dots + i);
    --wire.count;
    wire.dot[wire.count] = 0;
  }
  return true;
}

// Whether the point lies on some segment of the chains; false with `broken` set when a
// chain holds a broken reference.
bool OnSomeChain(const std::vector<DotChain>& chains, const GeoPoint& p, bool& broken) {
  for (const DotChain& chain : chains) {
    for (int s = 0; s + 1 < chain.count; ++s) {
      GeoPoint a{}, b{};
      if (!Dot(chain.dot[s], a) || !Dot(chain.dot[s + 1], b)) {
        broken = true;
        return false;
      }
      if (OnSegment(a, b, p, kTopologyTolerance)) return true;
    }
  }
  return false;
}

// The chains' segments by their boxes (ids: the chain's place times the capacity, plus
// the segment), for the question whether a point lies on one of them. Null when a
// chain holds a missing dot: the search then reads every chain in its order, as its
// answer depends on where the broken one is.
std::unique_ptr<PackedBoxGrid> ChainSegmentGrid(const std::vector<DotChain>& chains, double tolerance) {
  double total = 0;
  size_t segments = 0;
  for (const DotChain& chain : chains)
    for (int s = 0; s + 1 < chain.count; ++s) {
      GeoPoint a{}, b{};
      if (!Dot(chain.dot[s], a) || !Dot(chain.dot[s + 1], b)) return nullptr;
      total += std::hypot(b.x - a.x, b.y - a.y);
      ++segments;
    }
  std::vector<PackedBoxGrid::Box> boxes;
  boxes.reserve(segments);
  const double margin = tolerance * 1.01 + 1e-6;
  for (size_t c = 0; c < chains.size(); ++c)
    for (int s = 0; s + 1 < chains[c].count; ++s) {
      GeoPoint a{}, b{};
      Dot(chains[c].dot[s], a);
      Dot(chains[c].dot[s + 1], b);
      boxes.push_back({static_cast<int32_t>(c * kDotChainCapacity + static_cast<size_t>(s)), std::min(a.x, b.x) - margin,
                       std::min(a.y, b.y) - margin, std::max(a.x, b.x) + margin, std::max(a.y, b.y) + margin});
    }
  return std::make_unique<PackedBoxGrid>(segments ? std::max(1.0, total / static_cast<double>(segments)) : 1.0, boxes);
}

// `OnSomeChain` through the chains' grid.
bool OnSomeChainNear(const std::vector<DotChain>& chains, const PackedBoxGrid& grid, const GeoPoint& p) {
  std::vector<int32_t> near;
  grid.Near(p, near);
  for (const int32_t id : near) {
    const DotChain& chain = chains[static_cast<size_t>(id) / kDotChainCapacity];
    const int s = static_cast<int>(id % kDotChainCapacity);
    GeoPoint a{}, b{};
    Dot(chain.dot[s], a);
    Dot(chain.dot[s + 1], b);
    if (OnSegment(a, b, p, kTopologyTolerance)) return true;
  }
  return false;
}

void CopyText(char* to, size_t size, const char* from) {
  std::memset(to, 0, size);
  std::memcpy(to, from, strnlen(from, size - 1));
}

}  // namespace

TopologyLists& Topology() {
  static TopologyLists lists;
  return lists;
}

void ChainDots::Reserve(int count) {
  const size_t room = spill_.empty() ? kInline : spill_.size();
  const size_t wanted = static_cast<size_t>(std::clamp(count, 0, kDotChainCapacity));
  if (wanted <= room) return;
  std::vector<int32_t> spill(wanted, 0);
  std::copy(data(), data() + room, spill.begin());
  spill_.swap(spill);
}

void PageListsReserve(size_t busbars, size_t wires, size_t connectDots) {
  TopologyLists& t = Topology();
  t.rails.reserve(t.rails.size() + busbars);
  t.wires.reserve(t.wires.size() + wires);
  // Polylines that run on from one another share their ends, and the connection dots
  // lie on them: about a dot a polyline beside the connection dots, a segment or more a
  // polyline, and a dot drawn or added where a wire meets a busbar. A page that holds
  // more grows its grids as before.
  PageRoom& room = Room();
  room.dots = busbars + wires + connectDots;
  room.railSegments = busbars;
  room.wireSegments = wires;
  room.connectDots = connectDots + wires;
  t.dots.reserve(t.dots.size() + room.dots);
  t.connectDots.reserve(t.connectDots.size() + room.connectDots);
  ++room.page;
}

// --- Dots ---------------------------------------------------------------------------

namespace {

// The dot list by where its dots lie, kept up with the list as it grows: the dots are
// only ever appended, and a list cleared or replaced, or a new page's, is read again
// from its start.
struct DotIndex {
  BoxGrid grid{1.0};
  size_t count = 0;
  uint64_t page = 0;
  GeoPoint last{};
};

BoxGrid& DotGrid(const std::vector<GeoPoint>& dots) {
  static DotIndex index;
  const bool replaced = dots.size() < index.count || index.page != Room().page ||
                        (index.count > 0 && (dots[index.count - 1].x != index.last.x ||
                                             dots[index.count - 1].y != index.last.y));
  if (replaced) {
    index.grid.Reset(Room().dots);
    index.count = 0;
    index.page = Room().page;
  }
  const double margin = kTopologyTolerance * 1.01 + 1e-6;
  for (; index.count < dots.size(); ++index.count)
    index.grid.AddPoint(static_cast<int32_t>(index.count), dots[index.count], margin);
  if (index.count > 0) index.last = dots[index.count - 1];
  return index.grid;
}

}  // namespace

int32_t DotAddOrFind(double x, double y) {
  std::vector<GeoPoint>& dots = Topology().dots;
  std::vector<int32_t> near;
  DotGrid(dots).Near(GeoPoint{x, y}, near);
  for (const int32_t i : near)
    if (Near(dots[static_cast<size_t>(i)], GeoPoint{x, y}, kTopologyTolerance)) return i;
  dots.push_back(GeoPoint{x, y});
  return static_cast<int32_t>(dots.size() - 1);
}

int DotGet(int32_t number, GeoPoint* out) {
  const std::vector<GeoPoint>& dots = Topology().dots;
  if (number < 0 || static_cast<size_t>(number) >= dots.size()) return 0;
  if (out) *out = dots[static_cast<size_t>(number)];
  return 1;
}

void DotListClear() { Topology().dots.clear(); }

// --- Chains -------------------------------------------------------------------------

int MainRailAdd(int busbar, int count, const double* points, int page, int32_t messageId, int locationKind) {
  return ChainAdd(kRailKind, busbar, count, points, page, messageId, locationKind);
}
int WireAdd(int field, int count, const double* points, int page, int32_t messageId, int locationKind) {
  return ChainAdd(kWireKind, field, count, points, page, messageId, locationKind);
}
int MainRailListAdd(int busbar, int count, const double* points, int page, int32_t messageId, int locationKind) {
  return ChainInsert(kRailKind, busbar, count, points, page, messageId, locationKind).reported ? 1 : 0;
}
int WireListAdd(int field, int count, const double* points, int page, int32_t messageId, int locationKind) {
  return ChainInsert(kWireKind, field, count, points, page, messageId, locationKind).reported ? 1 : 0;
}
int DeviceLineAdd(int device, int, int page, int count, const double* points, int32_t messageId) {
  return ChainAdd(kLineKind, device, count, points, page, messageId, 3);
}

std::vector<Segment> ChainSegments(const DotChain& chain) {
  std::vector<Segment> out;
  for (int i = 0; i + 1 < chain.count && i + 1 < kDotChainCapacity; ++i) {
    GeoPoint a{}, b{};
    if (!DotGet(chain.dot[i], &a) || !DotGet(chain.dot[i + 1], &b)) break;
    out.emplace_back(a, b);
  }
  return out;
}

void MainRailRewind() { ChainRewind(kRailKind, Topology().railCursor); }
void WireRewind() { ChainRewind(kWireKind, Topology().wireCursor); }
void DeviceLineRewind() { ChainRewind(kLineKind, Topology().lineCursor); }

int MainRailNext(int16_t* id, int* count, double* points) {
  return ChainNext(kRailKind, Topology().railCursor, id, count, points);
}
int WireNext(int16_t* id, int* count, double* points) {
  return ChainNext(kWireKind, Topology().wireCursor, id, count, points);
}
int DeviceLineNext(int16_t* device, int* count, double* points) {
  return ChainNext(kLineKind, Topology().lineCursor, device, count, points);
}

void MainRailListClear() {
  Topology().rails.clear();
  Topology().railCursor = ListCursor{};
}
void WireListClear() {
  Topology().wires.clear();
  Topology().wireCursor = ListCursor{};
}
void DeviceLineListClear() {
  Topology().deviceLines.clear();
  Topology().lineCursor = ListCursor{};
}

void MergeWires() {
  std::vector<DotChain>& wires = Topology().wires;
  // A wire is not joined through a connection dot; the dots are marked once, not listed
  // through at every join, by their numbers (a bit a dot of the page), and those no dot
  // of the list has in a short list of their own.
  const size_t listed = Topology().dots.size();
  std::vector<bool> connectDot(listed, false);
  std::vector<int32_t> unlisted;
  for (const ConnectDot& c : Topology().connectDots) {
    if (c.dot >= 0 && static_cast<size_t>(c.dot) < listed)
      connectDot[static_cast<size_t>(c.dot)] = true;
    else
      unlisted.push_back(c.dot);
  }
  std::sort(unlisted.begin(), unlisted.end());
  ChainsMerge(wires, false, [&](int32_t dot) {
    if (dot >= 0 && static_cast<size_t>(dot) < listed) return !connectDot[static_cast<size_t>(dot)];
    return !std::binary_search(unlisted.begin(), unlisted.end(), dot);
  });
  for (DotChain& wire : wires)
    if (wire.count >= 3 && !CollinearCleanup(wire)) return;
}

void MergeDeviceLines() { ChainsMerge(Topology().deviceLines, true, AnyDot); }

void MainRailChainsJoin() {
  ChainsMerge(Topology().rails, true, AnyDot);
  Topology().railCursor = ListCursor{};
}

namespace {

std::string BusbarName(int busbar) {
  const BusWireRecord& r = FieldRecords().busWires;
  if (busbar < 0 || busbar >= kBusWires) return "";
  return std::string(r.name[busbar], strnlen(r.name[busbar], sizeof r.name[busbar]));
}
std::string BusbarCode(int busbar) {
  const BusWireRecord& r = FieldRecords().busWires;
  if (busbar < 0 || busbar >= kBusWires) return "";
  return std::string(r.text[busbar], strnlen(r.text[busbar], sizeof r.text[busbar]));
}
std::string BusbarLine(int busbar) {
  return "   --- " + std::string(CheckLabelText(CheckLabel::kBusbar)) + ": '" + BusbarName(busbar) + "' [" +
         BusbarCode(busbar) + "]";
}

}  // namespace

void MainRailPointsCheck(double xMin, double yMin, double xMax, double yMax, int32_t outsideMessage,
                         int32_t sharedMessage) {
  const auto report = [](int32_t message, int busbar, const GeoPoint& p) {
    CheckMessage(message);
    CheckLine(BusbarLine(busbar));
    CheckLine("   --- " + CheckPointText(p.x, p.y));
  };
  struct Chain {
    int busbar;
    std::vector<GeoPoint> points;
  };
  std::vector<Chain> chains;
  for (const DotChain& c : Topology().rails) {
    Chain chain{c.id, {}};
    for (int i = 0; i < c.count && i < kDotChainCapacity; ++i) {
      GeoPoint p{};
      if (!Dot(c.dot[i], p)) {
        CheckSystemError(kRailKind.nextBroken);
        break;
      }
      chain.points.push_back(p);
    }
    if (!chain.points.empty()) chains.push_back(chain);
  }
  const bool boxed = xMin <= xMax && yMin <= yMax;
  const double d = kTopologyTolerance;
  for (size_t i = 0; i < chains.size(); ++i)
    for (const GeoPoint& p : chains[i].points) {
      if (boxed && (p.x < xMin - d || p.x > xMax + d || p.y < yMin - d || p.y > yMax + d))
        report(outsideMessage, chains[i].busbar, p);
      for (size_t j = i + 1; j < chains.size(); ++j) {
        if (chains[j].busbar == chains[i].busbar) continue;
        for (const GeoPoint& q : chains[j].points)
          if (std::fabs(p.x - q.x) <= d && std::fabs(p.y - q.y) <= d) report(sharedMessage, chains[i].busbar, p);
      }
    }
}

void BusWireLogError(int32_t* errorFlag, int32_t messageId, int page, int busbar, int32_t layer, int count,
                     const double* points, int locationFlag) {
  const int kind = CheckLocationKind(locationFlag);
  CheckMessage(messageId);
  CheckPageLine(page);
  if (busbar >= 0) CheckLine(BusbarLine(busbar));
  CheckLine("   --- " + std::string(CheckLabelText(CheckLabel::kLayer)) + ": " + CheckLayerName(layer));
  std::vector<GeoPoint> vertices;
  for (int i = 0; points != nullptr && i < count && i < kDotChainCapacity; ++i)
    vertices.push_back(GeoPoint{points[2 * i], points[2 * i + 1]});
  CheckVerticesLog(vertices, page, kind);
  if (errorFlag != nullptr) *errorFlag = 1;
}

// --- Connection dots ------------------------------------------------------------------

namespace {

// The connection dots by where their dots lie (ids: their places), kept up with the
// list as dots are appended; a list that shrank, moved or changed is read again. Null
// while a listed dot is missing: the search then reads the whole list, which reports
// each missing one.
const BoxGrid* ConnectDotGridSynced() {
  struct Synced {
    const ConnectDot* data = nullptr;
    size_t count = 0;
    size_t dots = 0;
    uint64_t page = 0;
    ConnectDot last{};
    bool broken = false;
    BoxGrid grid{1.0};
  };
  static Synced g;
  const std::vector<ConnectDot>& list = Topology().connectDots;
  const bool stale = list.size() < g.count || list.data() != g.data || Topology().dots.size() < g.dots ||
                     g.page != Room().page || (g.count > 0 && std::memcmp(&list[g.count - 1], &g.last, sizeof g.last) != 0);
  if (stale || g.broken) {
    BoxGrid grid = std::move(g.grid);
    grid.Reset(Room().connectDots);
    g = Synced{};
    g.grid = std::move(grid);
    g.page = Room().page;
  }
  const double margin = kTopologyTolerance * 1.01 + 1e-6;
  for (; g.count < list.size(); ++g.count) {
    GeoPoint p{};
    if (!Dot(list[g.count].dot, p))
      g.broken = true;
    else
      g.grid.AddPoint(static_cast<int32_t>(g.count), p, margin);
  }
  g.data = list.data();
  g.dots = Topology().dots.size();
  if (g.count > 0) g.last = list[g.count - 1];
  return g.broken ? nullptr : &g.grid;
}

}  // namespace

int ConnectDotAdd(int field, double x, double y, int page, int32_t messageId, int locationKind) {
  const GeoPoint at{x, y};
  // Without a missing dot in the list, only the dots listed near the point are read.
  std::vector<int32_t> places;
  if (const BoxGrid* grid = ConnectDotGridSynced())
    grid->Near(at, places);
  else
    for (size_t i = 0; i < Topology().connectDots.size(); ++i) places.push_back(static_cast<int32_t>(i));
  for (const int32_t place : places) {
    const ConnectDot& listed = Topology().connectDots[static_cast<size_t>(place)];
    GeoPoint p{};
    if (!Dot(listed.dot, p)) {
      CheckSystemError("System Error [P001] -Dot list reference mistake in the connect dot list!");
      continue;
    }
    if (!Near(p, at, kTopologyTolerance)) continue;
    CheckMessage(messageId);
    CheckFieldLine(field);
    CheckLocation(CheckPagePart(page) + CheckPointText(x, y), locationKind, page, x, y);
    return 1;
  }
  ConnectDot dot{};
  dot.field = static_cast<int16_t>(field);
  dot.kind = kConnectDotFree;
  dot.dot = DotAddOrFind(x, y);
  Topology().connectDots.push_back(dot);
  return 0;
}

void ConnectDotClassify(int page, int32_t messageId, int errorFlag) {
  TopologyLists& t = Topology();
  const struct {
    const std::vector<DotChain>& chains;
    uint8_t kind;
    const char* broken;
  } passes[] = {{t.rails, kConnectDotOnRail, "System Error [P003] -Dot list reference mistake in the connect dot list!"},
                {t.wires, kConnectDotOnWire, "System Error [P004] -Dot list reference mistake in the connect dot list!"}};
  for (const auto& pass : passes) {
    const std::unique_ptr<PackedBoxGrid> grid = ChainSegmentGrid(pass.chains, kTopologyTolerance);
    for (ConnectDot& c : t.connectDots) {
      if (c.kind != kConnectDotFree) continue;
      GeoPoint p{};
      bool broken = !Dot(c.dot, p);
      if (!broken && (grid ? OnSomeChainNear(pass.chains, *grid, p) : OnSomeChain(pass.chains, p, broken)))
        c.kind = pass.kind;
      if (broken) {
        CheckPageLine(page);
        CheckSystemError(pass.broken);
      }
    }
  }
  const int kind = CheckLocationKind(errorFlag);
  for (const ConnectDot& c : t.connectDots) {
    if (c.kind != kConnectDotFree) continue;
    GeoPoint p{};
    if (!Dot(c.dot, p)) {
      CheckPageLine(page);
      CheckSystemError("System Error [P005] -Dot list reference mistake in the connect dot list!");
      continue;
    }
    CheckMessage(messageId);
    CheckFieldLine(c.field);
    CheckLocation(CheckPagePart(page) + CheckPointText(p.x, p.y), kind, page, p.x, p.y);
  }
}

void ConnectDotRewind() {
  Topology().connectDotCursor = ListCursor{0, Topology().connectDots.size()};
}

int ConnectDotNext(ConnectDot* out) {
  TopologyLists& t = Topology();
  return CursorNext(t.connectDots, t.connectDotCursor, out);
}

void ConnectDotListClear() {
  Topology().connectDots.clear();
  Topology().connectDotCursor = ListCursor{};
}

// --- Crossings ------------------------------------------------------------------------

int CrossingAdd(int16_t device, int16_t other, uint8_t atEnd, double x, double y) {
  TopologyLists& t = Topology();
  for (const LineCrossing& c : t.crossings)
    if (c.device == device && c.other == other && Near(GeoPoint{c.x, c.y}, GeoPoint{x, y}, t.fltDelta)) return 0;
  LineCrossing crossing{};
  crossing.device = device;
  crossing.other = other;
  crossing.atEnd = atEnd;
  crossing.x = x;
  crossing.y = y;
  t.crossings.push_back(crossing);
  return 1;
}

void CrossingListClear() { Topology().crossings.clear(); }

// --- Nodes ----------------------------------------------------------------------------

NodeEntry NodeMake(GeoPoint p, int page, uint8_t kind, int group) {
  NodeEntry node{};
  node.group = static_cast<uint8_t>(group);
  node.status = 255;   // no voltage level
  node.kind = kind;
  node.page = static_cast<int16_t>(page);
  node.x = p.x;
  node.y = p.y;
  return node;
}

namespace {

// The grid of a NodeAddIndex: each node's box of the tolerance around it, so that a
// point's cell lists every node near it.
struct NodeAddGrid {
  BoxGrid grid;
  double margin;
  std::vector<int32_t> near;
};
std::unique_ptr<NodeAddGrid>& NodeAddGridHeld() {
  static std::unique_ptr<NodeAddGrid> held;
  return held;
}

bool NodeListedNear(const NodeEntry& node) {
  const TopologyLists& t = Topology();
  const GeoPoint at{node.x, node.y};
  auto near = [&](const NodeEntry& listed) {
    return listed.page == node.page && Near(GeoPoint{listed.x, listed.y}, at, t.fltDelta);
  };
  NodeAddGrid* g = NodeAddGridHeld().get();
  if (!g) return std::any_of(t.nodes.begin(), t.nodes.end(), near);
  g->grid.Near(at, g->near);
  return std::any_of(g->near.begin(), g->near.end(), [&](int32_t n) { return near(t.nodes[static_cast<size_t>(n)]); });
}

}  // namespace

NodeAddIndex::NodeAddIndex(size_t adds) {
  const TopologyLists& t = Topology();
  auto g = std::make_unique<NodeAddGrid>(NodeAddGrid{BoxGrid(std::max(1.0, 4 * t.fltDelta)), t.fltDelta * 1.01 + 1e-6, {}});
  g->grid.Reserve(t.nodes.size() + adds);
  for (size_t n = 0; n < t.nodes.size(); ++n)
    g->grid.AddPoint(static_cast<int32_t>(n), GeoPoint{t.nodes[n].x, t.nodes[n].y}, g->margin);
  NodeAddGridHeld() = std::move(g);
}
NodeAddIndex::~NodeAddIndex() { NodeAddGridHeld().reset(); }

void NodeAdd(const NodeEntry& node) {
  TopologyLists& t = Topology();
  if (NodeListedNear(node)) return;
  t.nodes.push_back(node);
  if (NodeAddGrid* g = NodeAddGridHeld().get())
    g->grid.AddPoint(static_cast<int32_t>(t.nodes.size() - 1), GeoPoint{node.x, node.y}, g->margin);
}

int NodeRewind() {
  Topology().nodeCursor = ListCursor{0, Topology().nodes.size()};
  return static_cast<int>(Topology().nodes.size());
}

int NodeNext(NodeEntry* out) {
  TopologyLists& t = Topology();
  return CursorNext(t.nodes, t.nodeCursor, out);
}

int NodeGet(int index, NodeEntry* out) {
  const std::vector<NodeEntry>& nodes = Topology().nodes;
  if (index < 0 || static_cast<size_t>(index) >= nodes.size()) return 0;
  if (out) *out = nodes[static_cast<size_t>(index)];
  return 1;
}

namespace {
NodeEntry* LastReadNode() {
  TopologyLists& t = Topology();
  const size_t at = t.nodeCursor.position;
  return at > 0 && at <= t.nodes.size() ? &t.nodes[at - 1] : nullptr;
}
}  // namespace

void NodeSetNames(const char* name, const char* text2, const char* text3) {
  NodeEntry* node = LastReadNode();
  if (!node) return;
  if (name) CopyText(node->name, sizeof node->name, name);
  if (text2) CopyText(node->text2, sizeof node->text2, text2);
  if (text3) CopyText(node->text3, sizeof node->text3, text3);
}

void NodeSetStatus(uint8_t status) {
  if (NodeEntry* node = LastReadNode()) node->status = status;
}

void NodeListClear() {
  Topology().nodes.clear();
  Topology().nodeCursor = ListCursor{};
}

// --- Page devices -----------------------------------------------------------------------

void PageDeviceAdd(const PageDeviceEntry& entry) { Topology().devices.push_back(entry); }

void PageDeviceListRewind() { Topology().devicePosition = 0; }

int PageDeviceListNext(PageDeviceEntry* out) {
  TopologyLists& t = Topology();
  if (t.devicePosition >= t.devices.size()) return 0;
  if (out) *out = t.devices[t.devicePosition];
  ++t.devicePosition;
  return 1;
}

void PageDeviceListPositionSave() { Topology().savedDevicePosition = Topology().devicePosition; }
void PageDeviceListPositionRestore() { Topology().devicePosition = Topology().savedDevicePosition; }

void PageDeviceListClear() {
  TopologyLists& t = Topology();
  t.devices.clear();
  t.devicePosition = t.savedDevicePosition = 0;
}

// --- Export elements --------------------------------------------------------------------

void SsdElementAdd(const SsdElement& element) { Topology().elements.push_back(element); }

void SsdElementRewind() { Topology().elementCursor = ListCursor{0, Topology().elements.size()}; }

int SsdElementNext(SsdElement* out) {
  TopologyLists& t = Topology();
  return CursorNext(t.elements, t.elementCursor, out);
}

void SsdElementMark(uint8_t bits) {
  TopologyLists& t = Topology();
  const size_t at = t.elementCursor.position;
  if (at > 0 && at <= t.elements.size()) t.elements[at - 1].flags |= bits;
}

void SsdElementListClear() {
  Topology().elements.clear();
  Topology().elementCursor = ListCursor{};
}

}  // namespace stationbus

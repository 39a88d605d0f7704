// The route search of the cable laying analysis.
#include "network/route_search.h"

#include "cp1250.h"
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <limits>
#include <mutex>
#include <new>
#include <numeric>
#include <queue>
#include <sched.h>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "cablelists/cable_list.h"
#include "frame/geometry.h"
#include "frame/worker.h"
#include "network/network_gathering.h"
#include "base/network_texts.h"
#include "plans/error_log.h"

using namespace modulekit;

namespace {

constexpr double kTouch = 1.0;
const char* const kOverflowLine =
    "- [ERROR] Szereléshely csatorna kapcsolat keresés lépés szám túlcsordulás! [%i.]"_cp.c_str();
const char* const kTooManyRoutes =
    "--- Túl sok csatorna útvonal!!! A továbbiak figyelnem kívül hagyva!!!"_cp.c_str();

RoutePoint StartOf(const ChanelSegment& s) { return {s.Start[0], s.Start[1], s.Start[2]}; }
RoutePoint EndOf(const ChanelSegment& s) { return {s.End[0], s.End[1], s.End[2]}; }

// The turning angle in 3-D at the shared end of two consecutive pieces of a route.
double TurnAngle(const ChanelSegment& a, const ChanelSegment& b) {
  return SegmentBendAngle({a.Start[0], a.Start[1], a.Start[2]}, {a.End[0], a.End[1], a.End[2]},
                          {b.Start[0], b.Start[1], b.Start[2]}, {b.End[0], b.End[1], b.End[2]});
}

bool Coincide(const RoutePoint& a, const RoutePoint& b) {
  const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz < kTouch * kTouch;
}

const ChanelSegment& Segment(int32_t s) { return Network().segmentRows[s]; }

std::string PlaceName(int32_t place) {
  const PlaceData& d = PlaceRow(place).data.data;
  return std::string(d.installation, strnlen(d.installation, sizeof d.installation)) +
         std::string(d.location, strnlen(d.location, sizeof d.location));
}

void OverflowLine(RouteSearchSpace& space, int32_t value) {
  char line[160];
  std::snprintf(line, sizeof line, kOverflowLine, value);
  space.Log(line);
}

// The head of a pair's status line: the title and the two places, up to " [".
std::string PairStatusHead(int32_t pair) {
  const PlacePair& r = Network().pairRows[pair];
  return std::string(AnalysisTexts().title) + ": " + PlaceName(r.PlaceA) + " <---> " + PlaceName(r.PlaceB) + " [";
}

double SegmentLength(const ChanelSegment& s) {
  const double dx = s.End[0] - s.Start[0], dy = s.End[1] - s.Start[1], dz = s.End[2] - s.Start[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The routes of a pair cross the same few pieces and turn at the same few joins again
// and again: each piece keeps its turns onto the pieces that followed it, the first few
// in slots of its own (a piece meets few).
// Where the pieces are few, every two have a place of their own.
class TurnTable {
 public:
  explicit TurnTable(size_t pieces)
      : dense_(pieces <= kDenseMost ? pieces : 0),
        next_(dense_ ? 0 : pieces * kSlots, -1),
        degrees_(dense_ ? pieces * pieces : pieces * kSlots),
        known_(dense_ ? pieces * pieces : 0, 0) {}
  double operator()(int32_t from, int32_t to) {
    if (dense_) {
      const size_t at = static_cast<size_t>(from) * dense_ + static_cast<size_t>(to);
      if (!known_[at]) {
        known_[at] = 1;
        degrees_[at] = TurnAngle(Segment(from), Segment(to));
      }
      return degrees_[at];
    }
    const size_t at = static_cast<size_t>(from) * kSlots;
    for (size_t k = at; k < at + kSlots; ++k) {
      if (next_[k] == to) return degrees_[k];
      if (next_[k] < 0) {
        next_[k] = to;
        return degrees_[k] = TurnAngle(Segment(from), Segment(to));
      }
    }
    const auto [kept, fresh] = more_.try_emplace(static_cast<int64_t>(from) << 32 | static_cast<uint32_t>(to), 0.0);
    if (fresh) kept->second = TurnAngle(Segment(from), Segment(to));
    return kept->second;
  }

 private:
  static constexpr size_t kSlots = 6;
  static constexpr size_t kDenseMost = 256;
  size_t dense_;
  std::vector<int32_t> next_;
  std::vector<double> degrees_;
  std::vector<uint8_t> known_;
  std::unordered_map<int64_t, double> more_;
};

// The lengths of the first `pieces` pieces: a search space measures its own pieces only.
std::vector<double> PieceLengths(int32_t pieces) {
  std::vector<double> out(static_cast<size_t>(pieces > 0 ? pieces : 0));
  for (size_t s = 0; s < out.size(); ++s) out[s] = SegmentLength(Segment(static_cast<int32_t>(s)));
  return out;
}

// What a route's length starts from: both places' allowances, and the depth of the
// channel at an end where its place asks for it.
double RouteStartLength(const PlacePair& pair, const int32_t* pieces, int32_t count) {
  const NetworkTables& n = Network();
  const CableEndPlace& a = PlaceRow(pair.PlaceA);
  const CableEndPlace& b = PlaceRow(pair.PlaceB);
  double length = a.connectionAllowance + b.connectionAllowance;
  if (count > 0) {
    if (a.state & kPlaceAddChannelDepth) length += ChanelDepth(n.channelRows[Segment(pieces[0]).Owner].Element);
    if (b.state & kPlaceAddChannelDepth) length += ChanelDepth(n.channelRows[Segment(pieces[count - 1]).Owner].Element);
  }
  return length;
}

// The sums of a route's measures carried on from its piece `from` (the sums over the
// pieces before it given): each piece's length, and the turn at each join, in order.
void MeasureOn(const int32_t* pieces, int32_t count, int32_t from, const std::vector<double>& pieceLength,
               TurnTable& turn, double& length, double& turning) {
  for (int32_t k = from; k < count; ++k) {
    length += pieceLength[static_cast<size_t>(pieces[k])];
    if (k > 0) turning += std::fabs(turn(pieces[k - 1], pieces[k]));
  }
}

// A route's key: its pieces in order, then their count.
constexpr uint64_t kKeyStart = 1469598103934665603ull;
uint64_t KeyOn(uint64_t key, int32_t piece) { return (key ^ static_cast<uint32_t>(piece)) * 1099511628211ull; }
uint64_t KeyEnd(uint64_t key, size_t count) { return key ^ (static_cast<uint64_t>(count) * 0x9E3779B97F4A7C15ull); }
uint64_t RouteKey(const int32_t* from, const int32_t* to) {
  uint64_t key = kKeyStart;
  for (const int32_t* k = from; k != to; ++k) key = KeyOn(key, *k);
  return KeyEnd(key, static_cast<size_t>(to - from));
}

// The routes the last search measured as it stored them, by pair: the measuring that
// follows it takes their measures instead of walking them again, once, and only while the
// pair's routes are those the search left.
struct SearchMeasured {
  const ChanelPath* rows;
  int32_t count;
  double firstLength, lastLength;  // a route stored otherwise is not measured yet
  bool Holds(const PlacePair& pair) const {
    if (pair.PathRows != rows || pair.Paths.Count != count) return false;
    if (count == 0) return true;
    return std::memcmp(&pair.PathRows[0].Length, &firstLength, sizeof firstLength) == 0 &&
           std::memcmp(&pair.PathRows[count - 1].Length, &lastLength, sizeof lastLength) == 0;
  }
};
std::vector<SearchMeasured>& MeasuredBySearch() {
  static std::vector<SearchMeasured> measured;
  return measured;
}

}  // namespace

struct RouteSearchSpace::Turns : TurnTable {
  using TurnTable::TurnTable;
};

// Cells of 1.0 in plan x and y: two coinciding points lie in the same or a neighbouring
// cell. The ends are kept sorted by their cell, so a cell's pieces are one run, found by
// its key at once (a search of the whole run would grow with the network).
struct RouteSearchSpace::Grid {
  struct End {
    uint64_t cell;
    int32_t segment;
    bool operator<(const End& o) const { return cell != o.cell ? cell < o.cell : segment < o.segment; }
  };
  std::vector<End> ends;
  std::unordered_map<uint64_t, std::pair<uint32_t, uint32_t>> runs;
  static uint64_t Key(int64_t cx, int64_t cy) {
    return (static_cast<uint64_t>(cx) << 32) ^ (static_cast<uint64_t>(cy) & 0xFFFFFFFFu);
  }
  static int64_t Cell(double v) { return static_cast<int64_t>(std::floor(v / kTouch)); }
  void Add(const RoutePoint& p, int32_t s) { ends.push_back({Key(Cell(p.x), Cell(p.y)), s}); }
  void Index() {
    std::sort(ends.begin(), ends.end());
    runs.reserve(ends.size());
    for (uint32_t i = 0; i < ends.size();) {
      uint32_t j = i;
      while (j < ends.size() && ends[j].cell == ends[i].cell) ++j;
      runs.emplace(ends[i].cell, std::make_pair(i, j));
      i = j;
    }
  }
  template <typename Each>
  void ForCell(uint64_t key, Each each) const {
    const auto run = runs.find(key);
    if (run == runs.end()) return;
    for (uint32_t i = run->second.first; i < run->second.second; ++i) each(ends[i].segment);
  }
};

RouteSearchSpace::RouteSearchSpace(int32_t segments)
    : stack(segments > 0 ? segments : 1),
      points(segments > 0 ? segments : 1),
      size_(segments),
      visit_(segments > 0 ? segments : 1, 0),
      listed_(segments > 0 ? segments : 1, 0),

      distance_(2 * static_cast<size_t>(segments > 0 ? segments : 1), std::numeric_limits<double>::infinity()),
      previous_(2 * static_cast<size_t>(segments > 0 ? segments : 1), -1),
      barred_(2 * static_cast<size_t>(segments > 0 ? segments : 0) + 1, 0) {
  turns_ = std::make_unique<Turns>(static_cast<size_t>(segments > 0 ? segments : 0));
  pieceLength_ = PieceLengths(segments);
  pointEnds.assign(stack.size(), 0);
  cursors.assign(stack.size(), StepCursor{nullptr, nullptr, nullptr, 0});
  {
    auto grid = std::make_shared<Grid>();
    grid->ends.reserve(2 * static_cast<size_t>(segments > 0 ? segments : 0));
    for (int32_t s = 0; s < segments; ++s) {
      grid->Add(StartOf(Segment(s)), s);
      grid->Add(EndOf(Segment(s)), s);
    }
    grid->Index();
    grid_ = std::move(grid);
  }
  // Every end's steps and meeting ends, found once: a search takes the steps of the
  // same ends again and again.
  const size_t ends = 2 * static_cast<size_t>(segments > 0 ? segments : 0);
  stepFrom_.reserve(ends + 1);
  onwardFrom_.reserve(ends + 1);
  meetFrom_.reserve(ends + 1);
  std::vector<int32_t> near;
  for (size_t e = 0; e < ends; ++e) {
    stepFrom_.push_back(static_cast<int32_t>(steps_.size()));
    onwardFrom_.push_back(static_cast<int32_t>(onward_.size()));
    meetFrom_.push_back(static_cast<int32_t>(meets_.size()));
    const RoutePoint p = EndPoint(static_cast<int32_t>(e));
    Gather(p, near);
    for (int32_t k : near) {
      const bool start = Coincide(StartOf(Segment(k)), p), end = Coincide(EndOf(Segment(k)), p);
      if (start || end) {
        const int32_t step = start ? 2 * k + 1 : 2 * k;
        steps_.push_back(step);
        if (k != static_cast<int32_t>(e >> 1)) onward_.push_back(step);
      }
      if (start) meets_.push_back(2 * k);
      if (end) meets_.push_back(2 * k + 1);
    }
  }
  stepFrom_.push_back(static_cast<int32_t>(steps_.size()));
  onwardFrom_.push_back(static_cast<int32_t>(onward_.size()));
  meetFrom_.push_back(static_cast<int32_t>(meets_.size()));
  // Whether the ends meet in groups: then each end's group is the first end it meets;
  // otherwise (and for a start point that is no piece's end) an end is its own.
  group_.resize(ends + 1);
  grouped_ = true;
  for (size_t e = 0; e < ends && grouped_; ++e) {
    const auto [from, to] = Meets(static_cast<int32_t>(e));
    if (from == to) {
      grouped_ = false;
      break;
    }
    group_[e] = *std::min_element(from, to);
    for (const int32_t* m = from; m != to && grouped_; ++m) {
      const auto [otherFrom, otherTo] = Meets(*m);
      grouped_ = otherTo - otherFrom == to - from && std::is_permutation(from, to, otherFrom);
    }
  }
  if (!grouped_) std::iota(group_.begin(), group_.end(), 0);
  group_[ends] = static_cast<int32_t>(ends);
}

std::unique_ptr<RouteSearchSpace> RouteSearchSpace::Beside(const RouteSearchSpace& built) {
  // Made over no pieces, then given the working tables of `built`'s size.
  std::unique_ptr<RouteSearchSpace> space(new RouteSearchSpace(0));
  RouteSearchSpace& s = *space;
  const int32_t segments = built.size_;
  const size_t rows = static_cast<size_t>(segments > 0 ? segments : 1);
  s.size_ = segments;
  s.stack.assign(rows, 0);
  s.points.assign(rows, RoutePoint{});
  s.pointEnds.assign(rows, 0);
  s.cursors.assign(rows, StepCursor{nullptr, nullptr, nullptr, 0});
  s.visit_.assign(rows, 0);
  s.listed_.assign(rows, 0);
  s.distance_.assign(2 * rows, std::numeric_limits<double>::infinity());
  s.previous_.assign(2 * rows, -1);
  s.barred_.assign(2 * static_cast<size_t>(segments > 0 ? segments : 0) + 1, 0);
  s.turns_ = std::make_unique<Turns>(static_cast<size_t>(segments > 0 ? segments : 0));
  s.pieceLength_ = built.pieceLength_;
  s.grid_ = built.grid_;
  s.stepFrom_ = built.stepFrom_;
  s.steps_ = built.steps_;
  s.meetFrom_ = built.meetFrom_;
  s.meets_ = built.meets_;
  s.onwardFrom_ = built.onwardFrom_;
  s.onward_ = built.onward_;
  s.group_ = built.group_;
  s.grouped_ = built.grouped_;
  return space;
}

int32_t RouteSearchSpace::StartEnd(int32_t seed, const RoutePoint& p) {
  auto same = [&p](const RoutePoint& q) { return q.x == p.x && q.y == p.y && q.z == p.z; };
  if (seed >= 0 && seed < size_) {
    if (same(StartOf(Segment(seed)))) return 2 * seed;
    if (same(EndOf(Segment(seed)))) return 2 * seed + 1;
  }
  startSteps_.clear();
  for (int32_t k : Near(p)) {
    if (Coincide(StartOf(Segment(k)), p)) startSteps_.push_back(2 * k + 1);
    else if (Coincide(EndOf(Segment(k)), p)) startSteps_.push_back(2 * k);
  }
  return 2 * size_;
}

void RouteSearchSpace::UnbarAll() {
  if (prefixPair_ >= 0 && prefixLen_ > 0) {
    const ChanelPath& base = Pair(prefixPair_).PathRows[prefixBase_];
    for (int32_t k = 0; k < prefixLen_; ++k)
      for (int32_t end : {2 * base.SegmentRows[k], 2 * base.SegmentRows[k] + 1}) Unbar(end);
  }
  prefixPair_ = -1;
  prefixLen_ = 0;
}

void RouteSearchSpace::PrefixBar(int32_t pair, int32_t basePath, int32_t prefixLen) {
  auto bar = [this](int32_t piece, bool on) {
    for (int32_t end : {2 * piece, 2 * piece + 1}) on ? Bar(end) : Unbar(end);
  };
  if (pair == prefixPair_ && basePath == prefixBase_ && prefixLen <= prefixLen_) {
    // The walk back along the base route shares fewer of its pieces each time.
    const ChanelPath& base = Pair(pair).PathRows[basePath];
    for (int32_t k = prefixLen; k < prefixLen_; ++k) bar(base.SegmentRows[k], false);
  } else {
    UnbarAll();
    if (prefixLen > 0) {
      const ChanelPath& base = Pair(pair).PathRows[basePath];
      for (int32_t k = 0; k < prefixLen; ++k) bar(base.SegmentRows[k], true);
    }
  }
  prefixPair_ = pair;
  prefixBase_ = basePath;
  prefixLen_ = prefixLen;
}

void RouteSearchSpace::TargetSet(const RoutePoint& target) {
  if (!targetKnown_ || std::memcmp(&target, &target_, sizeof target) != 0) {
    for (int32_t e : targetEnds_) atTarget_[static_cast<size_t>(e)] = 0;
    targetEnds_.clear();
    atTarget_.resize(2 * static_cast<size_t>(size_ > 0 ? size_ : 0) + 1, 0);
    std::vector<int32_t> near;
    Gather(target, near);
    for (int32_t k : near)
      for (int32_t e : {2 * k, 2 * k + 1})
        if (Coincide(EndPoint(e), target)) {
          atTarget_[static_cast<size_t>(e)] = 1;
          targetEnds_.push_back(e);
        }
    target_ = target;
    targetKnown_ = true;
  }
}

const std::string& RouteSearchSpace::StatusHead(int32_t pair) {
  if (pair != namesPair_) {
    names_ = PairStatusHead(pair);
    namesPair_ = pair;
  }
  return names_;
}

void RouteSearchSpace::StatusTell(int32_t pair, int32_t routes) {
  if (progress_) progress_->store(routes, std::memory_order_relaxed);
  else RouteSearchStatus(StatusHead(pair), routes);
}

void RouteSearchSpace::PairBegin(int32_t pair, std::atomic<int32_t>* progress) {
  const PlacePair& r = Network().pairRows[pair];
  found_ = PairRoutesFound{};
  found_.pair = pair;
  found_.kept = r.Paths.Count > 0 ? r.Paths.Count : 0;
  found_.rows.assign(r.PathRows, r.PathRows + found_.kept);
  own_ = r;
  own_.PathRows = found_.rows.data();
  piecesNext_ = nullptr;
  piecesLeft_ = 0;
  progress_ = progress;
  // What the space kept of the pair before is of the network's row, not of this one.
  sumsPair_ = -1;
  knownPair_ = -1;
}

int32_t RouteSearchSpace::RouteAdd(const std::vector<int32_t>& list, int32_t prefixLen) {
  if (own_.Paths.Count >= kMaxRoutesPerPair) return 0;
  // Most pairs keep a few short routes: the blocks start small and grow.
  constexpr size_t kFirstBlock = 256;  // then twice as many each block, up to 65,536
  const size_t n = list.size();
  if (piecesLeft_ < n) {
    const size_t size = std::max(kFirstBlock << std::min<size_t>(found_.blocks.size(), 8), n);
    found_.blocks.push_back(std::make_unique_for_overwrite<int32_t[]>(size));
    piecesNext_ = found_.blocks.back().get();
    piecesLeft_ = size;
  }
  ChanelPath path;
  std::memset(&path, 0, sizeof path);
  std::copy(list.begin(), list.end(), piecesNext_);
  path.SegmentRows = piecesNext_;
  path.Segments.Capacity = static_cast<int32_t>(n);
  path.Segments.Count = static_cast<int32_t>(n);
  path.Segments.Current = prefixLen;
  piecesNext_ += n;
  piecesLeft_ -= n;
  found_.rows.push_back(path);
  own_.PathRows = found_.rows.data();
  ++own_.Paths.Count;
  return 1;
}

PairRoutesFound RouteSearchSpace::PairTake() {
  // The bars of the shared pieces name the pair's own rows, which go with what is taken.
  UnbarAll();
  PairRoutesFound out = std::move(found_);
  found_ = PairRoutesFound{};
  own_ = PlacePair{};
  piecesNext_ = nullptr;
  piecesLeft_ = 0;
  progress_ = nullptr;
  sumsPair_ = -1;
  knownPair_ = -1;
  return out;
}

void RouteSearchSpace::BaseSums(int32_t pair, int32_t base) {
  if (pair == sumsPair_ && base == sumsBase_) return;
  // Summed as the route itself is measured, so that a prefix's sums are the bits the
  // route's own measuring reaches there.
  const PlacePair& r = Pair(pair);
  const ChanelPath& b = r.PathRows[base];
  const int32_t n = b.Segments.Count;
  lengthAt_.resize(static_cast<size_t>(n) + 1);
  turnAt_.resize(static_cast<size_t>(n) + 1);
  keyAt_.resize(static_cast<size_t>(n) + 1);
  double length = RouteStartLength(r, b.SegmentRows, n), turning = 0;
  uint64_t key = kKeyStart;
  lengthAt_[0] = length;
  turnAt_[0] = 0;
  keyAt_[0] = key;
  for (int32_t k = 0; k < n; ++k) {
    MeasureOn(b.SegmentRows, k + 1, k, pieceLength_, *turns_, length, turning);
    key = KeyOn(key, b.SegmentRows[k]);
    lengthAt_[static_cast<size_t>(k) + 1] = length;
    turnAt_[static_cast<size_t>(k) + 1] = turning;
    keyAt_[static_cast<size_t>(k) + 1] = key;
  }
  sumsPair_ = pair;
  sumsBase_ = base;
}

uint64_t RouteSearchSpace::Key(int32_t pair, const std::vector<int32_t>& list, int32_t base, int32_t shared) {
  const PlacePair& r = Pair(pair);
  uint64_t key = kKeyStart;
  size_t from = 0;
  if (shared > 0 && base >= 0 && base < r.Paths.Count) {
    BaseSums(pair, base);
    from = std::min({static_cast<size_t>(shared), keyAt_.size() - 1, list.size()});
    key = keyAt_[from];
  }
  for (size_t k = from; k < list.size(); ++k) key = KeyOn(key, list[k]);
  return KeyEnd(key, list.size());
}

RouteSearchSpace::Measures RouteSearchSpace::Measure(int32_t pair, const std::vector<int32_t>& list, int32_t base,
                                                     int32_t shared) {
  const PlacePair& r = Pair(pair);
  const int32_t count = static_cast<int32_t>(list.size());
  Measures m{RouteStartLength(r, list.data(), count), 0};
  int32_t from = 0;
  if (shared > 0 && base >= 0 && base < r.Paths.Count) {
    BaseSums(pair, base);
    // The length starts from the ends' allowances and depths: the base's sums hold only
    // where the route starts from what the base does.
    if (std::memcmp(&lengthAt_[0], &m.length, sizeof m.length) == 0) {
      from = std::min({shared, static_cast<int32_t>(lengthAt_.size()) - 1, count});
      m.length = lengthAt_[static_cast<size_t>(from)];
      m.turning = turnAt_[static_cast<size_t>(from)];
    }
  }
  MeasureOn(list.data(), count, from, pieceLength_, *turns_, m.length, m.turning);
  return m;
}

bool RouteSearchSpace::Holds(int32_t pair, const std::vector<int32_t>& list, uint64_t key) {
  const PlacePair& r = Pair(pair);
  if (pair != knownPair_ || r.Paths.Count != knownCount_) {
    // A pair holds at most kMaxRoutesPerPair routes: twice as many buckets keep the
    // chains short. Only the buckets the last pair's routes took are emptied: most pairs
    // have a few routes, and a plant has many pairs.
    if (keyHead_.empty()) keyHead_.assign(kKeyBuckets, -1);
    for (uint64_t k : keyOf_) keyHead_[k & (kKeyBuckets - 1)] = -1;
    keyOf_.clear();
    keyNext_.clear();
    knownPair_ = pair;
    knownCount_ = 0;
    for (int32_t j = 0; j < r.Paths.Count; ++j)
      Known(pair, j, RouteKey(r.PathRows[j].SegmentRows, r.PathRows[j].SegmentRows + r.PathRows[j].Segments.Count));
  }
  for (int32_t j = keyHead_[key & (kKeyBuckets - 1)]; j >= 0; j = keyNext_[static_cast<size_t>(j)]) {
    if (keyOf_[static_cast<size_t>(j)] != key) continue;
    const ChanelPath& other = r.PathRows[j];
    if (other.Segments.Count == static_cast<int32_t>(list.size()) &&
        std::equal(list.begin(), list.end(), other.SegmentRows))
      return true;
  }
  return false;
}

void RouteSearchSpace::Known(int32_t, int32_t route, uint64_t key) {
  keyOf_.resize(static_cast<size_t>(route) + 1);
  keyNext_.resize(static_cast<size_t>(route) + 1);
  keyOf_[static_cast<size_t>(route)] = key;
  int32_t& head = keyHead_[key & (kKeyBuckets - 1)];
  keyNext_[static_cast<size_t>(route)] = head;
  head = route;
  knownCount_ = route + 1;
}

RouteSearchSpace::~RouteSearchSpace() = default;

void RouteSearchSpace::NewStamp() {
  if (++stamp_ < (1u << 30)) return;
  for (uint32_t& w : visit_) w &= 1;
  stamp_ = 1;
}

void RouteSearchSpace::ClearVisits() {
  for (int32_t s : touched_) visit_[static_cast<size_t>(s)] = 0;
  for (int32_t s : promoted_) visit_[static_cast<size_t>(s)] = 0;
  touched_.clear();
  promoted_.clear();
  NewStamp();
}

int32_t RouteSearchSpace::StackToBase(int32_t chain) {
  for (int32_t k = 0; k < chain; ++k) {
    const int32_t s = stack[static_cast<size_t>(k)];
    uint32_t& w = visit_[static_cast<size_t>(s)];
    if (!(w & 1)) promoted_.push_back(s);
    w = 1;
  }
  NewStamp();
  return chain;
}

void RouteSearchSpace::BaseRenew() {
  for (int32_t s : promoted_) visit_[static_cast<size_t>(s)] = 0;
  promoted_.clear();
  NewStamp();
}

const std::vector<int32_t>& RouteSearchSpace::Near(const RoutePoint& p) {
  // A search asks again and again at the same few points: each point's answer is kept.
  uint64_t x, y;
  std::memcpy(&x, &p.x, sizeof x);
  std::memcpy(&y, &p.y, sizeof y);
  const auto [kept, fresh] = nearKept_.try_emplace({x, y});
  if (!fresh) return kept->second;
  Gather(p, kept->second);
  return kept->second;
}

void RouteSearchSpace::Gather(const RoutePoint& p, std::vector<int32_t>& out) {
  out.clear();
  const int64_t cx = Grid::Cell(p.x), cy = Grid::Cell(p.y);
  for (int64_t i = cx - 1; i <= cx + 1; ++i)
    for (int64_t j = cy - 1; j <= cy + 1; ++j)
      grid_->ForCell(Grid::Key(i, j), [&](int32_t s) {
        if (!listed_[s]) {
          listed_[s] = 1;
          out.push_back(s);
        }
      });
  for (int32_t s : out) listed_[s] = 0;
  std::sort(out.begin(), out.end());
}

std::vector<int32_t> RouteSearchSpace::ShortestChain(const RoutePoint& from, const RoutePoint& target) {
  constexpr double kFar = std::numeric_limits<double>::infinity();
  for (int32_t n : reached_) {
    distance_[static_cast<size_t>(n)] = kFar;
    previous_[static_cast<size_t>(n)] = -1;
  }
  reached_.clear();
  if (Coincide(from, target)) return {};
  // A state is a piece and the end it was walked to: 2 * piece + 1 its end, + 0 its start.
  using Queued = std::pair<double, int32_t>;
  std::priority_queue<Queued, std::vector<Queued>, std::greater<Queued>> queue;
  auto pointOf = [](int32_t n) { return n & 1 ? EndOf(Segment(n >> 1)) : StartOf(Segment(n >> 1)); };
  auto stepsFrom = [&](const RoutePoint& p, int32_t came, double at, int32_t previous) {
    for (int32_t k : Near(p)) {
      if (k == came) continue;
      const ChanelSegment& s = Segment(k);
      int32_t n;
      if (Coincide(StartOf(s), p)) n = 2 * k + 1;
      else if (Coincide(EndOf(s), p)) n = 2 * k;
      else continue;
      const double d = at + SegmentLength(s);
      double& known = distance_[static_cast<size_t>(n)];
      if (d >= known) continue;
      if (known == kFar) reached_.push_back(n);
      known = d;
      previous_[static_cast<size_t>(n)] = previous;
      queue.emplace(d, n);
    }
  };
  stepsFrom(from, -1, 0, -1);
  while (!queue.empty()) {
    const auto [d, n] = queue.top();
    queue.pop();
    if (d > distance_[static_cast<size_t>(n)]) continue;
    const RoutePoint p = pointOf(n);
    if (Coincide(p, target)) {
      std::vector<int32_t> chain;
      for (int32_t m = n; m >= 0; m = previous_[static_cast<size_t>(m)]) chain.push_back(m >> 1);
      std::reverse(chain.begin(), chain.end());
      return chain;
    }
    stepsFrom(p, n >> 1, d, n);
  }
  return {};
}

int32_t NextTouchingSegment(RouteSearchSpace& space, int32_t* seg, RoutePoint* p) {
  const std::vector<int32_t>& near = space.Near(*p);
  for (int pass = 0; pass < 2; ++pass)
    for (int32_t k : near) {
      const uint8_t v = space.Visit(k);
      if (v & (kVisited | kDeadEnd)) continue;
      if (pass == 0 && (v & kOnBaseRoute)) continue;
      const ChanelSegment& s = Segment(k);
      if (Coincide(StartOf(s), *p)) {
        *seg = k;
        *p = EndOf(s);
        return 1;
      }
      if (Coincide(EndOf(s), *p)) {
        *seg = k;
        *p = StartOf(s);
        return 2;
      }
    }
  return 0;
}

namespace {

// The step the search takes from an end: `NextTouchingSegment`'s steps in the same
// order, found in the end's list instead of among the pieces near its point, the
// first free piece off the base routes before the first free piece on them; a step
// onto a barred end is refused and its piece marked a dead end, and the next one
// tried, as the walk does one step at a time. False when no step is left.
// A search comes back to an end after each step from it: the cursor goes on where the
// last step was taken. Nothing the walk passed over can be taken later in the same
// search (a piece's visited and dead end marks stay until the search is over, and its
// base route mark does not change), so the walk over the list from its start, as a
// step takes it, would come to the same step.
bool FreeStep(RouteSearchSpace& space, RouteSearchSpace::StepCursor& cursor, int32_t* seg, int32_t* arrive) {
  // The cursor and the stamp are held here while the walk goes on: the marks it reads
  // could be the cursor's own memory for all the compiler knows.
  const int32_t* const from = cursor.from;
  const int32_t* const to = cursor.to;
  const int32_t* next = cursor.next;
  uint32_t pass = cursor.pass;
  const uint32_t stamp = space.Stamp();
  for (; pass < 2; ++pass, next = from) {
    for (; next != to; ++next) {
      const int32_t step = *next;
      const uint32_t w = space.Word(step >> 1);
      if ((w >> 1) == stamp || (w & 1) != pass) continue;
      if (space.Barred(step)) {
        space.Use(step >> 1);
        continue;
      }
      *seg = step >> 1;
      *arrive = step;
      cursor.next = next + 1;
      cursor.pass = pass;
      return true;
    }
  }
  cursor.next = next;
  cursor.pass = pass;
  return false;
}

}  // namespace

int32_t RouteStepSearch(RouteSearchSpace& space, int32_t pair, int32_t basePath, int32_t prefixLen, int32_t seed,
                        RoutePoint p, RoutePoint target) {
  PlacePair& r = space.Pair(pair);
  // Many thousands of searches a pair: the line is written a few times a second.
  if (space.StatusAsked()) space.StatusTell(pair, r.Paths.Count);
  const int32_t size = space.Size();
  // The stack above the chain a search leaves is never read: it is not cleared.
  if (Coincide(p, target)) return 0;
  space.points[0] = p;
  space.stack[0] = seed;
  space.pointEnds[0] = space.StartEnd(seed, p);
  space.TargetSet(target);
  if (!WorkerKeepRunning()) return 0;
  uint32_t steps = 0;
  int32_t current = seed;
  int32_t at = space.pointEnds[0];
  // The ends of the base route's shared pieces, and the points of the stack but its
  // first and its top, are barred to a step: each end knows the ends that meet it, so
  // a step is tested against its own few instead of against every barred point. The
  // shared pieces stay barred from one search to the next over the same base route (a
  // route's pieces never change once stored); the stack's points are unbarred as the
  // search leaves.
  space.PrefixBar(pair, basePath, r.Paths.Count > 0 ? prefixLen : 0);
  int32_t depth = 0;
  struct Unbar {
    RouteSearchSpace& space;
    const int32_t& depth;
    ~Unbar() {
      for (int32_t k = 1; k < depth; ++k) space.Unbar(space.pointEnds[k]);
    }
  } unbar{space, depth};
  // Above the start, the search stands at the end of the piece it came over, which it
  // has used: the walk takes the end's onward steps, without the one back over it.
  auto cursorAt = [&space](int32_t depthOf, int32_t end) {
    RouteSearchSpace::StepCursor& cursor = space.cursors[static_cast<size_t>(depthOf)];
    const auto [from, to] = depthOf == 0 ? space.Steps(end) : space.OnwardSteps(end);
    cursor = {from, to, from, 0};
  };
  cursorAt(0, at);
  for (;;) {
    int32_t c = current;
    int32_t q = at;
    while (FreeStep(space, space.cursors[static_cast<size_t>(depth)], &c, &q)) {
      // A stop is seen within a few hundred steps.
      if ((++steps & 255) == 0 && !WorkerKeepRunning()) return 0;
      if (depth + 1 >= size) {
        OverflowLine(space, depth + 2);
        return 0;
      }
      if (depth >= 1) space.Bar(space.pointEnds[depth]);
      ++depth;
      space.stack[depth] = c;
      space.pointEnds[depth] = q;
      space.Use(c);
      if (space.AtTarget(q)) {
        for (int32_t k = 0; k < depth; ++k) space.stack[k] = space.stack[k + 1];
        space.stack[depth] = 0;
        space.found = depth;
        return 1;
      }
      current = c;
      at = q;
      cursorAt(depth, q);
    }
    // The piece led nowhere: it stays used, a dead end, for the rest of the search.
    if (depth == 0) return 0;
    --depth;
    if (depth >= 1) space.Unbar(space.pointEnds[depth]);
    current = space.stack[depth];
    at = space.pointEnds[depth];
  }
}

namespace {
int32_t RouteStoreMeasured(RouteSearchSpace& space, int32_t pair, const std::vector<int32_t>& list,
                           int32_t prefixLen, int32_t base, int32_t shared);
}  // namespace

int32_t AddPlaceRoute(RouteSearchSpace& space, int32_t pair, int32_t basePath, int32_t prefixLen) {
  PlacePair& r = space.Pair(pair);
  const int32_t size = space.Size();
  std::vector<int32_t>& list = space.chain;
  list.clear();
  if (r.Paths.Count > 0 && prefixLen >= 0) {
    const ChanelPath& base = r.PathRows[basePath];
    list.insert(list.end(), base.SegmentRows, base.SegmentRows + std::min(prefixLen, base.Segments.Count));
  }
  const int32_t shared = static_cast<int32_t>(list.size());
  // The pieces on the stack are the chain the search left at the stack's start; the
  // table's other touched pieces lose their search marks.
  const int32_t onStack = space.StackToBase(space.found);
  // Appended piece by piece, the list would stop at the first piece that brought it to
  // the table's size, and tell the length it had then.
  if (onStack > 0 && shared + onStack >= size) {
    OverflowLine(space, std::max(shared, size - 1));
    return 0;
  }
  list.insert(list.end(), space.stack.begin(), space.stack.begin() + onStack);
  return RouteStoreMeasured(space, pair, list, prefixLen, basePath, shared);
}

namespace {

// Appends the route that is not among the pair's yet.
int32_t RouteAppend(PlacePair& r, const int32_t* pieces, int32_t n, int32_t prefixLen) {
  if (r.Paths.Count >= kMaxRoutesPerPair) return 0;
  if (TableReserve(&r.Paths, &r.PathRows, 1) != 0) return 0;
  ChanelPath& path = r.PathRows[r.Paths.Count];
  std::memset(&path, 0, sizeof path);
  if (RoutePiecesReserve(&path.Segments, &path.SegmentRows, n > 0 ? n : 1) != 0) return 0;
  std::copy(pieces, pieces + n, path.SegmentRows);
  path.Segments.Count = n;
  path.Segments.Current = prefixLen;
  ++r.Paths.Count;
  return 1;
}

}  // namespace

int32_t PlaceRouteStore(int32_t pair, const std::vector<int32_t>& list, int32_t prefixLen) {
  PlacePair& r = Network().pairRows[pair];
  for (int32_t j = 0; j < r.Paths.Count; ++j) {
    const ChanelPath& other = r.PathRows[j];
    if (other.Segments.Count == static_cast<int32_t>(list.size()) &&
        std::equal(list.begin(), list.end(), other.SegmentRows))
      return 0;
  }
  return RouteAppend(r, list.data(), static_cast<int32_t>(list.size()), prefixLen);
}

void PairRoutesPublish(const PairRoutesFound& found) {
  if (found.pair < 0) return;
  PlacePair& r = Network().pairRows[found.pair];
  // A pair's first routes come all at once: its table is made for them, instead of
  // growing a row at a time through a dozen copies.
  const size_t adding = found.rows.size() > static_cast<size_t>(found.kept) ? found.rows.size() - static_cast<size_t>(found.kept) : 0;
  if (adding > 0 && r.PathRows == nullptr)
    TableReserve(&r.Paths, &r.PathRows, static_cast<int>(std::min<size_t>(adding, kMaxRoutesPerPair)));
  for (size_t j = static_cast<size_t>(found.kept); j < found.rows.size(); ++j) {
    const ChanelPath& route = found.rows[j];
    if (RouteAppend(r, route.SegmentRows, route.Segments.Count, route.Segments.Current) == 0) break;
    ChanelPath& path = r.PathRows[r.Paths.Count - 1];
    path.Length = route.Length;
    path.DirectionChange = route.DirectionChange;
  }
  for (const std::string& line : found.log) NetworkLogLine(line);
}

namespace {

// Stores a route whose first `shared` pieces are those of the pair's route `base`,
// measured as it is stored.
int32_t RouteStoreMeasured(RouteSearchSpace& space, int32_t pair, const std::vector<int32_t>& list,
                           int32_t prefixLen, int32_t base, int32_t shared) {
  PlacePair& r = space.Pair(pair);
  const uint64_t key = space.Key(pair, list, base, shared);
  if (space.Holds(pair, list, key)) return 0;
  const RouteSearchSpace::Measures m = space.Measure(pair, list, base, shared);
  if (space.RouteAdd(list, prefixLen) == 0) return 0;
  ChanelPath& path = r.PathRows[r.Paths.Count - 1];
  path.Length = m.length;
  path.DirectionChange = m.turning;
  space.Known(pair, r.Paths.Count - 1, key);
  return 1;
}

}  // namespace

int32_t PlaceRouteStore(RouteSearchSpace& space, int32_t pair, const std::vector<int32_t>& list, int32_t prefixLen) {
  return RouteStoreMeasured(space, pair, list, prefixLen, -1, 0);
}

namespace {

// The routes of a pair into the space's own row (`RouteSearchSpace::PairBegin`).
void SearchPairRoutes(RouteSearchSpace& space, int32_t pair, int32_t a, int32_t b) {
  PlacePair& r = space.Pair(pair);
  space.ClearVisits();
  const RoutePoint target = StartOf(Segment(b));
  // The shortest route comes first, then the depth-first walk's first route, and the
  // backtracking derives the others from both: on meshed channels the walk's first
  // routes need not hold the shortest, and the cap may end the walk before it would come.
  const std::vector<int32_t> shortest = space.ShortestChain(StartOf(Segment(a)), target);
  if (static_cast<int32_t>(shortest.size()) >= space.Size())
    OverflowLine(space, static_cast<int32_t>(shortest.size()));
  else if (!shortest.empty())
    PlaceRouteStore(space, pair, shortest, 0);
  if (RouteStepSearch(space, pair, 0, 0, a, StartOf(Segment(a)), target) == 1) AddPlaceRoute(space, pair, 0, 0);
  if (r.Paths.Count == 0) return;
  int32_t j = 0;
  RoutePoint p = target;
  int32_t i = r.PathRows[0].Segments.Count;
  int32_t marksOf = -1;  // the route whose marks the visit bytes hold
  while (j < r.Paths.Count) {
    --i;
    if (!WorkerKeepRunning()) return;
    {
      const ChanelPath& route = r.PathRows[j];
      // Walking back along the same route, its marks stand: only what the last position's
      // searches marked is taken back.
      if (marksOf != j) {
        space.ClearVisits();
        for (int32_t k = 0; k < route.Segments.Count; ++k) space.BaseSet(route.SegmentRows[k]);
        marksOf = j;
      } else {
        space.BaseRenew();
      }
      for (int32_t k = 0; k <= i && k < route.Segments.Count; ++k)
        space.Use(route.SegmentRows[k]);
      const int32_t m = i >= 0 && i < route.Segments.Count ? route.SegmentRows[i] : -1;
      if (m >= 0) {
        const ChanelSegment& ms = Segment(m);
        p = !Coincide(StartOf(ms), p) ? StartOf(ms) : EndOf(ms);
        if (m != b) {
          bool chainRefused = false;
          while (RouteStepSearch(space, pair, j, i, m, p, target) == 1) {
            if (AddPlaceRoute(space, pair, j, i) == 0) {
              chainRefused = true;
              break;
            }
          }
          if (chainRefused && r.Paths.Count >= kMaxRoutesPerPair - 1) {
            space.Log(kTooManyRoutes);
            return;
          }
        }
      }
    }
    if (i <= r.PathRows[j].Segments.Current) {
      ++j;
      p = target;
      if (j < r.Paths.Count) i = r.PathRows[j].Segments.Count;
    }
  }
}

// A pair's search begun, made and taken. Memory that runs out stops the analysis as a
// stop does; what the search found up to there is still taken.
PairRoutesFound PairRoutesSearched(RouteSearchSpace& space, int32_t pair, int32_t a, int32_t b,
                                   std::atomic<int32_t>* progress) {
  space.PairBegin(pair, progress);
  try {
    SearchPairRoutes(space, pair, a, b);
  } catch (const std::bad_alloc&) {
    WorkerKeepRunningSet(0);
  }
  return space.PairTake();
}

}  // namespace

void SearchChannelRoutes(RouteSearchSpace& space, int32_t pair, int32_t a, int32_t b) {
  PairRoutesPublish(PairRoutesSearched(space, pair, a, b, nullptr));
}

int32_t RouteSearchThreads() {
  // The cores the machine has are not those the process may run on: a run pinned to one
  // core would only take turns on it with threads of its own.
  unsigned cores = std::thread::hardware_concurrency();
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    const unsigned may = static_cast<unsigned>(CPU_COUNT(&allowed));
    if (may > 0 && (cores == 0 || may < cores)) cores = may;
  }
  return static_cast<int32_t>(std::clamp(cores, 1u, 8u));
}

void SearchAllPlaceRoutes() {
  RouteSearchSpace space(Network().segments.Count);
  SearchAllPlaceRoutes(space);
}

void SearchAllPlaceRoutes(RouteSearchSpace& space) { SearchAllPlaceRoutes(space, RouteSearchThreads()); }

namespace {

// A pair's search as a thread of the pool leaves it for the thread that gives the pairs
// their routes in order: the routes found so far, for the status line, until done.
struct PairSlot {
  std::atomic<int32_t> routes{0};
  bool done = false;
  bool whole = false;  // not cut short by a stop
  PairRoutesFound found;
};

}  // namespace

void SearchAllPlaceRoutes(RouteSearchSpace& space, int32_t threads) {
  NetworkStepTitle(425);
  NetworkTables& n = Network();
  // The first place piece of every place, found once.
  std::unordered_map<int32_t, int32_t> placeSegment;
  for (int32_t s = n.segments.Count - 1; s >= 0; --s)
    if (n.segmentRows[s].Kind & kSegmentAtPlace) placeSegment[n.segmentRows[s].PlaceIndex] = s;
  const int32_t pairs = n.pairs.Count > 0 ? n.pairs.Count : 0;
  std::vector<SearchMeasured>& measured = MeasuredBySearch();
  measured.assign(static_cast<size_t>(pairs), SearchMeasured{nullptr, -1, 0, 0});
  // The place pieces of a pair's two places; false when one has none.
  auto ends = [&](int32_t r, int32_t& a, int32_t& b) {
    const auto pa = placeSegment.find(n.pairRows[r].PlaceA);
    const auto pb = placeSegment.find(n.pairRows[r].PlaceB);
    if (pa == placeSegment.end() || pb == placeSegment.end()) return false;
    a = pa->second;
    b = pb->second;
    return true;
  };
  // The search's routes given to the pair's row, and what the measuring may take of them.
  auto publish = [&](int32_t r, const PairRoutesFound& found) {
    const bool fresh = n.pairRows[r].Paths.Count == 0;
    PairRoutesPublish(found);
    const PlacePair& pair = n.pairRows[r];
    if (fresh && found.pair >= 0)
      measured[static_cast<size_t>(r)] = {pair.PathRows, pair.Paths.Count, pair.Paths.Count > 0 ? pair.PathRows[0].Length : 0,
                                          pair.Paths.Count > 0 ? pair.PathRows[pair.Paths.Count - 1].Length : 0};
  };
  int32_t first = 0;  // the pairs before it are searched and given their routes
  if (threads > 1 && pairs > 1) {
    // The pairs are taken in order by whichever thread is free; each thread searches in
    // a space of its own and reads only the network's tables, which nothing changes
    // meanwhile. This thread gives the pairs their routes and the log its lines in pair
    // order, as each pair's search ends, and shows the status of the first pair not
    // done; the tables grow on this thread alone.
    std::unique_ptr<PairSlot[]> slots(new PairSlot[static_cast<size_t>(pairs)]);
    std::atomic<int32_t> next{0};
    // The pairs are taken a few at a time where they are many (a plant of many small
    // pairs would spend more on handing each over than on its search), in about eight
    // turns a thread.
    const int32_t chunk = std::max<int32_t>(1, pairs / (8 * threads));
    std::mutex lock;
    std::condition_variable ready;
    auto work = [&](RouteSearchSpace* given) {
      std::unique_ptr<RouteSearchSpace> own;
      try {
        if (!given) own = RouteSearchSpace::Beside(space);
      } catch (const std::bad_alloc&) {
        WorkerKeepRunningSet(0);
      }
      RouteSearchSpace* space = given ? given : own.get();
      std::vector<PairRoutesFound> found;
      std::vector<uint8_t> whole;
      for (int32_t from; (from = next.fetch_add(chunk)) < pairs;) {
        const int32_t to = std::min(pairs, from + chunk);
        found.clear();
        found.resize(static_cast<size_t>(to - from));
        whole.assign(found.size(), 0);
        for (int32_t r = from; r < to; ++r) {
          int32_t a = -1, b = -1;
          if (space && WorkerKeepRunning() && ends(r, a, b))
            found[static_cast<size_t>(r - from)] = PairRoutesSearched(*space, r, a, b, &slots[static_cast<size_t>(r)].routes);
          whole[static_cast<size_t>(r - from)] = WorkerKeepRunning();
        }
        {
          std::lock_guard<std::mutex> hold(lock);
          for (int32_t r = from; r < to; ++r) {
            PairSlot& slot = slots[static_cast<size_t>(r)];
            slot.found = std::move(found[static_cast<size_t>(r - from)]);
            slot.done = true;
            slot.whole = whole[static_cast<size_t>(r - from)] != 0;
          }
        }
        ready.notify_all();
      }
    };
    std::vector<std::thread> pool;
    try {
      for (int32_t k = 0; k < std::min(threads, pairs); ++k) pool.emplace_back(work, k == 0 ? &space : nullptr);
    } catch (const std::system_error&) {
      // Fewer threads than asked: those made do the work; with none, this one does.
    }
    if (!pool.empty()) {
      // The pairs after one that a stop cut short stay without routes, as one pair after
      // the other would leave them.
      bool cut = false;
      std::unique_lock<std::mutex> hold(lock);
      for (; first < pairs && !cut; ++first) {
        PairSlot& slot = slots[static_cast<size_t>(first)];
        while (!slot.done) {
          if (!WorkerKeepRunning()) break;
          const int32_t routes = slot.routes.load(std::memory_order_relaxed);
          hold.unlock();
          RouteSearchStatus(PairStatusHead(first), routes);
          hold.lock();
          ready.wait_for(hold, std::chrono::milliseconds(50), [&slot] { return slot.done; });
        }
        if (!slot.done) break;
        hold.unlock();
        publish(first, slot.found);
        cut = !slot.whole;
        slot.found = PairRoutesFound{};
        hold.lock();
      }
      hold.unlock();
      // A stop ends every thread within a few hundred steps of its search.
      for (std::thread& t : pool) t.join();
      // What was searched before the stop, in order, up to the first pair it cut short.
      for (; !cut && first < pairs && slots[static_cast<size_t>(first)].done; ++first) {
        publish(first, slots[static_cast<size_t>(first)].found);
        cut = !slots[static_cast<size_t>(first)].whole;
      }
      first = pairs;
    }
  }
  for (int32_t r = first; r < pairs; ++r) {
    if (!WorkerKeepRunning()) break;
    int32_t a = -1, b = -1;
    if (!ends(r, a, b)) continue;
    publish(r, PairRoutesSearched(space, r, a, b, nullptr));
  }
  if (!WorkerKeepRunning()) measured.clear();
}

// The three exchange passes over a pair's routes: by length; routes within 0.1 of each
// other's length by fewer degrees of turning; and within 0.1 of both by fewer pieces.
// The same exchanges as the passes over every two rows make, in the same order, so
// routes alike in all three keep the order those passes give them; but the first pass's
// order is found without its exchanges, which grow with the square of the routes, and
// the other two never exchange across a gap of 0.1 or more between the sorted lengths,
// so they run within each run of lengths closer than that; the rows move once, at the end.
void PlaceRoutesOrder(ChanelPath* rows, int32_t count) {
  if (count < 2) return;
  const size_t n = static_cast<size_t>(count);
  std::vector<int32_t> order(n);
  std::vector<double> length(n);
  for (size_t i = 0; i < n; ++i) {
    order[i] = static_cast<int32_t>(i);
    length[i] = rows[i].Length;
  }
  {
    // The pass by length, whose exchanges carry a row to where a shorter one stood, puts
    // the rows in the order of their lengths; rows of one length come in an order found
    // without the pass: each row of that length joins the back of a queue at its place,
    // and every shorter row after the first of them turns the queue by one (its front row
    // to its back), as the pass would carry it over the others of its length.
    std::vector<int32_t> byLength(n);
    for (size_t i = 0; i < n; ++i) byLength[i] = static_cast<int32_t>(i);
    std::sort(byLength.begin(), byLength.end(), [&length](int32_t a, int32_t b) {
      return length[static_cast<size_t>(a)] < length[static_cast<size_t>(b)] ||
             (length[static_cast<size_t>(a)] == length[static_cast<size_t>(b)] && a < b);
    });
    std::vector<int32_t> shorter(n + 1, 0);  // the shorter rows' places, summed (Fenwick)
    int32_t shorterCount = 0;
    auto shorterBefore = [&shorter](size_t place) {
      int32_t sum = 0;
      for (size_t i = place; i > 0; i -= i & (~i + 1)) sum += shorter[i];
      return sum;
    };
    std::vector<int32_t> sorted, queue;
    sorted.reserve(n);
    for (size_t from = 0; from < n;) {
      size_t to = from;
      while (to < n && length[static_cast<size_t>(byLength[to])] == length[static_cast<size_t>(byLength[from])]) ++to;
      queue.clear();
      size_t head = 0;
      auto turn = [&](int32_t times) {
        const size_t waiting = queue.size() - head;
        for (size_t k = static_cast<size_t>(times) % waiting; k > 0; --k) queue.push_back(queue[head++]);
      };
      for (size_t i = from; i < to; ++i) {
        if (i > from) turn(shorterBefore(static_cast<size_t>(byLength[i])) - shorterBefore(static_cast<size_t>(byLength[i - 1])));
        queue.push_back(byLength[i]);
      }
      turn(shorterCount - shorterBefore(static_cast<size_t>(byLength[to - 1])));
      sorted.insert(sorted.end(), queue.begin() + static_cast<std::ptrdiff_t>(head), queue.end());
      for (size_t i = from; i < to; ++i) {
        for (size_t k = static_cast<size_t>(byLength[i]) + 1; k <= n; k += k & (~k + 1)) ++shorter[k];
        ++shorterCount;
      }
      from = to;
    }
    for (size_t i = 0; i < n; ++i) {
      order[i] = sorted[i];
      length[i] = rows[sorted[i]].Length;
    }
  }
  auto row = [&](size_t i) -> const ChanelPath& { return rows[order[i]]; };
  auto passOf = [&](size_t from, size_t to, auto swapWhen) {
    for (size_t x = from; x + 1 < to; ++x)
      for (size_t y = x + 1; y < to; ++y)
        if (swapWhen(row(x), row(y))) std::swap(order[x], order[y]);
  };
  for (size_t from = 0; from < n;) {
    size_t to = from + 1;
    while (to < n && length[to] - length[to - 1] < 0.1) ++to;
    passOf(from, to, [](const ChanelPath& x, const ChanelPath& y) {
      return std::fabs(x.Length - y.Length) < 0.1 && x.DirectionChange > y.DirectionChange;
    });
    passOf(from, to, [](const ChanelPath& x, const ChanelPath& y) {
      return std::fabs(x.Length - y.Length) < 0.1 && std::fabs(x.DirectionChange - y.DirectionChange) < 0.1 &&
             y.Segments.Count < x.Segments.Count;
    });
    from = to;
  }
  std::vector<ChanelPath> sorted(n);
  for (size_t i = 0; i < n; ++i) sorted[i] = rows[order[i]];
  std::copy(sorted.begin(), sorted.end(), rows);
}

void EvaluatePlaceRoutes() {
  NetworkStepTitle(426);
  NetworkTables& n = Network();
  // The routes the search stored are measured already; the others are measured here,
  // each piece's length found once and the turns at its joins kept.
  std::vector<SearchMeasured> measured;
  measured.swap(MeasuredBySearch());
  std::unique_ptr<TurnTable> turns;
  std::vector<double> pieceLength;
  for (int32_t r = 0; r < n.pairs.Count; ++r) {
    if (!WorkerKeepRunning()) return;
    PlacePair& pair = n.pairRows[r];
    {
      const std::string status = std::string("-Helyek között: "_cp.c_str()) + PlaceName(pair.PlaceA) + " <---> " + PlaceName(pair.PlaceB);
      ProgressStatusText(status.c_str());
    }
    const int32_t count = pair.Paths.Count;
    const bool known = static_cast<size_t>(r) < measured.size() && measured[static_cast<size_t>(r)].Holds(pair);
    if (!known && !turns) {
      turns = std::make_unique<TurnTable>(static_cast<size_t>(n.segments.Count > 0 ? n.segments.Count : 0));
      pieceLength = PieceLengths(n.segments.Count);
    }
    for (int32_t j = 0; j < count && !known; ++j) {
      ChanelPath& path = pair.PathRows[j];
      double length = RouteStartLength(pair, path.SegmentRows, path.Segments.Count), turning = 0;
      MeasureOn(path.SegmentRows, path.Segments.Count, 0, pieceLength, *turns, length, turning);
      path.Length = length;
      path.DirectionChange = turning;
    }
    PlaceRoutesOrder(pair.PathRows, count);
  }
  bool reported = false;
  for (int32_t r = 0; r < n.pairs.Count; ++r) {
    if (n.pairRows[r].Paths.Count > 0) continue;
    if (!reported) {
      NetworkError(110);
      reported = true;
    }
    NetworkLogLine(PlaceName(n.pairRows[r].PlaceA) + " <---> " + PlaceName(n.pairRows[r].PlaceB));
  }
}

double PlanLengthInMetres(double length) {
  const std::string unit = DrawingUnitName();
  if (unit == "cm") return length / 100.0;
  if (unit == "mm") return length / 1000.0;
  return length;
}

// A cable's row is visited once for every route of its pair, in route order, and acts
// only at the route its index names (or, at the first, when the index is beyond the
// pair's routes): the visits that act are walked alone, which leaves the row as the
// whole walk would. The list is marked changed when a visit changed what the walk sets.
void UpdateCableWayLengths() {
  NetworkTables& n = Network();
  cablelists::CableListStore& list = cablelists::CableList();
  struct Kept {
    uint8_t pathIndex, lengthFlags;
    double pathLength;
    explicit Kept(const cablelists::CableListRecord& c) : pathIndex(c.pathIndex), lengthFlags(c.lengthFlags), pathLength(c.pathLength) {}
    bool Same(const cablelists::CableListRecord& c) const {
      const double now = c.pathLength;
      return c.pathIndex == pathIndex && c.lengthFlags == lengthFlags && std::memcmp(&now, &pathLength, sizeof now) == 0;
    }
  };
  for (int32_t r = 0; r < n.pairs.Count; ++r) {
    PlacePair& pair = n.pairRows[r];
    const int32_t routes = pair.Paths.Count;
    if (routes == 0) continue;
    const double u = PlaceRow(pair.PlaceA).data.data.cableAllowance + PlaceRow(pair.PlaceB).data.data.cableAllowance;
    auto metres = [&](int32_t route) { return PlanLengthInMetres(u + pair.PathRows[route].Length); };
    // The first route, other than `skip`, whose length is `length`; -1 when none is.
    auto named = [&](double length, int32_t skip) {
      for (int32_t i = 0; i < routes && i <= cablelists::cableways::kLastCableRoute; ++i)
        if (i != skip && std::fabs(length - metres(i)) < 0.01) return i;
      return -1;
    };
    for (int32_t k = 0; k < pair.Cables.Count; ++k) {
      if (!WorkerKeepRunning()) return;
      cablelists::CableListRecord& c = cablelists::CableListRow(pair.CableRows[k]);
      int32_t l = 0;  // the next route the walk visits
      if (c.pathIndex >= routes) {
        const Kept before(c);
        const int32_t match = named(c.pathLength, -1);
        if (match >= 0) {
          c.pathIndex = static_cast<uint8_t>(match);
        } else {
          c.pathIndex = 0;
          c.pathLength = metres(0);
        }
        if (!before.Same(c)) list.changed = 1;
        l = 1;
      }
      while (c.pathIndex >= l && c.pathIndex < routes) {
        l = c.pathIndex;
        const Kept before(c);
        c.lengthFlags |= 1;
        const double g = metres(l);
        const double f = c.pathLength;
        const int32_t other = f > 0 && f != g ? named(f, l) : -1;
        if (other >= 0)
          c.pathIndex = static_cast<uint8_t>(other);
        else
          c.pathLength = g;
        if (!before.Same(c)) list.changed = 1;
        if (other < 0) break;
        ++l;
      }
    }
  }
  cablelists::SaveKabFile("Kabelok");
}

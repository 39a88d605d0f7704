// The routes a cable can take between two places joined by cables: chains of channel
// pieces from the first place's connection point to the second's, the shortest one first
// (by the pieces' lengths) and the others derived from it and from each other by
// backtracking along every route found (at most 2047 a pair); then measured, ordered
// best first, and their lengths given to the pair's cables.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/network_tables.h"

struct RoutePoint {
  double x, y, z;
};

// Visit bits of one search.
constexpr uint8_t kVisited = 0x01;
constexpr uint8_t kDeadEnd = 0x02;
constexpr uint8_t kOnStack = 0x04;
constexpr uint8_t kOnBaseRoute = 0x08;
constexpr uint8_t kSearchMarks = kVisited | kDeadEnd | kOnStack;

constexpr int32_t kMaxRoutesPerPair = 2047;

// The routes a space's searches found for one pair, kept apart from the network's
// tables, and the lines the searches had to log: the pair's row takes them, and the log
// its lines, in pair order (`PairRoutesPublish`), so that pairs searched side by side
// leave the tables and the log as one after the other would.
struct PairRoutesFound {
  int32_t pair = -1;
  int32_t kept = 0;  // the routes the pair held before the search, the rows' first
  std::vector<ChanelPath> rows;
  std::vector<std::unique_ptr<int32_t[]>> blocks;  // the new routes' pieces
  std::vector<std::string> log;
};

// The working data of the searches over one segment table: the visit bytes, the segment
// and point stacks, and an index of the segment ends by place, so that a step looks only
// at the pieces near its point (lower index first, as a scan of the table would take
// them). The bytes that a search set are remembered, so clearing costs what was touched.
class RouteSearchSpace {
 public:
  explicit RouteSearchSpace(int32_t segments);
  // A space for another thread's searches over the same segment table: the index of the
  // ends and their steps, which no search changes, taken from `built` (while its own
  // searches go on) instead of made again.
  static std::unique_ptr<RouteSearchSpace> Beside(const RouteSearchSpace& built);
  ~RouteSearchSpace();
  RouteSearchSpace(const RouteSearchSpace&) = delete;
  RouteSearchSpace& operator=(const RouteSearchSpace&) = delete;

  int32_t Size() const { return size_; }
  // A piece is used by the search under way (visited, or a dead end: no step of the same
  // search takes it again) while the stamp it was marked under is the space's: a new
  // stamp takes every search's marks back at once, so that what a search marked is never
  // walked again to clear it. The base route mark holds until `ClearVisits`. (The bit
  // that tells a piece on the stack from one that led nowhere is not kept: the chain a
  // search found is its stack.)
  uint8_t Visit(int32_t s) const {
    return static_cast<uint8_t>((OnBase(s) ? kOnBaseRoute : 0) | (Used(s) ? kVisited : 0));
  }
  bool Used(int32_t s) const { return visit_[static_cast<size_t>(s)] >> 1 == stamp_; }
  bool OnBase(int32_t s) const { return visit_[static_cast<size_t>(s)] & 1; }
  // A piece's word: the stamp of its last use above its base route bit.
  uint32_t Word(int32_t s) const { return visit_[static_cast<size_t>(s)]; }
  uint32_t Stamp() const { return stamp_; }
  void Use(int32_t s) { visit_[static_cast<size_t>(s)] = stamp_ << 1 | (visit_[static_cast<size_t>(s)] & 1); }
  void BaseSet(int32_t s) {
    uint32_t& w = visit_[static_cast<size_t>(s)];
    if (!(w & 1)) touched_.push_back(s);
    w |= 1;
  }
  void ClearVisits();
  // The pieces of the chain the last search found (the first `chain` entries of the
  // stack) become base route pieces and every piece loses its search marks. Returns the
  // pieces of the chain.
  int32_t StackToBase(int32_t chain);
  // Back to the marks of the base route alone: the pieces that `StackToBase` made base
  // route pieces since `ClearVisits` or the last renewal lose every mark, the others
  // their search marks.
  void BaseRenew();
  // The segments whose end lies within 1.0 of p, in index order.
  const std::vector<int32_t>& Near(const RoutePoint& p);
  // The shortest chain of pieces (by their lengths) from `from` to a point within 1.0 of
  // `target`, each step onto a piece one of whose ends meets the point reached, as the
  // depth-first step takes them; empty when there is none or the two points meet.
  std::vector<int32_t> ShortestChain(const RoutePoint& from, const RoutePoint& target);

  // A piece's ends by number: 2 * piece its start, 2 * piece + 1 its end; the number
  // past the last stands for a search's start point that is no piece's end.
  int32_t StartEnd(int32_t seed, const RoutePoint& p);
  RoutePoint EndPoint(int32_t end) const {
    if (end >= 2 * size_) return points[0];
    const ChanelSegment& s = Network().segmentRows[end >> 1];
    return end & 1 ? RoutePoint{s.End[0], s.End[1], s.End[2]} : RoutePoint{s.Start[0], s.Start[1], s.Start[2]};
  }
  // The steps from an end, as `NextTouchingSegment` takes them from its point: for each
  // piece meeting it, in index order, the end the step arrives at.
  std::pair<const int32_t*, const int32_t*> Steps(int32_t end) const {
    if (end >= 2 * size_) return {startSteps_.data(), startSteps_.data() + startSteps_.size()};
    return {steps_.data() + stepFrom_[static_cast<size_t>(end)], steps_.data() + stepFrom_[static_cast<size_t>(end) + 1]};
  }
  // The same steps but those along the end's own piece: once a search has come to an
  // end over its piece, that piece is used, and the walk would pass over it.
  std::pair<const int32_t*, const int32_t*> OnwardSteps(int32_t end) const {
    if (end >= 2 * size_) return {startSteps_.data(), startSteps_.data() + startSteps_.size()};
    return {onward_.data() + onwardFrom_[static_cast<size_t>(end)],
            onward_.data() + onwardFrom_[static_cast<size_t>(end) + 1]};
  }
  // The ends within 1.0 of an end, itself among them.
  std::pair<const int32_t*, const int32_t*> Meets(int32_t end) const {
    if (end >= 2 * size_) return {nullptr, nullptr};
    return {meets_.data() + meetFrom_[static_cast<size_t>(end)], meets_.data() + meetFrom_[static_cast<size_t>(end) + 1]};
  }
  // The ends no step of the search under way may reach (counted: an end may be barred
  // twice); `Unbar` of each `Bar`. A search takes back the bars of its stack as it
  // leaves; `UnbarAll` takes back those of the shared pieces.
  void Bar(int32_t end) { ++barred_[static_cast<size_t>(group_[static_cast<size_t>(end)])]; }
  void Unbar(int32_t end) { --barred_[static_cast<size_t>(group_[static_cast<size_t>(end)])]; }
  void UnbarAll();
  // The ends of the first `prefixLen` pieces of the pair's route `basePath` barred, and
  // no others but those of the search under way.
  void PrefixBar(int32_t pair, int32_t basePath, int32_t prefixLen);
  bool Barred(int32_t end) const {
    // Where the ends meet in groups (every end of a group meets all the others and no
    // other end), a group is barred as one.
    if (grouped_) return barred_[static_cast<size_t>(group_[static_cast<size_t>(end)])] > 0;
    if (end >= 2 * size_) return false;
    const auto [from, to] = Meets(end);
    for (const int32_t* m = from; m != to; ++m)
      if (barred_[static_cast<size_t>(*m)] > 0) return true;
    return false;
  }
  // Whether the search now starting is one whose status line is due to be asked about:
  // a pair takes many thousands of searches, and the clock is read once in 64 of them.
  bool StatusAsked() { return (statusCount_++ & 63) == 0; }
  // The target of the searches to come, and whether an end lies within 1.0 of it.
  void TargetSet(const RoutePoint& target);
  bool AtTarget(int32_t end) const { return atTarget_[static_cast<size_t>(end)] != 0; }
  // The status line's head for a pair (the title and the places' names), made once.
  const std::string& StatusHead(int32_t pair);
  // The routes found so far for the pair under way: on the status line, or, where the
  // search runs beside others, in `progress` for the thread that shows the status.
  void StatusTell(int32_t pair, int32_t routes);

  // The pair the searches stand on, from `PairBegin` to `PairTake`: a row of the
  // space's own with the network row's places and the routes it held, into which the
  // searches store; the network's tables are only read meanwhile.
  void PairBegin(int32_t pair, std::atomic<int32_t>* progress = nullptr);
  PlacePair& Pair(int32_t pair) { return pair == found_.pair ? own_ : Network().pairRows[pair]; }
  // Appends a route to the pair's own row unless it holds the most routes; 1 when stored.
  int32_t RouteAdd(const std::vector<int32_t>& list, int32_t prefixLen);
  void Log(std::string line) { found_.log.push_back(std::move(line)); }
  PairRoutesFound PairTake();
  // A route's key (of its pieces in order) and its measures as `EvaluatePlaceRoutes`
  // takes them (length and turning, summed in the same order, so to the same bits). The
  // first `shared` pieces are those of the pair's route `base`, whose sums after each
  // piece are kept while it is the base, so that a route derived from it is measured
  // from where it leaves it.
  uint64_t Key(int32_t pair, const std::vector<int32_t>& list, int32_t base, int32_t shared);
  struct Measures {
    double length;
    double turning;
  };
  Measures Measure(int32_t pair, const std::vector<int32_t>& list, int32_t base, int32_t shared);
  // Whether the pair holds a route of these pieces in this order (`key` its key); `Known`
  // is told of each route stored, and starts afresh when the pair's routes changed behind it.
  bool Holds(int32_t pair, const std::vector<int32_t>& list, uint64_t key);
  void Known(int32_t pair, int32_t route, uint64_t key);

  std::vector<int32_t> stack;
  std::vector<RoutePoint> points;  // the search's start point first
  std::vector<int32_t> pointEnds;  // the end of each point stack entry
  std::vector<int32_t> chain;      // the route being stored
  int32_t found = 0;               // the pieces of the chain the last search found
  // Where the walk over an end's steps stands, by depth of the search.
  struct StepCursor {
    const int32_t* from;
    const int32_t* to;
    const int32_t* next;
    uint32_t pass;  // 0 the pieces off the base routes, 1 those on them
  };
  std::vector<StepCursor> cursors;

 private:
  void Gather(const RoutePoint& p, std::vector<int32_t>& out);
  void BaseSums(int32_t pair, int32_t base);
  struct Grid;
  struct Turns;
  std::unique_ptr<Turns> turns_;
  std::vector<double> pieceLength_;
  // The base route's sums after each of its pieces: length, turning and key.
  int32_t sumsPair_ = -1, sumsBase_ = -1;
  std::vector<double> lengthAt_, turnAt_;
  std::vector<uint64_t> keyAt_;
  int32_t size_;
  void NewStamp();
  std::vector<uint32_t> visit_;  // the stamp of the last use above the base route bit
  uint32_t stamp_ = 1;
  std::vector<int32_t> touched_;   // made base route pieces by BaseSet since ClearVisits
  std::vector<int32_t> promoted_;  // made base route pieces by StackToBase
  std::vector<uint8_t> listed_;
  struct PointHash {
    size_t operator()(const std::pair<uint64_t, uint64_t>& k) const { return k.first * 0x9E3779B97F4A7C15ull ^ k.second; }
  };
  std::unordered_map<std::pair<uint64_t, uint64_t>, std::vector<int32_t>, PointHash> nearKept_;
  std::shared_ptr<const Grid> grid_;
  // The shortest chain's distances and steps, by piece and the end it arrives at; the
  // entries a search set are remembered, as the visit bytes are.
  std::vector<double> distance_;
  std::vector<int32_t> previous_;
  std::vector<int32_t> reached_;
  std::vector<int32_t> stepFrom_, steps_, meetFrom_, meets_;
  std::vector<int32_t> onwardFrom_, onward_;  // the steps but those along the end's own piece
  std::vector<int32_t> startSteps_;  // of the start point that is no piece's end
  std::vector<int32_t> barred_;  // by end, or by an end's group while grouped_
  std::vector<int32_t> group_;   // the first end of each end's group, or the end itself
  bool grouped_ = false;
  int32_t prefixPair_ = -1, prefixBase_ = -1, prefixLen_ = 0;  // the shared pieces barred
  std::vector<uint8_t> atTarget_;
  std::vector<int32_t> targetEnds_;
  RoutePoint target_{};
  bool targetKnown_ = false;
  uint32_t statusCount_ = 0;
  int32_t namesPair_ = -1;
  std::string names_;
  int32_t knownPair_ = -1;
  int32_t knownCount_ = 0;
  static constexpr size_t kKeyBuckets = 4096;
  std::vector<int32_t> keyHead_, keyNext_;  // the pair's routes by their keys' buckets
  std::vector<uint64_t> keyOf_;
  PlacePair own_{};
  PairRoutesFound found_;
  int32_t* piecesNext_ = nullptr;
  size_t piecesLeft_ = 0;
  std::atomic<int32_t>* progress_ = nullptr;
};

// The pair's row and the log given what a search found, the routes after those it held.
void PairRoutesPublish(const PairRoutesFound& found);

// The threads the route search takes: one a core the process may run on, at most 8.
int32_t RouteSearchThreads();
void SearchAllPlaceRoutes();
// The same over a working space made for the current segment table, the pairs searched
// by `threads` threads side by side (each with a space of its own, `space` the first's),
// their routes, the log and the status line given in pair order: the tables and the log
// are those of the pairs searched one after the other.
void SearchAllPlaceRoutes(RouteSearchSpace& space);
void SearchAllPlaceRoutes(RouteSearchSpace& space, int32_t threads);
// One pair's routes searched and given to its row.
void SearchChannelRoutes(RouteSearchSpace& space, int32_t pair, int32_t a, int32_t b);
int32_t RouteStepSearch(RouteSearchSpace& space, int32_t pair, int32_t basePath, int32_t prefixLen, int32_t seed,
                        RoutePoint p, RoutePoint target);
int32_t NextTouchingSegment(RouteSearchSpace& space, int32_t* seg, RoutePoint* p);
int32_t AddPlaceRoute(RouteSearchSpace& space, int32_t pair, int32_t basePath, int32_t prefixLen);
// Stores `list` as a route of `pair` whose first `prefixLen` pieces it shares with the
// route it was derived from, unless the pair has it already or holds the most routes; 1
// when stored.
int32_t PlaceRouteStore(int32_t pair, const std::vector<int32_t>& list, int32_t prefixLen);
// The same, the pair's routes looked up through the space's index of them.
int32_t PlaceRouteStore(RouteSearchSpace& space, int32_t pair, const std::vector<int32_t>& list, int32_t prefixLen);
void EvaluatePlaceRoutes();
// Orders a pair's measured routes best first: the exchange passes by length, then by
// turning and by pieces among lengths within 0.1.
void PlaceRoutesOrder(ChanelPath* rows, int32_t count);
void UpdateCableWayLengths();

// A plan length in metres by the drawing unit ("cm" / 100, "mm" / 1000, else as it is).
double PlanLengthInMetres(double length);

// The route enumeration written the plain way, to hold the module's own to it: each step
// scans the whole piece table (the pieces off the base route first), is tested against
// every point of the stack and every end of the shared pieces, and every route is
// measured piece by piece. Slow, and kept only for the tests: whatever the module does to
// take fewer steps, its routes, their order, their measures and its cap must stay these.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "frame/geometry.h"
#include "frame/worker.h"
#include "network/network_gathering.h"
#include "base/network_tables.h"
#include "network/route_search.h"

namespace routeref {

struct Route {
  std::vector<int32_t> pieces;
  int32_t shared = 0;  // the leading pieces shared with the route it came from
  double length = 0;
  double turning = 0;
};

struct PairRoutes {
  std::vector<Route> routes;
  bool tooMany = false;  // the enumeration stopped at its cap
  int overflows = 0;     // overflow lines
};

class Enumeration {
 public:
  explicit Enumeration(int32_t pair) : pair_(pair), size_(Network().segments.Count) {
    visit_.assign(static_cast<size_t>(size_ > 0 ? size_ : 1), 0);
    stack_.assign(static_cast<size_t>(size_ > 0 ? size_ : 1), 0);
    points_.assign(static_cast<size_t>(size_ > 0 ? size_ : 1), RoutePoint{});
  }

  PairRoutes Run(int32_t a, int32_t b) {
    std::fill(visit_.begin(), visit_.end(), 0);
    const RoutePoint target = Start(b);
    {
      RouteSearchSpace space(size_);
      const std::vector<int32_t> shortest = space.ShortestChain(Start(a), target);
      if (static_cast<int32_t>(shortest.size()) >= size_) ++out_.overflows;
      else if (!shortest.empty()) Store(shortest, 0);
    }
    if (Search(0, 0, a, Start(a), target)) Add(0, 0);
    std::vector<Route>& routes = out_.routes;
    if (routes.empty()) return out_;
    int32_t j = 0;
    RoutePoint p = target;
    int32_t i = static_cast<int32_t>(routes[0].pieces.size());
    while (j < static_cast<int32_t>(routes.size())) {
      --i;
      const std::vector<int32_t> base = routes[static_cast<size_t>(j)].pieces;
      std::fill(visit_.begin(), visit_.end(), 0);
      for (int32_t s : base) visit_[static_cast<size_t>(s)] = kOnBaseRoute;
      for (int32_t k = 0; k <= i && k < static_cast<int32_t>(base.size()); ++k) visit_[static_cast<size_t>(base[static_cast<size_t>(k)])] |= kVisited;
      const int32_t m = i >= 0 && i < static_cast<int32_t>(base.size()) ? base[static_cast<size_t>(i)] : -1;
      if (m >= 0) {
        p = !Coincide(Start(m), p) ? Start(m) : End(m);
        if (m != b) {
          bool refused = false;
          while (Search(j, i, m, p, target)) {
            if (!Add(j, i)) {
              refused = true;
              break;
            }
          }
          if (refused && static_cast<int32_t>(routes.size()) >= kMaxRoutesPerPair - 1) {
            out_.tooMany = true;
            return out_;
          }
        }
      }
      if (i <= routes[static_cast<size_t>(j)].shared) {
        ++j;
        p = target;
        if (j < static_cast<int32_t>(routes.size())) i = static_cast<int32_t>(routes[static_cast<size_t>(j)].pieces.size());
      }
    }
    return out_;
  }

 private:
  static const ChanelSegment& Piece(int32_t s) { return Network().segmentRows[s]; }
  static RoutePoint Start(int32_t s) { return {Piece(s).Start[0], Piece(s).Start[1], Piece(s).Start[2]}; }
  static RoutePoint End(int32_t s) { return {Piece(s).End[0], Piece(s).End[1], Piece(s).End[2]}; }
  static bool Coincide(const RoutePoint& a, const RoutePoint& b) {
    const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz < 1.0;
  }

  bool NextTouching(int32_t* seg, RoutePoint* p) const {
    for (int pass = 0; pass < 2; ++pass)
      for (int32_t k = 0; k < size_; ++k) {
        const uint8_t v = visit_[static_cast<size_t>(k)];
        if (v & (kVisited | kDeadEnd)) continue;
        if (pass == 0 && (v & kOnBaseRoute)) continue;
        if (Coincide(Start(k), *p)) {
          *seg = k;
          *p = End(k);
          return true;
        }
        if (Coincide(End(k), *p)) {
          *seg = k;
          *p = Start(k);
          return true;
        }
      }
    return false;
  }

  bool Search(int32_t basePath, int32_t prefixLen, int32_t seed, RoutePoint p, RoutePoint target) {
    std::fill(stack_.begin(), stack_.end(), 0);
    if (Coincide(p, target)) return false;
    points_[0] = p;
    stack_[0] = seed;
    int32_t depth = 0;
    int32_t current = seed;
    RoutePoint at = p;
    const bool shared = prefixLen > 0 && !out_.routes.empty();
    for (;;) {
      int32_t c = current;
      RoutePoint q = at;
      bool stepped = NextTouching(&c, &q);
      while (stepped) {
        bool rejected = false;
        if (shared)
          for (int32_t k = 0; k < prefixLen && !rejected; ++k) {
            const int32_t s = out_.routes[static_cast<size_t>(basePath)].pieces[static_cast<size_t>(k)];
            rejected = Coincide(q, Start(s)) || Coincide(q, End(s));
          }
        for (int32_t k = 1; k < depth && !rejected; ++k) rejected = Coincide(q, points_[static_cast<size_t>(k)]);
        if (rejected) {
          visit_[static_cast<size_t>(c)] |= kDeadEnd;
          current = stack_[static_cast<size_t>(depth)];
          at = points_[static_cast<size_t>(depth)];
          c = current;
          q = at;
          stepped = NextTouching(&c, &q);
          continue;
        }
        if (depth + 1 >= size_) {
          ++out_.overflows;
          return false;
        }
        ++depth;
        stack_[static_cast<size_t>(depth)] = c;
        points_[static_cast<size_t>(depth)] = q;
        visit_[static_cast<size_t>(c)] |= kVisited | kOnStack;
        if (Coincide(q, target)) {
          for (int32_t k = 0; k < depth; ++k) stack_[static_cast<size_t>(k)] = stack_[static_cast<size_t>(k) + 1];
          stack_[static_cast<size_t>(depth)] = 0;
          return true;
        }
        current = c;
        at = q;
        stepped = NextTouching(&c, &q);
      }
      if (depth == 0) return false;
      visit_[static_cast<size_t>(current)] = static_cast<uint8_t>((visit_[static_cast<size_t>(current)] & ~kOnStack) | kDeadEnd);
      --depth;
      current = stack_[static_cast<size_t>(depth)];
      at = points_[static_cast<size_t>(depth)];
    }
  }

  bool Add(int32_t basePath, int32_t prefixLen) {
    std::vector<int32_t> list;
    if (!out_.routes.empty() && prefixLen >= 0) {
      const std::vector<int32_t>& base = out_.routes[static_cast<size_t>(basePath)].pieces;
      for (int32_t k = 0; k < prefixLen && k < static_cast<int32_t>(base.size()); ++k) list.push_back(base[static_cast<size_t>(k)]);
    }
    size_t next = 0;
    bool overflow = false;
    for (int32_t s = 0; s < size_; ++s) {
      uint8_t& v = visit_[static_cast<size_t>(s)];
      if (v & kOnStack) {
        if (static_cast<int32_t>(list.size()) + 1 >= size_) overflow = true;
        else if (!overflow) list.push_back(stack_[next++]);
        v = static_cast<uint8_t>((v & ~(kVisited | kDeadEnd | kOnStack)) | kOnBaseRoute);
      } else {
        v = static_cast<uint8_t>(v & ~(kVisited | kDeadEnd));
      }
    }
    if (overflow) {
      ++out_.overflows;
      return false;
    }
    return Store(list, prefixLen);
  }

  bool Store(const std::vector<int32_t>& list, int32_t prefixLen) {
    for (const Route& r : out_.routes)
      if (r.pieces == list) return false;
    if (static_cast<int32_t>(out_.routes.size()) >= kMaxRoutesPerPair) return false;
    out_.routes.push_back({list, prefixLen, 0, 0});
    return true;
  }

  int32_t pair_;
  int32_t size_;
  std::vector<uint8_t> visit_;
  std::vector<int32_t> stack_;
  std::vector<RoutePoint> points_;
  PairRoutes out_;
};

// Every route's length (the places' allowances, the channels' depths where a place asks
// for them, then the pieces in order) and its turning (the sum of the turns at every join).
inline void Measure(int32_t pair, PairRoutes& routes) {
  const NetworkTables& n = Network();
  const PlacePair& r = n.pairRows[pair];
  const CableEndPlace& a = PlaceRow(r.PlaceA);
  const CableEndPlace& b = PlaceRow(r.PlaceB);
  auto piece = [&n](int32_t s) -> const ChanelSegment& { return n.segmentRows[s]; };
  for (Route& route : routes.routes) {
    double length = a.connectionAllowance + b.connectionAllowance;
    if (!route.pieces.empty()) {
      if (a.state & kPlaceAddChannelDepth) length += ChanelDepth(n.channelRows[piece(route.pieces.front()).Owner].Element);
      if (b.state & kPlaceAddChannelDepth) length += ChanelDepth(n.channelRows[piece(route.pieces.back()).Owner].Element);
    }
    double turning = 0;
    for (size_t k = 0; k < route.pieces.size(); ++k) {
      const ChanelSegment& s = piece(route.pieces[k]);
      const double dx = s.End[0] - s.Start[0], dy = s.End[1] - s.Start[1], dz = s.End[2] - s.Start[2];
      length += std::sqrt(dx * dx + dy * dy + dz * dz);
      if (k + 1 < route.pieces.size()) {
        const ChanelSegment& t = piece(route.pieces[k + 1]);
        turning += std::fabs(modulekit::SegmentBendAngle({s.Start[0], s.Start[1], s.Start[2]}, {s.End[0], s.End[1], s.End[2]},
                                              {t.Start[0], t.Start[1], t.Start[2]}, {t.End[0], t.End[1], t.End[2]}));
      }
    }
    route.length = length;
    route.turning = turning;
  }
}

// The routes of every pair in table order, as the plain enumeration finds them (the first
// place piece of each place, as the module's search takes it).
inline std::vector<PairRoutes> EnumerateAll() {
  const NetworkTables& n = Network();
  std::vector<PairRoutes> all(static_cast<size_t>(n.pairs.Count));
  auto placePiece = [&n](int32_t place) {
    for (int32_t s = 0; s < n.segments.Count; ++s)
      if ((n.segmentRows[s].Kind & kSegmentAtPlace) && n.segmentRows[s].PlaceIndex == place) return s;
    return -1;
  };
  for (int32_t r = 0; r < n.pairs.Count; ++r) {
    const int32_t a = placePiece(n.pairRows[r].PlaceA), b = placePiece(n.pairRows[r].PlaceB);
    if (a < 0 || b < 0) continue;
    all[static_cast<size_t>(r)] = Enumeration(r).Run(a, b);
  }
  return all;
}

}  // namespace routeref
